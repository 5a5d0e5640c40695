/*
 * Tests AddressList, a linked list of int values with head and tail pointers. PushFront with Pop
 * acts as a stack, values can be pushed and popped at both ends, and nodes can be unlinked and
 * relinked before or after another node. Pops on an empty list return 0 rather than failing.
 */
#include "dblib/index/address_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Values(const AddressList& list) {
  std::vector<int> out;
  // Follows next links from head, so the vector shows the list in order from front to back.
  for (const AddressListNode* n = list.head; n != nullptr; n = n->next) out.push_back(n->value);
  return out;
}

TEST(AddressListTest, StackOrder) {
  AddressList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.Pop(), 0);
  for (int v : {96, 592, 1088}) ASSERT_NE(list.PushFront(v), nullptr);
  EXPECT_EQ(list.Pop(), 1088);
  EXPECT_EQ(list.Pop(), 592);
  EXPECT_EQ(list.Pop(), 96);
  EXPECT_TRUE(list.IsEmpty());
  // Popping the last node clears tail as well as head.
  EXPECT_EQ(list.tail, nullptr);
}

TEST(AddressListTest, BothEnds) {
  AddressList list;
  list.PushBack(2);
  list.PushFront(1);
  list.PushBack(3);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.PopBack(), 3);
  EXPECT_EQ(list.Dequeue(), 1);
  EXPECT_EQ(list.PopFront(), 2);
  // The list is empty by now, so PopBack also falls back to 0.
  EXPECT_EQ(list.PopBack(), 0);
}

TEST(AddressListTest, UnlinkAndInsert) {
  AddressList list;
  AddressListNode* a = list.PushBack(1);
  AddressListNode* b = list.PushBack(2);
  AddressListNode* c = list.PushBack(3);
  // The unlinked node b stays valid and is relinked after a just below.
  list.Unlink(b);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 3}));
  list.InsertAfter(a, b);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
  list.Unlink(a);
  list.Unlink(c);
  // With a and c unlinked, the single remaining node b is both head and tail.
  EXPECT_EQ(list.head, b);
  EXPECT_EQ(list.tail, b);
  list.InsertBefore(b, a);
  list.InsertAfter(b, c);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
  // FreeNode on null returns 0.
  EXPECT_EQ(AddressList::FreeNode(nullptr), 0);
}

}  // namespace
