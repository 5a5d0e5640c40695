#include <gtest/gtest.h>

#include <vector>

#include "dblib/engine/database_file.h"
#include "engine_test_util.h"
#include "support/faulty_file.h"

namespace {

using HeaderSyncTest = EngineTest;

TEST_F(HeaderSyncTest, GettersSeeAnotherWritersHeader) {
  DatabaseFile reader;
  {
    DatabaseFile writer;
    ASSERT_EQ(writer.Create(path_.c_str(), 0, 'C'), 0);
    ASSERT_EQ(reader.Open(path_.c_str(), DB_OPEN_READ_ONLY), 0);
    EXPECT_EQ(reader.SyncHeader(), 0);
    ASSERT_NE(static_cast<int>(writer.Alloc(10, DB_RECLAIM_FIRST_FIT)), 0);
  }
  EXPECT_EQ(static_cast<int>(reader.GetEndOfFile()), 40 + 42);
  EXPECT_EQ(static_cast<int>(reader.GetLastBlock()), 40);
  EXPECT_EQ(reader.SyncHeader(), 0);
  EXPECT_EQ(static_cast<int>(reader.CountBlocks()), 1);
}

// A read-only observer reads what the writer flushed, also bytes it read
// itself a moment before: nothing it read earlier stands in for the file.
TEST_F(HeaderSyncTest, ObserverReadsWhatTheWriterFlushed) {
  DatabaseFile writer;
  ASSERT_EQ(writer.Create(path_.c_str(), 0, 'C'), 0);
  const int first = writer.Alloc(20, DB_RECLAIM_FIRST_FIT);
  ASSERT_EQ(writer.Write("aaaaaaaaaaaaaaaaaaaa", 20, first, 1, 1), 0);
  ASSERT_EQ(writer.Flush(), 0);

  DatabaseFile reader;
  ASSERT_EQ(reader.Open(path_.c_str(), DB_OPEN_READ_ONLY), 0);
  char seen[21] = {};
  ASSERT_EQ(reader.Read(seen, 20, first), 0);
  EXPECT_STREQ(seen, "aaaaaaaaaaaaaaaaaaaa");

  ASSERT_EQ(writer.Write("bbbbbbbbbbbbbbbbbbbb", 20, first, 1, 1), 0);
  const int second = writer.Alloc(20, DB_RECLAIM_FIRST_FIT);
  ASSERT_EQ(writer.Write("cccccccccccccccccccc", 20, second, 1, 1), 0);
  ASSERT_EQ(reader.Read(seen, 20, first), 0);
  EXPECT_STREQ(seen, "bbbbbbbbbbbbbbbbbbbb");
  EXPECT_EQ(static_cast<int>(reader.NextObject(first - 28)), second);
  ASSERT_EQ(reader.Read(seen, 20, second), 0);
  EXPECT_STREQ(seen, "cccccccccccccccccccc");
  EXPECT_EQ(static_cast<int>(reader.CountBlocks()), 2);

  ASSERT_EQ(writer.Delete(second, 0), 1);
  EXPECT_EQ(static_cast<int>(reader.NextObject(first - 28)), 0);
  Int32LE deleted = 0;
  EXPECT_EQ(static_cast<int>(reader.CountDeletedBlocks(&deleted, nullptr)), 1);
  EXPECT_EQ(static_cast<int>(deleted), 1);
}

TEST_F(HeaderSyncTest, SyncHeaderReloadsOnAnyAddressChange) {
  DatabaseFile f;
  ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
  ASSERT_EQ(f.Write("\x99\x00\x00\x00", 4, 12, 1, 1), 0);  // lastBlock on disk only
  EXPECT_EQ(f.SyncHeader(), 1);
  EXPECT_EQ(static_cast<int>(f.GetLastBlock()), 0x99);
  EXPECT_EQ(f.SyncHeader(), 0);
}

TEST_F(HeaderSyncTest, ImpossibleHeaderOnDiskIsNotAdopted) {
  DatabaseFile f;
  ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
  ASSERT_EQ(f.Write("\x05\x00\x00\x00", 4, 4, 1, 1), 0);  // endOfFile 5 < dynamicStart
  EXPECT_EQ(f.SyncHeader(), 0);
  EXPECT_EQ(f.GetError(), DB_ERR_CORRUPT);
  EXPECT_EQ(static_cast<int>(f.GetEndOfFile()), 40);
}

// When the header write that ends Alloc fails, the block is still handed
// out, the failure stays visible, and the stale header on disk never
// replaces the one in memory.
TEST_F(HeaderSyncTest, UnsavedHeaderIsNotReloaded) {
  FaultyFileEnv env;
  ScopedFileEnv scope(&env);
  DatabaseFile f;
  ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
  // Alloc writes: the last byte, the block header, the record lock header,
  // then the file header.
  env.FailAt(FileOp::kWrite, 4);
  const int first = f.Alloc(10, DB_RECLAIM_FIRST_FIT);
  EXPECT_EQ(first, 68);
  EXPECT_EQ(f.GetError(), DB_ERR_WRITE);
  EXPECT_EQ(f.IsHeaderDirty(), 1);
  EXPECT_EQ(static_cast<int>(f.Tell()), 68);
  EXPECT_EQ(static_cast<int>(HeaderOf(ReadFileBytes(path_)).endOfFile), 40);  // stale on disk

  EXPECT_EQ(f.SyncHeader(), 0);
  EXPECT_EQ(static_cast<int>(f.GetEndOfFile()), 82);
  EXPECT_EQ(static_cast<int>(f.FindBlock(0)), 40);
  const int second = f.Alloc(10, DB_RECLAIM_FIRST_FIT);
  EXPECT_EQ(second, 82 + 28);
  EXPECT_EQ(f.GetError(), 0);
  EXPECT_EQ(f.IsHeaderDirty(), 0);
  EXPECT_EQ(static_cast<int>(HeaderOf(ReadFileBytes(path_)).endOfFile), 124);
}

// A reader that opens while a writer is inside Alloc (the file already
// longer than its stored header) must go on following the stored header,
// and see every block appended afterwards.
TEST_F(HeaderSyncTest, ReaderOpenedDuringAnAppendKeepsInStep) {
  DatabaseFile writer;
  ASSERT_EQ(writer.Create(path_.c_str(), 0, 'C'), 0);
  ASSERT_NE(static_cast<int>(writer.Alloc(10, DB_RECLAIM_FIRST_FIT)), 0);
  ASSERT_EQ(writer.Flush(), 0);
  // The end byte of the writer's next append is down, its header is not.
  Bytes image = ReadFileBytes(path_);
  image.resize(image.size() + 42, 0);
  WriteFileBytes(path_, image);

  DatabaseFile reader;
  ASSERT_EQ(reader.Open(path_.c_str(), DB_OPEN_READ_ONLY), 0);
  EXPECT_EQ(reader.IsHeaderDirty(), 0);
  std::vector<int> objects;
  for (int n = 0; n < 5; ++n) {
    const int at = writer.Alloc(10, DB_RECLAIM_FIRST_FIT);
    ASSERT_NE(at, 0);
    ASSERT_EQ(writer.Write("0123456789", 10, at, 1, 1), 0);
    objects.push_back(at);
  }
  EXPECT_EQ(static_cast<int>(reader.CountBlocks()), 6);
  for (const int at : objects) {
    char seen[11] = {};
    ASSERT_EQ(reader.Read(seen, 10, at), 0) << at;
    EXPECT_STREQ(seen, "0123456789");
    EXPECT_TRUE(static_cast<int>(reader.NextObject(at - 28)) != 0 || at == objects.back());
  }
  EXPECT_EQ(reader.GetError(), 0);
}

}  // namespace
