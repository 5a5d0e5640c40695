// Failures in the middle of a change: a header that cannot be written, a
// block that cannot be allocated or freed, a node that cannot be written.
// What the file holds afterwards must still be a sound tree that loses no
// key the failure did not touch.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dblib/engine/block_header.h"
#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "index_test_util.h"
#include "support/faulty_file.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

// Node writes are count, leftChild and the entries in use in one write.
bool IsNodeWrite(const std::string& line) {
  if (line.rfind("write ", 0) != 0) return false;
  const int length = std::stoi(line.substr(6));
  return length >= 8 && (length - 8) % kEntrySize == 0;
}

// The writes of the log, in order.
std::vector<std::string> Writes(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (const std::string& line : log) {
    if (line.rfind("write ", 0) == 0) out.push_back(line);
  }
  return out;
}

// How the k-th write fails: moving no byte, or (node writes only: the
// tree's own writes, which it must undo whole) moving half its bytes first.
enum class Cut { kNothingWritten, kHalfWritten };

void FailWrite(FaultyFileEnv& env, int k, Cut cut) {
  if (cut == Cut::kHalfWritten) {
    env.ShortWriteAt(k);
  } else {
    env.FailAt(FileOp::kWrite, k);
  }
}

const char* CutName(Cut cut) { return cut == Cut::kHalfWritten ? "short write" : "failed write"; }

class IndexFaultTest : public testing::Test {
 protected:
  std::string Path() const { return dir_.File("fault.qix"); }

  // Builds the base file with keys 10 n, n = 1 .. count, in order.
  void Build(int order, int count) {
    IndexTree tree(&key_, order, -1);
    ASSERT_EQ(tree.Create(Path().c_str(), 2), DB_ERR_NONE);
    for (int n = 1; n <= count; ++n) {
      key_.Set(KeyName(10 * n));
      ASSERT_EQ(tree.Insert(key_, scratch_, 1), 1);
    }
    ASSERT_EQ(tree.Close(), DB_ERR_NONE);
    base_ = ReadFileBytes(Path());
    for (int n = 1; n <= count; ++n) baseKeys_.push_back(KeyName(10 * n));
  }

  // Opens the base file through env and runs change on it; the env's log
  // holds the stream calls of the change alone.
  std::unique_ptr<IndexTree> OpenThrough(FaultyFileEnv& env) {
    WriteFileBytes(Path(), base_);
    auto tree = std::make_unique<IndexTree>(&key_, 7, -1);
    EXPECT_EQ(tree->Open(Path().c_str(), 1), DB_ERR_NONE);
    env.ClearLog();
    return tree;
  }

  int Insert(IndexTree& tree, int n) {
    key_.Set(KeyName(n));
    return tree.Insert(key_, scratch_, 1);
  }
  int Delete(IndexTree& tree, int n) {
    key_.Set(KeyName(n));
    return tree.Delete(key_, scratch_, 1);
  }

  // Keys of the stored tree, checked by the walker, after closing `tree`
  // and opening the file afresh.
  TreeCheck Reopened(std::unique_ptr<IndexTree>& tree, CheckOptions options = {}) {
    tree.reset();
    IndexTree fresh(&key_, 7, -1);
    EXPECT_EQ(fresh.Open(Path().c_str(), 1), DB_ERR_NONE);
    return CheckTree(fresh, options);
  }

