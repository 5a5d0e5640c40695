// Insertion: the bytes of the first root split, and the shape of a leaf
// split for every order and insertion position.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "index_test_util.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

void Put(Bytes& image, std::size_t at, const Bytes& bytes) {
  if (image.size() < at + bytes.size()) image.resize(at + bytes.size(), 0);
  std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<long>(at));
}

void PutWords(Bytes& image, std::size_t at, std::initializer_list<int> words) {
  for (int w : words) {
    Put(image, at, Le32(static_cast<std::uint32_t>(w)));
    at += 4;
  }
}

TEST(IndexSplitTest, FirstRootSplitBytes) {
  TempDir dir;
  const std::string path = dir.File("items.qix");
  NameKey key;
  NameKey scratch;
  {
    IndexTree tree(&key, 7, -1);
    ASSERT_EQ(tree.Create(path.c_str(), 1), DB_ERR_NONE);
    for (int n = 1; n <= 7; ++n) {
      key.Set("k" + std::to_string(n), 1000 + n);
      ASSERT_EQ(tree.Insert(key, scratch, 1), 1);
    }
    // The key carries the separator that moved up, and the new right node.
    EXPECT_EQ(key.Name(), "k4");
    EXPECT_EQ(key.child, 592);
  }
  // Blocks of 496 bytes at 68 (old root, now the left leaf), 564 (new right
  // leaf, object 592) and 1060 (new root, object 1088).
  Bytes expected;
  PutWords(expected, 0, {0, 1556, 68, 1060});
  Put(expected, 16, {'R', 'Z', 'D', 'B', 'A', 'S', 'E', 'C'});
  PutWords(expected, 24, {4000, 0, 0, 0});
  PutWords(expected, 40, {7, 76, 7, 3, 2, 1088, -1});
  for (int block : {68, 564, 1060}) {
    PutWords(expected, static_cast<std::size_t>(block), {0xFEFE, 496, 'N', 0, 0, 0, 0});
  }
  // Left leaf: k1 k2 k3 in use; k4 k5 k6 stay behind from the full node.
  PutWords(expected, 96, {3, 0});
  for (int n = 1; n <= 6; ++n) {
    Put(expected, 104 + 76 * (n - 1), EntryBytes(0, "k" + std::to_string(n), 1000 + n));
  }
  PutWords(expected, 592, {3, 0});
  for (int n = 5; n <= 7; ++n) {
    Put(expected, 600 + 76 * (n - 5), EntryBytes(0, "k" + std::to_string(n), 1000 + n));
  }
  PutWords(expected, 1088, {1, 96});
  Put(expected, 1096, EntryBytes(592, "k4", 1004));
  expected.resize(1556, 0);
  EXPECT_EQ(ReadFileBytes(path), expected);
}

struct Shape {
  int left;
  int right;
  int separator;  // index of the old entry that moves up; -1: the new key
};

class SplitShapeTest : public testing::TestWithParam<int> {};

// Expected leaf split of a full root leaf holding keys 2, 4, ... 2 maxKeys
// when key 2p + 1 arrives at position p.
std::vector<Shape> ExpectedShapes(int order) {
  switch (order) {
    case 3:  // raised to 5 for the split as for the nodes
    case 4:
    case 5:
      return {{2, 2, 1}, {1, 3, -1}, {2, 2, -1}, {2, 2, 2}, {2, 2, 2}};
    case 6:
      return {{3, 2, 2}, {3, 2, 2}, {2, 3, -1}, {3, 2, -1}, {3, 2, 3}, {3, 2, 3}};
    case 7:
      return {{3, 3, 2}, {3, 3, 2}, {2, 4, -1}, {3, 3, -1}, {3, 3, 3}, {3, 3, 3}, {3, 3, 3}};
    case 8:
      return {{4, 3, 3}, {4, 3, 3}, {4, 3, 3}, {3, 4, -1}, {4, 3, -1},
              {4, 3, 4}, {4, 3, 4}, {4, 3, 4}};
    default: {
      // Order 29: 14 + 14, except 13 + 15 when the new key is at 13.
      std::vector<Shape> s;
      for (int p = 0; p <= 28; ++p) {
        if (p < 13) s.push_back({14, 14, 13});
        else if (p == 13) s.push_back({13, 15, -1});
        else if (p == 14) s.push_back({14, 14, -1});
        else s.push_back({14, 14, 14});
      }
      return s;
    }
  }
}

