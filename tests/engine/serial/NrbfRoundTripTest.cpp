// Graphs of every shape the format has survive write and read unchanged,
// sharing included.
#include "GraphCompare.h"

#include "engine/serial/NrbfList.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace nova {
namespace {

using P = NrbfPrimitiveType;
constexpr const char* kLib = "Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";

// Names and types are pushed together, so index i means the same member in both lists, and the
// values given to AddObject have to follow that order. The result is a shared pointer, so one
// layout can serve several objects, as "Point" and "Item" do below.
std::shared_ptr<NrbfClassInfo> layout(std::string name, std::vector<std::pair<std::string, NrbfMemberType>> members,
                                      std::string library = kLib) {
    auto info = std::make_shared<NrbfClassInfo>();
    info->name = std::move(name);
    info->libraryName = std::move(library);
    for (auto& [n, t] : members) {
        info->memberNames.push_back(n);
        info->memberTypes.push_back(t);
    }
    return info;
}

// For tests that go on to inspect the graph that was read.
NrbfGraph roundTrip(const NrbfGraph& g) {
    return NrbfReader::Read(NrbfWriter::Write(g));
}

// Two checks that complement each other: the graph comparison finds changed content or sharing and
// names the place, while the byte comparison also finds what it ignores, such as different object
// ids or another choice of records for the same content.
void expectSame(const NrbfGraph& g) {
    const std::vector<std::uint8_t> bytes = NrbfWriter::Write(g);
    const NrbfGraph back = NrbfReader::Read(bytes);
    EXPECT_EQ(test::compareGraphs(g, back), "");
    // Writing what was read gives the same bytes again.
    EXPECT_EQ(NrbfWriter::Write(back), bytes);
}

TEST(NrbfRoundTrip, EveryPrimitiveTypeKeepsItsBits) {
    struct Case {
        P type;
        std::uint64_t bits;
    };
    // The patterns sit where a conversion would show: 0x8000 is -32768 as an Int16, so widening it
    // with or without the sign gives different bits. Negative zero and the NaN are given as bits
    // because comparing doubles would miss a lost sign and would never find the NaN equal.
    const std::vector<Case> cases{
        {P::Boolean, 1},
        {P::Byte, 0xfe},
        {P::Char, 0xe7},       // ç, two UTF-8 bytes
        {P::Char, 0x1f680},    // four UTF-8 bytes
        {P::Double, std::bit_cast<std::uint64_t>(-0.0)},
        {P::Double, 0x7ff8000000000123ull},  // a NaN with a payload
        {P::Int16, 0x8000},
        {P::Int32, 0x80000000u},
        {P::Int64, 0x8000000000000000ull},
        {P::SByte, 0x80},
        {P::Single, std::bit_cast<std::uint32_t>(std::numeric_limits<float>::denorm_min())},
        {P::TimeSpan, 0x0123456789abcdefull},
        {P::DateTime, 0x48d2f1a3b4c5d6e7ull},
        {P::UInt16, 0xffff},
        {P::UInt32, 0xffffffffu},
        {P::UInt64, 0xffffffffffffffffull},
    };
    std::vector<std::pair<std::string, NrbfMemberType>> members;
    std::vector<NrbfValue> values;
    NrbfGraph g;
    // Members and values grow in step, so value i belongs to the member named "m" plus i.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        members.emplace_back("m" + std::to_string(i), NrbfMemberType::Primitive(cases[i].type));
        values.push_back(NrbfValue::FromBits(cases[i].type, cases[i].bits));
    }
    members.emplace_back("dec", NrbfMemberType::Primitive(P::Decimal));
    // A Decimal is kept as text in a string node and so has no bit pattern to pass to FromBits.
    // This one is -(2^96 - 1), the lowest value the type can hold.
    values.push_back(NrbfValue::Decimal(g.AddString("-79228162514264337593543950335")));
    // The same values again in an Object-typed slot, as MemberPrimitiveTyped records.
    members.emplace_back("boxed", NrbfMemberType::Object());
    values.push_back(NrbfValue::Int64(-5));
    g.SetRoot(g.AddObject(layout("AllPrimitives", members), values));
    expectSame(g);
}

