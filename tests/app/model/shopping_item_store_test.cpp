// Whole records: read, write, find, delete, and the single-field reads.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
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

// Each test gets a new database in its own temporary directory, opened with its index by SetUp.
class ItemStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(DB_ERR_NONE, Open()); }

  // useIndex 0 opens the data file without the index, so Find and Delete must scan the data file
  // instead.
  int Open(int useIndex = 1) {
    db_ = std::make_unique<ObjectDatabase>();
    return OpenItemDatabase(*db_, Data(), Index(), useIndex);
  }
  std::string Data() const { return dir_.File("list.qdb"); }
  std::string Index() const { return dir_.File("list.qix"); }

  // Writes an item and returns its address (0 on failure).
  int Add(const char* name, const char* price = "1", const char* quantity = "1") {
    ShoppingItem item(db_.get());
    item.SetFromText(name, "Acme", "Corner", price, quantity, "N");
    // An item's address is its object address, 28 bytes past the start of its block; 0 serves here
    // as the failure marker.
    return item.Write() == DB_ERR_NONE ? static_cast<int>(item.GetAddress()) : 0;
  }
  std::vector<unsigned char> DataBytes() {
    // Flushing first puts buffered writes on disk before the raw file is read.
    db_->GetDataFile()->Flush();
    return ReadFileBytes(Data());
  }
  int BlockStatus(int objectAddress) {
    BlockHeader h;
    // The 16-byte block header and the 12-byte record lock header sit before each object, hence
    // objectAddress - 28. The status is 'N' for a live block and 'D' once deleted.
    db_->GetDataFile()->Read(&h, DB_BLOCK_HEADER_SIZE, objectAddress - 28);
    return h.Status();
  }

  TempDir dir_;
  std::unique_ptr<ObjectDatabase> db_;
};

