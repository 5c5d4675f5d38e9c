// The reference files written by the .NET runtime read back as exactly the
// values it reported, and our writer reproduces their bytes from those values.
#include "tests/state/save/SaveTestFiles.h"

#include "state/save/ProgressCodec.h"
#include "state/save/SaveJson.h"
#include "state/save/SettingsCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace nova {
namespace {

using json = nlohmann::json;

json referenceJson(const std::string& name) {
    return json::parse(test::saveFixtureText(name));
}

// Same shape, same member order, equal strings and booleans; numbers equal by
// value (a float printed by another runtime may differ in its last digit, so
// numbers also match when they are the same single-precision value).
void expectSameValues(const json& expected, const json& actual, const std::string& path) {
    if (expected.is_number() && actual.is_number()) {
        const double e = expected.get<double>();
        const double a = actual.get<double>();
        EXPECT_TRUE(e == a || static_cast<float>(e) == static_cast<float>(a)) << path << ": " << e << " vs " << a;
        return;
    }
    ASSERT_EQ(expected.type(), actual.type()) << path;
    if (expected.is_object()) {
        ASSERT_EQ(expected.size(), actual.size()) << path;
        auto e = expected.begin();
        auto a = actual.begin();
        for (; e != expected.end(); ++e, ++a) {
            ASSERT_EQ(e.key(), a.key()) << path;
            expectSameValues(e.value(), a.value(), path + "." + e.key());
        }
    } else if (expected.is_array()) {
        ASSERT_EQ(expected.size(), actual.size()) << path;
        for (std::size_t i = 0; i < expected.size(); ++i)
            expectSameValues(expected[i], actual[i], path + "[" + std::to_string(i) + "]");
    } else {
        EXPECT_EQ(expected, actual) << path;
    }
}

class ReferenceFile : public testing::TestWithParam<const char*> {};

TEST_P(ReferenceFile, ReadsAsTheRuntimeReportedAndWritesTheSameBytes) {
    const std::string name = GetParam();
    const auto bytes = test::referenceBytes(name + ".dat");
    ASSERT_FALSE(bytes.empty());
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(test::saveFixtureText(name + ".json"));
    const bool progress = name.starts_with("progress");
    const nlohmann::ordered_json actual =
        progress ? SaveJson::ToJson(ProgressCodec::Decode(bytes)) : SaveJson::ToJson(SettingsCodec::Decode(bytes));
    expectSameValues(json::parse(expected.dump()), json::parse(actual.dump()), name);
    // Member order as well (ordered_json keeps it).
    std::vector<std::string> expectedKeys, actualKeys;
    for (auto it = expected.begin(); it != expected.end(); ++it) expectedKeys.push_back(it.key());
    for (auto it = actual.begin(); it != actual.end(); ++it) actualKeys.push_back(it.key());
    EXPECT_EQ(expectedKeys, actualKeys);

    const json values = referenceJson(name + ".json");
    const std::vector<std::uint8_t> written =
        progress ? ProgressCodec::Encode(SaveJson::ProgressFromJson(values))
                 : SettingsCodec::Encode(SaveJson::SettingsFromJson(values));
    ASSERT_EQ(written.size(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(written[i], bytes[i]) << "first difference at offset " << i;
}

INSTANTIATE_TEST_SUITE_P(All, ReferenceFile,
                         testing::Values("progress-default", "progress-played", "settings-default", "settings-custom"));

TEST(ReferenceFiles, DefaultsMatchTheFirstSave) {
    // The reference first save and settings carry the record defaults.
    const PlayerData progress = ProgressCodec::Decode(test::referenceBytes("progress-default.dat"));
    PlayerData defaults;
    defaults.worldData = progress.worldData;
    defaults.shipData = progress.shipData;
    defaults.medalsData = progress.medalsData;
    EXPECT_EQ(progress, defaults);
    EXPECT_FALSE(progress.UserName.has_value());
    EXPECT_EQ(SettingsCodec::Decode(test::referenceBytes("settings-default.dat")), PlayerGameSettings{});
}

}  // namespace
}  // namespace nova