TEST_P(SplitShapeTest, EveryInsertionPosition) {
  const int order = GetParam();
  const std::vector<Shape> shapes = ExpectedShapes(order);
  const int maxKeys = static_cast<int>(shapes.size()) - 1;
  TempDir dir;
  const std::string path = dir.File("shape.qix");
  NameKey key;
  NameKey scratch;
  for (int p = 0; p <= maxKeys; ++p) {
    SCOPED_TRACE(testing::Message() << "order " << order << " position " << p);
    IndexTree tree(&key, order, -1);
    ASSERT_EQ(tree.Create(path.c_str(), 1), DB_ERR_NONE);
    for (int n = 1; n <= maxKeys; ++n) {
      key.Set(KeyName(2 * n));
      ASSERT_EQ(tree.Insert(key, scratch, 1), 1);
    }
    ASSERT_EQ(tree.GetHeader().height, 1);
    key.Set(KeyName(2 * p + 1));
    ASSERT_EQ(tree.Insert(key, scratch, 1), 1);

    const TreeHeader& h = tree.GetHeader();
    EXPECT_EQ(h.order, order);  // stored as given
    EXPECT_EQ(h.height, 2);
    EXPECT_EQ(h.nodeCount, 3);
    IndexNode root(h.entrySize, h.order);
    IndexNode left(h.entrySize, h.order);
    IndexNode right(h.entrySize, h.order);
    ASSERT_EQ(tree.ReadNode(root, h.root), DB_ERR_NONE);
    ASSERT_EQ(root.count, 1);
    ASSERT_EQ(tree.ReadNode(left, root.leftChild), DB_ERR_NONE);
    ASSERT_EQ(tree.ReadNode(right, root.Child(0)), DB_ERR_NONE);
    const Shape& want = shapes[static_cast<std::size_t>(p)];
    EXPECT_EQ(left.count, want.left);
    EXPECT_EQ(right.count, want.right);
    NameKey separator;
    root.GetEntry(separator, 0);
    EXPECT_EQ(separator.Name(),
              want.separator < 0 ? KeyName(2 * p + 1) : KeyName(2 * (want.separator + 1)));
    const TreeCheck check = CheckTree(tree);
    EXPECT_EQ(check.problem, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, SplitShapeTest, testing::Values(3, 4, 5, 6, 7, 8, 29));

TEST(IndexSplitTest, InnerSplitKeepsSubtreesInOrder) {
  TempDir dir;
  const std::string path = dir.File("inner.qix");
  NameKey key;
  NameKey scratch;
  IndexTree tree(&key, 5, -1);
  ASSERT_EQ(tree.Create(path.c_str(), 1), DB_ERR_NONE);
  int n = 0;
  while (tree.GetHeader().height < 3) {
    key.Set(KeyName(++n));
    ASSERT_EQ(tree.Insert(key, scratch, 1), 1);
  }
  // The root split over an inner node: its separator's child is the new
  // inner node, whose leftChild is the subtree right of the separator.
  const TreeHeader& h = tree.GetHeader();
  IndexNode root(h.entrySize, h.order);
  IndexNode newInner(h.entrySize, h.order);
  IndexNode firstLeaf(h.entrySize, h.order);
  ASSERT_EQ(tree.ReadNode(root, h.root), DB_ERR_NONE);
  ASSERT_EQ(root.count, 1);
  ASSERT_EQ(tree.ReadNode(newInner, root.Child(0)), DB_ERR_NONE);
  ASSERT_EQ(tree.ReadNode(firstLeaf, newInner.leftChild), DB_ERR_NONE);
  NameKey separator;
  NameKey first;
  root.GetEntry(separator, 0);
  firstLeaf.GetEntry(first, 0);
  EXPECT_TRUE(first.IsGreater(separator));
  const TreeCheck check = CheckTree(tree);
  EXPECT_EQ(check.problem, "");
  EXPECT_EQ(static_cast<int>(check.keys.size()), n);
}

}  // namespace
