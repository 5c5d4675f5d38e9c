/*
 * Checks how Lang turns localization XML into a table of named strings, and what it does when the
 * text, the language or the key is bad. Most cases build a Lang that reads nothing on
 * construction, then pass XML to setLanguageFromText, which picks one language's element and
 * replaces the table. Results are checked together with the log, since a bad load or a missing key
 * gives an empty result plus a message. The last two cases load through the constructor, from a
 * real file and from an injected reader.
 */
#include "state/text/Lang.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace nova;

namespace {

// A small table with comments, duplicates, markup and CDATA, and no Chinese.
constexpr const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- header comment -->
<Languages>
  <English>
    <string name="Play">Play</string>
    <!-- <string name="Commented">never loaded</string> -->
    <string name="Rich">&lt;color=#FF8400FF&gt;Gold&lt;/color&gt; cup</string>
    <string name="Cdata"><![CDATA[<size=40>Big</size> & bold]]></string>
    <string name="Mixed">Earn <![CDATA[<b>]]>REPLACE<![CDATA[</b>]]> coins</string>
    <text name="AnyElementName">Works</text>
    <string name="Dup">first</string>
    <string name="Dup">second</string>
    <string name="Spaced"> min</string>
    <string name="Lines">one
two</string>
    <string name="Nested">outer <b>inner</b> tail</string>
  </English>
  <Turkish>
    <string name="Play">Oyna</string>
    <string name="Dup">birinci</string>
    <string name="Dup">ikinci</string>
    <string name="Loading">Yükleniyor</string>
  </Turkish>
</Languages>)";

// The web flag keeps the constructor from reading its address, so "unused" is never opened and the
// table comes from kTable alone.
Lang Load(const std::string& language) {
    Lang lang("unused", language, /*web=*/true);
    lang.setLanguageFromText(kTable, language);
    return lang;
}

}  // namespace

// A value is all the character data below its element, joined in document order: Mixed is "Earn "
// + "<b>" + "REPLACE" + "</b>" + " coins", and Nested loses its b tags but keeps their text.
// Leading spaces and line breaks survive.
TEST(Lang, ReadsWholeTextOfEachKeyAndSkipsComments) {
    LogCapture log;
    Lang lang = Load("English");
    EXPECT_EQ(lang.getString("Play"), "Play");
    EXPECT_EQ(lang.getString("Rich"), "<color=#FF8400FF>Gold</color> cup");
    EXPECT_EQ(lang.getString("Cdata"), "<size=40>Big</size> & bold");
    EXPECT_EQ(lang.getString("Mixed"), "Earn <b>REPLACE</b> coins");
    EXPECT_EQ(lang.getString("AnyElementName"), "Works");
    EXPECT_EQ(lang.getString("Spaced"), " min");
    EXPECT_EQ(lang.getString("Lines"), "one\ntwo");
    EXPECT_EQ(lang.getString("Nested"), "outer inner tail");
    EXPECT_FALSE(lang.hasString("Commented"));
    // The capture was opened before the load, so zero entries also shows that the repeated Dup key
    // is accepted without a message.
    EXPECT_EQ(log.entries().size(), 0u);
}

// The nameless entry costs only itself: the one after it still loads, so the size is 1.
TEST(Lang, StringWithoutANameIsSkippedWithAWarning) {
    LogCapture log;
    Lang lang("unused", "English", true);
    lang.setLanguageFromText("<R><English><s>lost</s><s name=\"Kept\">kept</s></English></R>", "English");
    EXPECT_EQ(lang.size(), 1u);
    EXPECT_EQ(lang.getString("Kept"), "kept");
    EXPECT_TRUE(log.contains("English string without a name", LogLevel::Warning));
}

TEST(Lang, NestingPastTheLimitIsRefusedWithAMessage) {
    // Deep enough to overflow the stack if its text were collected recursively.
    const auto nested = [](int depth) {
        std::string xml = "<R><English><s name=\"Deep\">";
        for (int i = 0; i < depth; ++i) xml += "<b>";
        xml += "x";
        for (int i = 0; i < depth; ++i) xml += "</b>";
        return xml + "</s><s name=\"Kept\">kept</s></English></R>";
    };
    {
        LogCapture log;
        Lang lang("unused", "English", true);
        // Past the limit the whole table is given up, not just the deep entry: Kept is shallow and
        // well formed, yet the size is 0. The third argument is the name the message gives the
        // source.
        lang.setLanguageFromText(nested(200000), "English", "deep.xml");
        EXPECT_EQ(lang.size(), 0u);
        EXPECT_TRUE(log.contains("deep.xml nests elements", LogLevel::Error));
    }
    {
        LogCapture log;
        Lang lang("unused", "English", true);
        // Exactly on the limit: kMaxNesting - 3 b elements plus the 3 outer ones make kMaxNesting
        // levels, which must still load.
        lang.setLanguageFromText(nested(Lang::kMaxNesting - 3), "English");  // root, table and string make 3
        EXPECT_EQ(lang.getString("Deep"), "x");
        EXPECT_EQ(lang.getString("Kept"), "kept");
        EXPECT_EQ(log.count(LogLevel::Error), 0);
    }
}

