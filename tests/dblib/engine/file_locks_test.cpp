/*
 * Exercises DatabaseFile's file-level and record-level lock headers through a FaultyFileEnv that
 * logs every stream call, so each test can check both the returned code and whether anything
 * reached disk. Make builds a fresh file of the given revision with one 10-byte object and then
 * clears the log. The helpers read twelve lock bytes straight from disk: the file lock at offset
 * 28, and a record lock 16 bytes past its block. The expected images show three little-endian
 * 32-bit words in the order busy, read count, write lock. Revisions '\0' and 'A' turn every lock
 * call into a no-op, and 'B' does so for record locks only.
 */
#include <gtest/gtest.h>

#include "dblib/engine/database_file.h"
#include "engine_test_util.h"
#include "support/faulty_file.h"

namespace {

class LockTest : public EngineTest {
 protected:
  // The environment is installed before any DatabaseFile call, so Make's create and alloc already
  // go through it.
  void SetUp() override { scope_ = std::make_unique<ScopedFileEnv>(&env_); }
  void Make(char revision) {
    ASSERT_EQ(f_.Create(path_.c_str(), 0, revision), 0);
    object_ = f_.Alloc(10, DB_RECLAIM_FIRST_FIT);
    ASSERT_NE(object_, 0);
    // The offset is taken from BlockHeaderSize() rather than a literal, so record lock offsets
    // follow whatever header size the file reports.
    block_ = object_ - f_.BlockHeaderSize();
    // After this, Writes() counts only what the test body causes.
    env_.ClearLog();
  }
  // The file is read again on each call, so the bytes reflect what reached disk, not state held in
  // memory.
  Bytes FileLockBytes() { return Slice(ReadFileBytes(path_), 28, 12); }
  Bytes RecordLockBytes() {
    // For revision 'C', the 16-byte block header plus this 12-byte lock header put the object 28
    // bytes after its block.
    return Slice(ReadFileBytes(path_), static_cast<std::size_t>(block_) + 16, 12);
  }
  int Writes() const { return CountOps(env_.Log(), "write"); }

