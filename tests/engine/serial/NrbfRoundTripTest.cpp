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

// Builds a class layout from name and type pairs. The two vectors run in parallel: entry i of
// memberNames belongs to entry i of memberTypes, and the values later given to addObject must
// follow the same order.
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

NrbfGraph roundTrip(const NrbfGraph& g) {
    return NrbfReader::read(NrbfWriter::write(g));
}

// Checks a graph in two ways. The structural comparison yields an empty text when both graphs
// match and otherwise a description that shows up in the failure. The second write then catches
// whatever the reader dropped or reordered that would change the bytes.
void expectSame(const NrbfGraph& g) {
    const std::vector<std::uint8_t> bytes = NrbfWriter::write(g);
    const NrbfGraph back = NrbfReader::read(bytes);
    EXPECT_EQ(test::compareGraphs(g, back), "");
    // Writing what was read gives the same bytes again.
    EXPECT_EQ(NrbfWriter::write(back), bytes);
}

// Puts each case in a member of its own type, so the values are written raw and the type is known
// only from the class record.
TEST(NrbfRoundTrip, EveryPrimitiveTypeKeepsItsBits) {
    struct Case {
        P type;
        std::uint64_t bits;
    };
    // The values sit at the edges where a conversion would show: sign bits alone (Int16 0x8000 is
    // -32768, SByte 0x80 is -128), all bits set, and the smallest denormal float. Values compared
    // with == could not tell -0.0 from 0.0, and a NaN never equals itself; the byte comparison in
    // expectSame has neither problem.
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
    // The index makes each name unique, so the two Char and the two Double cases become separate
    // members.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        members.emplace_back("m" + std::to_string(i), NrbfMemberType::primitive(cases[i].type));
        values.push_back(NrbfValue::fromBits(cases[i].type, cases[i].bits));
    }
    members.emplace_back("dec", NrbfMemberType::primitive(P::Decimal));
    // A decimal of 29 digits does not fit the 64 bits that fromBits takes, so the value points to
    // a string node in the graph that holds its digits.
    values.push_back(NrbfValue::decimal(g.addString("-79228162514264337593543950335")));
    // The same values again in an Object-typed slot, as MemberPrimitiveTyped records.
    members.emplace_back("boxed", NrbfMemberType::object());
    values.push_back(NrbfValue::int64(-5));
    g.setRoot(g.addObject(layout("AllPrimitives", members), values));
    expectSame(g);
}

TEST(NrbfRoundTrip, StringsNullEmptySharedAndLong) {
    NrbfGraph g;
    const NrbfNodeId shared = g.addString("shared");
    // Each prefix byte holds seven bits of the length, so one byte reaches 127, two reach 16383
    // and three reach 2097151. The lengths 200 and 20000 therefore need two and three bytes.
    const std::string long200(200, 'x');     // two-byte length prefix
    const std::string long20k(20000, 'y');   // three-byte length prefix
    auto info = layout("Strings", {{"a", NrbfMemberType::string()},
                                   {"b", NrbfMemberType::string()},
                                   {"c", NrbfMemberType::string()},
                                   {"d", NrbfMemberType::string()},
                                   {"e", NrbfMemberType::string()},
                                   {"f", NrbfMemberType::string()},
                                   {"g", NrbfMemberType::string()}});
    // Members c and e get the same node id. The writer must store that string once and refer to it
    // the second time, or the sharing would be lost on reading.
    g.setRoot(g.addObject(info, {NrbfValue::null(), NrbfValue::reference(g.addString("")), NrbfValue::reference(shared),
                                 NrbfValue::reference(g.addString("Çağrı 星 🚀")), NrbfValue::reference(shared),
                                 NrbfValue::reference(g.addString(long200)),
                                 NrbfValue::reference(g.addString(long20k))}));
    expectSame(g);
    const NrbfGraph back = roundTrip(g);
    const NrbfNode& root = back.node(back.root());
    // A null member has no node at all, while the next member must come back as a reference to a
    // string node; the two must not be merged.
    EXPECT_TRUE(root.members[0].isNull());
    ASSERT_TRUE(root.members[1].isReference());
    EXPECT_EQ(back.node(root.members[1].node()).text, "");
    EXPECT_EQ(root.members[2].node(), root.members[4].node()) << "one string object, referenced twice";
}

