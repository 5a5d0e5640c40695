// Deletion: borrowing, merging, the shrinking root, successors of inner
// entries, block reuse, and the removal without rebalancing with the empty
// nodes it leaves behind.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dblib/engine/block_header.h"
#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "index_test_util.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

// Each test starts from a new order-7 tree file, with one key and one scratch key reused by every
// call.
class IndexDeleteTest : public testing::Test {
 protected:
  void SetUp() override {
    tree_ = std::make_unique<IndexTree>(&key_, 7, -1);
    ASSERT_EQ(tree_->Create(Path().c_str(), 1), DB_ERR_NONE);
  }
  std::string Path() const { return dir_.File("del.qix"); }

  // Keys are stored as KeyName(n), so they sort in numeric order.
  void Insert(std::initializer_list<int> numbers) {
    for (int n : numbers) {
      key_.Set(KeyName(n));
      ASSERT_EQ(tree_->Insert(key_, scratch_, 1), 1) << n;
    }
  }
  // Ascending 10, 20, ... 10 count: leaves of three with separators
  // 40, 80, ... between them (the last leaf takes what is left).
  void InsertAscending(int count) {
    for (int n = 1; n <= count; ++n) Insert({10 * n});
  }
  int Delete(int n) {
    key_.Set(KeyName(n));
    return tree_->Delete(key_, scratch_, 1);
  }
  // DeleteNoRebalance may leave a leaf empty, as the last two tests show.
  int DeletePlain(int n) {
    key_.Set(KeyName(n));
    return tree_->DeleteNoRebalance(key_, scratch_, 1);
  }
  // Names stored in the node at address.
  std::vector<std::string> NodeKeys(int address) {
    const TreeHeader& h = tree_->GetHeader();
    IndexNode node(h.entrySize, h.order);
    EXPECT_EQ(tree_->ReadNode(node, address), DB_ERR_NONE);
    std::vector<std::string> out;
    NameKey k;
    for (int i = 0; i < node.count; ++i) {
      node.GetEntry(k, i);
      out.push_back(k.Name());
    }
    return out;
  }
  // Child(-1) returns leftChild, so i = -1 means the leftmost subtree.
  int ChildOf(int address, int i) {
    const TreeHeader& h = tree_->GetHeader();
    IndexNode node(h.entrySize, h.order);
    EXPECT_EQ(tree_->ReadNode(node, address), DB_ERR_NONE);
    return node.Child(i);
  }
  // The status comes from the block header that sits BlockHeaderSize bytes before the node's
  // object address.
  int BlockStatus(int objectAddress) {
    BlockHeader b;
    DatabaseFile& f = *tree_->GetFile();
    EXPECT_EQ(f.ReadBlockHeader(b, objectAddress - f.BlockHeaderSize()), DB_ERR_NONE);
    return b.Status();
  }
  static std::vector<std::string> Names(std::initializer_list<int> numbers) {
    std::vector<std::string> out;
    for (int n : numbers) out.push_back(KeyName(n));
    return out;
  }
  void ExpectSound(CheckOptions options = {}) {
    const TreeCheck check = CheckTree(*tree_, options);
    // The problem string is empty only when every invariant holds, so a failure prints what broke.
    EXPECT_EQ(check.problem, "");
  }

  TempDir dir_;
  NameKey key_;
  NameKey scratch_;
  std::unique_ptr<IndexTree> tree_;
};

TEST_F(IndexDeleteTest, OnlyKeyLeavesAnEmptyRoot) {
  Insert({10});
  const Bytes before = ReadFileBytes(Path());
  ASSERT_EQ(Delete(10), 1);
  const TreeHeader& h = tree_->GetHeader();
  EXPECT_EQ(h.keyCount, 0);
  EXPECT_EQ(h.height, 1);
  EXPECT_EQ(h.nodeCount, 1);
  // 96 is the root's object address in this file. The root node stays in place with no entries
  // rather than being freed.
  EXPECT_EQ(h.root, 96);
  const Bytes after = ReadFileBytes(Path());
  EXPECT_EQ(after.size(), before.size());
  EXPECT_EQ(Slice(after, 0, 28), Slice(before, 0, 28));  // no block freed
  // The four bytes at the root's address are its count word, now zero.
  EXPECT_EQ(Slice(after, 96, 4), Le32(0));
  ExpectSound();
}

