// BlockHeader opens every block of a database file's dynamic area. A block
// holds one stored object; callers know it by its object address, the block
// address plus BlockHeaderSize (16, or 28 in revision 'C' files where a
// record lock header follows).
//
// BlockHeader:
//   OFFSET SIZE DESCRIPTION
//   0      4    checkWord, DB_CHECK_WORD (FE FE 00 00) (UInt32LE)
//   4      4    length of the whole block, headers and CRC slot included
//   8      4    status; its low byte is 'N', 'D' or 'R' (UInt32LE)
//   12     4    nextDeleted: next block on the deleted list, 0 at its end
//
// Block at address b holding an n-byte object:
//   OFFSET               SIZE DESCRIPTION
//   b                    16   BlockHeader
//   b + 16               12   record lock header (revision 'C' only)
//   b + BlockHeaderSize  n    the object (its address)
//   b + BlockHeaderSize + n 4 CRC-32 slot of the object (revision letter set)

#ifndef QUILLCART_DBLIB_ENGINE_BLOCK_HEADER_H_
#define QUILLCART_DBLIB_ENGINE_BLOCK_HEADER_H_

#include <type_traits>

#include "dblib/engine/db_constants.h"
#include "dblib/types/int32le.h"
#include "dblib/types/uint32le.h"

inline constexpr int DB_BLOCK_HEADER_SIZE = 16;
// Block header plus record lock header, in revision 'C' files.
inline constexpr int DB_BLOCK_HEADER_SIZE_LOCKED = 28;
// The object CRC slot after each object when the file has a revision letter.
inline constexpr int DB_CRC_SIZE = 4;

// Block statuses (low byte of the status word).
inline constexpr int DB_BLOCK_NORMAL = 'N';   // 78: a live object
inline constexpr int DB_BLOCK_DELETED = 'D';  // 68: deleted, can come back
inline constexpr int DB_BLOCK_REMOVED = 'R';  // 82: removed for good

struct BlockHeader {
  constexpr BlockHeader() noexcept
      : checkWord(DB_CHECK_WORD), length(0u),
        status(static_cast<unsigned>(DB_BLOCK_NORMAL)), nextDeleted(0) {}
  constexpr BlockHeader(UInt32LE check, UInt32LE len, UInt32LE stat,
                        Int32LE next) noexcept
      : checkWord(check), length(len), status(stat), nextDeleted(next) {}

  // The block status, the low byte of the status word.
  constexpr int Status() const noexcept {
    return static_cast<int>(status.Bits() & 0xFFu);
  }

  UInt32LE checkWord;
  UInt32LE length;
  UInt32LE status;
  Int32LE nextDeleted;
};

static_assert(sizeof(BlockHeader) == DB_BLOCK_HEADER_SIZE);
static_assert(alignof(BlockHeader) == 1);
static_assert(std::is_trivially_copyable_v<BlockHeader>);

#endif  // QUILLCART_DBLIB_ENGINE_BLOCK_HEADER_H_