// Builds one array for each shape and element kind, hangs them all from a single root object and
// sends the whole graph through expectSame.
TEST(NrbfRoundTrip, ArraysOfEveryRecordForm) {
    NrbfGraph g;
    using V = NrbfValue;
    // Rectangular 2 x 3 Int32, written as a BinaryArray with raw elements.
    NrbfNode rect;
    rect.kind = NrbfNodeKind::PrimitiveArray;
    rect.shape = NrbfArrayShape::Rectangular;
    rect.lengths = {2, 3};
    rect.lowerBounds = {0, 0};
    rect.elementType = NrbfMemberType::primitive(P::Int32);
    // Elements lie in one flat list whose size is the product of the lengths, 2 * 3 = 6. The
    // values -3, 4, 11, 18, 25 and 32 all differ, so a swapped pair would be noticed.
    for (int i = 0; i < 6; ++i) rect.primitives.push_back(V::int32(i * 7 - 3));
    const NrbfNodeId rectId = g.addNode(rect);
    // One dimension with a lower bound of 5.
    NrbfNode offset;
    offset.kind = NrbfNodeKind::ObjectArray;
    offset.shape = NrbfArrayShape::SingleOffset;
    offset.lengths = {3};
    offset.lowerBounds = {5};
    offset.elementType = NrbfMemberType::string();
    // Items are pairs of position and value, and positions not listed are null. The position
    // counts from zero whatever the lower bound: 1 here is the middle of three slots, which has
    // index 6 when indexes start at 5.
    offset.items = {{1, V::reference(g.addString("middle"))}};
    const NrbfNodeId offsetId = g.addNode(offset);
    // Jagged: an array of int arrays, one of them shared.
    const NrbfNodeId inner = g.addPrimitiveArray(P::Int32, {V::int32(1), V::int32(2)});
    NrbfNode jagged;
    jagged.kind = NrbfNodeKind::ObjectArray;
    jagged.shape = NrbfArrayShape::Jagged;
    jagged.lengths = {3};
    jagged.lowerBounds = {0};
    jagged.elementType = NrbfMemberType::primitiveArray(P::Int32);
    // Slots 0 and 2 hold the same inner array and slot 1 stays null, which tests sharing and a gap
    // together.
    jagged.items = {{0, V::reference(inner)}, {2, V::reference(inner)}};
    const NrbfNodeId jaggedId = g.addNode(jagged);
    // object[] with a string, a boxed primitive, an object and null runs of each encoded length.
    auto point = layout("Point", {{"x", NrbfMemberType::primitive(P::Int32)}});
    const NrbfNodeId obj = g.addObject(point, {V::int32(9)});
    // The gaps between the items are 1, 2, 255, 256 and 1481 nulls long. A run of 255 is the
    // longest whose count fits in one byte, and 256 is the first that needs the wider record. The
    // last run, from 519 to 1999, checks that trailing nulls are written too.
    const NrbfNodeId objects = g.addObjectArray(NrbfMemberType::object(), 2000,
                                                {{0, V::reference(g.addString("s"))},
                                                 {2, V::float64(2.5)},
                                                 {5, V::reference(obj)},
                                                 {261, V::int32(1)},
                                                 {518, V::reference(obj)}});
    const NrbfNodeId strings = g.addObjectArray(NrbfMemberType::string(), 2, {{1, V::reference(g.addString("b"))}});
    // With length zero no element records follow, so the reader must go straight on to the next
    // record.
    const NrbfNodeId empty = g.addObjectArray(NrbfMemberType::userClass("Point", kLib), 0, {});
    const NrbfNodeId bools = g.addPrimitiveArray(P::Boolean, {V::boolean(true), V::boolean(false), V::boolean(true)});
    // Value types (structs) inline in an array of their class.
    const NrbfNodeId structs = g.addObjectArray(
        NrbfMemberType::userClass("Point", kLib), 2,
        {{0, V::reference(g.addObject(point, {V::int32(1)}, true))}, {1, V::reference(g.addObject(point, {V::int32(2)}, true))}});
    // Most members are typed as Object, so the array record itself must tell its shape and element
    // type; bools has a primitive array type in the class record instead.
    auto info = layout("Arrays", {{"rect", NrbfMemberType::object()},
                                  {"offset", NrbfMemberType::object()},
                                  {"jagged", NrbfMemberType::object()},
                                  {"objects", NrbfMemberType::object()},
                                  {"strings", NrbfMemberType::object()},
                                  {"empty", NrbfMemberType::object()},
                                  {"bools", NrbfMemberType::primitiveArray(P::Boolean)},
                                  {"structs", NrbfMemberType::object()}});
    g.setRoot(g.addObject(info, {V::reference(rectId), V::reference(offsetId), V::reference(jaggedId),
                                 V::reference(objects), V::reference(strings), V::reference(empty), V::reference(bools),
                                 V::reference(structs)}));
    expectSame(g);
    const NrbfGraph back = roundTrip(g);
    // Member 3 is the long object array. The checks below look at a single null, the last trailing
    // null, a boxed double and the object shared by slots 5 and 518.
    const NrbfNode& arr = *back.referenced(back.node(back.root()).members[3]);
    EXPECT_EQ(arr.elementCount(), 2000u);
    EXPECT_TRUE(arr.element(1).isNull());
    EXPECT_TRUE(arr.element(1999).isNull());
    EXPECT_EQ(arr.element(2).asDouble(), 2.5);
    EXPECT_EQ(arr.element(5).node(), arr.element(518).node());
}

