#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "dblib/engine/database_file.h"
#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"
#include "objects_fixture.h"
#include "support/file_bytes.h"
#include "test_record.h"

namespace {

// What the application passes: a 65,025-byte static area and room for 255
// tree headers in the index file.
constexpr int kAppStaticArea = 65025;
constexpr int kAppTreeCount = 255;

TEST_F(ObjectsTest, NewApplicationShapedDatabaseGoldenBytes) {
  ObjectDatabase db;
  ASSERT_EQ(db.Open(dataName.c_str(), indexName.c_str(), &key, kOrder,
                    kReadWrite, 1, kAppStaticArea, kAppTreeCount),
            DB_ERR_NONE);
  EXPECT_EQ(db.DataFileExisted(), 0);
  EXPECT_EQ(db.IndexCreated(0), 0);
  ASSERT_NE(db.GetIndex(0), nullptr);
  EXPECT_EQ(db.GetIndex(0)->GetHeader().root, 7208);
  ASSERT_EQ(db.Close(), DB_ERR_NONE);

  // Data file: header, cleared lock header, zero static area, no block.
  Bytes data(65065, 0);
  PutLE32(data, 0, 0);      // deletedList
  PutLE32(data, 4, 65065);  // endOfFile
  PutLE32(data, 8, 65065);  // dynamicStart
  PutLE32(data, 12, 0);     // lastBlock
  std::memcpy(&data[16], "RZDBASE", 7);
  data[23] = 'C';
  PutLE32(data, 24, 4000);
  EXPECT_EQ(ReadFileBytes(dataName), data);

  // Index file: 255 tree headers (only the first used), one empty root
  // node in a 496-byte block (28 header + 464 node + 4 CRC slot).
  Bytes index(7676, 0);
  PutLE32(index, 0, 0);
  PutLE32(index, 4, 7676);
  PutLE32(index, 8, 7180);
  PutLE32(index, 12, 7180);
  std::memcpy(&index[16], "RZDBASE", 7);
  index[23] = 'C';
  PutLE32(index, 24, 4000);
  const std::uint32_t tree[] = {7, 76, 0, 1, 1, 7208, 0xFFFFFFFFu};
  for (int i = 0; i < 7; ++i) PutLE32(index, 40 + 4 * i, tree[i]);
  PutLE32(index, 7180, 0xFEFE);  // checkWord
  PutLE32(index, 7184, 496);     // length
  PutLE32(index, 7188, 'N');     // status
  EXPECT_EQ(ReadFileBytes(indexName), index);

  // Opened again and closed, both files stay byte for byte the same.
  ASSERT_EQ(db.Open(dataName.c_str(), indexName.c_str(), &key, kOrder,
                    kReadWrite, 1, kAppStaticArea, kAppTreeCount),
            DB_ERR_NONE);
  EXPECT_EQ(db.DataFileExisted(), 1);
  EXPECT_EQ(db.IndexCreated(0), 0);
  ASSERT_EQ(db.Close(), DB_ERR_NONE);
  EXPECT_EQ(ReadFileBytes(dataName), data);
  EXPECT_EQ(ReadFileBytes(indexName), index);
}

// data file present, index file present, mode, useIndex.
using OpenCase = std::tuple<bool, bool, int, int>;

class OpenMatrixTest : public ObjectsTest,
                       public ::testing::WithParamInterface<OpenCase> {
 protected:
  // Makes the files that the case wants present, with one record "milk"
  // stored and indexed.
  void Prepare(bool data, bool index) {
    if (!data && !index) return;
    ObjectDatabase db;
    ASSERT_EQ(OpenDefault(db), DB_ERR_NONE);
    TestRecord milk(&db, "milk", 2);
    ASSERT_EQ(milk.Store(1), 1);
    milkAddress = milk.GetAddress();
    ASSERT_EQ(db.Close(), DB_ERR_NONE);
    if (!data) {
      ASSERT_EQ(std::remove(dataName.c_str()), 0);
    }
    if (!index) {
      ASSERT_EQ(std::remove(indexName.c_str()), 0);
    }
  }

  Int32LE milkAddress;
};

TEST_P(OpenMatrixTest, OpensOrCreatesEachFileAsItsCaseSays) {
  const auto [data, index, mode, useIndex] = GetParam();
  Prepare(data, index);
  const Bytes indexBefore = index ? ReadFileBytes(indexName) : Bytes();

  ObjectDatabase db;
  ASSERT_EQ(db.Open(dataName.c_str(), indexName.c_str(), &key, kOrder, mode,
                    useIndex, kStaticArea, 1),
            DB_ERR_NONE);
  EXPECT_EQ(db.DataFileExisted(), data ? 1 : 0);
  EXPECT_EQ(db.UsesIndexes(), useIndex);
  // A created data file is read/write whatever the mode.
  EXPECT_EQ(db.GetDataFile()->IsWritable(), (!data || mode != 0) ? 1 : 0);

  TestRecord milk(&db);
  if (data) {
    ASSERT_EQ(milk.ReadAt(milkAddress), 1);
    EXPECT_STREQ(milk.Name(), "milk");
  } else {
    EXPECT_EQ(static_cast<int>(DatabaseFile::SizeOf(dataName.c_str())),
              40 + kStaticArea);
  }

  if (useIndex) {
    // A new data file always gets a new index: an old one could only point
    // into data that is gone.
    const bool made = !data || !index;
    IndexTree* tree = db.GetIndex(0);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(db.GetIndexError(0), DB_ERR_NONE);
    EXPECT_EQ(db.GetIndex(1), nullptr);
    EXPECT_EQ(db.IndexCreated(0), (data && !index) ? 1 : 0);
    EXPECT_EQ(tree->GetFile()->IsWritable(), (made || mode != 0) ? 1 : 0);
    EXPECT_EQ(tree->KeyCount(), made ? 0 : 1);
    EXPECT_EQ(TestRecord(&db, "milk").Exists(), made ? 0 : 1);
  } else {
    EXPECT_EQ(db.GetIndex(0), nullptr);
    EXPECT_EQ(db.GetIndexError(0), DB_ERR_NO_DATABASE);
    EXPECT_EQ(db.IndexCreated(0), 0);
    EXPECT_EQ(DatabaseFile::Exists(indexName.c_str()), index ? 1 : 0);
  }

  if (data && mode == 0) {
    TestRecord bread(&db, "bread", 1);
    EXPECT_EQ(bread.Store(0), 0);
    EXPECT_EQ(db.GetDataFileError(), DB_ERR_NO_WRITE);
  }

  ASSERT_EQ(db.Close(), DB_ERR_NONE);
  if (index && !useIndex) {
    EXPECT_EQ(ReadFileBytes(indexName), indexBefore);
  }
  if (index && useIndex && !data) {  // made anew: one empty root, one tree
    EXPECT_EQ(static_cast<int>(DatabaseFile::SizeOf(indexName.c_str())),
              40 + 28 + 496);
  }
}

std::string OpenCaseName(const ::testing::TestParamInfo<OpenCase>& info) {
  const auto [data, index, mode, useIndex] = info.param;
  return std::string(data ? "Data" : "NoData") + (index ? "Index" : "NoIndex") +
         (mode != 0 ? "ReadWrite" : "ReadOnly") +
         (useIndex ? "UseIndex" : "NoIndexSlot");
}

INSTANTIATE_TEST_SUITE_P(AllCases, OpenMatrixTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Bool(),
                                            ::testing::Values(0, 2),
                                            ::testing::Values(0, 1)),
                         OpenCaseName);

