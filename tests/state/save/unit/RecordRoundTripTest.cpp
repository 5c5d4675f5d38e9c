// Records survive the binary form and the JSON form unchanged, and the reader
// takes what other writers may produce.
#include "tests/state/save/SaveSamples.h"
#include "tests/state/save/SaveTestFiles.h"

#include "engine/serial/NrbfList.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "state/save/ProgressCodec.h"
#include "state/save/SaveJson.h"
#include "state/save/SaveSchema.h"
#include "state/save/SettingsCodec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace nova {
namespace {

// Checks that save records lose nothing in the binary and JSON forms, and that the reader accepts
// graphs laid out differently from the ones the writer makes. The parameterised cases build a
// sample through a function pointer and compare whole records after each trip. Other tests stop at
// the NrbfGraph, the step between record and bytes, to count its nodes, measure list capacity, or
// change classes and references before turning it back into a record.
struct ProgressCase {
    const char* name;
    PlayerData (*make)();
};

class ProgressRoundTrip : public testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressRoundTrip, BinaryAndJsonKeepEveryValue) {
    const PlayerData original = GetParam().make();
    const auto bytes = ProgressCodec::encode(original);
    EXPECT_EQ(ProgressCodec::decode(bytes), original);
    const std::string text = SaveJson::dump(SaveJson::toJson(original));
    // Going through text and a fresh parse also tests number printing and string escaping, not
    // just the mapping to JSON. A failure prints at most the first 400 characters.
    EXPECT_EQ(SaveJson::progressFromJson(nlohmann::json::parse(text)), original) << text.substr(0, 400);
    // Decoding and encoding again reproduces the bytes.
    EXPECT_EQ(ProgressCodec::encode(ProgressCodec::decode(bytes)), bytes);
}