  static std::vector<std::string> With(std::vector<std::string> keys, int n) {
    keys.push_back(KeyName(n));
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  static std::vector<std::string> Without(std::vector<std::string> keys, int n) {
    keys.erase(std::find(keys.begin(), keys.end(), KeyName(n)));
    return keys;
  }
  int BlockStatus(int objectAddress) {
    const Bytes b = ReadFileBytes(Path());
    return b[static_cast<std::size_t>(objectAddress - 28 + 8)];
  }

  TempDir dir_;
  NameKey key_;
  NameKey scratch_;
  Bytes base_;
  std::vector<std::string> baseKeys_;
};

TEST_F(IndexFaultTest, RootSplitSurvivesAFailedHeaderFlush) {
  Build(7, 6);  // a full root leaf: the next key splits it
  FaultyFileEnv env;
  ScopedFileEnv scoped(&env);
  std::vector<std::string> plan;
  {
    auto tree = OpenThrough(env);
    ASSERT_EQ(Insert(*tree, 70), 1);
    plan = Writes(env.Log());
  }
  // The tree header goes out right after the last node write.
  const auto lastNode = std::find_if(plan.rbegin(), plan.rend(), IsNodeWrite);
  ASSERT_NE(lastNode, plan.rend());
  const int headerWrite = static_cast<int>(plan.rend() - lastNode) + 1;
  ASSERT_EQ(plan[static_cast<std::size_t>(headerWrite - 1)], "write 28");

  auto tree = OpenThrough(env);
  env.FailAt(FileOp::kWrite, headerWrite);
  // The key is in the tree; only the header's flush failed.
  EXPECT_EQ(Insert(*tree, 70), 1);
  EXPECT_EQ(tree->GetError(), DB_ERR_WRITE);
  EXPECT_EQ(tree->IsHeaderDirty(), 1);
  EXPECT_EQ(tree->GetHeader().height, 2);
  // Synchronising searches keep the newer header: every key stays found.
  for (const std::string& name : With(baseKeys_, 70)) {
    key_.Set(name);
    EXPECT_EQ(tree->Find(key_, scratch_, 1), 1) << name;
  }
  env.Heal();
  ASSERT_EQ(tree->Flush(), DB_ERR_NONE);
  const TreeCheck check = Reopened(tree);
  EXPECT_EQ(check.problem, "");
  EXPECT_EQ(check.keys, With(baseKeys_, 70));
}

TEST_F(IndexFaultTest, SwitchingStopsWhenTheFlushFails) {
  Build(7, 3);
  FaultyFileEnv env;
  ScopedFileEnv scoped(&env);
  auto tree = OpenThrough(env);
  key_.Set(KeyName(5));
  ASSERT_EQ(tree->Insert(key_, scratch_, 0), 1);  // unsaved header
  env.FailAt(FileOp::kWrite, 1);
  EXPECT_EQ(tree->SelectTree(68, 1), DB_ERR_WRITE);
  EXPECT_EQ(tree->GetHeaderAddress(), 40);
  EXPECT_EQ(tree->KeyCount(), 4);
  env.FailAt(FileOp::kWrite, 1);
  EXPECT_EQ(tree->Reload(1), DB_ERR_WRITE);
  EXPECT_EQ(tree->KeyCount(), 4);
  EXPECT_EQ(tree->IsHeaderDirty(), 1);
  env.Heal();
  ASSERT_EQ(tree->Reload(1), DB_ERR_NONE);
  EXPECT_EQ(tree->KeyCount(), 4);
  const TreeCheck check = Reopened(tree);
  EXPECT_EQ(check.problem, "");
  EXPECT_EQ(check.keys, With(baseKeys_, 5));
}

// Every write of a two-level split with a new root is failed in turn. A
// failed allocation or node write leaves the tree as it was (the nodes
// already rewritten get their old contents back, the new blocks are freed);
// a failed header write loses nothing once the header can be written.
TEST_F(IndexFaultTest, SplitChainFailuresLeaveASoundTree) {
  // Order 5, ascending: stop when the root and the last leaf are both full.
  {
    IndexTree tree(&key_, 5, -1);
    ASSERT_EQ(tree.Create(Path().c_str(), 1), DB_ERR_NONE);
    int n = 0;
    for (;;) {
      key_.Set(KeyName(10 * ++n));
      ASSERT_EQ(tree.Insert(key_, scratch_, 1), 1);
      baseKeys_.push_back(KeyName(10 * n));
      const TreeHeader& h = tree.GetHeader();
      IndexNode root(h.entrySize, h.order);
      IndexNode leaf(h.entrySize, h.order);
      ASSERT_EQ(tree.ReadNode(root, h.root), DB_ERR_NONE);
      if (h.height == 2 && root.IsFull()) {
        ASSERT_EQ(tree.ReadNode(leaf, root.Child(root.LastIndex())), DB_ERR_NONE);
        if (leaf.IsFull()) break;
      }
    }
    ASSERT_EQ(tree.Close(), DB_ERR_NONE);
    base_ = ReadFileBytes(Path());
  }
  const int added = 10 * static_cast<int>(baseKeys_.size() + 1);
  FaultyFileEnv env;
  ScopedFileEnv scoped(&env);
  std::vector<std::string> plan;
  {
    auto tree = OpenThrough(env);
    ASSERT_EQ(Insert(*tree, added), 1);
    ASSERT_EQ(tree->GetHeader().height, 3);
    plan = Writes(env.Log());
  }
  std::vector<int> nodeWrites;  // 1-based write numbers
  for (std::size_t w = 0; w < plan.size(); ++w) {
    if (IsNodeWrite(plan[w])) nodeWrites.push_back(static_cast<int>(w) + 1);
  }
  // Two new nodes and the new root, then the leaf and the old root.
  ASSERT_EQ(nodeWrites.size(), 5u);
  ASSERT_LT(nodeWrites[0], nodeWrites[4]);

  for (const Cut cut : {Cut::kNothingWritten, Cut::kHalfWritten})
  for (int k = 1; k <= static_cast<int>(plan.size()); ++k) {
    SCOPED_TRACE(testing::Message() << CutName(cut) << " at write " << k << " of " << plan.size()
                                    << ": " << plan[static_cast<std::size_t>(k - 1)]);
    if (cut == Cut::kHalfWritten && !IsNodeWrite(plan[static_cast<std::size_t>(k - 1)])) continue;
    auto tree = OpenThrough(env);
    FailWrite(env, k, cut);
    const int done = Insert(*tree, added);
    env.Heal();
    tree->Flush();
    const bool keyed = k > nodeWrites[4] || done == 1;
    // A block whose record lock header cannot be written is left live by
    // the allocation that then fails; the tree never learns its address.
    const bool lockHeader = plan[static_cast<std::size_t>(k - 1)] == "write 12";
    const TreeCheck check = Reopened(tree, {.allowLeaks = lockHeader});
    EXPECT_EQ(check.problem, "");
    EXPECT_LE(check.leaked.size(), lockHeader ? 1u : 0u);
    EXPECT_EQ(check.keys, keyed ? With(baseKeys_, added) : baseKeys_);
  }
}

TEST_F(IndexFaultTest, MergedBlockIsFreedOnlyAfterTheWrites) {
  Build(7, 11);  // [10 20 30] 40 [50 60 70] 80 [90 100 110]
  FaultyFileEnv env;
  ScopedFileEnv scoped(&env);
  std::vector<std::string> plan;
  {
    auto tree = OpenThrough(env);
    ASSERT_EQ(Delete(*tree, 60), 1);
    plan = Writes(env.Log());
  }
  // Leaf, parent, left node, then the removed block's header.
  const auto lastNode = std::find_if(plan.rbegin(), plan.rend(), IsNodeWrite);
  const int removal = static_cast<int>(plan.rend() - lastNode) + 1;
  ASSERT_EQ(plan[static_cast<std::size_t>(removal - 1)], "write 16");

  auto tree = OpenThrough(env);
  IndexNode root(kEntrySize, 7);
  ASSERT_EQ(tree->ReadNode(root, tree->GetHeader().root), DB_ERR_NONE);
  const int middle = root.Child(0);
  env.FailAt(FileOp::kWrite, removal);
  EXPECT_EQ(Delete(*tree, 60), 0);
  EXPECT_EQ(tree->GetError(), DB_ERR_WRITE);
  env.Heal();
  ASSERT_EQ(tree->Flush(), DB_ERR_NONE);
  const TreeCheck check = Reopened(tree, {.allowLeaks = true});
  EXPECT_EQ(check.problem, "");
  EXPECT_EQ(check.keys, Without(baseKeys_, 60));
  EXPECT_EQ(check.leaked, std::set<int>{middle});  // live, but nothing points at it
}

TEST_F(IndexFaultTest, DroppedRootIsFreedAfterTheHeaderIsWritten) {
  Build(7, 7);  // [10 20 30] 40 [50 60 70]: deleting 60 empties the root
  FaultyFileEnv env;
  ScopedFileEnv scoped(&env);
  std::vector<std::string> plan;
  {
    auto tree = OpenThrough(env);
    ASSERT_EQ(Delete(*tree, 60), 1);
    plan = Writes(env.Log());
  }
  // After the node writes: the merged block's removal (block header and
  // file header), then the tree header.
  const auto lastNode = std::find_if(plan.rbegin(), plan.rend(), IsNodeWrite);
  const int headerWrite = static_cast<int>(plan.rend() - lastNode) + 3;
  ASSERT_EQ(plan[static_cast<std::size_t>(headerWrite - 1)], "write 28");

  auto tree = OpenThrough(env);
  const int oldRoot = tree->GetHeader().root;
  env.FailAt(FileOp::kWrite, headerWrite);
  EXPECT_EQ(Delete(*tree, 60), 1);
  EXPECT_EQ(tree->GetError(), DB_ERR_WRITE);
  // The stored header still names the old root, so its block stays live.
  EXPECT_EQ(BlockStatus(oldRoot), DB_BLOCK_NORMAL);
  EXPECT_EQ(Slice(ReadFileBytes(Path()), 60, 4), Le32(static_cast<std::uint32_t>(oldRoot)));
  env.Heal();
  ASSERT_EQ(tree->Flush(), DB_ERR_NONE);
  EXPECT_EQ(BlockStatus(oldRoot), DB_BLOCK_REMOVED);
  const TreeCheck check = Reopened(tree);
  EXPECT_EQ(check.problem, "");
  EXPECT_EQ(check.keys, Without(baseKeys_, 60));
}

TEST_F(IndexFaultTest, SuccessorLeavesItsLeafBeforeItMovesUp) {
  Build(7, 8);  // [10 20 30] 40 [50 60 70 80]
  FaultyFileEnv env;
  ScopedFileEnv scoped(&env);
  {
    auto tree = OpenThrough(env);
    ASSERT_EQ(Delete(*tree, 40), 1);
    const std::vector<std::string> plan = Writes(env.Log());
    ASSERT_GE(plan.size(), 2u);
    EXPECT_EQ(plan[0], "write 236");  // the leaf, without 50
    EXPECT_EQ(plan[1], "write 84");   // then the root, 50 in place of 40
  }
  auto tree = OpenThrough(env);
  env.FailAt(FileOp::kWrite, 2);
  EXPECT_EQ(Delete(*tree, 40), 0);
  EXPECT_EQ(tree->GetError(), DB_ERR_WRITE);
  env.Heal();
  ASSERT_EQ(tree->Flush(), DB_ERR_NONE);
  // The leaf got 50 back.
  const TreeCheck check = Reopened(tree);
  EXPECT_EQ(check.problem, "");
  EXPECT_EQ(check.keys, baseKeys_);
}

// Every write of every deletion from a three-level tree is failed in turn:
// afterwards the tree is sound and holds either every key or every key but
// the one deleted.
TEST_F(IndexFaultTest, DeletionFailuresLeaveASoundTree) {
  {
    IndexTree tree(&key_, 5, -1);
    ASSERT_EQ(tree.Create(Path().c_str(), 1), DB_ERR_NONE);
    for (int n = 1; n <= 24; ++n) {
      key_.Set(KeyName(10 * n));
      ASSERT_EQ(tree.Insert(key_, scratch_, 1), 1);
      baseKeys_.push_back(KeyName(10 * n));
    }
    ASSERT_EQ(tree.GetHeader().height, 3);
    ASSERT_EQ(tree.Close(), DB_ERR_NONE);
    base_ = ReadFileBytes(Path());
  }
  FaultyFileEnv env;
  ScopedFileEnv scoped(&env);
  for (const Cut cut : {Cut::kNothingWritten, Cut::kHalfWritten})
  for (int n = 1; n <= 24; ++n) {
    const int victim = 10 * n;
    for (int k = 1;; ++k) {
      SCOPED_TRACE(testing::Message() << "delete " << victim << ", " << CutName(cut) << " at write " << k);
      auto tree = OpenThrough(env);
      FailWrite(env, k, cut);
      const int done = Delete(*tree, victim);
      const std::vector<std::string> writes = Writes(env.Log());
      env.Heal();
      tree->Flush();
      const bool hit = k <= static_cast<int>(writes.size());
      if (cut == Cut::kHalfWritten && hit && !IsNodeWrite(writes[static_cast<std::size_t>(k - 1)])) {
        continue;
      }
      const bool failedRemoval = hit && writes[static_cast<std::size_t>(k - 1)] == "write 16 FAIL";
      const TreeCheck check = Reopened(tree, {.allowLeaks = failedRemoval});
      EXPECT_EQ(check.problem, "");
      EXPECT_LE(check.leaked.size(), failedRemoval ? 1u : 0u);
      if (done == 1) {
        EXPECT_EQ(check.keys, Without(baseKeys_, victim));
      } else if (check.keys != baseKeys_) {
        EXPECT_EQ(check.keys, Without(baseKeys_, victim));
      }
      if (k > static_cast<int>(writes.size())) {
        EXPECT_EQ(done, 1);
        break;
      }
    }
  }
}

TEST_F(IndexFaultTest, CreateWithAFailingRootWriteLeavesNoHeader) {
  FaultyFileEnv env;
  ScopedFileEnv scoped(&env);
  IndexTree tree(&key_, 7, -1);
  // File header, lock header, static area end; then the root block's four
  // writes; the fifth write from there is the empty root.
  env.FailAt(FileOp::kWrite, 3 + 4 + 1);
  EXPECT_EQ(tree.Create(Path().c_str(), 1), DB_ERR_WRITE);
  env.Heal();
  EXPECT_EQ(tree.Close(), DB_ERR_NONE);
  const Bytes bytes = ReadFileBytes(Path());
  EXPECT_EQ(Slice(bytes, 40, 28), Bytes(28, 0));  // the header slot stays blank
}

}  // namespace