// The block is item-sized, but its object header carries class id 7 instead of 1024. Read must
// report DB_ERR_WRONG_TYPE, also record it on the database, and leave both fields and address (0)
// unchanged; ReadAt returns 0.
TEST_F(ItemStoreTest, ReadOfAnotherClassLeavesTheItemUnchanged) {
  DatabaseFile* file = db_->GetDataFile();
  const int at = file->Alloc(ITEM_OBJECT_SIZE, DB_RECLAIM_FIRST_FIT);
  ASSERT_NE(0, at);
  const unsigned char header[8] = {0x07, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(DB_ERR_NONE, file->Write(header, 8, at, 1, 1));

  ShoppingItem item(db_.get());
  item.SetFromText("Milk", "Acme", "Corner", "2.5", "4", "Y");
  const ShoppingItem before(item);
  EXPECT_EQ(DB_ERR_WRONG_TYPE, item.Read(at));
  EXPECT_EQ(DB_ERR_WRONG_TYPE, db_->GetDataFileError());
  EXPECT_EQ(1, item == before);
  EXPECT_EQ(0, item.GetAddress());
  EXPECT_EQ(0, item.ReadAt(at));

  // A foreign object too short to be an item, at the end of the file.
  const int small = file->Alloc(8, DB_RECLAIM_FIRST_FIT);
  // Only 8 bytes remain from this block to the end of the file, fewer than an item needs. The
  // class mismatch is still the error reported, not a read failure.
  ASSERT_EQ(DB_ERR_NONE, file->Write(header, 8, small, 1, 1));
  EXPECT_EQ(DB_ERR_WRONG_TYPE, item.Read(small));
  EXPECT_EQ(1, item == before);
}

// 0 and negative addresses are refused, and INT32_MAX - 10 is too, since an item of 277 bytes
// would run past int range. For ReadFlagAt(-214), the flag at offset 212 lands at -2, still
// negative.
TEST_F(ItemStoreTest, ReadRefusesAddressesThatCannotHoldAnItem) {
  ShoppingItem item(db_.get());
  EXPECT_EQ(DB_ERR_BAD_ADDRESS, item.Read(0));
  EXPECT_EQ(DB_ERR_BAD_ADDRESS, item.Read(-1));
  EXPECT_EQ(DB_ERR_BAD_ADDRESS, item.Read(INT32_MAX - 10));
  EXPECT_EQ(0, item.ReadFlagAt(-214));
  EXPECT_EQ(0, item.ReadLineTotalAt(0));
  // Past the end of the file: a read error, not a crash.
  EXPECT_EQ(DB_ERR_READ, item.Read(1000000));
}

// With the index, Find matches "milk" to "MILK" and sets only the address: the item keeps its own
// name and price 0 until Reread loads the stored record (2.5 × 4 = 10). On a miss, Find returns 0
// and the address stays 5.
TEST_F(ItemStoreTest, FindIgnoresCaseAndSetsOnlyTheAddress) {
  const int at = Add("MILK", "2.5", "4");
  ASSERT_NE(0, at);
  ShoppingItem item(db_.get());
  item.SetName("milk");
  ASSERT_EQ(1, item.Find());
  EXPECT_EQ(at, item.GetAddress());
  EXPECT_STREQ("milk", item.name);
  EXPECT_EQ(0.0, item.price);
  ASSERT_EQ(1, item.Reread());
  EXPECT_STREQ("MILK", item.name);
  EXPECT_EQ(10.0, item.lineTotal);

  ShoppingItem missing(db_.get());
  missing.SetName("Eggs");
  missing.SetAddress(5);
  EXPECT_EQ(0, missing.Find());
  EXPECT_EQ(5, missing.GetAddress());
}

// Without the index, Find scans the data file and loads the whole record it matches, so the stored
// "MILK" and quantity 4 appear. On a miss, every field and the address 0 stay as they were.
TEST_F(ItemStoreTest, FindWithoutIndexScansAndReadsTheFields) {
  Add("Bread");
  const int at = Add("MILK", "2.5", "4");
  Add("Eggs");
  ASSERT_EQ(DB_ERR_NONE, db_->Close());
  ASSERT_EQ(DB_ERR_NONE, Open(0));
  ShoppingItem item(db_.get());
  item.SetName("milk");
  ASSERT_EQ(1, item.Find());
  EXPECT_EQ(at, item.GetAddress());
  EXPECT_STREQ("MILK", item.name);
  EXPECT_EQ(4, item.quantity);

  ShoppingItem missing(db_.get());
  missing.SetFromText("Jam", "b", "s", "3", "3", "Y");
  const ShoppingItem before(missing);
  EXPECT_EQ(0, missing.Find());
  EXPECT_EQ(1, missing == before);
  EXPECT_EQ(0, missing.GetAddress());
}

// The name starts 8 bytes into the object, after the object header; 70 input bytes keep 63, with
// the terminating 0 at offset 71. The index key holds the same 63 bytes.
TEST_F(ItemStoreTest, SeventyCharacterNameIsStoredAsItsFirst63) {
  const std::string name70(70, 'x');
  const int at = Add(name70.c_str());
  ASSERT_NE(0, at);
  const std::vector<unsigned char> d = DataBytes();
  EXPECT_EQ(std::string(63, 'x'),
            std::string(reinterpret_cast<const char*>(d.data() + at + 8), 63));
  EXPECT_EQ(0, d[at + 8 + 63]);
  const auto keys = IndexKeys(*db_);
  ASSERT_EQ(1u, keys.size());
  EXPECT_EQ(std::string(63, 'x'), keys[0].first);
}

// Deleting an unknown name returns 0 and leaves both files byte for byte as they were.
TEST_F(ItemStoreTest, DeleteOfAMissingNameChangesNothing) {
  Add("Milk");
  const std::vector<unsigned char> before = DataBytes();
  db_->GetIndex(0)->Flush();
  const std::vector<unsigned char> indexBefore = ReadFileBytes(Index());
  ShoppingItem item(db_.get());
  item.SetName("Eggs");
  EXPECT_EQ(0, item.Delete());
  EXPECT_EQ(before, DataBytes());
  db_->GetIndex(0)->Flush();
  EXPECT_EQ(indexBefore, ReadFileBytes(Index()));
}

// Delete matches the name ignoring case, sets the item's address to the deleted record, marks its
// block 'D' and removes its key. An item of the same size written next is placed at the freed
// address.
TEST_F(ItemStoreTest, DeleteMarksTheBlockAndRemovesTheKey) {
  const int milk = Add("Milk");
  Add("Eggs");
  ShoppingItem item(db_.get());
  item.SetName("MILK");
  ASSERT_EQ(1, item.Delete());
  EXPECT_EQ(milk, item.GetAddress());
  EXPECT_EQ('D', BlockStatus(milk));
  EXPECT_EQ(0, item.Find());
  EXPECT_EQ("", CheckItemsAndKeys(*db_));
  // The freed block is what the next item gets.
  EXPECT_EQ(milk, Add("Jam"));
}

// Without the index Delete scans the data file; the second call returns 0 because a block marked
// deleted is no longer matched.
TEST_F(ItemStoreTest, DeleteWithoutIndex) {
  Add("Bread");
  const int milk = Add("Milk");
  ASSERT_EQ(DB_ERR_NONE, db_->Close());
  ASSERT_EQ(DB_ERR_NONE, Open(0));
  ShoppingItem item(db_.get());
  item.SetName("milk");
  ASSERT_EQ(1, item.Delete());
  EXPECT_EQ('D', BlockStatus(milk));
  EXPECT_EQ(0, item.Delete());
}

// "MILK" clashes with "Milk" ignoring case: Write reports DB_ERR_DUPLICATE, records it as the
// index error and leaves the address 0. No extra live item or key remains, and across the refused
// write and "Eggs" the file grows by only one 317-byte block.
TEST_F(ItemStoreTest, DuplicateWriteLeavesNoRecordBehind) {
  const int milk = Add("Milk");
  ASSERT_NE(0, milk);
  const auto sizeBefore = DataBytes().size();
  ShoppingItem dup(db_.get());
  dup.SetFromText("MILK", "Other", "Shop", "9", "9", "Y");
  EXPECT_EQ(DB_ERR_DUPLICATE, dup.Write());
  EXPECT_EQ(0, dup.GetAddress());
  EXPECT_EQ(DB_ERR_DUPLICATE, db_->GetIndexError(0));
  EXPECT_EQ("", CheckItemsAndKeys(*db_));
  EXPECT_EQ(1u, LiveItems(*db_).size());
  ShoppingItem checker(db_.get());
  EXPECT_EQ(1, checker.CompareIndex(0));
  EXPECT_EQ(1, checker.RebuildIndex(dir_.File("rebuilt.qix").c_str(), 1));
  // The removed block is reused: the file does not grow.
  EXPECT_NE(0, Add("Eggs"));
  EXPECT_EQ(sizeBefore + 317, DataBytes().size());
}

// The 64 reserved bytes at object offset 221 are marked 0xAA. Deleting, reusing the block for a
// new Write and updating the price must all leave them as marked.
TEST_F(ItemStoreTest, ReservedBytesAreNeverWritten) {
  const int milk = Add("Milk");
  const Bytes marks(64, 0xAA);
  ASSERT_EQ(DB_ERR_NONE, db_->GetDataFile()->Write(marks.data(), 64,
                                                   milk + ITEM_OFFSET_RESERVED, 1, 1));
  ShoppingItem item(db_.get());
  item.SetName("Milk");
  ASSERT_EQ(1, item.Delete());
  ASSERT_EQ(milk, Add("Bread"));  // the same block, reused
  ShoppingItem bread(db_.get());
  bread.SetName("Bread");
  ASSERT_EQ(1, bread.UpdatePrice(2.0, 1));
  EXPECT_EQ(marks, Slice(DataBytes(), milk + ITEM_OFFSET_RESERVED, 64));
}

// The single-field reads load only their field and set the address; the name stays empty. The flag
// is 'N' because Add writes "N".
TEST_F(ItemStoreTest, SingleFieldReads) {
  const int at = Add("Milk", "2.5", "4");
  ShoppingItem item(db_.get());
  ASSERT_EQ(1, item.ReadLineTotalAt(at));
  EXPECT_EQ(10.0, item.lineTotal);
  EXPECT_EQ(at, item.GetAddress());
  ASSERT_EQ(1, item.ReadFlagAt(at));
  EXPECT_EQ('N', item.purchaseFlag);
  EXPECT_STREQ("", item.name);
}

// Fails each write of an operation in turn, in the data file or in the
// index file, and checks after each run that live items and keys still
// match one to one. An operation that reports success must have done its
// work.
template <typename Setup, typename Op, typename Done>
void SweepWrites(const char* what, const char* suffix, Setup setup, Op op, Done done) {
  // Run k fails the k-th write of the operation. When k passes the number of writes the operation
  // made, no write failed and the sweep ends; 200 bounds the loop.
  for (int k = 1;; ++k) {
    // Each run starts from a new database, since a failed write leaves the previous one altered.
    FaultyItemDatabase run(suffix);
    ASSERT_EQ(DB_ERR_NONE, run.OpenError());
    ObjectDatabase& db = run.db;
    FaultyFileEnv& faulty = run.faulty;
    setup(db);
    // Counting before the operation keeps the setup's writes out of the write count.
    const int before = faulty.Count(FileOp::kWrite);
    faulty.FailAt(FileOp::kWrite, k);
    const int result = op(db);
    const int writes = faulty.Count(FileOp::kWrite) - before;
    // Healing before the checks lets them run against files that work again.
    faulty.Heal();
    SCOPED_TRACE(std::string(what) + ", " + suffix + " write " + std::to_string(k) + " of " +
                 std::to_string(writes) + " failing");
    EXPECT_EQ("", CheckItemsAndKeys(db));
    if (result) {
      // A reported success is held to its effect, checked by done; a reported failure only has to
      // keep items and keys matching.
      EXPECT_TRUE(done(db));
    }
    ShoppingItem checker(&db);
    EXPECT_EQ(1, checker.CompareIndex(0));
    if (k > writes) break;  // the write that was to fail never came
    ASSERT_LT(k, 200);
  }
}

// An ASSERT failure returns only from this helper, not from the test that calls it.
void AddItems(ObjectDatabase& db, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    ShoppingItem item(&db);
    item.SetFromText(name, "Acme", "Corner", "1", "1", "N");
    ASSERT_EQ(DB_ERR_NONE, item.Write());
  }
}

