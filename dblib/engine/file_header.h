// FileHeader is the first 28 bytes of every database file. The in-memory
// copy held by DatabaseFile is the authority while the file is open; it is
// written back by Flush, Close and every operation that changes it.
//
// File layout:
//   OFFSET           SIZE                DESCRIPTION
//   0                28                  FileHeader
//   28               12                  file lock header (revisions B, C)
//   StaticAreaStart  static-area size    the file user's bytes, zero at first
//   dynamicStart     to endOfFile        blocks, laid end to end
//
// FileHeader:
//   OFFSET SIZE DESCRIPTION
//   0      4    deletedList: first block of the deleted list; 0 = empty,
//               -1 = list no longer kept (Int32LE)
//   4      4    endOfFile: where the next block is appended (Int32LE)
//   8      4    dynamicStart: first block = StaticAreaStart + static size
//   12     4    lastBlock: highest block allocated so far; 0 = none
//   16     7    signature "RZDBASE", no NUL
//   23     1    revision letter: 0, 'A', 'B' or 'C'
//   24     4    version, 4000 in every file made here (Int32LE)
//
// Revision letters:
//   LETTER  CRC SLOT  FILE LOCK HDR  StaticAreaStart  RECORD LOCK HDR  BlockHeaderSize
//   0       no        no             28               no               16
//   'A'     yes       no             28               no               16
//   'B'     yes       yes            40               no               16
//   'C'     yes       yes            40               yes              28
// An opened file keeps its byte as found: ' ' counts as 0, 'b' and 'c' as
// 'B' and 'C' for the lock headers, any other byte like 'A'.

#ifndef QUILLCART_DBLIB_ENGINE_FILE_HEADER_H_
#define QUILLCART_DBLIB_ENGINE_FILE_HEADER_H_

#include <type_traits>

#include "dblib/types/int32le.h"

inline constexpr int DB_FILE_HEADER_SIZE = 28;
inline constexpr int DB_SIGNATURE_SIZE = 7;
inline constexpr char DB_SIGNATURE[] = "RZDBASE";  // 7 bytes + NUL in memory
inline constexpr int DB_REVISION_OFFSET = 23;

inline constexpr char DB_REVISION_NONE = 0;
inline constexpr char DB_REVISION_A = 'A';
inline constexpr char DB_REVISION_B = 'B';
inline constexpr char DB_REVISION_C = 'C';

// Where the static area begins, with and without the file lock header.
inline constexpr int DB_STATIC_AREA_START = 28;
inline constexpr int DB_STATIC_AREA_START_LOCKED = 40;

struct FileHeader {
  // All four addresses, the version and the signature start out 0, so an
  // unopened object has an empty signature.
  constexpr FileHeader() noexcept
      : signature{0, 0, 0, 0, 0, 0, 0}, revision(0) {}
  constexpr FileHeader(Int32LE deleted, Int32LE eof, Int32LE dynamic,
                       Int32LE last) noexcept
      : deletedList(deleted), endOfFile(eof), dynamicStart(dynamic),
        lastBlock(last), signature{0, 0, 0, 0, 0, 0, 0}, revision(0) {}

  Int32LE deletedList;
  Int32LE endOfFile;
  Int32LE dynamicStart;
  Int32LE lastBlock;
  char signature[DB_SIGNATURE_SIZE];
  char revision;
  Int32LE version;
};

static_assert(sizeof(FileHeader) == DB_FILE_HEADER_SIZE);
static_assert(alignof(FileHeader) == 1);
static_assert(std::is_trivially_copyable_v<FileHeader>);
static_assert(sizeof(DB_SIGNATURE) == DB_SIGNATURE_SIZE + 1);

#endif  // QUILLCART_DBLIB_ENGINE_FILE_HEADER_H_