TEST(Lang, LastDuplicateWins) {
    EXPECT_EQ(Load("English").getString("Dup"), "second");
    EXPECT_EQ(Load("Turkish").getString("Dup"), "ikinci");
}

TEST(Lang, MissingKeyReadsEmptyAndLogsOnEveryLookup) {
    Lang lang = Load("Turkish");
    LogCapture log;
    EXPECT_EQ(lang.getString("Rich"), "");  // only in English: no per-key fallback
    EXPECT_EQ(lang.getString("Rich"), "");
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(log.contains("The specified string does not exist: Rich", LogLevel::Error));
}

TEST(Lang, MissingLanguageFallsBackToEnglish) {
    LogCapture log;
    Lang lang = Load("ChineseSimplified");
    EXPECT_EQ(lang.getString("Play"), "Play");
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST(Lang, NeitherLanguageNorEnglishGivesAnEmptyTable) {
    LogCapture log;
    Lang lang("unused", "German", true);
    // Turkish is present but is neither the requested language nor the fallback, so nothing is
    // taken from it.
    lang.setLanguageFromText("<Root><Turkish><s name=\"Play\">Oyna</s></Turkish></Root>", "German");
    EXPECT_TRUE(log.contains("The specified language does not exist: German", LogLevel::Error));
    EXPECT_EQ(lang.size(), 0u);
    EXPECT_EQ(lang.getString("Play"), "");
    EXPECT_TRUE(log.contains("The specified string does not exist: Play", LogLevel::Error));
}

TEST(Lang, ReloadReplacesThePreviousTable) {
    Lang lang = Load("Turkish");
    // Loading exists only in the Turkish table, so its absence after the English load shows that
    // old entries are dropped, not merged.
    ASSERT_TRUE(lang.hasString("Loading"));
    lang.setLanguageFromText(kTable, "English");
    EXPECT_EQ(lang.getString("Play"), "Play");
    LogCapture log;
    EXPECT_FALSE(lang.hasString("Loading"));
}

TEST(Lang, DamagedFileLogsAndLeavesAnEmptyTable) {
    const char* damaged[] = {"", "<Languages><English><s name=\"Play\">Play</English></Languages>",
                             "<Languages><English><s name=\"Rich\"><color=#FF8400FF>x</s></English></Languages>",
                             "not xml at all", "\xFF\xFE\x00<"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Each round starts from a filled table, so size 0 proves that a failed load clears it
        // instead of keeping the old strings.
        Lang lang = Load("English");
        LogCapture log;
        lang.setLanguageFromText(text, "English", "broken.xml");
        EXPECT_EQ(lang.size(), 0u);
        EXPECT_TRUE(log.contains("The localization file broken.xml is not valid XML", LogLevel::Error));
    }
}

TEST(Lang, LoadsFromAFileAddressAndLogsAnUnreadableOne) {
    const auto dir = std::filesystem::temp_directory_path() / "nova_lang_test";
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / "lang.xml", std::ios::binary);
        out << kTable;
    }
    const std::string jar = "jar:file://" + dir.string() + "!/assets/lang.xml";
    EXPECT_EQ(Lang::LocalPathOf(jar), (dir / "lang.xml").string());
    EXPECT_EQ(Lang::LocalPathOf("file:///a/b.xml"), "/a/b.xml");
    EXPECT_EQ(Lang::LocalPathOf("/a/b.xml"), "/a/b.xml");

    Lang fromJar(jar, "Turkish", false);
    EXPECT_EQ(fromJar.getString("Play"), "Oyna");

    LogCapture log;
    Lang missing((dir / "nothing.xml").string(), "English", false);
    EXPECT_EQ(missing.size(), 0u);
    EXPECT_TRUE(log.contains("Could not read the localization file", LogLevel::Error));
    std::filesystem::remove_all(dir);
}

TEST(Lang, WebFlagDefersLoadingAndReaderIsUsedForLoads) {
    int reads = 0;
    // Counts its calls to show when a load happens: none for the web instance, one while the
    // direct one is constructed.
    Lang::FileReader reader = [&](const std::string& address) -> std::optional<std::string> {
        ++reads;
        EXPECT_EQ(address, "asset://lang.xml");
        return std::string(kTable);
    };
    Lang web("asset://lang.xml", "English", true, reader);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(web.size(), 0u);
    Lang direct("asset://lang.xml", "English", false, reader);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(direct.getString("Play"), "Play");
}
