// Block allocation: reuse of a deleted block (first fit or best fit, with
// splitting) or an append at the end of the file.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "dblib/engine/database_file.h"
#include "dblib/engine/deleted_list.h"

namespace {
constexpr std::int64_t kMaxAddress = std::numeric_limits<std::int32_t>::max();
}  // namespace

Int32LE DatabaseFile::Alloc(int objectSize, int reclaim) {
  return AllocClearing(objectSize, reclaim, 0);
}

Int32LE DatabaseFile::AllocClearing(int objectSize, int reclaim, int clearSize) {
  if (!writable) {
    error = DB_ERR_NO_WRITE;
    return 0;
  }
  const std::int64_t size64 =
      static_cast<std::int64_t>(objectSize) + BlockHeaderSize() + CrcSlotSize();
  if (objectSize < 0 || size64 > kMaxAddress) {
    error = DB_ERR_BLOCK_ALLOC;
    return 0;
  }
  const int size = static_cast<int>(size64);

  // A header claiming more than the file holds is damage: an append there
  // would grow the file by the gap, and a reuse would trust its list.
  if (static_cast<int>(header.endOfFile) > fileLength) LearnFileLength();
  if (static_cast<int>(header.endOfFile) > fileLength) {
    error = DB_ERR_CORRUPT;
    return 0;
  }

  Int32LE block = 0;
  // What an append changed in the header, to give back if it fails.
  bool appended = false;
  Int32LE lastBlockBefore = 0;
  int dirtyBefore = 0;
  if (header.deletedList != 0) {
    if (reclaim == DB_RECLAIM_FIRST_FIT) {
      block = ReclaimFirstFit(size);
    } else if (reclaim == DB_RECLAIM_BEST_FIT) {
      block = ReclaimBestFit(size);
    }
  }

  if (block == 0) {
    const std::int64_t end = static_cast<int>(header.endOfFile);
    if (end + size > kMaxAddress) {
      error = DB_ERR_BLOCK_ALLOC;
      return 0;
    }
    block = header.endOfFile;
    lastBlockBefore = header.lastBlock;
    dirtyBefore = headerDirty;
    header.endOfFile = static_cast<int>(end + size);
    headerDirty = 1;
    // One zero byte at the new end makes the file as long as the block.
    const unsigned char zero = 0;
    if (Write(&zero, 1, header.endOfFile - 1, 1, 1) != DB_ERR_NONE) {
      // The end stays where the file ends, so that the next append is not
      // taken for one from a false end.
      header.endOfFile = block;
      headerDirty = dirtyBefore;
      return 0;
    }
    header.lastBlock = block;
    appended = true;
  }

  // An appended block whose headers cannot be written is given back: the
  // end returns to where it was, so that the next append writes over the
  // stretch instead of leaving it without a block header for walks to stop at.
  const auto giveBackAppend = [&] {
    if (!appended) return;
    header.endOfFile = block;
    header.lastBlock = lastBlockBefore;
    headerDirty = dirtyBefore;
  };
  // Only a reused block holds an earlier object; an appended one is new.
  const int clear = clearSize < objectSize ? clearSize : objectSize;
  if (!appended && clear > 0) {
    const std::vector<unsigned char> zeros(static_cast<std::size_t>(clear), 0);
    if (Write(zeros.data(), clear, block + BlockHeaderSize(), 1, 1) != DB_ERR_NONE) return 0;
  }
  const BlockHeader h(DB_CHECK_WORD, static_cast<unsigned>(size),
                      static_cast<unsigned>(DB_BLOCK_NORMAL), 0);
  if (WriteBlockHeader(h, block) != DB_ERR_NONE) {
    giveBackAppend();
    return 0;
  }
  if (HasRecordLock()) {
    const LockHeader cleared;
    if (Write(&cleared, DB_LOCK_HEADER_SIZE, DB_CURRENT_ADDRESS, 1, 1) !=
        DB_ERR_NONE) {
      giveBackAppend();
      return 0;
    }
  }
  if (block > header.lastBlock) {
    header.lastBlock = block;
    headerDirty = 1;
  }
  // The block is sound whether or not the header reaches the disk now; a
  // failure stays visible in error and the header stays dirty in memory.
  const int header_rc = WriteFileHeader();

  const Int32LE object = block + BlockHeaderSize();
  if (SeekTo(object) != object) return 0;
  if (header_rc != DB_ERR_NONE) error = header_rc;
  return object;
}

Int32LE DatabaseFile::ReclaimFirstFit(int blockSize) {
  if (header.deletedList == DB_INVALID_ADDRESS) return 0;
  const std::int64_t need =
      static_cast<std::int64_t>(blockSize) + BlockHeaderSize() + CrcSlotSize();

  Int32LE found = 0;
  WalkDeletedList([&](Int32LE at, BlockHeader& h, Int32LE previous,
                      BlockHeader& previousHeader) {
    const std::int64_t length = static_cast<unsigned>(h.length);
    if (length == blockSize) {
      if (Relink(previous, previousHeader, h.nextDeleted) == DB_ERR_NONE) found = at;
      return 1;
    }
    if (length > need) {
      if (SplitBlock(at, h, blockSize, previous, previousHeader) == DB_ERR_NONE) found = at;
      return 1;
    }
    // Too short, or too long by no more than a header and CRC slot: the
    // rest could not hold a block of its own.
    return 0;
  });
  return found;
}

Int32LE DatabaseFile::ReclaimBestFit(int blockSize) {
  if (header.deletedList == DB_INVALID_ADDRESS) return 0;
  std::int64_t bounds[DB_SIZE_CLASS_COUNT];
  for (int k = 0; k < DB_SIZE_CLASS_COUNT; ++k) {
    bounds[k] = static_cast<std::int64_t>(static_cast<double>(blockSize) *
                                          DB_SIZE_CLASS_STEP * (k + 1));
  }
  const std::int64_t need =
      static_cast<std::int64_t>(blockSize) + BlockHeaderSize() + CrcSlotSize();

  Int32LE chosen = 0;
  int chosenClass = DB_SIZE_CLASS_COUNT;
  BlockHeader chosenHeader;
  Int32LE chosenPrevious = 0;
  BlockHeader chosenPreviousHeader;

  Int32LE exact = 0;
  const int walk = WalkDeletedList([&](Int32LE at, BlockHeader& h, Int32LE previous,
                                       BlockHeader& previousHeader) {
    const std::int64_t length = static_cast<unsigned>(h.length);
    if (length == blockSize) {
      if (Relink(previous, previousHeader, h.nextDeleted) == DB_ERR_NONE) exact = at;
      return 1;
    }
    if (length > need) {
      const std::int64_t surplus = length - blockSize;
      int cls = 0;
      while (cls < DB_SIZE_CLASS_COUNT && bounds[cls] < surplus) ++cls;
      // Among blocks of one class the first in list order stays chosen.
      if (cls < DB_SIZE_CLASS_COUNT && (chosen == 0 || cls < chosenClass)) {
        chosen = at;
        chosenClass = cls;
        chosenHeader = h;
        chosenPrevious = previous;
        chosenPreviousHeader = previousHeader;
      }
    }
    return 0;
  });
  if (walk == kListStopped) return exact;
  if (walk != kListOk || chosen == 0) return 0;
  return SplitBlock(chosen, chosenHeader, blockSize, chosenPrevious,
                    chosenPreviousHeader) == DB_ERR_NONE
             ? chosen
             : Int32LE(0);
}