TEST_F(IndexDeleteTest, LeafThatStaysHalfFullChangesOneNode) {
  InsertAscending(8);  // [10 20 30] 40 [50 60 70 80]
  const Bytes before = ReadFileBytes(Path());
  ASSERT_EQ(Delete(60), 1);
  const Bytes after = ReadFileBytes(Path());
  ASSERT_EQ(after.size(), before.size());
  const int leaf = ChildOf(tree_->GetHeader().root, 0);
  // Only the tree header (bytes 40 to 67) and the leaf's 464-byte node may differ. The root, the
  // other leaf and the rest of the file must be byte for byte the same.
  for (std::size_t i = 0; i < after.size(); ++i) {
    const bool treeHeader = i >= 40 && i < 68;
    const bool leafArea = static_cast<int>(i) >= leaf && static_cast<int>(i) < leaf + 464;
    if (!treeHeader && !leafArea) {
      ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
  EXPECT_EQ(NodeKeys(leaf), Names({50, 70, 80}));
  EXPECT_EQ(tree_->KeyCount(), 7);
}

TEST_F(IndexDeleteTest, BorrowFromLeft) {
  InsertAscending(11);  // [10 20 30] 40 [50 60 70] 80 [90 100 110]
  // 15 makes the left leaf [10 15 20 30]. Deleting 60 leaves the middle leaf with two keys, under
  // half, so it borrows through the root: separator 40 moves down and 30 moves up.
  Insert({15});
  ASSERT_EQ(Delete(60), 1);
  const int root = tree_->GetHeader().root;
  EXPECT_EQ(NodeKeys(root), Names({30, 80}));
  EXPECT_EQ(NodeKeys(ChildOf(root, -1)), Names({10, 15, 20}));
  EXPECT_EQ(NodeKeys(ChildOf(root, 0)), Names({40, 50, 70}));
  EXPECT_EQ(tree_->GetHeader().nodeCount, 4);
  ExpectSound();
}

TEST_F(IndexDeleteTest, BorrowFromRight) {
  InsertAscending(11);  // [10 20 30] 40 [50 60 70] 80 [90 100 110]
  // 55 gives the middle leaf four keys. Deleting 10 leaves [20 30], so separator 40 comes down and
  // 50 moves up from the right sibling.
  Insert({55});
  ASSERT_EQ(Delete(10), 1);  // leftmost leaf: only a right sibling
  const int root = tree_->GetHeader().root;
  EXPECT_EQ(NodeKeys(ChildOf(root, -1)), Names({20, 30, 40}));
  EXPECT_EQ(NodeKeys(root), Names({50, 80}));
  EXPECT_EQ(NodeKeys(ChildOf(root, 0)), Names({55, 60, 70}));
  // 95 makes the right leaf [90 95 100 110]. Deleting 70 leaves [55 60], so 80 comes down and 90
  // moves up from the right sibling.
  Insert({95});
  ASSERT_EQ(Delete(70), 1);  // middle leaf, left sibling at 3: the right one lends
  EXPECT_EQ(NodeKeys(root), Names({50, 90}));
  EXPECT_EQ(NodeKeys(ChildOf(root, 0)), Names({55, 60, 80}));
  EXPECT_EQ(NodeKeys(ChildOf(root, 1)), Names({95, 100, 110}));
  ExpectSound();
}

TEST_F(IndexDeleteTest, MergeWithLeftSiblingAndReuseTheBlock) {
  InsertAscending(11);
  const int root = tree_->GetHeader().root;
  const int middle = ChildOf(root, 0);
  // Both siblings hold three keys and have none to spare, so the middle leaf merges into its left
  // sibling, pulling separator 40 down. The root keeps only 80, nodeCount drops to 3, and the
  // freed block heads the deleted list.
  ASSERT_EQ(Delete(60), 1);
  EXPECT_EQ(NodeKeys(root), Names({80}));
  EXPECT_EQ(NodeKeys(ChildOf(root, -1)), Names({10, 20, 30, 40, 50, 70}));
  EXPECT_EQ(tree_->GetHeader().nodeCount, 3);
  EXPECT_EQ(BlockStatus(middle), DB_BLOCK_REMOVED);
  EXPECT_EQ(tree_->GetFile()->GetDeletedList(), middle - 28);
  ExpectSound();
  // The next split takes the freed block first.
  Insert({120, 130, 140, 150});
  // Four more keys push the right leaf past six, so it splits. The new node takes the freed block,
  // becomes the root's entry 1 child, and leaves the deleted list empty.
  EXPECT_EQ(ChildOf(root, 1), middle);
  EXPECT_EQ(tree_->GetFile()->GetDeletedList(), 0);
  ExpectSound();
}

TEST_F(IndexDeleteTest, MergeThatEmptiesTheRootShrinksIt) {
  InsertAscending(7);  // [10 20 30] 40 [50 60 70]
  const int oldRoot = tree_->GetHeader().root;
  const int left = ChildOf(oldRoot, -1);
  const int right = ChildOf(oldRoot, 0);
  // The merge leaves the root with no entries, so the merged leaf becomes the root at height 1,
  // and both the emptied leaf and the old root block are freed.
  ASSERT_EQ(Delete(60), 1);
  const TreeHeader& h = tree_->GetHeader();
  EXPECT_EQ(h.root, left);
  EXPECT_EQ(h.height, 1);
  EXPECT_EQ(h.nodeCount, 1);
  EXPECT_EQ(NodeKeys(left), Names({10, 20, 30, 40, 50, 70}));
  EXPECT_EQ(BlockStatus(right), DB_BLOCK_REMOVED);
  EXPECT_EQ(BlockStatus(oldRoot), DB_BLOCK_REMOVED);
  ExpectSound();
}

TEST_F(IndexDeleteTest, InnerEntryIsReplacedByItsSuccessor) {
  InsertAscending(8);  // [10 20 30] 40 [50 60 70 80]
  const int root = tree_->GetHeader().root;
  const int right = ChildOf(root, 0);
  // 40 is the root's separator. Its successor 50, the right leaf's first key, replaces it in the
  // root, and the right leaf keeps three keys, so no rebalancing follows.
  key_.Set(KeyName(40));
  ASSERT_EQ(tree_->Delete(key_, scratch_, 1), 1);
  EXPECT_EQ(key_.Name(), KeyName(50));  // the successor is left in key
  // The key also picks up the child word of the root entry it now matches.
  EXPECT_EQ(key_.child, right);
  EXPECT_EQ(NodeKeys(root), Names({50}));
  EXPECT_EQ(NodeKeys(right), Names({60, 70, 80}));
  ExpectSound();
}

TEST_F(IndexDeleteTest, AbsentKeyChangesNothing) {
  InsertAscending(8);
  const Bytes before = ReadFileBytes(Path());
  // 45 is absent, so Delete returns 0 with DB_ERR_NOT_FOUND and no byte of the file changes.
  EXPECT_EQ(Delete(45), 0);
  EXPECT_EQ(tree_->GetError(), DB_ERR_NOT_FOUND);
  EXPECT_EQ(ReadFileBytes(Path()), before);
  EXPECT_EQ(tree_->KeyCount(), 8);
}

TEST_F(IndexDeleteTest, PlainRemovalFreesEmptyLeafLater) {
  InsertAscending(7);  // [10 20 30] 40 [50 60 70]
  const int oldRoot = tree_->GetHeader().root;
  const int right = ChildOf(oldRoot, 0);
  // Three plain removals empty the right leaf, while the root still points to it and nodeCount
  // still counts it.
  for (int n : {50, 60, 70}) ASSERT_EQ(DeletePlain(n), 1);
  EXPECT_EQ(NodeKeys(right), std::vector<std::string>{});
  EXPECT_EQ(tree_->GetHeader().nodeCount, 3);
  ExpectSound({.allowEmptyNodes = true});
  // Removing 40 looks for its successor in the empty leaf and frees it;
  // the root is left empty and shrinks.
  ASSERT_EQ(DeletePlain(40), 1);
  const TreeHeader& h = tree_->GetHeader();
  EXPECT_EQ(h.height, 1);
  EXPECT_EQ(h.nodeCount, 1);
  // The three keys left are 10, 20 and 30.
  EXPECT_EQ(h.keyCount, 3);
  EXPECT_EQ(BlockStatus(right), DB_BLOCK_REMOVED);
  EXPECT_EQ(BlockStatus(oldRoot), DB_BLOCK_REMOVED);
  ExpectSound();
}

TEST_F(IndexDeleteTest, WalksAndDeleteCopeWithEmptyLeaves) {
  InsertAscending(11);  // [10 20 30] 40 [50 60 70] 80 [90 100 110]
  for (int n : {50, 60, 70}) ASSERT_EQ(DeletePlain(n), 1);

  // Prev from 80 meets the empty leaf: not found, and nothing read past it.
  key_.Set(KeyName(80));
  EXPECT_EQ(tree_->Prev(key_, scratch_, 1), 0);
  EXPECT_EQ(tree_->GetError(), DB_ERR_NOT_FOUND);
  EXPECT_EQ(key_.Name(), KeyName(80));
  key_.Set(KeyName(40));
  // Next from 40 also meets the empty leaf and reports not found.
  EXPECT_EQ(tree_->Next(key_, scratch_, 1), 0);
  EXPECT_EQ(tree_->GetError(), DB_ERR_NOT_FOUND);
  key_.Set(KeyName(90));
  // From 90 the previous key is the root separator 80, reached without entering the empty leaf.
  ASSERT_EQ(tree_->Prev(key_, scratch_, 1), 1);
  EXPECT_EQ(key_.Name(), KeyName(80));

  // A rebalancing delete whose successor leaf is empty steps over it.
  ASSERT_EQ(Delete(40), 1);
  // The empty middle leaf may still be present, hence allowEmptyNodes, but the keys stay in order.
  ExpectSound({.allowEmptyNodes = true});
  EXPECT_EQ(CheckTree(*tree_).keys, Names({10, 20, 30, 80, 90, 100, 110}));
  EXPECT_EQ(WalkForward(*tree_), Names({10, 20, 30, 80, 90, 100, 110}));
  for (int n : {10, 20, 30, 80, 90, 100, 110}) ASSERT_EQ(Delete(n), 1) << n;
  EXPECT_EQ(tree_->KeyCount(), 0);
  // After every remaining key is deleted with rebalancing, the tree passes without
  // allowEmptyNodes, so no empty node is left.
  ExpectSound();
}

}  // namespace
