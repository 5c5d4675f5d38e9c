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

// Holds a function instead of a finished record, so the record is built inside the test. A lambda
// without captures converts to this pointer type, which the "fresh" case uses.
struct ProgressCase {
    const char* name;
    PlayerData (*make)();
};

// Adds nothing to the base class and exists to carry the parameter. The plain TESTs below use the
// same suite name but not this class, so they cannot call GetParam.
class ProgressRoundTrip : public testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressRoundTrip, BinaryAndJsonKeepEveryValue) {
    const PlayerData original = GetParam().make();
    const auto bytes = ProgressCodec::Encode(original);
    EXPECT_EQ(ProgressCodec::Decode(bytes), original);
    // Goes through text rather than comparing json objects, so that the digits written for each
    // number are tested as well.
    const std::string text = SaveJson::Dump(SaveJson::ToJson(original));
    EXPECT_EQ(SaveJson::ProgressFromJson(nlohmann::json::parse(text)), original) << text.substr(0, 400);
    // Decoding and encoding again reproduces the bytes.
    EXPECT_EQ(ProgressCodec::Encode(ProgressCodec::Decode(bytes)), bytes);
}

// The last argument turns the case's name into the end of the test's name, as in
// Samples/ProgressRoundTrip.BinaryAndJsonKeepEveryValue/full. gtest allows letters, digits and
// underscores there, so a case name must not contain spaces.
INSTANTIATE_TEST_SUITE_P(Samples, ProgressRoundTrip,
                         testing::Values(ProgressCase{"full", test::fullCareer}, ProgressCase{"edge", test::edgeCareer},
                                         ProgressCase{"long", test::longCareer},
                                         ProgressCase{"fresh", [] { return PlayerData{}; }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsRoundTrip, BinaryAndJsonKeepEveryValue) {
    for (const PlayerGameSettings& original :
         {PlayerGameSettings{}, test::customSettings(), test::emptyStringSettings()}) {
        const auto bytes = SettingsCodec::Encode(original);
        EXPECT_EQ(SettingsCodec::Decode(bytes), original);
        EXPECT_EQ(SaveJson::SettingsFromJson(nlohmann::json::parse(SaveJson::Dump(SaveJson::ToJson(original)))),
                  original);
    }
}

TEST(SettingsRoundTrip, EnumValuesOutsideTheNamedOnesAreKeptAsStored) {
    PlayerGameSettings s;
    s.gameSettings.graphicsQuality = static_cast<GraphicsQuality>(7);
    // A negative value as well as one above the names: the number has to travel as a signed
    // integer and may not be clamped to the nearest name.
    s.gameSettings.visualEffects = static_cast<VisualEffects>(-1);
    EXPECT_EQ(SettingsCodec::Decode(SettingsCodec::Encode(s)), s);
}

// A NaN is unequal to itself, so comparing whole records would fail even after a perfect round
// trip. The fields are therefore checked one by one.
TEST(ProgressRoundTrip, NonFiniteNumbersKeepTheirBits) {
    PlayerData d;
    d.totalPlayTime = std::numeric_limits<float>::quiet_NaN();
    d.totalCoins = std::numeric_limits<double>::infinity();
    d.totalDiamond = -std::numeric_limits<double>::infinity();
    const PlayerData binary = ProgressCodec::Decode(ProgressCodec::Encode(d));
    // JSON has no number for NaN or infinity, so this passes only if SaveJson writes them in a
    // form that it can read back itself.
    const PlayerData viaJson =
        SaveJson::ProgressFromJson(nlohmann::json::parse(SaveJson::Dump(SaveJson::ToJson(d))));
    for (const PlayerData& back : {binary, viaJson}) {
        EXPECT_TRUE(std::isnan(back.totalPlayTime));
        EXPECT_EQ(back.totalCoins, d.totalCoins);
        EXPECT_EQ(back.totalDiamond, d.totalDiamond);
    }
    // The exact bits are asked of the binary form alone; through JSON it is enough that the value
    // is still a NaN.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(binary.totalPlayTime), std::bit_cast<std::uint32_t>(d.totalPlayTime));
}

TEST(ProgressRoundTrip, ListsKeepSpareCapacityAndReadBackTheirSize) {
    // 5 ships and 14 categories: capacities 8 and 16 with null tails.
    const PlayerData d = test::fullCareer();
    const NrbfGraph g = NrbfReader::Read(ProgressCodec::Encode(d));
    const NrbfNode& root = g.Node(g.Root());
    // Follows the member to its list object and from there to the backing array in member 0.
    // ElementCount includes the null slots, so it gives the capacity and not the size.
    auto capacity = [&](const char* member) {
        const NrbfNode& list = *g.Referenced(root.members[root.classInfo->MemberIndex(member)]);
        return g.Referenced(list.members[0])->ElementCount();
    };
    // A .NET list starts with room for 4 and doubles when it is full, so 5 elements need 8 places
    // and 14 need 16.
    EXPECT_EQ(capacity("worldData"), 4u);
    EXPECT_EQ(capacity("shipData"), 8u);
    EXPECT_EQ(capacity("medalsData"), 16u);
    // Reading must stop at the stored size: the null tail may neither become extra elements nor be
    // refused as null elements.
    const PlayerData back = ProgressCodec::FromGraph(g);
    EXPECT_EQ(back.shipData.size(), 5u);
    EXPECT_EQ(back.medalsData.size(), 14u);
}

TEST(ProgressRoundTrip, EmptyStringsAreOneObjectAsInTheRuntime) {
    // UserName, a world name, a level name and a medal type are all "": the
    // runtime has one empty string, written once and then referenced.
    const NrbfGraph g = NrbfReader::Read(ProgressCodec::Encode(test::edgeCareer()));
    // Counts the string objects themselves, not the references to them, so a second copy of "" in
    // the stream would make this 2.
    int empty = 0;
    for (std::size_t i = 0; i < g.NodeCount(); ++i) {
        const NrbfNode& n = g.Node(static_cast<NrbfNodeId>(i));
        if (n.kind == NrbfNodeKind::String && n.text.empty()) ++empty;
    }
    EXPECT_EQ(empty, 1);
}

TEST(ProgressReader, TakesAnyLibraryNameAndIgnoresMembersItDoesNotKnow) {
    // A graph as another build or a later version might write it: other library
    // name on every class, and an extra member in PlayerData.
    NrbfGraph g = ProgressCodec::ToGraph(test::fullCareer());
    for (std::size_t i = 0; i < g.NodeCount(); ++i) {
        NrbfNode& n = g.Node(static_cast<NrbfNodeId>(i));
        // Strings and arrays carry no class of ours, and system classes such as the lists do not
        // belong to our library, so they keep their names.
        if (n.kind != NrbfNodeKind::Object || n.classInfo->IsSystemClass()) continue;
        auto info = std::make_shared<NrbfClassInfo>(*n.classInfo);
        info->libraryName = "Assembly-CSharp, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
        // A member whose type is one of our classes names the library a second time, so it has to
        // change along with the class.
        for (auto& t : info->memberTypes)
            if (t.binaryType == NrbfBinaryType::Class) t.libraryName = info->libraryName;
        if (info->name == SaveSchema::kPlayerData) {
            // Name, type and value are added together to keep the three lists parallel. They go at
            // the end, so the positions of the known members do not move.
            info->memberNames.push_back("futureMember");
            info->memberTypes.push_back(NrbfMemberType::Primitive(NrbfPrimitiveType::Int64));
            n.members.push_back(NrbfValue::Int64(99));
        }
        n.classInfo = info;
    }
    const auto bytes = NrbfWriter::Write(g);
    EXPECT_EQ(ProgressCodec::Decode(bytes), test::fullCareer());
}

TEST(ProgressReader, SharedStringsAndNestedObjectsInlineAreAccepted) {
    // UserName and the first world's name as one string object.
    NrbfGraph g = ProgressCodec::ToGraph(test::fullCareer());
    NrbfNode& root = g.Node(g.Root());
    const NrbfNode& worlds = *g.Referenced(root.members[root.classInfo->MemberIndex("worldData")]);
    const NrbfNode& firstWorld = *g.Referenced(g.Referenced(worlds.members[0])->items[0].second);
    // Copies the reference, not the text: UserName now points to the string object that also
    // serves as the first world's name.
    root.members[0] = firstWorld.members[0];
    const PlayerData back = ProgressCodec::Decode(NrbfWriter::Write(g));
    EXPECT_EQ(back.UserName, "World1");
    EXPECT_EQ(back.worldData[0].WorldName, "World1");

    // The settings file with GameSettings written inline in its member slot: the
    // reference file's top-level record moved into the slot that referenced it.
    const auto reference = test::referenceBytes("settings-default.dat");
    // Guards the offsets below, which hold for this exact file.
    ASSERT_EQ(reference.size(), 600u);
    // Leaves out the five bytes from 0x98 up to 0x9d, which are the reference: one byte for the
    // record type and four for the id. The record that followed then stands directly in the
    // member's place, and the 600 bytes become 595.
    std::vector<std::uint8_t> inlined(reference.begin(), reference.begin() + 0x98);
    inlined.insert(inlined.end(), reference.begin() + 0x9d, reference.end());
    EXPECT_EQ(SettingsCodec::Decode(inlined), PlayerGameSettings{});
}

}  // namespace
}  // namespace nova