TEST_F(ObjectsTest, CreateIndexTreeCountBelowOneGivesRoomForOneTree) {
  struct {
    int treeCount;
    int dynamicStart;
  } cases[] = {{0, 68}, {-5, 68}, {1, 68}, {255, 40 + 7140}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.treeCount);
    ObjectDatabase db;
    ASSERT_EQ(OpenDefault(db), DB_ERR_NONE);
    ASSERT_EQ(db.CreateIndex(indexName.c_str(), 0, &key, kOrder, c.treeCount),
              DB_ERR_NONE);
    DatabaseFile* file = db.GetIndex(0)->GetFile();
    EXPECT_EQ(file->GetDynamicStart(), c.dynamicStart);
    EXPECT_EQ(db.GetIndex(0)->GetHeader().root, c.dynamicStart + 28);
  }
}

TEST_F(ObjectsTest, OpenManyOpensEverySlotAndReportsTheFailingIndex) {
  const std::string names[] = {dir.File("a.qix"), dir.File("b.qix")};
  const char* ok[] = {names[0].c_str(), names[1].c_str()};
  ObjectDatabase db;
  ASSERT_EQ(db.OpenMany(dataName.c_str(), ok, 2, &key, kOrder, kReadWrite,
                        kStaticArea),
            DB_ERR_NONE);
  EXPECT_EQ(db.UsesIndexes(), 1);
  ASSERT_NE(db.GetIndex(0), nullptr);
  ASSERT_NE(db.GetIndex(1), nullptr);
  EXPECT_EQ(db.GetIndex(2), nullptr);
  EXPECT_EQ(db.GetIndex(0)->GetFile()->GetDynamicStart(), 68);  // one tree
  ASSERT_EQ(db.Close(), DB_ERR_NONE);

  // Reopened with the second index gone: the first is opened, the second
  // made anew and marked for a rebuild.
  ASSERT_EQ(std::remove(names[1].c_str()), 0);
  ASSERT_EQ(db.OpenMany(dataName.c_str(), ok, 2, &key, kOrder, kReadWrite,
                        kStaticArea),
            DB_ERR_NONE);
  EXPECT_EQ(db.DataFileExisted(), 1);
  EXPECT_EQ(db.IndexCreated(0), 0);
  EXPECT_EQ(db.IndexCreated(1), 1);
  ASSERT_EQ(db.Close(), DB_ERR_NONE);

  // A second index that cannot be created ends the call with its error.
  const std::string unreachable = dir.File("missing/c.qix");
  const char* bad[] = {names[0].c_str(), unreachable.c_str()};
  EXPECT_EQ(db.OpenMany(dataName.c_str(), bad, 2, &key, kOrder, kReadWrite,
                        kStaticArea),
            DB_ERR_CREATE);
  EXPECT_EQ(db.GetIndexError(1), DB_ERR_CREATE);
  EXPECT_NE(db.GetIndex(0), nullptr);  // half open: what opened stays open
  EXPECT_EQ(db.GetIndex(0)->GetError(), DB_ERR_NONE);
}