// Builds lists of several sizes and checks that the backing array has the length the runtime would
// have given it, while the reader returns just the elements in use.
TEST(NrbfRoundTrip, ListsHaveRuntimeCapacityAndReadBackTheirSize) {
    struct Case {
        std::size_t count;
        std::uint32_t capacity;
    };
    // Capacity starts at 4 with the first element and doubles when full, so 5 elements need 8
    // slots, 9 need 16 and 513 need 1024. An empty list has capacity 0, and 4 elements still fit
    // without growth.
    for (const Case c : {Case{0, 0}, Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{9, 16}, Case{513, 1024}}) {
        SCOPED_TRACE(c.count);
        NrbfGraph g;
        NrbfListBuilder lists(g);
        auto item = layout("Item", {{"n", NrbfMemberType::primitive(P::Int32)}});
        std::vector<NrbfValue> items;
        for (std::size_t i = 0; i < c.count; ++i)
            items.push_back(NrbfValue::reference(g.addObject(item, {NrbfValue::int32(static_cast<int>(i))})));
        auto holder = layout("Holder", {{"list", NrbfMemberType::systemClass(NrbfList::className("Item", kLib))}});
        g.setRoot(g.addObject(holder, {lists.build("Item", kLib, items)}));
        expectSame(g);
        const NrbfGraph back = roundTrip(g);
        const NrbfNode& list = *back.referenced(back.node(back.root()).members[0]);
        // The list object keeps its backing array in member 0 and its version in member 2.
        const NrbfNode& array = *back.referenced(list.members[0]);
        // The array is as long as the capacity, not the count: with 5 elements it has 8 slots, and
        // the last three are unused.
        EXPECT_EQ(array.elementCount(), c.capacity);
        EXPECT_EQ(list.members[2].asInt32(), static_cast<std::int32_t>(c.count)) << "_version counts the adds";
        // The items must stop at the stored size; reading to the end of the array would add the
        // unused slots as nulls.
        const std::vector<NrbfValue> read = NrbfList::items(back, list);
        ASSERT_EQ(read.size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(back.referenced(read[i])->members[0].asInt32(), static_cast<std::int32_t>(i));
    }
}

// The parser must undo className, drop the assembly after the comma, and return nothing for names
// that are not a list of one element type.
TEST(NrbfList, ElementNamesAreParsedFromTheGenericName) {
    EXPECT_EQ(NrbfList::elementTypeName(NrbfList::className("MedalsData+MedalAchievements", kLib)),
              "MedalsData+MedalAchievements");
    EXPECT_EQ(NrbfList::elementTypeName("System.Collections.Generic.List`1[[A, Other]]"), "A");
    // A dictionary has two type arguments, so there is no single element type to return.
    EXPECT_EQ(NrbfList::elementTypeName("System.Collections.Generic.Dictionary`2[[A, B],[C, D]]"), std::nullopt);
    EXPECT_EQ(NrbfList::elementTypeName("WorldData"), std::nullopt);
}

}  // namespace
}  // namespace nova