  // Members are destroyed in reverse order, so f_ goes before scope_ and env_, and its closing
  // still runs through the logged environment.
  FaultyFileEnv env_;
  std::unique_ptr<ScopedFileEnv> scope_;
  DatabaseFile f_;
  int object_ = 0;
  int block_ = 0;
};

TEST_F(LockTest, RevisionsWithoutLockHeaders) {
  for (char revision : {'\0', 'A'}) {
    SCOPED_TRACE(static_cast<int>(revision));
    Make(revision);
    const Bytes before = ReadFileBytes(path_);
    LockHeader h;
    // Presetting busy to 9 shows that ReadFileLockHeader zeroes h instead of leaving it untouched.
    h.busy = 9u;
    EXPECT_EQ(f_.ReadFileLockHeader(h), 0);
    EXPECT_EQ(static_cast<unsigned>(h.busy), 0u);
    // Type 5 is neither lock type, yet it returns 0 here, while revision 'C' rejects invalid
    // types: without lock headers the type is never checked.
    for (int type : {DB_READ_LOCK, DB_WRITE_LOCK, 5}) {
      EXPECT_EQ(f_.LockFile(type), 0);
      EXPECT_EQ(f_.UnlockFile(type), 0);
      EXPECT_EQ(f_.LockRecord(type, block_), 0);
      EXPECT_EQ(f_.UnlockRecord(type, block_), 0);
    }
    EXPECT_EQ(f_.ResetFileLock(), 0);
    EXPECT_EQ(f_.ResetRecordLock(block_), 0);
    EXPECT_EQ(Writes(), 0);
    // Byte equality with the earlier image shows no call touched the file.
    EXPECT_EQ(ReadFileBytes(path_), before);
  }
}

TEST_F(LockTest, RevisionBHasFileLocksOnly) {
  Make('B');
  EXPECT_EQ(f_.LockFile(DB_WRITE_LOCK), 0);
  // Only the third word, the write lock, becomes 1.
  EXPECT_EQ(FileLockBytes(), Hex("00000000 00000000 01000000"));
  env_.ClearLog();
  EXPECT_EQ(f_.LockRecord(DB_WRITE_LOCK, block_), 0);
  EXPECT_EQ(f_.ResetRecordLock(block_), 0);
  // In revision 'B', record lock calls return 0 but write nothing.
  EXPECT_EQ(Writes(), 0);
}

TEST_F(LockTest, ReadAndWriteLocksExcludeEachOther) {
  Make('C');
  EXPECT_EQ(f_.LockFile(DB_READ_LOCK), 0);
  EXPECT_EQ(f_.LockFile(DB_READ_LOCK), 0);
  EXPECT_EQ(FileLockBytes(), Hex("00000000 02000000 00000000"));
  // A write lock needs the read count to be zero; two readers give the count 2 shown above.
  EXPECT_EQ(f_.LockFile(DB_WRITE_LOCK), DB_ERR_FILE_LOCK);
  EXPECT_EQ(f_.UnlockFile(DB_READ_LOCK), 0);
  EXPECT_EQ(f_.UnlockFile(DB_READ_LOCK), 0);
  EXPECT_EQ(f_.LockFile(DB_WRITE_LOCK), 0);
  EXPECT_EQ(FileLockBytes(), Hex("00000000 00000000 01000000"));
  // While the write word is set, both a reader and a second writer are refused.
  EXPECT_EQ(f_.LockFile(DB_READ_LOCK), DB_ERR_FILE_LOCK);
  EXPECT_EQ(f_.LockFile(DB_WRITE_LOCK), DB_ERR_FILE_LOCK);
  EXPECT_EQ(f_.UnlockFile(DB_WRITE_LOCK), 0);
  EXPECT_EQ(FileLockBytes(), Bytes(12, 0));
}

TEST_F(LockTest, ReadLockRefusedUnderAnyWriteLockValue) {
  Make('C');
  ASSERT_EQ(f_.WriteFileLockHeader([] {
    LockHeader h;
    // The value 2 is never set by LockFile; readers are refused for any nonzero write word, not
    // just 1.
    h.writeLock = 2u;
    return h;
  }()), 0);
  env_.ClearLog();
  EXPECT_EQ(f_.LockFile(DB_READ_LOCK), DB_ERR_FILE_LOCK);
  EXPECT_EQ(Writes(), 0);
}

TEST_F(LockTest, ReadCountAtItsLimit) {
  Make('C');
  LockHeader h;
  // One more reader would wrap the 32-bit count to 0, so the lock is refused instead.
  h.readLocks = 0xFFFFFFFFu;
  ASSERT_EQ(f_.WriteFileLockHeader(h), 0);
  EXPECT_EQ(f_.LockFile(DB_READ_LOCK), DB_ERR_FILE_LOCK);
}

TEST_F(LockTest, NothingToReleaseWritesNothing) {
  Make('C');
  // Releasing when counts are already zero succeeds and issues no write.
  EXPECT_EQ(f_.UnlockFile(DB_READ_LOCK), 0);
  EXPECT_EQ(f_.UnlockFile(DB_WRITE_LOCK), 0);
  EXPECT_EQ(f_.UnlockRecord(DB_READ_LOCK, block_), 0);
  EXPECT_EQ(f_.UnlockRecord(DB_WRITE_LOCK, block_), 0);
  EXPECT_EQ(Writes(), 0);
}

TEST_F(LockTest, BusyHeaderBlocksEverythingUntilReset) {
  Make('C');
  LockHeader busy;
  busy.busy = 1u;
  ASSERT_EQ(f_.WriteFileLockHeader(busy), 0);
  ASSERT_EQ(f_.WriteRecordLockHeader(busy, block_), 0);
  env_.ClearLog();
  // Type 7 gets the header error and not DB_ERR_LOCK_TYPE, so busy is checked before the type.
  for (int type : {DB_READ_LOCK, DB_WRITE_LOCK, 7}) {
    EXPECT_EQ(f_.LockFile(type), DB_ERR_FILE_LOCK_HEADER);
    EXPECT_EQ(f_.UnlockFile(type), DB_ERR_FILE_LOCK_HEADER);
    EXPECT_EQ(f_.LockRecord(type, block_), DB_ERR_RECORD_LOCK_HEADER);
    EXPECT_EQ(f_.UnlockRecord(type, block_), DB_ERR_RECORD_LOCK_HEADER);
  }
  EXPECT_EQ(Writes(), 0);
  // Reset clears busy, even though every other call refused to run while it was set.
  EXPECT_EQ(f_.ResetFileLock(), 0);
  EXPECT_EQ(f_.ResetRecordLock(block_), 0);
  EXPECT_EQ(f_.LockFile(DB_WRITE_LOCK), 0);
  EXPECT_EQ(f_.LockRecord(DB_READ_LOCK, block_), 0);
}

TEST_F(LockTest, InvalidType) {
  Make('C');
  EXPECT_EQ(f_.LockFile(2), DB_ERR_LOCK_TYPE);
  EXPECT_EQ(f_.UnlockFile(-1), DB_ERR_LOCK_TYPE);
  EXPECT_EQ(f_.LockRecord(2, block_), DB_ERR_LOCK_TYPE);
  EXPECT_EQ(Writes(), 0);
}

TEST_F(LockTest, RecordLocksLiveAfterTheBlockHeader) {
  Make('C');
  EXPECT_EQ(f_.LockRecord(DB_WRITE_LOCK, block_), 0);
  EXPECT_EQ(RecordLockBytes(), Hex("00000000 00000000 01000000"));
  EXPECT_EQ(f_.LockRecord(DB_READ_LOCK, block_), DB_ERR_RECORD_LOCK);
  EXPECT_EQ(f_.UnlockRecord(DB_WRITE_LOCK, block_), 0);
  // DB_CURRENT_ADDRESS: where the file stands, here at the block.
  ASSERT_EQ(static_cast<int>(f_.FindBlock(0)), block_);
  // DB_CURRENT_ADDRESS resolves to block_ only because FindBlock(0) just left the position there.
  EXPECT_EQ(f_.LockRecord(DB_READ_LOCK, DB_CURRENT_ADDRESS), 0);
  EXPECT_EQ(RecordLockBytes(), Hex("00000000 01000000 00000000"));
  LockHeader h;
  EXPECT_EQ(f_.ReadRecordLockHeader(h, block_), 0);
  EXPECT_EQ(static_cast<unsigned>(h.readLocks), 1u);
  EXPECT_EQ(FileLockBytes(), Bytes(12, 0));
}

TEST_F(LockTest, DamagedBlockIsNotLocked) {
  Make('C');
  // Overwrites the block header's first byte, so LockRecord no longer recognises a block there and
  // fails with DB_ERR_SYNC before writing.
  ASSERT_EQ(f_.Write("\0", 1, block_, 1, 1), 0);
  env_.ClearLog();
  EXPECT_EQ(f_.LockRecord(DB_WRITE_LOCK, block_), DB_ERR_SYNC);
  EXPECT_EQ(Writes(), 0);
}

TEST_F(LockTest, ReadOnlyFileCannotLock) {
  Make('C');
  ASSERT_EQ(f_.Close(), 0);
  ASSERT_EQ(f_.Open(path_.c_str(), DB_OPEN_READ_ONLY), 0);
  // Taking a lock writes to the file, so a read-only open refuses it, while reading the header
  // still succeeds.
  EXPECT_EQ(f_.LockFile(DB_READ_LOCK), DB_ERR_NO_WRITE);
  LockHeader h;
  EXPECT_EQ(f_.ReadFileLockHeader(h), 0);
}

TEST_F(LockTest, FailedWriteLeavesBusySet) {
  Make('C');
  env_.FailAt(FileOp::kWrite, 2);  // busy goes down, the lock word does not
  EXPECT_EQ(f_.LockFile(DB_WRITE_LOCK), DB_ERR_WRITE);
  EXPECT_EQ(FileLockBytes(), Hex("01000000 00000000 00000000"));
  // The busy word left at 1 blocks further lock calls until ResetFileLock clears it.
  EXPECT_EQ(f_.LockFile(DB_READ_LOCK), DB_ERR_FILE_LOCK_HEADER);
  EXPECT_EQ(f_.ResetFileLock(), 0);
  EXPECT_EQ(f_.LockFile(DB_WRITE_LOCK), 0);
}

}  // namespace
