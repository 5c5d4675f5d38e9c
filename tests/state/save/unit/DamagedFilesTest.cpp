// A progress or settings file that cannot be read is moved aside (never over an
// earlier one), the fault is logged, and the game goes on with defaults.
#include "tests/state/save/SaveSamples.h"
#include "tests/state/save/SaveTestFiles.h"

#include "engine/core/Log.h"
#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfWriter.h"
#include "state/save/ProgressCodec.h"
#include "state/save/SaveFiles.h"
#include "state/save/SaveFormatError.h"
#include "state/save/SettingsCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace nova {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Decides where the bytes are placed and which loader reads them, not what they contain: the case
// "settings file as the progress file" is Progress with settings bytes.
enum class Kind { Progress, Settings };

// One row of the table. The bytes come from a function, so they are built when their case runs,
// and a failure while building them appears under that case's name.
struct DamagedFile {
    const char* name;
    Kind kind;
    std::function<Bytes()> bytes;
    const char* error;  // fragment of the reported fault
};

Bytes progressDefault() { return test::referenceBytes("progress-default.dat"); }
Bytes settingsDefault() { return test::referenceBytes("settings-default.dat"); }

// Takes the bytes by value, so the caller's copy stays whole. n must not exceed the size, because
// resize would then append zeros instead of cutting.
Bytes cut(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

// Overwrites bytes in place and keeps the length, so later offsets stay valid. The replacement
// must fit: at plus its length may not pass the end.
Bytes patch(Bytes b, std::size_t at, std::initializer_list<std::uint8_t> with) {
    std::copy(with.begin(), with.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
}

// Replaces `remove` bytes with a sequence that may have another length, so what follows moves. It
// is needed where a one-byte length prefix has to become a five-byte one.
Bytes splice(Bytes b, std::size_t at, std::size_t remove, std::initializer_list<std::uint8_t> with) {
    b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + remove));
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), with.begin(), with.end());
    return b;
}

// The fresh career written after `change` edits its graph.
Bytes progressGraph(const std::function<void(NrbfGraph&, NrbfNode& root)>& change) {
    // Starts from fullCareer because the edits reach into list elements, such as the second world
    // and the first world's first level, which an empty record would not have.
    NrbfGraph g = ProgressCodec::ToGraph(test::fullCareer());
    change(g, g.Node(g.Root()));
    return NrbfWriter::Write(g);
}

// Hands the edit the nested settings object, reached through the root's first member, instead of
// the root itself.
Bytes settingsGraph(const std::function<void(NrbfGraph&, NrbfNode& inner)>& change) {
    NrbfGraph g = SettingsCodec::ToGraph(PlayerGameSettings{});
    NrbfNode& root = g.Node(g.Root());
    change(g, g.Node(root.members[0].Node()));
    return NrbfWriter::Write(g);
}

// Looks the position up by name, so the edits do not depend on the order of the members.
int at(const NrbfNode& n, const char* member) {
    return n.classInfo->MemberIndex(member);
}

// Returns the list object, not its elements. Its member 0 refers to the backing array and its
// member 1 holds the size, which is why the edits below go one step further to reach an element.
NrbfNode& listNode(NrbfGraph& g, NrbfNode& root, const char* member) {
    return g.Node(root.members[at(root, member)].Node());
}

