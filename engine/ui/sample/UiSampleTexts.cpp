/*
 * Holds the sample's words in one table and answers lookups by language index and key. The indexes
 * 0 to 2 mean the same language in the table, the names and the font choice, so a new language has
 * to be added in all of them and in LanguageCount.
 */
#include "engine/ui/sample/UiSampleTexts.h"

#include <array>

namespace nova::UiSampleTexts {

namespace {
using Row = std::array<std::string, Count>;
// Words stand in the order of Key, one row per language. A row with too few entries still compiles
// and ends in empty strings.
const std::array<Row, 3>& Table() {
    static const std::array<Row, 3> t{{
        {"<b>Nova Circuit</b> · <color=#FF8400FF>user interface</color>", "Side panel", "Pop-up", "OK", "Volume",
         "Language", "The panel is open", "The panel is closed",
         "Welcome, pilot! You have <color=#FFD200FF><b>5,000</b></color> coins.",
         "Leave the race? <size=30><color=#FF5050FF>Progress will be lost.</color></size>", "Pilot name", "Track"},
        {"<b>Nova Circuit</b> · <color=#FF8400FF>kullanıcı arayüzü</color>", "Yan panel", "Açılır pencere", "TAMAM",
         "Ses", "Dil", "Panel açık", "Panel kapalı",
         "Hoş geldin, pilot! <color=#FFD200FF><b>5.000</b></color> altının var. İĞÜŞÖÇ ığüşöç",
         "Yarıştan çıkılsın mı? <size=30><color=#FF5050FF>İlerleme kaybolacak.</color></size>", "Pilot adı", "Pist"},
        {"<b>Nova Circuit</b> · <color=#FF8400FF>用户界面</color>", "侧面板", "弹出窗口", "确定", "音量", "语言",
         "面板已打开", "面板已关闭", "欢迎你，飞行员！你有 <color=#FFD200FF><b>5,000</b></color> 金币。",
         "要退出比赛吗？<size=30><color=#FF5050FF>进度将会丢失。</color></size>", "飞行员名字", "赛道"},
    }};
    return t;
}
}  // namespace

// An unknown language falls back to English; the key isn't checked and must be below Count. The
// reference stays valid because the table is static.
const std::string& Get(int language, Key key) {
    if (language < 0 || language >= LanguageCount()) language = 0;
    return Table()[language][key];
}

const char* LanguageName(int language) {
    static const char* names[] = {"English", "Türkçe", "简体中文"};
    return names[(language >= 0 && language < 3) ? language : 0];
}

int LanguageCount() { return 3; }

const char* FontFor(int language) { return language == 2 ? "wqy-zenhei" : ""; }

}  // namespace nova::UiSampleTexts