TEST(NrbfRoundTrip, StringsNullEmptySharedAndLong) {
    NrbfGraph g;
    const NrbfNodeId shared = g.AddString("shared");
    // The length prefix holds seven bits per byte, so one byte reaches 127 and two reach 16383;
    // 200 and 20000 each lie past one of these limits.
    const std::string long200(200, 'x');     // two-byte length prefix
    const std::string long20k(20000, 'y');   // three-byte length prefix
    auto info = layout("Strings", {{"a", NrbfMemberType::String()},
                                   {"b", NrbfMemberType::String()},
                                   {"c", NrbfMemberType::String()},
                                   {"d", NrbfMemberType::String()},
                                   {"e", NrbfMemberType::String()},
                                   {"f", NrbfMemberType::String()},
                                   {"g", NrbfMemberType::String()}});
    // Null and the empty string are different values: the first member has no node, the second
    // refers to a node with empty text. The shared string appears twice with another string
    // between the two uses.
    g.SetRoot(g.AddObject(info, {NrbfValue::Null(), NrbfValue::Reference(g.AddString("")), NrbfValue::Reference(shared),
                                 NrbfValue::Reference(g.AddString("Çağrı 星 🚀")), NrbfValue::Reference(shared),
                                 NrbfValue::Reference(g.AddString(long200)),
                                 NrbfValue::Reference(g.AddString(long20k))}));
    expectSame(g);
    const NrbfGraph back = roundTrip(g);
    const NrbfNode& root = back.Node(back.Root());
    EXPECT_TRUE(root.members[0].IsNull());
    // Node() is called on this member next, so the test stops here if it is not a reference.
    ASSERT_TRUE(root.members[1].IsReference());
    EXPECT_EQ(back.Node(root.members[1].Node()).text, "");
    EXPECT_EQ(root.members[2].Node(), root.members[4].Node()) << "one string object, referenced twice";
}

TEST(NrbfRoundTrip, ArraysOfEveryRecordForm) {
    NrbfGraph g;
    using V = NrbfValue;
    // Rectangular 2 x 3 Int32, written as a BinaryArray with raw elements.
    NrbfNode rect;
    // The elements are one flat list, and 2 * 3 = 6 of them fill both dimensions. The values run
    // from -3 to 32 in steps of 7, so a swapped or dropped element shows.
    rect.kind = NrbfNodeKind::PrimitiveArray;
    rect.shape = NrbfArrayShape::Rectangular;
    rect.lengths = {2, 3};
    rect.lowerBounds = {0, 0};
    rect.elementType = NrbfMemberType::Primitive(P::Int32);
    for (int i = 0; i < 6; ++i) rect.primitives.push_back(V::Int32(i * 7 - 3));
    const NrbfNodeId rectId = g.AddNode(rect);
    // One dimension with a lower bound of 5.
    NrbfNode offset;
    // Item indices count from the start of the array and not from the lower bound: the string at 1
    // is the middle of three, which the runtime would address as 5 + 1 = 6. Positions 0 and 2 are
    // not listed and so are null.
    offset.kind = NrbfNodeKind::ObjectArray;
    offset.shape = NrbfArrayShape::SingleOffset;
    offset.lengths = {3};
    offset.lowerBounds = {5};
    offset.elementType = NrbfMemberType::String();
    offset.items = {{1, V::Reference(g.AddString("middle"))}};
    const NrbfNodeId offsetId = g.AddNode(offset);
    // Jagged: an array of int arrays, one of them shared.
    const NrbfNodeId inner = g.AddPrimitiveArray(P::Int32, {V::Int32(1), V::Int32(2)});
    // Elements 0 and 2 are the same inner array and element 1 is null, so the sharing has to
    // survive inside an array as well as between members.
    NrbfNode jagged;
    jagged.kind = NrbfNodeKind::ObjectArray;
    jagged.shape = NrbfArrayShape::Jagged;
    jagged.lengths = {3};
    jagged.lowerBounds = {0};
    jagged.elementType = NrbfMemberType::PrimitiveArray(P::Int32);
    jagged.items = {{0, V::Reference(inner)}, {2, V::Reference(inner)}};
    const NrbfNodeId jaggedId = g.AddNode(jagged);
    // object[] with a string, a boxed primitive, an object and null runs of each encoded length.
    auto point = layout("Point", {{"x", NrbfMemberType::Primitive(P::Int32)}});
    const NrbfNodeId obj = g.AddObject(point, {V::Int32(9)});
    // Indices left out are null. The gaps are 1 null at 1, 2 at 3 to 4, 255 at 6 to 260, 256 at
    // 262 to 517 and 1481 at 519 to 1999. A run count of 255 is the largest that fits one byte, so
    // 255 and 256 test both sides of the change to the four-byte form.
    const NrbfNodeId objects = g.AddObjectArray(NrbfMemberType::Object(), 2000,
                                                {{0, V::Reference(g.AddString("s"))},
                                                 {2, V::Float64(2.5)},
                                                 {5, V::Reference(obj)},
                                                 {261, V::Int32(1)},
                                                 {518, V::Reference(obj)}});
    // Starts with a null, so a run comes before the first value.
    const NrbfNodeId strings = g.AddObjectArray(NrbfMemberType::String(), 2, {{1, V::Reference(g.AddString("b"))}});
    // With no elements the record ends after its type information, and the next record has to
    // follow directly.
    const NrbfNodeId empty = g.AddObjectArray(NrbfMemberType::UserClass("Point", kLib), 0, {});
    const NrbfNodeId bools = g.AddPrimitiveArray(P::Boolean, {V::Boolean(true), V::Boolean(false), V::Boolean(true)});
    // Value types (structs) inline in an array of their class.
    const NrbfNodeId structs = g.AddObjectArray(
        NrbfMemberType::UserClass("Point", kLib), 2,
        {{0, V::Reference(g.AddObject(point, {V::Int32(1)}, true))}, {1, V::Reference(g.AddObject(point, {V::Int32(2)}, true))}});
    auto info = layout("Arrays", {{"rect", NrbfMemberType::Object()},
                                  {"offset", NrbfMemberType::Object()},
                                  {"jagged", NrbfMemberType::Object()},
                                  {"objects", NrbfMemberType::Object()},
                                  {"strings", NrbfMemberType::Object()},
                                  {"empty", NrbfMemberType::Object()},
                                  {"bools", NrbfMemberType::PrimitiveArray(P::Boolean)},
                                  {"structs", NrbfMemberType::Object()}});
    // The values follow the order of the names in the layout above; the check below relies on
    // "objects" being member 3.
    g.SetRoot(g.AddObject(info, {V::Reference(rectId), V::Reference(offsetId), V::Reference(jaggedId),
                                 V::Reference(objects), V::Reference(strings), V::Reference(empty), V::Reference(bools),
                                 V::Reference(structs)}));
    expectSame(g);
    const NrbfGraph back = roundTrip(g);
    const NrbfNode& arr = *back.Referenced(back.Node(back.Root()).members[3]);
    EXPECT_EQ(arr.ElementCount(), 2000u);
    EXPECT_TRUE(arr.Element(1).IsNull());
    EXPECT_TRUE(arr.Element(1999).IsNull());
    EXPECT_EQ(arr.Element(2).AsDouble(), 2.5);
    // The object was listed twice, and both elements have to lead to one node after reading.
    EXPECT_EQ(arr.Element(5).Node(), arr.Element(518).Node());
}

