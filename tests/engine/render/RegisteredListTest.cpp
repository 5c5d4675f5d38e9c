// The render system's registration lists: members leave and join in any
// order and the walk sees the rest in the order they joined, as a list that
// erased its leavers would; an index left over from another list is no
// membership.
#include "engine/render/RegisteredList.h"

#include <gtest/gtest.h>

#include <vector>

namespace nova::test {
namespace {

struct Member {
    int id = 0;
    int slot = -1;
};
using List = RegisteredList<Member, &Member::slot>;

std::vector<int> Ids(List& list) {
    std::vector<int> ids;
    for (Member* m : list.Items()) ids.push_back(m->id);
    return ids;
}

TEST(RegisteredList, KeepsJoiningOrderThroughLeavesAndReturns) {
    Member m[5];
    for (int i = 0; i < 5; ++i) m[i].id = i;
    List list;
    for (Member& x : m) list.Add(&x);
    list.Add(&m[2]);  // twice: still once
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 1, 2, 3, 4}));

    list.Remove(&m[1]);
    list.Remove(&m[3]);
    list.Remove(&m[3]);  // not in any more: nothing
    EXPECT_EQ(list.Size(), 3u);
    list.Add(&m[1]);  // back, at the end, before the holes are closed
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 2, 4, 1}));

    // Indices stay right after the holes closed: the last one leaves.
    list.Remove(&m[1]);
    list.Remove(&m[0]);
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 4}));
    list.Add(&m[3]);
    list.Remove(&m[4]);
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3}));
    EXPECT_FALSE(list.Contains(&m[4]));
    EXPECT_TRUE(list.Contains(&m[3]));
}

TEST(RegisteredList, AnIndexFromAnotherListIsNoMembership) {
    Member a{1}, b{2};
    List first, second;
    first.Add(&a);
    first.Add(&b);
    // The first list goes away without its members leaving (a render system
    // replaced); a new one must take them all the same.
    second.Add(&b);
    second.Add(&a);
    EXPECT_EQ(Ids(second), (std::vector<int>{2, 1}));
    second.Remove(&b);
    EXPECT_EQ(Ids(second), (std::vector<int>{1}));
}

}  // namespace
}  // namespace nova::test
