// Block scans: index compare, index rebuild, key order, damaged data files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "dblib/engine/database_file.h"
#include "dblib/index/index_tree.h"
#include "item_test_db.h"
#include "support/faulty_file.h"
#include "support/temp_dir.h"

namespace {

class ItemScanTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(DB_ERR_NONE, Open(1)); }
  // Starts again from a new database.
  void Reset() {
    db_.reset();
    std::remove(dir_.File("s.qdb").c_str());
    std::remove(dir_.File("s.qix").c_str());
    ASSERT_EQ(DB_ERR_NONE, Open(1));
  }
  int Open(int useIndex) {
    db_ = std::make_unique<ObjectDatabase>();
    return OpenItemDatabase(*db_, dir_.File("s.qdb"), dir_.File("s.qix"), useIndex);
  }
  int Add(const char* name) {
    ShoppingItem item(db_.get());
    item.SetFromText(name, "Acme", "Corner", "1", "1", "N");
    return item.Write() == DB_ERR_NONE ? static_cast<int>(item.GetAddress()) : 0;
  }
  int Compare() {
    ShoppingItem item(db_.get());
    return item.CompareIndex(0);
  }
  // Rebuilds into a new file and returns its keys in order, or {"FAILED"}.
  std::vector<std::pair<std::string, int>> Rebuild() {
    const std::string path = dir_.File("rebuilt.qix");
    ShoppingItem item(db_.get());
    if (!item.RebuildIndex(path.c_str(), 1)) return {{"FAILED", 0}};
    ItemKey prototype;
    IndexTree tree(&prototype, ITEM_INDEX_ORDER, -1);
    EXPECT_EQ(DB_ERR_NONE, tree.Open(path.c_str(), 0));
    std::vector<std::pair<std::string, int>> keys;
    ItemKey key, scratch;
    if (tree.First(key, 1)) {
      do {
        keys.emplace_back(key.Name(), key.ObjectAddress());
        EXPECT_EQ(ITEM_CLASS_ID, key.ClassId());
      } while (tree.Next(key, scratch, 1));
    }
    EXPECT_EQ(static_cast<int>(keys.size()), tree.KeyCount());
    return keys;
  }
  void Poke(int at, const std::vector<unsigned char>& bytes) {
    ASSERT_EQ(DB_ERR_NONE,
              db_->GetDataFile()->Write(bytes.data(), static_cast<int>(bytes.size()), at, 1, 1));
  }

  TempDir dir_;
  std::unique_ptr<ObjectDatabase> db_;
};

TEST_F(ItemScanTest, KeysWalkInCaseInsensitiveOrder) {
  std::vector<std::string> names = {"Zed", "apple", "_x", "Banana", "[y"};
  for (const auto& n : names) ASSERT_NE(0, Add(n.c_str()));
  std::vector<std::string> walked;
  for (const auto& [name, at] : IndexKeys(*db_)) walked.push_back(name);
  EXPECT_EQ((std::vector<std::string>{"[y", "_x", "apple", "Banana", "Zed"}), walked);
}

TEST_F(ItemScanTest, RebuildMatchesTheIndexTheWritesMade) {
  std::mt19937 rng(::testing::UnitTest::GetInstance()->random_seed());
  std::vector<std::string> names;
  for (int i = 0; i < 120; ++i) names.push_back("item " + std::to_string(i));
  std::shuffle(names.begin(), names.end(), rng);
  for (const auto& n : names) ASSERT_NE(0, Add(n.c_str()));
  for (int i = 0; i < 120; i += 3) {
    ShoppingItem item(db_.get());
    item.SetName(("item " + std::to_string(i)).c_str());
    ASSERT_EQ(1, item.Delete());
  }
  EXPECT_EQ(1, Compare());
  EXPECT_EQ(IndexKeys(*db_), Rebuild());
}

TEST_F(ItemScanTest, EmptyDataFileRebuildsToAnEmptyIndex) {
  // A database that never held an item: the data file has no block.
  EXPECT_TRUE(Rebuild().empty());
  EXPECT_EQ(1, Compare());
  // The rebuilt file is a usable index.
  ItemKey prototype;
  IndexTree tree(&prototype, ITEM_INDEX_ORDER, -1);
  ASSERT_EQ(DB_ERR_NONE, tree.Open(dir_.File("rebuilt.qix").c_str(), 1));
  ItemKey key("Milk", 100, ITEM_CLASS_ID), scratch;
  EXPECT_EQ(1, tree.Insert(key, scratch, 1));
}

TEST_F(ItemScanTest, OnlyDeletedBlocks) {
  Add("Milk");
  ShoppingItem item(db_.get());
  item.SetName("Milk");
  ASSERT_EQ(1, item.Delete());
  EXPECT_EQ(1, Compare());
  EXPECT_TRUE(Rebuild().empty());
}

