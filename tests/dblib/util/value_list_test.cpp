/*
 * Tests ValueList, a doubly linked list of Int32LE values. Walk reads the list from both ends and
 * checks that the two orders agree. So each test also checks every next and prev link after
 * adding, removing, unlinking and relinking nodes.
 */
#include "dblib/util/value_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The values from the head along next, checked against the walk from the
// tail along prev.
std::vector<int> Walk(const ValueList& list) {
  std::vector<int> forward;
  std::vector<int> backward;
  for (const ValueListNode* n = list.Head(); n != nullptr; n = n->next) {
    forward.push_back(n->value);
  }
  for (const ValueListNode* n = list.Tail(); n != nullptr; n = n->prev) {
    // Inserting at the front turns the tail-to-head walk back into head order for the comparison.
    backward.insert(backward.begin(), static_cast<int>(n->value));
  }
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(list.IsEmpty(), forward.empty() ? 1 : 0);
  return forward;
}

TEST(ValueListTest, AddAndRemoveKeepBothDirectionsInStep) {
  ValueList list;
  ValueListNode* nodes[4];
  for (int i = 0; i < 4; ++i) nodes[i] = list.AddTail(Int32LE(100 * (i + 1)));
  EXPECT_EQ(Walk(list), (std::vector<int>{100, 200, 300, 400}));

  EXPECT_EQ(list.Remove(nodes[1]), 1);
  EXPECT_EQ(Walk(list), (std::vector<int>{100, 300, 400}));
  EXPECT_EQ(list.Remove(list.Head()), 1);
  EXPECT_EQ(Walk(list), (std::vector<int>{300, 400}));

  Int32LE value = 0;
  // RemoveTail hands the removed value back through its reference argument and returns 1.
  EXPECT_EQ(list.RemoveTail(value), 1);
  EXPECT_EQ(value, 400);
  EXPECT_EQ(Walk(list), (std::vector<int>{300}));
  EXPECT_EQ(list.RemoveTail(value), 1);
  EXPECT_EQ(value, 300);
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Tail(), nullptr);
}

TEST(ValueListTest, RemovingFromAnEmptyListChangesNothing) {
  ValueList list;
  Int32LE value = -7;
  EXPECT_EQ(list.RemoveTail(value), 0);
  // A RemoveTail that finds nothing leaves the output value as it was.
  EXPECT_EQ(value, -7);
  EXPECT_EQ(list.Remove(nullptr), 0);
  list.AddTail(Int32LE(1));
  EXPECT_EQ(list.Remove(nullptr), 0);
  EXPECT_EQ(Walk(list), (std::vector<int>{1}));
  EXPECT_EQ(ValueList::FreeNode(nullptr, value), 0);
}

TEST(ValueListTest, LinkingIntoAnEmptyListClearsTheNodesLinks) {
  ValueList from;
  from.AddTail(Int32LE(1));
  ValueListNode* middle = from.AddTail(Int32LE(2));
  from.AddTail(Int32LE(3));
  // Unlink takes the node out of from but leaves its own links, as the next check shows.
  from.Unlink(middle);
  EXPECT_EQ(middle->next->value, 3);  // kept until linked again

  ValueList to;
  // On an empty list Tail() is null, so this makes middle the only node and clears its old links.
  to.LinkAfter(to.Tail(), middle);
  EXPECT_EQ(middle->next, nullptr);
  EXPECT_EQ(middle->prev, nullptr);
  EXPECT_EQ(Walk(to), (std::vector<int>{2}));
  EXPECT_EQ(Walk(from), (std::vector<int>{1, 3}));
}

TEST(ValueListTest, ValuesAreCopiedAndFreedWithTheList) {
  ValueList list;
  Int32LE address = 4000;
  list.AddTail(address);
  // Changing the source after AddTail does not change the node, so the list holds its own copy.
  address = 1;
  EXPECT_EQ(list.Head()->value, 4000);
  list.Clear();
  EXPECT_EQ(Walk(list), std::vector<int>{});
  // Left full on purpose: the destructor frees these nodes, and the leak
  // checker fails the test if it does not.
  for (int i = 0; i < 5; ++i) list.AddTail(Int32LE(i));
}

}  // namespace