// The rows damage a file in three ways: by cutting it, by changing single bytes, and by editing
// the graph so that the stream is well formed but the record is wrong. Numbers are little-endian,
// so ff ff ff 7f is 2^31-1, and the ids 0x63 and 0x4d appear as 99 and 77 in the messages. String
// lengths hold seven bits per byte: in 80 80 80 80 08 the first four add nothing and the last
// gives 8 << 28 = 2^31, one more than an Int32 can hold. If the fixture's layout changes, the
// offsets must be worked out again.
const std::vector<DamagedFile>& damagedFiles() {
    // Offsets into progress-default.dat, as its byte map lays it out.
    static const std::vector<DamagedFile> table{
        {"empty file", Kind::Progress, [] { return Bytes{}; }, "empty"},
        {"cut in the header", Kind::Progress, [] { return cut(progressDefault(), 9); }, "cut short"},
        {"cut in the library record", Kind::Progress, [] { return cut(progressDefault(), 0x30); }, "cut short"},
        {"cut in the class record", Kind::Progress, [] { return cut(progressDefault(), 0x200); }, "cut short"},
        {"cut in the root's values", Kind::Progress, [] { return cut(progressDefault(), 0x420); }, "cut short"},
        {"cut in a member reference", Kind::Progress, [] { return cut(progressDefault(), 0x450); }, "cut short"},
        {"cut in a list record", Kind::Progress, [] { return cut(progressDefault(), 0x4a0); }, "cut short"},
        {"cut in a BinaryArray", Kind::Progress, [] { return cut(progressDefault(), 0x690); }, "cut short"},
        {"cut in a null run", Kind::Progress, [] { return cut(progressDefault(), 0x6a1); }, "cut short"},
        {"cut in a string", Kind::Progress, [] { return cut(progressDefault(), 0x7b9); }, "cut short"},
        {"cut in a ClassWithId", Kind::Progress, [] { return cut(progressDefault(), 0x7c8); }, "cut short"},
        {"cut in a Boolean array", Kind::Progress, [] { return cut(progressDefault(), 0xe80); }, "cut short"},
        {"cut before MessageEnd", Kind::Progress, [] { return cut(progressDefault(), 3782); }, "without a MessageEnd"},
        {"cut settings", Kind::Settings, [] { return cut(settingsDefault(), 0x1f0); }, "cut short"},
        {"string length 2^31", Kind::Progress,
         [] { return splice(progressDefault(), 0x7b5, 1, {0x80, 0x80, 0x80, 0x80, 0x08}); }, "out of range"},
        {"array length 2^31-1", Kind::Progress, [] { return patch(progressDefault(), 0x683, {0xff, 0xff, 0xff, 0x7f}); },
         "stands where a value belongs"},
        {"negative array length", Kind::Progress,
         [] { return patch(progressDefault(), 0x683, {0xff, 0xff, 0xff, 0xff}); }, "negative array length"},
        {"unknown record type", Kind::Progress, [] { return patch(progressDefault(), 0x45d, {0x2a}); },
         "unknown record type 0x2a"},
        {"unknown member type", Kind::Progress, [] { return patch(progressDefault(), 0x24b, {0x09}); },
         "unknown member type 9"},
        {"reference to a missing id", Kind::Progress, [] { return patch(progressDefault(), 0x44f, {0x63}); },
         "object 99, which the stream never defines"},
        {"reference cycle", Kind::Progress, [] { return patch(progressDefault(), 0x697, {0x03}); }, "cycle"},
        {"object id defined twice", Kind::Progress, [] { return patch(progressDefault(), 0x7c6, {0x09}); },
         "defined twice"},
        {"ClassWithId of unknown metadata", Kind::Progress, [] { return patch(progressDefault(), 0x7ca, {0x4d}); },
         "metadata 77"},
        {"undeclared library", Kind::Progress, [] { return patch(progressDefault(), 0x3e0, {0x05}); }, "library id 5"},
        {"null run past the array end", Kind::Progress, [] { return patch(progressDefault(), 0x6a1, {0x05}); },
         "passes the end"},
        {"bytes after MessageEnd", Kind::Progress,
         [] {
             // One extra byte after a complete stream is enough: the reader must check that
             // nothing follows, not just stop at the MessageEnd.
             Bytes b = progressDefault();
             b.push_back(0);
             return b;
         },
         "follow the MessageEnd"},
        {"not a save at all", Kind::Progress, [] { return Bytes(1000, 0x41); }, "does not start"},
        {"larger than a save can be", Kind::Progress, [] { return Bytes(SaveFiles::kMaxFileBytes + 1, 0); },
         "more than a save"},
        {"settings file as the progress file", Kind::Progress, [] { return settingsDefault(); },
         "expected an object of PlayerData, found an object of PlayerGameSettings"},
        {"progress file as the settings file", Kind::Settings, [] { return progressDefault(); },
         "expected an object of PlayerGameSettings"},
        {"coins stored as Int32", Kind::Progress,
         [] {
             return progressGraph([](NrbfGraph&, NrbfNode& root) {
                 // The class description is held through a shared pointer, so the edit is made on
                 // a copy that is then given to this node.
                 auto info = std::make_shared<NrbfClassInfo>(*root.classInfo);
                 const int i = info->MemberIndex("totalCoins");
                 // The declared type and the stored value change together. The stream therefore
                 // agrees with itself, and it is the comparison with the expected record that has
                 // to find the fault.
                 info->memberTypes[i] = NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
                 root.members[i] = NrbfValue::Int32(1000);
                 root.classInfo = info;
             });
         },
         "PlayerData.totalCoins: expected a Double, found a Int32 value"},
        {"member missing", Kind::Progress,
         [] {
             return progressGraph([](NrbfGraph&, NrbfNode& root) {
                 auto info = std::make_shared<NrbfClassInfo>(*root.classInfo);
                 const int i = info->MemberIndex("totalDiamond");
                 // Names, types and values are parallel lists, so the same index is erased from
                 // all three. Missing one would shift the later members against each other.
                 info->memberNames.erase(info->memberNames.begin() + i);
                 info->memberTypes.erase(info->memberTypes.begin() + i);
                 root.members.erase(root.members.begin() + i);
                 root.classInfo = info;
             });
         },
         "totalDiamond: member is missing"},
        {"null element inside a list", Kind::Progress,
         [] {
             return progressGraph([](NrbfGraph& g, NrbfNode& root) {
                 NrbfNode& items = g.Node(listNode(g, root, "worldData").members[0].Node());
                 // The array stores its filled slots as pairs, with the value in second. Erasing
                 // the second pair leaves that slot without a value, which is read as null at
                 // worldData[1]; the other elements keep their places.
                 items.items.erase(items.items.begin() + 1);
             });
         },
         "worldData[1]: expected an object of WorldData, found null"},
        {"list of the wrong class", Kind::Progress,
         [] {
             return progressGraph([](NrbfGraph&, NrbfNode& root) {
                 // Both members now refer to the same list of ships, so the reference itself is
                 // valid and just the element class is wrong.
                 root.members[at(root, "worldData")] = root.members[at(root, "shipData")];
             });
         },
         "expected a list of WorldData"},
        {"list size beyond its capacity", Kind::Progress,
         [] {
             // Member 1 is the list's size. The five ships sit in an array with room for 8, so a
             // size of 9 would reach past its end.
             return progressGraph(
                 [](NrbfGraph& g, NrbfNode& root) { listNode(g, root, "shipData").members[1] = NrbfValue::Int32(9); });
         },
         "outside its capacity"},
        {"missions as an Int32 array", Kind::Progress,
         [] {
             return progressGraph([](NrbfGraph& g, NrbfNode& root) {
                 // Walks down to the place the message names: the worlds' array, its first world,
                 // that world's level list (member 2), the list's array and its first level, whose
                 // member 1 holds the missions.
                 NrbfNode& worlds = g.Node(listNode(g, root, "worldData").members[0].Node());
                 NrbfNode& world = g.Node(worlds.items[0].second.Node());
                 NrbfNode& levels = g.Node(g.Node(world.members[2].Node()).members[0].Node());
                 NrbfNode& level = g.Node(levels.items[0].second.Node());
                 level.members[1] = NrbfValue::Reference(
                     g.AddPrimitiveArray(NrbfPrimitiveType::Int32, {NrbfValue::Int32(1), NrbfValue::Int32(0)}));
             });
         },
         "worldData[0].levelData[0].CompletedMissions: expected a Boolean array"},
        {"enum stored as a string", Kind::Settings,
         [] {
             return settingsGraph([](NrbfGraph& g, NrbfNode& inner) {
                 // The new value is a reference to a string object where the class expects an enum
                 // object, so even a readable name must be refused.
                 inner.members[at(inner, "graphicsQuality")] = NrbfValue::Reference(g.AddString("High"));
             });
         },
         "graphicsQuality: expected a GraphicsQuality value, found a string"},
        {"null settings record", Kind::Settings,
         [] {
             // Does not use settingsGraph, because that helper hands out the nested object, while
             // this edit has to change the root's reference to it.
             NrbfGraph g = SettingsCodec::ToGraph(PlayerGameSettings{});
             g.Node(g.Root()).members[0] = NrbfValue::Null();
             return NrbfWriter::Write(g);
         },
         "expected an object of GameSettings, found null"},
    };
    return table;
}

