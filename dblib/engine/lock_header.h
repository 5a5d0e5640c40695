// LockHeader is a set of advisory lock words kept in the file itself, by
// which processes that share a database file can keep out of each other's
// way. Reading and writing never look at them. A revision 'B' or 'C' file
// has one for the whole file at offset 28; a revision 'C' file also has one
// per block, right after the block header.
//
// LockHeader:
//   OFFSET SIZE DESCRIPTION
//   0      4    busy: nonzero while a process is changing this header
//   4      4    readLocks: number of read locks held
//   8      4    writeLock: 1 while a write lock is held
//
// Where they lie:
//   HEADER              REVISIONS  OFFSET
//   file lock header    'B', 'C'   28 (busy 28, readLocks 32, writeLock 36)
//   record lock header  'C'        block + 16 (+16, +20, +24)

#ifndef QUILLCART_DBLIB_ENGINE_LOCK_HEADER_H_
#define QUILLCART_DBLIB_ENGINE_LOCK_HEADER_H_

#include <type_traits>

#include "dblib/types/uint32le.h"

inline constexpr int DB_LOCK_HEADER_SIZE = 12;
inline constexpr int DB_FILE_LOCK_ADDRESS = 28;
// Offsets of the words inside a lock header.
inline constexpr int DB_LOCK_BUSY_OFFSET = 0;
inline constexpr int DB_LOCK_READ_OFFSET = 4;
inline constexpr int DB_LOCK_WRITE_OFFSET = 8;

// Lock types.
inline constexpr int DB_READ_LOCK = 0;
inline constexpr int DB_WRITE_LOCK = 1;

struct LockHeader {
  constexpr LockHeader() noexcept : busy(0u), readLocks(0u), writeLock(0u) {}

  UInt32LE busy;
  UInt32LE readLocks;
  UInt32LE writeLock;
};

static_assert(sizeof(LockHeader) == DB_LOCK_HEADER_SIZE);
static_assert(alignof(LockHeader) == 1);
static_assert(std::is_trivially_copyable_v<LockHeader>);

#endif  // QUILLCART_DBLIB_ENGINE_LOCK_HEADER_H_