TEST_F(ObjectsTest, OpenManyWithoutNamesOpensTheDataFileOnly) {
  for (int count : {0, -1, -300}) {
    SCOPED_TRACE(count);
    ObjectDatabase db;
    // No array at all: nothing of it may be read.
    ASSERT_EQ(db.OpenMany(dataName.c_str(), nullptr, count, &key, kOrder,
                          kReadWrite, kStaticArea),
              DB_ERR_NONE);
    EXPECT_NE(db.GetDataFile(), nullptr);
    EXPECT_EQ(db.UsesIndexes(), 0);
    EXPECT_EQ(db.GetIndex(0), nullptr);
    EXPECT_EQ(db.GetIndexError(0), DB_ERR_NO_DATABASE);
  }
}

TEST_F(ObjectsTest, OpenManyTakesAtMostTheLargestSlotTable) {
  std::vector<std::string> names;
  std::vector<const char*> pointers;
  for (int i = 0; i < 256; ++i)
    names.push_back(dir.File("i" + std::to_string(i)));
  for (const std::string& n : names) pointers.push_back(n.c_str());
  ObjectDatabase db;
  ASSERT_EQ(db.OpenMany(dataName.c_str(), pointers.data(), 256, &key, kOrder,
                        kReadWrite, kStaticArea),
            DB_ERR_NONE);
  EXPECT_NE(db.GetIndex(254), nullptr);
  EXPECT_EQ(db.GetIndex(255), nullptr);
  EXPECT_EQ(DatabaseFile::Exists(names[255].c_str()), 0);
}

TEST_F(ObjectsTest, FailedDataFileOpenIsTheResultAndLeavesItsError) {
  ObjectDatabase db;
  const std::string unreachable = dir.File("missing/list.qdb");
  EXPECT_EQ(db.Open(unreachable.c_str(), indexName.c_str(), &key, kOrder,
                    kReadWrite, 1, kStaticArea, 1),
            DB_ERR_CREATE);
  EXPECT_EQ(db.GetDataFileError(), DB_ERR_CREATE);
  EXPECT_EQ(db.GetIndex(0), nullptr);
  EXPECT_EQ(DatabaseFile::Exists(indexName.c_str()), 0);

  // A file that is not a database file.
  std::FILE* f = std::fopen(dataName.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a database file, but long enough to hold a header", f);
  std::fclose(f);
  EXPECT_EQ(db.Open(dataName.c_str(), indexName.c_str(), &key, kOrder,
                    kReadWrite, 1, kStaticArea, 1),
            DB_ERR_WRONG_FILE_TYPE);
  EXPECT_EQ(db.DataFileErrorText(),
            std::string("Database exception: Wrong file type"));
}

}  // namespace
