// The shipped lang.xml: every key the game asks for exists, non-empty, in all
// three languages, and the texts that carry a number have the placeholder.
#include "LangKeys.h"

#include "engine/core/Log.h"
#include "state/config/ConfigLoader.h"
#include "state/text/Lang.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <set>

using namespace nova;

namespace {

// The path points into the source tree, so the tests read the content file itself, whatever the
// working directory.
const std::string kLangPath = std::string(NOVA_SOURCE_DIR) + "/content/lang.xml";
// These names serve both as the language passed to Lang and as the element name looked up in the
// XML.
const char* const kLanguages[] = {"English", "Turkish", "ChineseSimplified"};

// Keys that come from the configuration assets.
std::set<std::string> ConfiguredKeys() {
    // The function returns a value, so it cannot use a fatal ASSERT. It records the failure and
    // returns an empty set before the assets are touched.
    ConfigLoadResult config = ConfigLoader::LoadAll(std::string(NOVA_SOURCE_DIR) + "/content");
    EXPECT_TRUE(config.ok()) << config.error;
    // A set, because many levels and missions may share a key such as a race type, and one check
    // per key is enough.
    std::set<std::string> keys;
    if (!config.ok()) return keys;
    for (const auto& key : config.assets->levelAsset.AllMissionStarDescriptions) keys.insert(key);
    for (const Worlds& world : config.assets->levelAsset.worlds) {
        keys.insert(world.worldTitle);
        for (const Levels& level : world.levels) {
            keys.insert(level.raceType);
            for (const Missions& m : level.missions) keys.insert(m.missionName);
        }
    }
    for (const Medals& medal : config.assets->medalAsset.medals) keys.insert(medal.medalType);
    return keys;
}

// Both iterators may come from separate calls because NamedLangKeys returns a reference to one
// static vector. A key that occurs in several sources stays in the list twice, which only repeats
// its check.
std::vector<std::string> AllReferencedKeys() {
    std::vector<std::string> keys(test::NamedLangKeys().begin(), test::NamedLangKeys().end());
    for (const auto& k : test::ToolTipKeys()) keys.push_back(k);
    for (const auto& k : ConfiguredKeys()) keys.push_back(k);
    return keys;
}

// Key -> text of one language element, read straight from the file (no fallback).
std::map<std::string, std::string> RawTable(const pugi::xml_document& doc, const char* language) {
    // A language without an element yields an empty map, since pugixml lets an empty node be
    // walked without error. If a name occurs twice the later text wins, as it does in Lang.
    std::map<std::string, std::string> table;
    for (pugi::xml_node s : doc.document_element().child(language).children("string"))
        table[s.attribute("name").value()] = s.text().get();
    return table;
}

}  // namespace

TEST(LangFile, EveryReferencedKeyIsPresentAndNonEmptyInEveryLanguage) {
    const auto keys = AllReferencedKeys();
    // Guards against the loops below passing over a list that has shrunk. The named keys and tips
    // alone exceed this bound, so a failed configuration load is reported by ConfiguredKeys, not
    // here.
    ASSERT_GT(keys.size(), 150u);
    for (const char* language : kLanguages) {
        // The capture must exist before the Lang, which loads in its constructor. The entries are
        // checked before the lookups, because a lookup of a missing key logs too.
        LogCapture log;
        Lang lang(kLangPath, language, false);
        EXPECT_EQ(log.entries().size(), 0u) << language << ": " << (log.entries().empty() ? "" : log.entries()[0].text);
        for (const auto& key : keys) {
            EXPECT_TRUE(lang.hasString(key)) << language << " lacks " << key;
            EXPECT_FALSE(lang.getString(key).empty()) << language << " has an empty " << key;
        }
    }
}

// Compares the raw tables because Lang falls back to English when a language is missing, which
// would hide a lost element.
TEST(LangFile, EveryLanguageHasItsOwnElementWithTheSameKeys) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(kLangPath.c_str()));
    const auto english = RawTable(doc, "English");
    // With an empty English table, nothing could be reported as missing.
    ASSERT_FALSE(english.empty());
    for (const char* language : {"Turkish", "ChineseSimplified"}) {
        const auto table = RawTable(doc, language);
        std::vector<std::string> missing, extra;
        for (const auto& [key, text] : english)
            if (!table.count(key)) missing.push_back(key);
        for (const auto& [key, text] : table)
            if (!english.count(key)) extra.push_back(key);
        EXPECT_TRUE(missing.empty()) << language << " lacks " << testing::PrintToString(missing);
        EXPECT_TRUE(extra.empty()) << language << " has extra " << testing::PrintToString(extra);
    }
    // Translated, not copied: Chinese texts all carry Chinese characters, Turkish ones differ from English.
    const auto chinese = RawTable(doc, "ChineseSimplified");
    // Every byte of a non-ASCII character in UTF-8 is 0x80 or above. The cast is needed where char
    // is signed, since such bytes would then be negative and never reach the limit.
    for (const auto& [key, text] : chinese)
        EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            << key << ": " << text;
    const auto turkish = RawTable(doc, "Turkish");
    for (const auto& [key, text] : turkish)
        if (key != "Normal") {
            // The lookup throws for a key English lacks. The check for extra keys above does not
            // stop the test, so such a key is listed there first.
            EXPECT_NE(text, english.at(key)) << key;
        }
}

TEST(LangFile, NumberTextsCarryThePlaceholderAndNoOtherTextDoes) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(kLangPath.c_str()));
    const std::set<std::string> withNumber(test::kKeysWithNumber.begin(), test::kKeysWithNumber.end());
    for (const char* language : kLanguages) {
        for (const auto& [key, text] : RawTable(doc, language)) {
            // Comparing the two booleans covers both directions: a number text that lost its
            // placeholder fails, and so does another text that contains REPLACE.
            bool hasPlaceholder = text.find("REPLACE") != std::string::npos;
            EXPECT_EQ(hasPlaceholder, withNumber.count(key) > 0) << language << " " << key << ": " << text;
        }
    }
}

// Lang returns decoded text, so markup written as an escaped &lt; or inside CDATA shows up as a
// plain < and is found.
TEST(LangFile, UpperCasedTextsHaveNoMarkup) {
    for (const char* language : kLanguages) {
        Lang lang(kLangPath, language, false);
        for (std::string_view key : test::kUpperCasedKeys)
            EXPECT_EQ(lang.getString(key).find('<'), std::string::npos) << language << " " << key;
    }
}
