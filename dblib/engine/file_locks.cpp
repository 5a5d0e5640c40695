// Advisory file and record locks: words in the file that cooperating
// processes test and set. Each word is its own flushed and verified write;
// `busy` brackets every change so a reader can see one is under way.

#include <cstdint>

#include "dblib/engine/database_file.h"

void DatabaseFile::ClearFileLockHeader(LockHeader& h) { h = LockHeader(); }
void DatabaseFile::ClearRecordLockHeader(LockHeader& h) { h = LockHeader(); }

int DatabaseFile::ReadFileLockHeader(LockHeader& h) {
  if (!HasFileLock()) {
    ClearFileLockHeader(h);
    return error = DB_ERR_NONE;
  }
  return Read(&h, DB_LOCK_HEADER_SIZE, DB_FILE_LOCK_ADDRESS);
}

int DatabaseFile::WriteFileLockHeader(const LockHeader& h) {
  if (!HasFileLock()) return error = DB_ERR_NONE;
  return Write(&h, DB_LOCK_HEADER_SIZE, DB_FILE_LOCK_ADDRESS, 1, 1);
}

int DatabaseFile::ReadRecordLockHeader(LockHeader& h, Int32LE blockAddress) {
  if (!HasRecordLock()) {
    ClearRecordLockHeader(h);
    return error = DB_ERR_NONE;
  }
  BlockHeader block;
  const int rc = ReadSoundBlockHeader(block, blockAddress);
  if (rc != DB_ERR_NONE) return rc;
  return Read(&h, DB_LOCK_HEADER_SIZE, blockAddress + DB_BLOCK_HEADER_SIZE);
}

int DatabaseFile::WriteRecordLockHeader(const LockHeader& h, Int32LE blockAddress) {
  if (!HasRecordLock()) return error = DB_ERR_NONE;
  BlockHeader block;
  const int rc = ReadSoundBlockHeader(block, blockAddress);
  if (rc != DB_ERR_NONE) return rc;
  return Write(&h, DB_LOCK_HEADER_SIZE, blockAddress + DB_BLOCK_HEADER_SIZE, 1, 1);
}

int DatabaseFile::WriteLockWord(Int32LE address, const UInt32LE& word) {
  return Write(&word, static_cast<int>(sizeof(word)), address, 1, 1);
}

// The shared protocol. `base` is the lock header's address; `fileLock`
// picks the file's codes (44/45) or the record's (46/47).
int DatabaseFile::LockWord(int fileLock, Int32LE base, int type, int lock) {
  LockHeader h;
  const int rc = fileLock ? ReadFileLockHeader(h)
                          : ReadRecordLockHeader(h, base - DB_BLOCK_HEADER_SIZE);
  if (rc != DB_ERR_NONE) return rc;
  if (h.busy != 0u) {
    return error = fileLock ? DB_ERR_FILE_LOCK_HEADER : DB_ERR_RECORD_LOCK_HEADER;
  }
  const int conflict = fileLock ? DB_ERR_FILE_LOCK : DB_ERR_RECORD_LOCK;
  const Int32LE busyAt = base + DB_LOCK_BUSY_OFFSET;

  UInt32LE word;
  Int32LE wordAt;
  if (type == DB_WRITE_LOCK) {
    if (lock) {
      if (h.readLocks != 0u || h.writeLock != 0u) return error = conflict;
      word = 1u;
    } else {
      if (h.writeLock == 0u) return error = DB_ERR_NONE;  // nothing held
      word = 0u;
    }
    wordAt = base + DB_LOCK_WRITE_OFFSET;
  } else if (type == DB_READ_LOCK) {
    if (lock) {
      // Refused under any write lock, the same test the write lock uses.
      if (h.writeLock != 0u || h.readLocks == 0xFFFFFFFFu) return error = conflict;
      word = h.readLocks.Bits() + 1u;
    } else {
      if (h.readLocks == 0u) return error = DB_ERR_NONE;
      word = h.readLocks.Bits() - 1u;
    }
    wordAt = base + DB_LOCK_READ_OFFSET;
  } else {
    return error = DB_ERR_LOCK_TYPE;
  }

  int w = WriteLockWord(busyAt, UInt32LE(1u));
  if (w == DB_ERR_NONE) w = WriteLockWord(wordAt, word);
  if (w == DB_ERR_NONE) w = WriteLockWord(busyAt, UInt32LE(0u));
  if (w != DB_ERR_NONE) return w;
  return error = DB_ERR_NONE;
}

int DatabaseFile::LockFile(int type) {
  if (!HasFileLock()) return error = DB_ERR_NONE;
  return LockWord(1, DB_FILE_LOCK_ADDRESS, type, 1);
}

int DatabaseFile::UnlockFile(int type) {
  if (!HasFileLock()) return error = DB_ERR_NONE;
  return LockWord(1, DB_FILE_LOCK_ADDRESS, type, 0);
}

int DatabaseFile::ResetFileLock() {
  if (!HasFileLock()) return error = DB_ERR_NONE;
  return WriteFileLockHeader(LockHeader());
}

// The record protocol for the block at blockAddress. An address whose lock
// header would lie past the largest file address is no block (checked
// before any sum that could overflow).
int DatabaseFile::RecordLockWord(Int32LE blockAddress, int type, int lock) {
  if (!HasRecordLock()) return error = DB_ERR_NONE;
  if (blockAddress == DB_CURRENT_ADDRESS) {
    blockAddress = Tell();
    if (blockAddress < 0) return error;
  }
  if (blockAddress < 0 || blockAddress > INT32_MAX - DB_BLOCK_HEADER_SIZE) {
    return error = DB_ERR_SYNC;
  }
  return LockWord(0, blockAddress + DB_BLOCK_HEADER_SIZE, type, lock);
}

int DatabaseFile::LockRecord(int type, Int32LE blockAddress) {
  return RecordLockWord(blockAddress, type, 1);
}

int DatabaseFile::UnlockRecord(int type, Int32LE blockAddress) {
  return RecordLockWord(blockAddress, type, 0);
}

int DatabaseFile::ResetRecordLock(Int32LE blockAddress) {
  if (!HasRecordLock()) return error = DB_ERR_NONE;
  return WriteRecordLockHeader(LockHeader(), blockAddress);
}
