// Streams the runtime (or another writer) may produce that our writer never
// does: forward references, nested objects inline, libraries declared midway,
// class records without member types, boxed primitives and null runs.
#include "StreamBuilder.h"

#include "engine/serial/NrbfReader.h"

#include <gtest/gtest.h>

namespace nova {
namespace {

// The root's four slots are filled in order, and the records for ids 10 and 11 follow only after
// the root is complete. The reader therefore has to keep those references open until the end and
// must not take the library record for a member's value.
TEST(NrbfReader, AcceptsForwardReferencesInlineObjectsAndNullRuns) {
    const auto bytes = test::StreamBuilder()
                           .header(1)
                           .library(2, "Other, Version=9.9.9.9, Culture=neutral, PublicKeyToken=0123456789abcdef")
                           .objectClass(1, "Root", {"fwd", "inline", "back", "arr"}, 2)
                           .ref(10)                                    // fwd: defined further on
                           .library(3, "Third")                        // declared inside a member slot
                           .u8(3).i32(5).str("Inner").i32(1).str("v").i32(3)  // ClassWithMembers, untyped
                           .u8(8).u8(8).i32(42)                        // v: a boxed Int32
                           .ref(5)                                     // back: the inline object again
                           .ref(11)
                           .intClass(10, "Fwd", {"n"}, 2).i32(7)
                           .u8(16).i32(11).i32(5)                      // object[5]
                           .ref(10).u8(13).u8(3).u8(6).i32(12).str("z")
                           .end()
                           .build();
    const NrbfGraph g = NrbfReader::Read(bytes);
    const NrbfNode& root = g.Node(g.Root());
    ASSERT_EQ(root.kind, NrbfNodeKind::Object);
    EXPECT_EQ(root.classInfo->name, "Root");
    const NrbfNode* fwd = g.Referenced(root.members[0]);
    // Asserted, not just expected, because the next lines dereference the pointer.
    ASSERT_NE(fwd, nullptr);
    EXPECT_EQ(fwd->classInfo->name, "Fwd");
    EXPECT_EQ(fwd->members[0].AsInt32(), 7);
    const NrbfNode* inner = g.Referenced(root.members[1]);
    ASSERT_NE(inner, nullptr);
    // Inner names library 3, which was declared just before it inside the same slot, while the
    // root belongs to library 2.
    EXPECT_EQ(inner->classInfo->libraryName, "Third");
    EXPECT_EQ(inner->members[0].AsInt32(), 42);
    // Equal node ids show that "back" leads to the very object read inline, not to a copy.
    EXPECT_EQ(root.members[2].Node(), root.members[1].Node());
    const NrbfNode* arr = g.Referenced(root.members[3]);
    ASSERT_NE(arr, nullptr);
    // One reference, a run of three nulls and one string: 1 + 3 + 1 = 5 elements.
    EXPECT_EQ(arr->ElementCount(), 5u);
    EXPECT_EQ(arr->Element(0).Node(), root.members[0].Node());
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(arr->Element(i).IsNull());
    EXPECT_EQ(g.Referenced(arr->Element(4))->text, "z");
}

// The second object carries only its own id 2 and the id 1 of an object with the same class; names
// and member count come from there. The root refers to it before it is defined.
TEST(NrbfReader, ClassWithIdReusesAnEarlierLayoutIncludingSystemClasses) {
    const auto bytes = test::StreamBuilder()
                           .header(1)
                           .u8(2).i32(1).str("System.Pair").i32(2).str("a").str("b")  // SystemClassWithMembers
                           .ref(2)
                           .u8(6).i32(3).str("text")
                           .u8(1).i32(2).i32(1)                                      // ClassWithId of System.Pair
                           .u8(10).u8(9).i32(3)
                           .end()
                           .build();
    const NrbfGraph g = NrbfReader::Read(bytes);
    const NrbfNode& root = g.Node(g.Root());
    const NrbfNode* second = g.Referenced(root.members[0]);
    ASSERT_NE(second, nullptr);
    // Compares pointers: both objects hold one class description, not two equal ones.
    EXPECT_EQ(second->classInfo.get(), root.classInfo.get());
    EXPECT_TRUE(second->classInfo->IsSystemClass());
    EXPECT_TRUE(second->members[0].IsNull());
    EXPECT_EQ(second->members[1].Node(), root.members[1].Node()) << "the string object is shared";
}

}  // namespace
}  // namespace nova
