// The writer's choices where the format leaves one open: ids, record order,
// class reuse and null runs follow the runtime's formatter.
#include "StreamBuilder.h"

#include "engine/serial/NrbfList.h"
#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace nova {
namespace {

using P = NrbfPrimitiveType;
using V = NrbfValue;
constexpr const char* kLib = "L";

// Names and types are parallel lists: entry i of one belongs to entry i of the other, and the
// values given to AddObject have to follow the same order and count. The result is shared, so x, y
// and z below can be objects of one layout.
std::shared_ptr<NrbfClassInfo> layout(std::string name, std::vector<std::pair<std::string, NrbfMemberType>> members) {
    auto info = std::make_shared<NrbfClassInfo>();
    info->name = std::move(name);
    info->libraryName = kLib;
    for (auto& [n, t] : members) {
        info->memberNames.push_back(n);
        info->memberTypes.push_back(t);
    }
    return info;
}

// Finds the needle as one unbroken run of bytes and knows nothing of record boundaries, so a
// needle has to be long enough not to turn up by chance.
bool contains(const std::vector<std::uint8_t>& hay, const std::vector<std::uint8_t>& needle) {
    return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

TEST(NrbfWriter, SmallGraphMatchesTheRuntimeByteForByte) {
    // Root (id 1) takes the library (2); its string member is written in place (3);
    // the object member is queued (4) and follows as a top-level record.
    auto child = layout("Child", {{"n", NrbfMemberType::Primitive(P::Int32)}});
    auto root = layout("Root", {{"s", NrbfMemberType::String()}, {"c", NrbfMemberType::UserClass("Child", kLib)}});
    NrbfGraph g;
    // The child is added first because the root's values need its node id. That id is a handle in
    // the graph; the stream numbers objects as the writer meets them, so this child still ends up
    // as 4.
    const NrbfNodeId c = g.AddObject(child, {V::Int32(7)});
    g.SetRoot(g.AddObject(root, {V::Reference(g.AddString("hi")), V::Reference(c)}));
    const auto expected = test::StreamBuilder()
                              .header(1)
                              .library(2, kLib)
                              .u8(5).i32(1).str("Root").i32(2).str("s").str("c").raw({1, 4}).str("Child").i32(2).i32(2)
                              .u8(6).i32(3).str("hi")
                              .ref(4)
                              .intClass(4, "Child", {"n"}, 2).i32(7)
                              .end()
                              .build();
    EXPECT_EQ(NrbfWriter::Write(g), expected);
}

TEST(NrbfWriter, EveryLookupUsesAnIdExceptARepeatOfTheLastOne) {
    // Members x, y, x, z: the second x takes a number but keeps its id 3, so z gets 6.
    auto item = layout("Item", {{"n", NrbfMemberType::Primitive(P::Int32)}});
    const NrbfMemberType t = NrbfMemberType::UserClass("Item", kLib);
    auto root = layout("Root", {{"a", t}, {"b", t}, {"c", t}, {"d", t}, {"e", t}});
    NrbfGraph g;
    const NrbfNodeId x = g.AddObject(item, {V::Int32(1)});
    const NrbfNodeId y = g.AddObject(item, {V::Int32(2)});
    const NrbfNodeId z = g.AddObject(item, {V::Int32(3)});
    // e repeats d right after it: no number is used.
    g.SetRoot(g.AddObject(root, {V::Reference(x), V::Reference(y), V::Reference(x), V::Reference(z), V::Reference(z)}));
    const auto bytes = NrbfWriter::Write(g);
    // The five member values lie back to back: 3 for x, 4 for y, 3 again although that lookup
    // spends 5, then 6 for z, and the repeat of z stays 6.
    const auto refs = test::StreamBuilder().ref(3).ref(4).ref(3).ref(6).ref(6).build();
    EXPECT_TRUE(contains(bytes, refs));
    const NrbfGraph back = NrbfReader::Read(bytes);
    const NrbfNode& r = back.Node(back.Root());
    // Compares graph nodes, not contents, so two equal copies of x would fail here.
    EXPECT_EQ(r.members[0].Node(), r.members[2].Node());
    EXPECT_EQ(back.Referenced(r.members[3])->objectId, 6);
}

TEST(NrbfWriter, EmptyListsShareOneArrayWithoutUsingAnotherId) {
    NrbfGraph g;
    NrbfListBuilder lists(g);
    const NrbfMemberType t = NrbfMemberType::SystemClass(NrbfList::ClassName("Item", kLib));
    auto root = layout("Root", {{"a", t}, {"b", t}});
    g.SetRoot(g.AddObject(root, {lists.Build("Item", kLib, {}), lists.Build("Item", kLib, {})}));
    const auto bytes = NrbfWriter::Write(g);
    // Lists 3 and 4; list 3's _items is array 5; list 4 (a ClassWithId) repeats the
    // array as the very last lookup, so it refers to 5 as well and no id is skipped.
    const auto second = test::StreamBuilder().u8(1).i32(4).i32(3).ref(5).i32(0).i32(0).build();
    EXPECT_TRUE(contains(bytes, second));
    const auto array = test::StreamBuilder().u8(7).i32(5).u8(0).i32(1).i32(0).u8(4).str("Item").i32(2).build();
    EXPECT_TRUE(contains(bytes, array));
    const NrbfGraph back = NrbfReader::Read(bytes);
    const NrbfNode& r = back.Node(back.Root());
    EXPECT_EQ(back.Referenced(r.members[0])->members[0].Node(), back.Referenced(r.members[1])->members[0].Node())
        << "one shared array";
}

TEST(NrbfWriter, RepeatedEnumUsesClassWithIdWithNegativeIds) {
    NrbfGraph g;
    const NrbfMemberType t = NrbfMemberType::UserClass("Quality", kLib);
    auto root = layout("Root", {{"a", t}, {"b", t}, {"s", NrbfMemberType::String()}});
    // The first enum writes its whole layout under -3; the second borrows it and adds just its 0.
    // Negative ids use up the same counter, which is why the string gets 5 and not 3.
    g.SetRoot(g.AddObject(root, {g.EnumValue("Quality", kLib, 1), g.EnumValue("Quality", kLib, 0),
                                 V::Reference(g.AddString("after"))}));
    const auto bytes = NrbfWriter::Write(g);
    // Root 1, library 2, enums -3 and -4 (inline), then the string takes 5.
    const auto tail = test::StreamBuilder()
                          .intClass(-3, "Quality", {"value__"}, 2).i32(1)
                          .u8(1).i32(-4).i32(-3).i32(0)
                          .u8(6).i32(5).str("after")
                          .end()
                          .build();
    // Keeps the subtraction below from reaching in front of the buffer when the output is too
    // short.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<std::ptrdiff_t>(tail.size())));
}

TEST(NrbfWriter, NullRunsUseTheSmallestRecord) {
    NrbfGraph g;
    // Elements: 0, null, 2, 2 nulls, 5, 255 nulls, 261, 256 nulls, 518, then 481 nulls.
    const NrbfNodeId arr = g.AddObjectArray(NrbfMemberType::Object(), 1000,
                                            {{0, V::Int32(0)}, {2, V::Int32(2)}, {5, V::Int32(5)},
                                             {261, V::Int32(261)}, {518, V::Int32(518)}});
    g.SetRoot(arr);
    const auto bytes = NrbfWriter::Write(g);
    // An object array fixes no element type, so each integer brings its own: a record byte and a
    // type byte, both 8 here, then four bytes of value.
    auto boxed = [](test::StreamBuilder& s, std::int32_t v) -> test::StreamBuilder& { return s.u8(8).u8(8).i32(v); };
    test::StreamBuilder s;
    s.header(1).u8(16).i32(1).i32(1000);
    // Run lengths are index gaps less one: 2 - 0 - 1 = 1 takes the bare record, 261 - 5 - 1 = 255
    // is the longest that fits a one-byte count, and 518 - 261 - 1 = 256 needs the four-byte one.
    // The tail, 1000 - 518 - 1 = 481, is written out too.
    boxed(s, 0).u8(10);
    boxed(s, 2).u8(13).u8(2);
    boxed(s, 5).u8(13).u8(255);
    boxed(s, 261).u8(14).i32(256);
    boxed(s, 518).u8(14).i32(481);
    s.end();
    EXPECT_EQ(bytes, s.build());
}

TEST(NrbfWriter, RefusesInconsistentGraphs) {
    auto info = layout("C", {{"n", NrbfMemberType::Primitive(P::Int32)}});
    {
        NrbfGraph g;
        // Building the graph has to succeed, since AddObject stands outside EXPECT_THROW; the
        // mismatch is for Write to find.
        g.SetRoot(g.AddObject(info, {V::Single(1.0f)}));
        EXPECT_THROW(NrbfWriter::Write(g), NrbfError) << "Single in an Int32 member";
    }
    {
        NrbfGraph g;
        g.SetRoot(g.AddObject(info, {}));
        EXPECT_THROW(NrbfWriter::Write(g), NrbfError) << "member count";
    }
    {
        NrbfGraph g;
        EXPECT_THROW(NrbfWriter::Write(g), NrbfError) << "no root";
    }
}

}  // namespace
}  // namespace nova