int Exists(ObjectDatabase& db, const char* name) {
  ShoppingItem item(&db);
  item.SetName(name);
  // Find returns 1 when the name is stored and 0 otherwise, which the done checks compare against.
  return item.Find();
}

void SweepWrite(const char* suffix) {
  SweepWrites(
      "write", suffix, [](ObjectDatabase& db) { AddItems(db, {"a", "b", "c", "d", "e", "f"}); },
      [](ObjectDatabase& db) {
        ShoppingItem item(&db);
        item.SetFromText("g", "Acme", "Corner", "1", "1", "N");
        return item.Write() == DB_ERR_NONE ? 1 : 0;
      },
      [](ObjectDatabase& db) { return Exists(db, "g") == 1; });
}

// Deleting "d" from seven keys merges nodes of the tree.
void SweepDelete(const char* suffix) {
  // Done holds when "d" can no longer be found.
  SweepWrites(
      "delete", suffix,
      [](ObjectDatabase& db) { AddItems(db, {"a", "b", "c", "d", "e", "f", "g"}); },
      [](ObjectDatabase& db) {
        ShoppingItem item(&db);
        item.SetName("d");
        return item.Delete();
      },
      [](ObjectDatabase& db) { return Exists(db, "d") == 0; });
}

// The same sweep is run failing data-file writes and failing index-file writes.
TEST(ItemFaultTest, WriteNeverLeavesARecordWithoutItsKey) {
  SweepWrite(".qdb");
  SweepWrite(".qix");
}

