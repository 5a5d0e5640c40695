#include <gtest/gtest.h>

#include <string>

#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"
#include "objects_fixture.h"
#include "support/faulty_file.h"
#include "test_record.h"

namespace {

class CloseTest : public ObjectsTest {
 protected:
  CloseTest() : scoped(&env) {}

  // Opens two index slots and stores one record (indexed in slot 0).
  void OpenTwoSlots(ObjectDatabase& db) {
    const char* names[] = {first.c_str(), second.c_str()};
    ASSERT_EQ(db.OpenMany(dataName.c_str(), names, 2, &key, kOrder, kReadWrite,
                          kStaticArea),
              DB_ERR_NONE);
    ASSERT_EQ(TestRecord(&db, "milk", 2).Store(1), 1);
  }

  FaultyFileEnv env;
  ScopedFileEnv scoped;
  std::string first = dir.File("a.qix");
  std::string second = dir.File("b.qix");
};

TEST_F(CloseTest, FailedDataFileCloseStillClosesEveryIndex) {
  ObjectDatabase db;
  OpenTwoSlots(db);
  const int closesBefore = env.Count(FileOp::kClose);
  env.FailAt(FileOp::kClose, 1);  // the data file closes first
  EXPECT_EQ(db.Close(), DB_ERR_CLOSE);
  EXPECT_EQ(env.Count(FileOp::kClose) - closesBefore, 3);  // all three files
  EXPECT_EQ(db.GetDataFileError(), DB_ERR_CLOSE);          // kept to be read
  EXPECT_EQ(db.GetIndex(0), nullptr);
  EXPECT_EQ(db.GetIndex(1), nullptr);
  EXPECT_EQ(db.Close(), DB_ERR_NONE);
  EXPECT_EQ(db.GetDataFile(), nullptr);

  env.Heal();
  OpenTwoSlots(db);  // finds "milk" rather than storing it again
  EXPECT_EQ(db.DataFileExisted(), 1);
  EXPECT_EQ(db.GetIndex(0)->KeyCount(), 1);
}

TEST_F(CloseTest, FailedIndexCloseGoesOnWithTheNextSlots) {
  ObjectDatabase db;
  OpenTwoSlots(db);
  ASSERT_EQ(db.CloseDataFile(), DB_ERR_NONE);
  env.FailAt(FileOp::kWrite, 1);  // slot 0's tree header
  EXPECT_EQ(db.Close(), DB_ERR_WRITE);
  ASSERT_NE(db.GetIndex(0), nullptr);  // kept, with its error
  EXPECT_EQ(db.GetIndexError(0), DB_ERR_WRITE);
  EXPECT_EQ(db.GetIndex(1), nullptr);  // closed all the same

  // Once the disk behaves the close can be retried.
  env.Heal();
  EXPECT_EQ(db.Close(), DB_ERR_NONE);
  EXPECT_EQ(db.GetIndex(0), nullptr);
}

TEST_F(CloseTest, FirstErrorWinsAndTheFailingSlotIsNoted) {
  ObjectDatabase db;
  OpenTwoSlots(db);
  // Both trees fail to write their headers; the data file fails to close.
  env.FailAt(FileOp::kClose, 1);
  EXPECT_EQ(db.CloseDataFile(), DB_ERR_CLOSE);
  env.FailAt(FileOp::kWrite, 1, true);
  EXPECT_EQ(db.Close(), DB_ERR_WRITE);  // the closed data file closes now
  EXPECT_EQ(db.GetDataFile(), nullptr);
  EXPECT_NE(db.GetIndex(0), nullptr);
  EXPECT_NE(db.GetIndex(1), nullptr);
  std::unique_ptr<IndexSlotTable> slots = db.ReleaseIndexes();
  EXPECT_EQ(slots->LastSlot(), 0);
  // The table, its trees and their files are freed here although none of
  // them could be closed properly (the sanitizer build checks for leaks).
}

TEST_F(CloseTest, DestructorFreesEverythingWhateverFails) {
  auto db = std::make_unique<ObjectDatabase>();
  OpenTwoSlots(*db);
  env.FailAt(FileOp::kWrite, 1, true);
  env.FailAt(FileOp::kClose, 1, true);
  db.reset();
  EXPECT_GT(env.Count(FileOp::kClose), 0);
}

TEST_F(CloseTest, OpenStopsWhenTheOldFilesCannotBeClosed) {
  ObjectDatabase db;
  OpenTwoSlots(db);
  ASSERT_EQ(db.CloseDataFile(), DB_ERR_NONE);
  env.FailAt(FileOp::kWrite, 1);
  EXPECT_EQ(OpenDefault(db), DB_ERR_WRITE);
  EXPECT_EQ(db.GetDataFile(), nullptr);  // nothing new was opened
  EXPECT_NE(db.GetIndex(0), nullptr);
}

}  // namespace