TEST_F(ItemScanTest, CompareFindsAMissingKeyButNotAStrayOne) {
  const int milk = Add("Milk");
  Add("Eggs");
  ItemKey key("Milk", milk, ITEM_CLASS_ID), scratch;
  ASSERT_EQ(1, db_->GetIndex(0)->Delete(key, scratch, 1));
  EXPECT_EQ(0, Compare());
  ItemKey back("Milk", milk, ITEM_CLASS_ID);
  ASSERT_EQ(1, db_->GetIndex(0)->Insert(back, scratch, 1));
  ItemKey stray("Ghost", 12345, ITEM_CLASS_ID);
  ASSERT_EQ(1, db_->GetIndex(0)->Insert(stray, scratch, 1));
  EXPECT_EQ(1, Compare());  // only names of stored items are looked up
}

TEST_F(ItemScanTest, NamesEqualIgnoringCaseCannotBeReindexed) {
  ASSERT_EQ(DB_ERR_NONE, db_->Close());
  ASSERT_EQ(DB_ERR_NONE, Open(0));  // no index: nothing stops the second one
  Add("Milk");
  Add("MILK");
  ASSERT_EQ(DB_ERR_NONE, db_->Close());
  ASSERT_EQ(DB_ERR_NONE, Open(1));
  EXPECT_EQ("FAILED", Rebuild()[0].first);
  // The second of the two met is named.
  ShoppingItem item(db_.get());
  ShoppingItem::RebuildFailure failure;
  failure.duplicateName = "stale";
  EXPECT_EQ(0, item.RebuildIndex(dir_.File("named.qix").c_str(), 1, &failure));
  EXPECT_EQ("MILK", failure.duplicateName);
  EXPECT_EQ(DB_ERR_DUPLICATE, failure.error);
}

TEST_F(ItemScanTest, WithoutIndexCompareAndRebuildFail) {
  Add("Milk");
  ASSERT_EQ(DB_ERR_NONE, db_->Close());
  ASSERT_EQ(DB_ERR_NONE, Open(0));
  EXPECT_EQ(0, Compare());
  ShoppingItem item(db_.get());
  EXPECT_EQ(0, item.RebuildIndex(dir_.File("x.qix").c_str(), 1));
}

// Damaged block lengths (a right check word with a length of 0, or one
// smaller than a block header) are skipped byte by byte; every scan ends.
TEST_F(ItemScanTest, DamagedBlockLengthsAreSkipped) {
  struct Case {
    uint32_t length;
  } cases[] = {{0}, {1}, {27}};
  for (const Case& c : cases) {
    Reset();
    const int a = Add("Apple");
    const int b = Add("Bread");
    const int last = Add("Cream");
    Poke(b - 28 + 4, Le32(c.length));
    SCOPED_TRACE(c.length);
    EXPECT_EQ(1, Compare());
    const auto keys = Rebuild();
    ASSERT_EQ(2u, keys.size());
    EXPECT_EQ(a, keys[0].second);
    EXPECT_EQ(last, keys[1].second);
    // The last block damaged too: the scan still ends.
    Poke(last - 28 + 4, Le32(c.length));
    EXPECT_EQ(1u, Rebuild().size());

    ASSERT_EQ(DB_ERR_NONE, db_->Close());
    ASSERT_EQ(DB_ERR_NONE, Open(0));
    ShoppingItem item(db_.get());
    item.SetName("apple");
    EXPECT_EQ(1, item.Find());
    item.SetName("Cream");
    EXPECT_EQ(0, item.Find());
    ASSERT_EQ(DB_ERR_NONE, db_->Close());
  }
}

TEST_F(ItemScanTest, ALongDamagedStretchIsSearchedInChunks) {
  // Thirty items after the first lose their check word: the scan must find
  // the item after them without one read per damaged byte.
  const int first = Add("Apple");
  std::vector<int> damaged;
  for (int i = 0; i < 30; ++i) damaged.push_back(Add(("Item " + std::to_string(100 + i)).c_str()));
  const int last = Add("Zest");
  for (int o : damaged) Poke(o - 28, Le32(0));
  // The counting file layer sees only files opened through it.
  ASSERT_EQ(DB_ERR_NONE, db_->Close());
  FaultyFileEnv env;
  ScopedFileEnv scope(&env);
  ASSERT_EQ(DB_ERR_NONE, Open(1));
  const int before = env.Count(FileOp::kRead) + env.Count(FileOp::kReadAt);
  const auto keys = Rebuild();
  ASSERT_EQ(2u, keys.size());
  EXPECT_EQ(first, keys[0].second);
  EXPECT_EQ(last, keys[1].second);
  // 30 blocks of 317 bytes: byte by byte that would be some 9,500 reads.
  EXPECT_LT(env.Count(FileOp::kRead) + env.Count(FileOp::kReadAt) - before, 200);
  db_.reset();
}

TEST_F(ItemScanTest, ShortBlockClaimingToBeAnItemIsPassedOver) {
  // A live block of another size whose object starts with the item's class
  // id: reading it as an item would run into the next block.
  DatabaseFile* file = db_->GetDataFile();
  const int small = file->Alloc(16, DB_RECLAIM_FIRST_FIT);
  ASSERT_NE(0, small);
  Poke(small, {0x00, 0x04, 0, 0, 0, 0, 0, 0});
  const int milk = Add("Milk");
  EXPECT_EQ(1, Compare());
  const auto keys = Rebuild();
  ASSERT_EQ(1u, keys.size());
  EXPECT_EQ(milk, keys[0].second);
}

}  // namespace