TEST(DamagedFiles, EachIsMovedAsideLoggedAndLeavesDefaults) {
    // Keeps the test from passing without doing anything, should the table ever be emptied by
    // mistake.
    ASSERT_GE(damagedFiles().size(), 20u);
    for (const DamagedFile& c : damagedFiles()) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no earlier .unreadable file is in the way and the plain
        // suffix can be expected below.
        test::TempFolder folder;
        const bool progress = c.kind == Kind::Progress;
        const std::string path = progress ? SaveFiles::ProgressPath(folder.path()) : SaveFiles::SettingsPath(folder.path());
        // Kept so that the moved file can be compared with exactly what was written.
        const Bytes bytes = c.bytes();
        test::writeBytes(path, bytes);
        // Created before loading so that it sees what the loader logs, and anew for each case so
        // that an earlier case's message cannot satisfy the checks.
        LogCapture log;
        SaveFileStatus status;
        std::string error, movedTo;
        bool hasRecord;
        // The two loaders return results with different record types, so each branch copies out
        // what the common checks below need.
        if (progress) {
            auto r = SaveFiles::LoadProgress(folder.path());
            status = r.status;
            error = r.error;
            movedTo = r.movedTo;
            hasRecord = r.record.has_value();
        } else {
            auto r = SaveFiles::LoadSettings(folder.path());
            status = r.status;
            error = r.error;
            movedTo = r.movedTo;
            hasRecord = r.record.has_value();
        }
        EXPECT_EQ(status, SaveFileStatus::Unreadable);
        EXPECT_FALSE(hasRecord);
        // Looks for a fragment, so the rest of the message may be reworded, but a refusal for a
        // different reason still fails the case.
        EXPECT_NE(error.find(c.error), std::string::npos) << "error was: " << error;
        EXPECT_EQ(movedTo, path + ".unreadable");
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(test::readBytes(movedTo), bytes) << "the damaged file is kept as it was";
        EXPECT_TRUE(log.contains("damaged", LogLevel::Error));
        // The log must name the new place as well, so that the file can be found again.
        EXPECT_TRUE(log.contains(movedTo, LogLevel::Error));
        // After the move the game sees no file: the next start uses defaults too.
        EXPECT_EQ(progress ? SaveFiles::LoadProgress(folder.path()).status : SaveFiles::LoadSettings(folder.path()).status,
                  SaveFileStatus::Missing);
    }
}