// Under a disk that stays full from some write of an add on, the cleanup's
// own writes fail too. The block of the failed add must not stay live: it
// goes with the next write that succeeds, and a rebuild of the index does
// not bring the item back.
TEST(ItemFaultTest, TheBlockOfAFailedAddGoesWithTheNextWriteThatSucceeds) {
  // "": a disk that stays full fails the writes of both files.
  for (const char* suffix : {".qdb", ".qix", ""}) {
    // With the third argument true, every write from the k-th on fails until Heal, so the cleanup
    // after the failed add cannot write either.
    for (int k = 1;; ++k) {
      FaultyItemDatabase run(suffix);
      ASSERT_EQ(DB_ERR_NONE, run.OpenError());
      ObjectDatabase& db = run.db;
      FaultyFileEnv& faulty = run.faulty;
      AddItems(db, {"a", "b", "c", "d", "e", "f"});
      const int before = faulty.Count(FileOp::kWrite);
      faulty.FailAt(FileOp::kWrite, k, true);
      ShoppingItem item(&db);
      item.SetFromText("g", "Acme", "Corner", "1", "1", "N");
      const int result = item.Write();
      const int writes = faulty.Count(FileOp::kWrite) - before;
      faulty.Heal();  // the disk has room again
      SCOPED_TRACE(std::string(suffix) + " write " + std::to_string(k) + " of " +
                   std::to_string(writes) + " failing for good");
      // Adding "h" is the next write that succeeds, which the test expects to dispose of the block
      // of a failed "g".
      AddItems(db, {"h"});
      ShoppingItem rebuilder(&db);
      // The rebuild reads only the data file, so a key for "g" appears only if a live "g" block
      // remains.
      ASSERT_EQ(1, rebuilder.RebuildIndex(run.dir.File("rebuilt.qix").c_str(), 1));
      ItemKey prototype;
      IndexTree rebuilt(&prototype, ITEM_INDEX_ORDER, -1);
      ASSERT_EQ(DB_ERR_NONE, rebuilt.Open(run.dir.File("rebuilt.qix").c_str(), 0));
      ItemKey scratch;
      // Only the names are filled in; the expectations rely on Find matching by the name.
      ItemKey g("g", 0, 0);
      EXPECT_EQ(result == DB_ERR_NONE ? 1 : 0, rebuilt.Find(g, scratch, 1));
      ItemKey h("h", 0, 0);
      EXPECT_EQ(1, rebuilt.Find(h, scratch, 1));
      if (k > writes) break;
      ASSERT_LT(k, 200);
    }
  }
}

// Failing each data-file write of a delete in turn.
TEST(ItemFaultTest, DeleteNeverLeavesAKeyOnADeletedRecord) { SweepDelete(".qdb"); }

// Failing each index-file write of a delete in turn, including those of node merges.
TEST(ItemFaultTest, DeleteSurvivesEveryIndexWriteFailing) { SweepDelete(".qix"); }

}  // namespace
