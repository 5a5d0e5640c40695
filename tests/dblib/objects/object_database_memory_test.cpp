#include <gtest/gtest.h>

#include <cstdio>

#include "alloc_failure.h"
#include "dblib/engine/db_errors.h"
#include "dblib/objects/object_database.h"
#include "objects_fixture.h"
#include "test_record.h"

namespace {

TEST_F(ObjectsTest, OpenWithoutMemoryForTheSlotTableFails) {
  // The table is the first allocation of an open; its one slot the second.
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    ObjectDatabase db;
    ScopedAllocFailure failure(k);
    EXPECT_EQ(OpenDefault(db), DB_ERR_NO_MEMORY);
    EXPECT_EQ(failure.Fired(), 1);
    EXPECT_EQ(db.UsesIndexes(), 0);
    EXPECT_EQ(db.GetIndex(0), nullptr);
    EXPECT_EQ(db.GetDataFile(), nullptr);  // nothing opened after it
  }
  EXPECT_EQ(DatabaseFile::Exists(dataName.c_str()), 0);
}

TEST_F(ObjectsTest, EveryAllocationFailureDuringOpenIsReported) {
  // Fails each allocation of a fresh open in turn: every one ends in an
  // error or a sound database, never a crash or a leak.
  int k = 1;
  for (;; ++k) {
    ASSERT_LT(k, 200) << "open never got past its allocations";
    std::remove(dataName.c_str());
    std::remove(indexName.c_str());
    ObjectDatabase db;
    int rc;
    {
      ScopedAllocFailure failure(k);
      rc = OpenDefault(db);
      if (!failure.Fired()) {
        ASSERT_EQ(rc, DB_ERR_NONE);
        break;
      }
    }
    if (rc == DB_ERR_NONE) {
      // A fallback absorbed the failure: the database must be whole.
      ASSERT_NE(db.GetIndex(0), nullptr);
      EXPECT_EQ(TestRecord(&db, "milk", 1).Store(1), 1);
    }
  }
  EXPECT_GT(k, 2);
}

TEST_F(ObjectsTest, ReadStringWithoutMemoryStoresNoMemory) {
  ObjectDatabase db;
  ASSERT_EQ(OpenDefault(db), DB_ERR_NONE);
  TestRecord record(&db);
  ASSERT_EQ(record.WriteString("abc", 40), DB_ERR_NONE);
  {
    ScopedAllocFailure failure(1);
    EXPECT_EQ(record.ReadString(40), nullptr);
    EXPECT_EQ(failure.Fired(), 1);
  }
  EXPECT_EQ(db.GetDataFileError(), DB_ERR_NO_MEMORY);
}

TEST_F(ObjectsTest, CreateAndOpenIndexWithoutMemoryForTheTree) {
  ObjectDatabase db;
  ASSERT_EQ(OpenDefault(db), DB_ERR_NONE);
  // Closing writes headers, and verifying a write may allocate: close first
  // so the failure lands on the tree.
  ASSERT_EQ(db.CloseIndex(0), DB_ERR_NONE);
  {
    ScopedAllocFailure failure(1);
    EXPECT_EQ(db.CreateIndex(indexName.c_str(), 0, &key, kOrder, 1),
              DB_ERR_NO_MEMORY);
    EXPECT_EQ(failure.Fired(), 1);
  }
  EXPECT_EQ(db.GetIndex(0), nullptr);
  EXPECT_EQ(db.GetIndexError(0), DB_ERR_NO_DATABASE);
  {
    ScopedAllocFailure failure(1);
    EXPECT_EQ(db.OpenIndex(indexName.c_str(), 0, &key, kOrder, kReadWrite),
              DB_ERR_NO_MEMORY);
  }
  EXPECT_EQ(db.OpenIndex(indexName.c_str(), 0, &key, kOrder, kReadWrite),
            DB_ERR_NONE);
  ASSERT_EQ(db.CloseDataFile(), DB_ERR_NONE);
  {
    ScopedAllocFailure failure(1);
    EXPECT_EQ(db.CreateDataFile(dir.File("new.qdb").c_str(), 0),
              DB_ERR_NO_MEMORY);
  }
  EXPECT_EQ(db.GetDataFile(), nullptr);
  EXPECT_EQ(db.GetDataFileError(), DB_ERR_NO_DATABASE);
}

}  // namespace