TEST(DamagedFiles, AnEarlierUnreadableCopyIsNeverReplaced) {
    test::TempFolder folder;
    const std::string path = SaveFiles::ProgressPath(folder.path());
    LogCapture log;
    // Each round writes one byte more than the last: 10, 11, then 12. The sizes checked below thus
    // show which round's file got which name, and that the first kept its contents.
    for (int i = 0; i < 3; ++i) {
        test::writeBytes(path, Bytes(10 + i, 0x41));
        EXPECT_EQ(SaveFiles::LoadProgress(folder.path()).status, SaveFileStatus::Unreadable);
    }
    EXPECT_EQ(test::readBytes(path + ".unreadable").size(), 10u);
    EXPECT_EQ(test::readBytes(path + ".unreadable.1").size(), 11u);
    EXPECT_EQ(test::readBytes(path + ".unreadable.2").size(), 12u);
    // Three files in total: the progress file itself is gone and nothing else was left behind.
    EXPECT_EQ(folder.entries().size(), 3u);
}

// There is no assertion on the result: a changed digit or letter can still make a valid file, so
// decoding may succeed. The test fails when an exception of another type escapes, and a crash or a
// hang would show here too.
TEST(DamagedFiles, EverySingleByteCorruptionDecodesOrFailsCleanly) {
    for (const char* name : {"progress-played.dat", "settings-custom.dat"}) {
        SCOPED_TRACE(name);
        const Bytes bytes = test::referenceBytes(name);
        const bool progress = std::string(name).starts_with("progress");
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Three values for each position: zero, the byte with one bit flipped, and 0xff. A
            // byte of 0x01 is tried as 0x00, 0x05 and 0xff. Where the byte already is 0 or 0xff,
            // one of the three copies equals the original.
            for (std::uint8_t v : {std::uint8_t(0), std::uint8_t(bytes[i] ^ 0x04), std::uint8_t(0xff)}) {
                Bytes copy = bytes;
                copy[i] = v;
                try {
                    if (progress) ProgressCodec::Decode(copy);
                    else SettingsCodec::Decode(copy);
                } catch (const NrbfError&) {
                } catch (const SaveFormatError&) {
                }
            }
        }
    }
}

}  // namespace
}  // namespace nova