// googletest accepts only letters, digits and underscores in these names and needs them unique, so
// case names must stay that way. The "fresh" lambda captures nothing, which is what lets it
// convert to the plain function pointer in make.
INSTANTIATE_TEST_SUITE_P(Samples, ProgressRoundTrip,
                         testing::Values(ProgressCase{"full", test::fullCareer}, ProgressCase{"edge", test::edgeCareer},
                                         ProgressCase{"long", test::longCareer},
                                         ProgressCase{"fresh", [] { return PlayerData{}; }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsRoundTrip, BinaryAndJsonKeepEveryValue) {
    for (const PlayerGameSettings& original :
         {PlayerGameSettings{}, test::customSettings(), test::emptyStringSettings()}) {
        const auto bytes = SettingsCodec::encode(original);
        EXPECT_EQ(SettingsCodec::decode(bytes), original);
        EXPECT_EQ(SaveJson::settingsFromJson(nlohmann::json::parse(SaveJson::dump(SaveJson::toJson(original)))),
                  original);
    }
}

// The codec does not judge enum values: 7 and -1 come back unchanged. Replacing them is left to
// SaveRepair, which works on the decoded settings.
TEST(SettingsRoundTrip, EnumValuesOutsideTheNamedOnesAreKeptAsStored) {
    PlayerGameSettings s;
    s.gameSettings.graphicsQuality = static_cast<GraphicsQuality>(7);
    s.gameSettings.visualEffects = static_cast<VisualEffects>(-1);
    EXPECT_EQ(SettingsCodec::decode(SettingsCodec::encode(s)), s);
}

TEST(ProgressRoundTrip, NonFiniteNumbersKeepTheirBits) {
    PlayerData d;
    d.totalPlayTime = std::numeric_limits<float>::quiet_NaN();
    d.totalCoins = std::numeric_limits<double>::infinity();
    d.totalDiamond = -std::numeric_limits<double>::infinity();
    const PlayerData binary = ProgressCodec::decode(ProgressCodec::encode(d));
    const PlayerData viaJson =
        SaveJson::progressFromJson(nlohmann::json::parse(SaveJson::dump(SaveJson::toJson(d))));
    // NaN never compares equal to itself, so the records cannot be compared whole and each field
    // is checked alone.
    for (const PlayerData& back : {binary, viaJson}) {
        EXPECT_TRUE(std::isnan(back.totalPlayTime));
        EXPECT_EQ(back.totalCoins, d.totalCoins);
        EXPECT_EQ(back.totalDiamond, d.totalDiamond);
    }
    // Only the binary form has to keep the exact NaN pattern; the JSON form just has to give back
    // some NaN.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(binary.totalPlayTime), std::bit_cast<std::uint32_t>(d.totalPlayTime));
}

TEST(ProgressRoundTrip, ListsKeepSpareCapacityAndReadBackTheirSize) {
    // 5 ships and 14 categories: capacities 8 and 16 with null tails.
    const PlayerData d = test::fullCareer();
    const NrbfGraph g = NrbfReader::read(ProgressCodec::encode(d));
    const NrbfNode& root = g.node(g.root());
    auto capacity = [&](const char* member) {
        // The member is found by name, so the lookup does not depend on field order. It must name
        // a list that is present, since the result is dereferenced at once.
        const NrbfNode& list = *g.referenced(root.members[root.classInfo->memberIndex(member)]);
        // A list's first member refers to its backing array, whose element count includes the null
        // tail. That makes it the capacity, not the number of records.
        return g.referenced(list.members[0])->elementCount();
    };
    EXPECT_EQ(capacity("worldData"), 4u);
    EXPECT_EQ(capacity("shipData"), 8u);
    EXPECT_EQ(capacity("medalsData"), 16u);
    // Reading must stop at the stored size: the array of 8 ship slots yields 5 ships, and the 3
    // null slots do not become records.
    const PlayerData back = ProgressCodec::fromGraph(g);
    EXPECT_EQ(back.shipData.size(), 5u);
    EXPECT_EQ(back.medalsData.size(), 14u);
}

TEST(ProgressRoundTrip, EmptyStringsAreOneObjectAsInTheRuntime) {
    // UserName, a world name, a level name and a medal type are all "": the
    // runtime has one empty string, written once and then referenced.
    const NrbfGraph g = NrbfReader::read(ProgressCodec::encode(test::edgeCareer()));
    int empty = 0;
    for (std::size_t i = 0; i < g.nodeCount(); ++i) {
        const NrbfNode& n = g.node(static_cast<NrbfNodeId>(i));
        if (n.kind == NrbfNodeKind::String && n.text.empty()) ++empty;
    }
    EXPECT_EQ(empty, 1);
}

TEST(ProgressReader, TakesAnyLibraryNameAndIgnoresMembersItDoesNotKnow) {
    // A graph as another build or a later version might write it: other library
    // name on every class, and an extra member in PlayerData.
    NrbfGraph g = ProgressCodec::toGraph(test::fullCareer());
    for (std::size_t i = 0; i < g.nodeCount(); ++i) {
        NrbfNode& n = g.node(static_cast<NrbfNodeId>(i));
        // System classes belong to no named library in this format, so only the game's own classes
        // are renamed.
        if (n.kind != NrbfNodeKind::Object || n.classInfo->isSystemClass()) continue;
        // Other nodes may hold the same class info, so a copy is edited and then put in place of
        // the old one.
        auto info = std::make_shared<NrbfClassInfo>(*n.classInfo);
        info->libraryName = "Assembly-CSharp, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
        // Member types that are classes carry a library name of their own, which has to agree with
        // the new one.
        for (auto& t : info->memberTypes)
            if (t.binaryType == NrbfBinaryType::Class) t.libraryName = info->libraryName;
        // Names, types and values run in parallel, so all three grow together. Appending at the
        // end leaves the indexes of the known members as they were.
        if (info->name == SaveSchema::kPlayerData) {
            info->memberNames.push_back("futureMember");
            info->memberTypes.push_back(NrbfMemberType::primitive(NrbfPrimitiveType::Int64));
            n.members.push_back(NrbfValue::int64(99));
        }
        n.classInfo = info;
    }
    const auto bytes = NrbfWriter::write(g);
    EXPECT_EQ(ProgressCodec::decode(bytes), test::fullCareer());
}

TEST(ProgressReader, SharedStringsAndNestedObjectsInlineAreAccepted) {
    // UserName and the first world's name as one string object.
    NrbfGraph g = ProgressCodec::toGraph(test::fullCareer());
    NrbfNode& root = g.node(g.root());
    const NrbfNode& worlds = *g.referenced(root.members[root.classInfo->memberIndex("worldData")]);
    const NrbfNode& firstWorld = *g.referenced(g.referenced(worlds.members[0])->items[0].second);
    // Copying the value copies the reference, so both members now point at one string node.
    root.members[0] = firstWorld.members[0];
    const PlayerData back = ProgressCodec::decode(NrbfWriter::write(g));
    EXPECT_EQ(back.UserName, "World1");
    EXPECT_EQ(back.worldData[0].WorldName, "World1");

    // The settings file with GameSettings written inline in its member slot: the
    // reference file's top-level record moved into the slot that referenced it.
    const auto reference = test::referenceBytes("settings-default.dat");
    // The offsets below fit only this exact file, so a different size must stop the test before
    // they are used.
    ASSERT_EQ(reference.size(), 600u);
    // Bytes 0x98 to 0x9c are the five-byte reference record. Leaving them out joins the slot
    // directly to the record that followed, giving 595 bytes instead of 600.
    std::vector<std::uint8_t> inlined(reference.begin(), reference.begin() + 0x98);
    inlined.insert(inlined.end(), reference.begin() + 0x9d, reference.end());
    EXPECT_EQ(SettingsCodec::decode(inlined), PlayerGameSettings{});
}

}  // namespace
}  // namespace nova
