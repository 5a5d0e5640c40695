/*
 * Tests IndexNode: a block holding a count, a leftChild word and up to maxKeys entries, each entry
 * being a child word followed by key bytes. The tests cover how maxKeys follows from the order,
 * what Search reports, child numbering with -1 for leftChild, inserting, removing, splitting and
 * appending entries, the half-full thresholds, and byte copies. They use NameKey, whose entries
 * take kEntrySize (76) bytes, child word included.
 */
#include "dblib/index/index_node.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "index_test_util.h"

namespace {

// Nodes and keys cannot be copied, so a node is duplicated with CopyFrom.
static_assert(!std::is_copy_constructible_v<IndexNode>);
static_assert(!std::is_copy_assignable_v<IndexNode>);
static_assert(!std::is_copy_constructible_v<IndexKey>);
static_assert(!std::is_copy_assignable_v<IndexKey>);

// A node holding the given names in order, with child words 10, 20, ...
void Fill(IndexNode& node, const std::vector<std::string>& names) {
  NameKey key;
  for (std::size_t i = 0; i < names.size(); ++i) {
    key.Set(names[i]);
    // The child words 10, 20, ... show which entry a read came from.
    key.child = static_cast<int>(10 * (i + 1));
    node.Append(key);
  }
}

std::vector<std::string> Names(const IndexNode& node) {
  std::vector<std::string> out;
  NameKey key;
  for (int i = 0; i < node.count; ++i) {
    node.GetEntry(key, i);
    out.push_back(key.Name());
  }
  return out;
}

TEST(IndexNodeTest, ShapeRaisesSmallOrders) {
  IndexNode small(kEntrySize, 3);
  // Order 3 is raised to 4 keys, while order 7 gives 6 and order 29 gives 28. So in the cases
  // shown, maxKeys is order - 1 but at least 4.
  EXPECT_EQ(small.maxKeys, 4);
  // 464 is 6 * 76 plus the 8-byte node header, and 1800 is 28 * 64 + 8.
  EXPECT_EQ(small.BlockSize(), 4 * kEntrySize + DB_NODE_HEADER_SIZE);
  // A new node has address -1, no entries and no left child.
  EXPECT_EQ(small.address, -1);
  EXPECT_EQ(small.count, 0);
  EXPECT_EQ(small.leftChild, 0);
  IndexNode app(kEntrySize, 7);
  EXPECT_EQ(app.maxKeys, 6);
  EXPECT_EQ(app.BlockSize(), 464);
  IndexNode wide(64, 29);
  EXPECT_EQ(wide.maxKeys, 28);
  EXPECT_EQ(wide.BlockSize(), 1800);
}

TEST(IndexNodeTest, SearchFromTheTop) {
  IndexNode node(kEntrySize, 7);
  NameKey key;
  NameKey scratch("untouched");
  int i = 99;
  // On an empty node Search returns -1, sets i to -1 and leaves scratch as it was.
  EXPECT_EQ(node.Search(key, scratch, i), -1);
  EXPECT_EQ(i, -1);
  EXPECT_EQ(scratch.Name(), "untouched");

  Fill(node, {"beans", "flour", "milk"});
  struct Case {
    const char* name;
    int result;
    int index;
  };
  for (const Case& c : {Case{"apples", -1, -1}, Case{"beans", 0, 0}, Case{"eggs", 1, 0},
                        Case{"pears", 1, 2}, Case{"milk", 0, 2}, Case{"MILK", 0, 2}}) {
    SCOPED_TRACE(c.name);
    key.Set(c.name);
    EXPECT_EQ(node.Search(key, scratch, i), c.result);
    EXPECT_EQ(i, c.index);
  }
  // After 1 or 0 scratch holds entry i with its child word.
  key.Set("pears");
  node.Search(key, scratch, i);
  EXPECT_EQ(scratch.Name(), "milk");
  EXPECT_EQ(scratch.child, 30);
}

TEST(IndexNodeTest, ChildNumbering) {
  IndexNode node(kEntrySize, 7);
  Fill(node, {"a", "b"});
  node.leftChild = 5;
  // Child(-1) is the leftChild word, and Child(i) for i >= 0 is the child word stored in entry i.
  EXPECT_EQ(node.Child(-1), 5);
  EXPECT_EQ(node.Child(0), 10);
  EXPECT_EQ(node.Child(1), 20);
}

TEST(IndexNodeTest, GetEntryReplacesTheChildWord) {
  IndexNode node(kEntrySize, 7);
  Fill(node, {"a"});
  NameKey key("zzz");
  key.child = 777;
  // GetEntry overwrites both the name bytes and the child word of the key it fills.
  node.GetEntry(key, 0);
  EXPECT_EQ(key.child, 10);
  EXPECT_EQ(key.Name(), "a");
}

TEST(IndexNodeTest, InsertAndRemoveShiftEntries) {
  IndexNode node(kEntrySize, 7);
  Fill(node, {"b", "d"});
  NameKey key("a");
  node.InsertEntry(key, 0);
  key.Set("c");
  node.InsertEntry(key, 2);
  key.Set("e");
  node.Append(key);
  EXPECT_EQ(Names(node), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  node.RemoveEntry(4);  // the last: only the count drops
  EXPECT_EQ(Names(node), (std::vector<std::string>{"a", "b", "c", "d"}));
  node.RemoveEntry(0);
  EXPECT_EQ(Names(node), (std::vector<std::string>{"b", "c", "d"}));
}

TEST(IndexNodeTest, SplitAndAppendNode) {
  IndexNode node(kEntrySize, 7);
  IndexNode other(kEntrySize, 7);
  other.leftChild = 42;
  Fill(node, {"a", "b", "c", "d"});
  // Split(other, k) moves entries k onward into other, keeping other.leftChild. When k equals
  // count nothing moves, and when k is 0 everything does.
  node.Split(other, 4);  // at count: nothing moves
  EXPECT_EQ(node.count, 4);
  EXPECT_EQ(other.count, 0);
  node.Split(other, 1);
  EXPECT_EQ(Names(node), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Names(other), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_EQ(other.leftChild, 42);
  // AppendNode copies other's entries onto the end of this node and leaves other as it was.
  node.AppendNode(other);
  EXPECT_EQ(Names(node), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(other.count, 3);  // unchanged
  IndexNode all(kEntrySize, 7);
  node.Split(all, 0);  // everything moves
  EXPECT_EQ(node.count, 0);
  EXPECT_EQ(all.count, 4);
}

TEST(IndexNodeTest, OccupancyThresholds) {
  struct Case {
    int order, count, under, over, full;
  };
  // For order 7 (six keys), count 2 is under half, 3 is neither, 4 and above is over half, and 6
  // is full. For order 29 (28 keys) the boundaries are 13 and 15. Every case listed fits under
  // meaning count < maxKeys / 2 and over meaning count > maxKeys / 2, with integer halves.
  for (const Case& c : {Case{3, 1, 1, 0, 0}, Case{5, 2, 0, 0, 0}, Case{5, 3, 0, 1, 0},
                        Case{6, 2, 0, 0, 0}, Case{6, 3, 0, 1, 0}, Case{7, 2, 1, 0, 0},
                        Case{7, 3, 0, 0, 0}, Case{7, 4, 0, 1, 0}, Case{7, 6, 0, 1, 1},
                        Case{8, 3, 0, 0, 0}, Case{8, 4, 0, 1, 0}, Case{29, 13, 1, 0, 0},
                        Case{29, 14, 0, 0, 0}, Case{29, 15, 0, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << "order " << c.order << " count " << c.count);
    IndexNode node(kEntrySize, c.order);
    node.count = c.count;
    EXPECT_EQ(node.IsUnderHalf(), c.under);
    EXPECT_EQ(node.IsOverHalf(), c.over);
    EXPECT_EQ(node.IsFull(), c.full);
    // Every count in the table is non-zero, so IsEmpty is 0 throughout.
    EXPECT_EQ(node.IsEmpty(), 0);
    EXPECT_EQ(node.LastIndex(), c.count - 1);
  }
  IndexNode empty(kEntrySize, 7);
  EXPECT_EQ(empty.IsEmpty(), 1);
}

TEST(IndexNodeTest, CopyFromCopiesTheBytes) {
  IndexNode node(kEntrySize, 7);
  Fill(node, {"a", "b"});
  node.leftChild = 9;
  node.address = 96;
  IndexNode copy(kEntrySize, 7);
  copy.CopyFrom(node);
  NameKey key("z");
  // Changing the source after the copy shows that CopyFrom copied the entry bytes rather than
  // sharing them, and that it also brought over leftChild and address.
  node.SetEntry(key, 0);
  EXPECT_EQ(Names(copy), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(copy.leftChild, 9);
  EXPECT_EQ(copy.address, 96);
}

}  // namespace