TEST(NrbfRoundTrip, ListsHaveRuntimeCapacityAndReadBackTheirSize) {
    struct Case {
        std::size_t count;
        std::uint32_t capacity;
    };
    // Capacity is 0 for an empty list, otherwise 4 doubled until the items fit: 5 items need 8, 9
    // need 16, and 513 just miss 512 and need 1024. The counts 4 and 5 lie on either side of the
    // first doubling.
    for (const Case c : {Case{0, 0}, Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{9, 16}, Case{513, 1024}}) {
        SCOPED_TRACE(c.count);
        NrbfGraph g;
        NrbfListBuilder lists(g);
        auto item = layout("Item", {{"n", NrbfMemberType::Primitive(P::Int32)}});
        std::vector<NrbfValue> items;
        for (std::size_t i = 0; i < c.count; ++i)
            items.push_back(NrbfValue::Reference(g.AddObject(item, {NrbfValue::Int32(static_cast<int>(i))})));
        // The member's declared type is the generic list's full name, which contains the element
        // type and its library, so it has to be built from the same "Item" and kLib as the list
        // itself.
        auto holder = layout("Holder", {{"list", NrbfMemberType::SystemClass(NrbfList::ClassName("Item", kLib))}});
        g.SetRoot(g.AddObject(holder, {lists.Build("Item", kLib, items)}));
        expectSame(g);
        const NrbfGraph back = roundTrip(g);
        const NrbfNode& list = *back.Referenced(back.Node(back.Root()).members[0]);
        // Member 0 of the list is its backing array. Even the empty list refers to one, with no
        // elements, so the dereference holds for count 0 too.
        const NrbfNode& array = *back.Referenced(list.members[0]);
        EXPECT_EQ(array.ElementCount(), c.capacity);
        EXPECT_EQ(list.members[2].AsInt32(), static_cast<std::int32_t>(c.count)) << "_version counts the adds";
        // The backing array is longer than the list when the count is below the capacity: with 5
        // items it has 8 elements, and the last 3 must not be returned.
        const std::vector<NrbfValue> read = NrbfList::Items(back, list);
        // Has to hold before the loop, which indexes `read` up to the expected count.
        ASSERT_EQ(read.size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(back.Referenced(read[i])->members[0].AsInt32(), static_cast<std::int32_t>(i));
    }
}

TEST(NrbfList, ElementNamesAreParsedFromTheGenericName) {
    // The name is taken up to the comma that starts the library part, and the plus sign of a
    // nested class stays in it.
    EXPECT_EQ(NrbfList::ElementTypeName(NrbfList::ClassName("MedalsData+MedalAchievements", kLib)),
              "MedalsData+MedalAchievements");
    EXPECT_EQ(NrbfList::ElementTypeName("System.Collections.Generic.List`1[[A, Other]]"), "A");
    // A generic type that is not a list gives no name at all, rather than its first argument A.
    EXPECT_EQ(NrbfList::ElementTypeName("System.Collections.Generic.Dictionary`2[[A, B],[C, D]]"), std::nullopt);
    // A plain class name has no type argument to extract.
    EXPECT_EQ(NrbfList::ElementTypeName("WorldData"), std::nullopt);
}

}  // namespace
}  // namespace nova
