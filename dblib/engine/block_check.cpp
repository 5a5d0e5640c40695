// The checks every block header and list link read from disk must pass
// before a walk or an update relies on it.

#include <cstdint>

#include "dblib/engine/database_file.h"

std::int64_t DatabaseFile::DataEnd() const {
  const std::int64_t end = static_cast<int>(header.endOfFile);
  return fileLength < end ? fileLength : end;
}

void DatabaseFile::LearnFileLength() {
  if (static_cast<int>(header.endOfFile) <= fileLength) return;
  const Int32LE size = SizeOf(fileName);
  fileLength = size != -1 ? static_cast<int>(size) : kUnknownLength;
}

void DatabaseFile::NoteWritten(std::int64_t end) {
  if (fileLength != kUnknownLength && end > fileLength) fileLength = end;
}

// A block is sound when it starts with the check word, lies in the dynamic
// area, is at least a header plus CRC slot long and ends by endOfFile and
// the file's real end.
// Anything else is damage: trusting it could walk on the spot, run past the
// file or write into a neighbour.
int DatabaseFile::BlockIsSound(const BlockHeader& h,
                               std::int64_t blockAddress) const {
  if (h.checkWord != DB_CHECK_WORD) return 0;
  const std::int64_t length = static_cast<unsigned>(h.length);
  if (length < BlockHeaderSize() + CrcSlotSize()) return 0;
  if (blockAddress < static_cast<int>(header.dynamicStart)) return 0;
  return blockAddress + length <= DataEnd() ? 1 : 0;
}

int DatabaseFile::ReadSoundBlockHeader(BlockHeader& h, Int32LE blockAddress) {
  const int rc = ReadBlockHeader(h, blockAddress);
  if (rc != DB_ERR_NONE) return rc;
  if (!BlockIsSound(h, static_cast<int>(blockAddress))) return error = DB_ERR_SYNC;
  return DB_ERR_NONE;
}

// The block of an object address (DB_CURRENT_ADDRESS: the current
// position); -1, with the code in error, when there is none.
Int32LE DatabaseFile::BlockAddressOf(Int32LE objectAddress) {
  std::int64_t object = static_cast<int>(objectAddress);
  if (objectAddress == DB_CURRENT_ADDRESS) {
    object = static_cast<int>(Tell());
    if (object < 0) return -1;  // Tell stored the code
  }
  const std::int64_t block = object - BlockHeaderSize();
  if (block < 0) {
    error = DB_ERR_SYNC;
    return -1;
  }
  return static_cast<int>(block);
}

int DatabaseFile::ReadObjectBlock(Int32LE objectAddress, BlockHeader& h) {
  if (!IsReady()) return error = DB_ERR_NOT_READY;
  const Int32LE block = BlockAddressOf(objectAddress);
  if (block < 0) return error;
  return ReadSoundBlockHeader(h, block);
}

// A deleted-list link must name a place inside the dynamic area where a
// whole block header fits; -1 there is damage, not "the current position".
int DatabaseFile::LinkIsSound(Int32LE link) const {
  const std::int64_t a = static_cast<int>(link);
  return a >= static_cast<int>(header.dynamicStart) &&
                 a + DB_BLOCK_HEADER_SIZE <= DataEnd()
             ? 1
             : 0;
}

// No sound list can hold more blocks than fit in the dynamic area; a walk
// that takes more steps has met a cycle.
std::int64_t DatabaseFile::ListWalkLimit() const {
  const std::int64_t span = static_cast<std::int64_t>(static_cast<int>(header.endOfFile)) -
                            static_cast<int>(header.dynamicStart);
  const int smallest = BlockHeaderSize() + CrcSlotSize();
  return (span > 0 ? span / smallest : 0) + 1;
}
