/*
 * Tests ObjectDatabase, which owns one data file and, optionally, a table of index slots that each
 * hold an index tree. On a closed database, or for a slot outside the table, every query here
 * answers DB_ERR_NO_DATABASE, 0 or null and creates no file. Error codes set through the database
 * land on the matching DatabaseFile or IndexTree. Close, CloseIndex and OpenIndex can be repeated
 * in place. The open files can be handed to the caller through Release, ReleaseDataFile and
 * ReleaseIndexes, and OpenShared takes a caller-built IndexSlotTable only when its data file
 * opens.
 */
#include "dblib/objects/object_database.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "dblib/engine/database_file.h"
#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "objects_fixture.h"
#include "support/file_bytes.h"
#include "test_record.h"

namespace {

// Each query that finds no open database, or no such slot, reports this text, so the tests compare
// against it.
const std::string kNoDatabaseText = "Database exception: No database open";

TEST(ObjectDatabaseClosed, ReportsNoDatabaseEverywhere) {
  ObjectDatabase db;
  // Closing a database that never opened succeeds, and a second Close is harmless.
  EXPECT_EQ(db.Close(), DB_ERR_NONE);
  EXPECT_EQ(db.Close(), DB_ERR_NONE);
  EXPECT_EQ(db.GetDataFile(), nullptr);
  EXPECT_EQ(db.GetIndex(0), nullptr);
  EXPECT_EQ(db.UsesIndexes(), 0);
  EXPECT_EQ(db.DataFileExisted(), 0);
  EXPECT_EQ(db.IndexCreated(0), 0);
  // With no file to hold a code, the error getters and setters store nothing and answer
  // DB_ERR_NO_DATABASE.
  EXPECT_EQ(db.GetDataFileError(), DB_ERR_NO_DATABASE);
  EXPECT_EQ(db.SetDataFileError(DB_ERR_READ), DB_ERR_NO_DATABASE);
  EXPECT_EQ(db.GetIndexError(0), DB_ERR_NO_DATABASE);
  EXPECT_EQ(db.SetIndexError(DB_ERR_READ, 0), DB_ERR_NO_DATABASE);
  EXPECT_EQ(db.DataFileErrorText(), kNoDatabaseText);
  EXPECT_EQ(db.IndexErrorText(0), kNoDatabaseText);
  EXPECT_EQ(db.CloseDataFile(), DB_ERR_NONE);
}

TEST_F(ObjectsTest, ErrorCodesAndTextsGoToTheRightFile) {
  ObjectDatabase db;
  ASSERT_EQ(OpenDefault(db), DB_ERR_NONE);
  // Each setter returns the code it stored, and each code goes to its own file. The data file's
  // checksum error and slot 0's duplicate error are read back separately, both through the
  // database and straight from the DatabaseFile and IndexTree.
  EXPECT_EQ(db.SetDataFileError(DB_ERR_CHECKSUM), DB_ERR_CHECKSUM);
  EXPECT_EQ(db.SetIndexError(DB_ERR_DUPLICATE, 0), DB_ERR_DUPLICATE);
  EXPECT_EQ(db.GetDataFileError(), DB_ERR_CHECKSUM);
  EXPECT_EQ(db.GetDataFile()->GetError(), DB_ERR_CHECKSUM);
  EXPECT_EQ(db.GetIndexError(0), DB_ERR_DUPLICATE);
  EXPECT_EQ(db.GetIndex(0)->GetError(), DB_ERR_DUPLICATE);
  EXPECT_EQ(db.DataFileErrorText(),
            std::string("Database exception: Checksum error"));
  EXPECT_EQ(db.IndexErrorText(0),
            std::string("Database exception: Duplicate entry error"));
  // OpenDefault builds a one-slot table, so slot 1 gets the no-database text.
  EXPECT_EQ(db.IndexErrorText(1), kNoDatabaseText);
}

TEST_F(ObjectsTest, SlotNumbersOutsideTheTableGiveNoDatabase) {
  ObjectDatabase db;
  ASSERT_EQ(OpenDefault(db), DB_ERR_NONE);
  const std::string other = dir.File("other.qix");
  // Negative numbers, INT_MIN, INT_MAX, 1, 254 and 255 all lie outside a one-slot table. None of
  // them may touch slot 0 or create the file other.
  for (int slot : {-1, 1, 254, 255, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(db.CreateIndex(other.c_str(), slot, &key, kOrder, 1),
              DB_ERR_NO_DATABASE);
    EXPECT_EQ(db.OpenIndex(indexName.c_str(), slot, &key, kOrder, kReadWrite),
              DB_ERR_NO_DATABASE);
    EXPECT_EQ(db.CloseIndex(slot), DB_ERR_NO_DATABASE);
    EXPECT_EQ(db.GetIndexError(slot), DB_ERR_NO_DATABASE);
    EXPECT_EQ(db.SetIndexError(DB_ERR_READ, slot), DB_ERR_NO_DATABASE);
    EXPECT_EQ(db.IndexCreated(slot), 0);
    // GetIndex takes an unsigned slot, so -1 and INT_MIN arrive as very large values and must
    // still give null.
    EXPECT_EQ(db.GetIndex(static_cast<unsigned>(slot)), nullptr);
  }
  // Every call above was refused before reaching the file system, so other.qix was never created.
  EXPECT_EQ(DatabaseFile::Exists(other.c_str()), 0);
  EXPECT_EQ(db.GetIndexError(0), DB_ERR_NONE);  // slot 0 untouched

  // Without a slot table every slot is missing.
  ObjectDatabase plain;
  // Passing 0 where OpenDefault passes 1 opens the data file without a slot table, even with a
  // count of 1. Slot 0 is then refused too, and the index name given is never created.
  ASSERT_EQ(plain.Open(dir.File("plain.qdb").c_str(), other.c_str(), &key,
                       kOrder, kReadWrite, 0, kStaticArea, 1),
            DB_ERR_NONE);
  EXPECT_EQ(plain.CreateIndex(other.c_str(), 0, &key, kOrder, 1),
            DB_ERR_NO_DATABASE);
  EXPECT_EQ(plain.OpenIndex(other.c_str(), 0, &key, kOrder, kReadWrite),
            DB_ERR_NO_DATABASE);
  EXPECT_EQ(plain.CloseIndex(0), DB_ERR_NO_DATABASE);
  EXPECT_EQ(DatabaseFile::Exists(other.c_str()), 0);
}

TEST_F(ObjectsTest, FailedCreateIndexLeavesAReadableErrorInTheSlot) {
  ObjectDatabase db;
  ASSERT_EQ(OpenDefault(db), DB_ERR_NONE);
  const std::string unreachable = dir.File("missing/list.qix");
  // The folder missing does not exist, so the index file cannot be created. The slot still
  // receives a tree that carries the error.
  EXPECT_EQ(db.CreateIndex(unreachable.c_str(), 0, &key, kOrder, 1),
            DB_ERR_CREATE);
  ASSERT_NE(db.GetIndex(0), nullptr);
  EXPECT_EQ(db.GetIndexError(0), DB_ERR_CREATE);
  EXPECT_EQ(db.IndexErrorText(0),
            std::string("Database exception: Error creating file"));
  // The tree holds a file that never opened; it still closes cleanly.
  EXPECT_EQ(db.Close(), DB_ERR_NONE);
  // Close empties the slot even though its tree never opened.
  EXPECT_EQ(db.GetIndex(0), nullptr);
}

TEST_F(ObjectsTest, FailedOpenIndexLeavesAReadableErrorInTheSlot) {
  ObjectDatabase db;
  ASSERT_EQ(OpenDefault(db), DB_ERR_NONE);
  // Unlike Open, this OpenIndex does not create a missing index file; it fails with DB_ERR_OPEN
  // and leaves that code in slot 0.
  EXPECT_EQ(
      db.OpenIndex(dir.File("absent.qix").c_str(), 0, &key, kOrder, kReadWrite),
      DB_ERR_OPEN);
  EXPECT_EQ(db.GetIndexError(0), DB_ERR_OPEN);
  EXPECT_EQ(db.IndexErrorText(0),
            std::string("Database exception: Error opening file"));
  // The slot keeps its tree after the failed open, so the code can still be overwritten.
  EXPECT_EQ(db.SetIndexError(DB_ERR_READ, 0), DB_ERR_READ);
}

TEST_F(ObjectsTest, IndexCanBeClosedAndReopenedInPlace) {
  ObjectDatabase db;
  ASSERT_EQ(OpenDefault(db), DB_ERR_NONE);
  ASSERT_EQ(TestRecord(&db, "milk", 1).Store(1), 1);
  // CloseIndex writes the tree back and empties slot 0 without freeing the slot. OpenIndex can
  // then refill it and find the key stored before.
  ASSERT_EQ(db.CloseIndex(0), DB_ERR_NONE);
  EXPECT_EQ(db.GetIndex(0), nullptr);
  EXPECT_EQ(db.CloseIndex(0), DB_ERR_NONE);  // nothing left to close
  ASSERT_EQ(db.OpenIndex(indexName.c_str(), 0, &key, kOrder, kReadWrite),
            DB_ERR_NONE);
  EXPECT_EQ(db.GetIndex(0)->KeyCount(), 1);
  EXPECT_EQ(TestRecord(&db, "milk").Exists(), 1);
}

TEST_F(ObjectsTest, CloseWritesBackAndForgetsEverything) {
  ObjectDatabase db;
  ASSERT_EQ(OpenDefault(db), DB_ERR_NONE);
  ASSERT_EQ(TestRecord(&db, "milk", 1).Store(1), 1);
  ASSERT_EQ(TestRecord(&db, "eggs", 6).Store(1), 1);
  // Close writes the data and index back to disk, so the reopen below finds both keys and the
  // stored count of 6.
  ASSERT_EQ(db.Close(), DB_ERR_NONE);
  EXPECT_EQ(db.GetDataFile(), nullptr);
  EXPECT_EQ(db.GetIndex(0), nullptr);
  EXPECT_EQ(db.UsesIndexes(), 1);  // kept until the next open
  // Close clears DataFileExisted but not UsesIndexes.
  EXPECT_EQ(db.DataFileExisted(), 0);

  ASSERT_EQ(OpenDefault(db), DB_ERR_NONE);
  EXPECT_EQ(db.GetIndex(0)->KeyCount(), 2);
  TestRecord eggs(&db, "eggs");
  ASSERT_EQ(eggs.Exists(), 1);
  ASSERT_EQ(eggs.Reread(), 1);
  EXPECT_EQ(eggs.Count(), 6);
}

TEST_F(ObjectsTest, ReleaseHandsTheFilesOverOpen) {
  ObjectDatabase db;
  ASSERT_EQ(OpenDefault(db), DB_ERR_NONE);
  // The raw tree pointer is kept so the test can check that ReleaseIndexes hands over this same
  // tree, still open.
  IndexTree* tree = db.GetIndex(0);
  // ReleaseDataFile moves the still-open file to the caller, after which the database reports no
  // data file.
  std::unique_ptr<DatabaseFile> data = db.ReleaseDataFile();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(db.GetDataFile(), nullptr);
  EXPECT_EQ(data->IsOpen(), 1);

  std::unique_ptr<IndexSlotTable> slots = db.ReleaseIndexes();
  ASSERT_NE(slots, nullptr);
  EXPECT_EQ(db.GetIndex(0), nullptr);
  // After both releases, Close has nothing left to close and leaves the released files open.
  EXPECT_EQ(db.Close(), DB_ERR_NONE);
  EXPECT_EQ(slots->Slot(0)->tree.get(), tree);
  EXPECT_EQ(tree->GetFile()->IsOpen(), 1);

  ObjectDatabase second;
  ASSERT_EQ(second.Open(dir.File("b.qdb").c_str(), dir.File("b.qix").c_str(),
                        &key, kOrder, kReadWrite, 1, kStaticArea, 1),
            DB_ERR_NONE);
  // Release hands over the data file and the slot table together as one Released pair.
  ObjectDatabase::Released both = second.Release();
  EXPECT_NE(both.dataFile, nullptr);
  EXPECT_NE(both.indexes, nullptr);
  EXPECT_EQ(second.GetDataFile(), nullptr);
}

TEST_F(ObjectsTest, OpenSharedTakesTheTableOnlyOnSuccess) {
  std::unique_ptr<IndexSlotTable> table = IndexSlotTable::Make(2);
  ASSERT_NE(table, nullptr);
  // Slot 1 of a two-slot table is opened before any database exists, so the table can be shared
  // below.
  ASSERT_EQ(
      table->OpenIndex(indexName.c_str(), 1, &key, kOrder, kReadWrite, -1),
      DB_ERR_NONE);  // created: it did not exist
  EXPECT_EQ(table->LastSlot(), 1);
  IndexTree* tree = table->Slot(1)->tree.get();

  ObjectDatabase db;
  const std::string unreachable = dir.File("missing/list.qdb");
  // The data file cannot be created, so OpenShared fails with DB_ERR_CREATE and table stays with
  // the caller; only success moves it.
  EXPECT_EQ(db.OpenShared(unreachable.c_str(), std::move(table), kReadWrite,
                          kStaticArea),
            DB_ERR_CREATE);
  ASSERT_NE(table, nullptr);  // still the caller's

  ASSERT_EQ(db.OpenShared(dataName.c_str(), std::move(table), kReadWrite,
                          kStaticArea),
            DB_ERR_NONE);
  // On success the table is taken as it is: slot 0 stays empty and slot 1 holds the tree opened
  // earlier.
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(db.UsesIndexes(), 1);
  // This call created list.qdb, so DataFileExisted is 0.
  EXPECT_EQ(db.DataFileExisted(), 0);
  EXPECT_EQ(db.GetIndex(0), nullptr);
  EXPECT_EQ(db.GetIndex(1), tree);

  std::unique_ptr<IndexSlotTable> none;
  // Calling OpenShared again with an empty table gives a database without indexes. The data file
  // now exists, and kReadOnly opens it not writable.
  ASSERT_EQ(
      db.OpenShared(dataName.c_str(), std::move(none), kReadOnly, kStaticArea),
      DB_ERR_NONE);
  EXPECT_EQ(db.UsesIndexes(), 0);
  EXPECT_EQ(db.DataFileExisted(), 1);
  EXPECT_EQ(db.GetDataFile()->IsWritable(), 0);
}

TEST_F(ObjectsTest, SlotTableClampsItsCountAndReplacesAnOpenTree) {
  // Make clamps a count above 255 down to 255 and a negative count to 0.
  EXPECT_EQ(IndexSlotTable::Make(300)->Count(), 255u);
  EXPECT_EQ(IndexSlotTable::Make(-4)->Count(), 0u);
  std::unique_ptr<IndexSlotTable> table = IndexSlotTable::Make(1);
  const IndexSlot& slot = *table->Slot(0);
  EXPECT_EQ(slot.tree, nullptr);
  EXPECT_EQ(slot.entrySize, 64);
  EXPECT_EQ(slot.order, 29);
  EXPECT_EQ(slot.userValue, -1);
  EXPECT_EQ(slot.inUse, 0);
  EXPECT_EQ(slot.created, 0);
  // Slots outside the table give null, and OpenIndex and CloseIndex on them answer
  // DB_ERR_NO_DATABASE.
  EXPECT_EQ(table->Slot(1), nullptr);
  EXPECT_EQ(table->Slot(-1), nullptr);
  EXPECT_EQ(
      table->OpenIndex(indexName.c_str(), 1, &key, kOrder, kReadWrite, -1),
      DB_ERR_NO_DATABASE);
  EXPECT_EQ(table->CloseIndex(1), DB_ERR_NO_DATABASE);

  // The file is new, so the user value 5 passed here is stored in its tree header.
  ASSERT_EQ(table->OpenIndex(indexName.c_str(), 0, &key, kOrder, kReadWrite, 5),
            DB_ERR_NONE);
  EXPECT_EQ(slot.tree->GetHeader().userValue, 5);
  // Opening over an open tree closes it first (its header is written).
  ASSERT_EQ(table->OpenIndex(indexName.c_str(), 0, &key, kOrder, kReadOnly, 9),
            DB_ERR_NONE);
  EXPECT_EQ(slot.tree->GetHeader().userValue, 5);  // the stored one
  // The second open used kReadOnly, so the file of the reopened tree is not writable.
  EXPECT_EQ(slot.tree->GetFile()->IsWritable(), 0);
  EXPECT_EQ(table->CloseIndex(0), DB_ERR_NONE);
  // CloseIndex resets the slot's tree to null, which shows through the reference taken earlier.
  EXPECT_EQ(slot.tree, nullptr);
}

TEST_F(ObjectsTest, OpenSetsUpSlotZeroFromTheKey) {
  ObjectDatabase db;
  ASSERT_EQ(OpenDefault(db), DB_ERR_NONE);
  std::unique_ptr<IndexSlotTable> table = db.ReleaseIndexes();
  const IndexSlot& slot = *table->Slot(0);
  // Open sets slot 0's entry size from the key, takes its order from the argument and marks the
  // slot in use.
  EXPECT_EQ(slot.entrySize, 76);
  EXPECT_EQ(slot.order, kOrder);
  EXPECT_EQ(slot.inUse, 1);
  EXPECT_EQ(table->CloseIndex(0), DB_ERR_NONE);
  EXPECT_EQ(slot.inUse, 1);  // only the database's CloseIndex clears it
}

TEST_F(ObjectsTest, NullKeyIsRefused) {
  ObjectDatabase db;
  // A null key is refused by Open, and also by CreateIndex, which leaves the open tree in slot 0
  // undisturbed.
  EXPECT_EQ(db.Open(dataName.c_str(), indexName.c_str(), nullptr, kOrder,
                    kReadWrite, 1, kStaticArea, 1),
            DB_ERR_NULL_POINTER);
  ASSERT_EQ(OpenDefault(db), DB_ERR_NONE);
  EXPECT_EQ(db.CreateIndex(indexName.c_str(), 0, nullptr, kOrder, 1),
            DB_ERR_NULL_POINTER);
  EXPECT_EQ(db.GetIndex(0)->GetError(), DB_ERR_NONE);  // untouched
}

}  // namespace
