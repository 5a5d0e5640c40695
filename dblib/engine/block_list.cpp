// The deleted-block list: a singly linked list through the blocks'
// nextDeleted words, headed by the file header's deletedList (0 empty, -1
// no longer kept). New entries go to the front. A list found damaged is
// abandoned for the life of the file: allocation then only appends.

#include <cstdint>

#include "dblib/engine/database_file.h"
#include "dblib/engine/deleted_list.h"

// Reads the list entry at `at` and says what is wrong with it, if anything.
int DatabaseFile::CheckListEntry(Int32LE at, BlockHeader& h) {
  if (!LinkIsSound(at)) return kListBadLink;
  if (!IsReady()) return kListReadFailed;
  if (Read(&h, DB_BLOCK_HEADER_SIZE, at) != DB_ERR_NONE) return kListReadFailed;
  if (h.checkWord != DB_CHECK_WORD) return kListBadCheck;
  const int status = h.Status();
  if (status != DB_BLOCK_DELETED && status != DB_BLOCK_REMOVED) return kListBadStatus;
  if (h.nextDeleted == at) return kListSelfLink;
  if (!BlockIsSound(h, static_cast<int>(at))) return kListBadLength;
  if (h.nextDeleted != 0 && !LinkIsSound(h.nextDeleted)) return kListBadLink;
  return kListOk;
}

int DatabaseFile::WalkDeletedList(const ListStep& step) {
  Int32LE previous = 0;
  BlockHeader previousHeader;
  Int32LE current = header.deletedList;
  const std::int64_t limit = ListWalkLimit();
  for (std::int64_t steps = 1; current != 0; ++steps) {
    if (steps > limit) {  // a cycle, like a block naming itself
      AbandonDeletedList();
      return kListCycle;
    }
    BlockHeader h;
    const int kind = CheckListEntry(current, h);
    if (kind == kListReadFailed) return kind;
    if (kind != kListOk) {
      AbandonDeletedList();
      return kind;
    }
    if (step(current, h, previous, previousHeader)) return kListStopped;
    previous = current;
    previousHeader = h;
    current = h.nextDeleted;
  }
  return kListOk;
}

// Not an error: the list is dropped silently and allocation appends. A
// failed header write leaves its code in error and the header dirty.
void DatabaseFile::AbandonDeletedList() {
  header.deletedList = DB_INVALID_ADDRESS;
  headerDirty = 1;
  WriteFileHeader();
}

// Points the predecessor of a block (the header when previous is 0) at
// next. On failure the memory copy is put back, so the list stays as the
// disk has it.
int DatabaseFile::Relink(Int32LE previous, BlockHeader& previousHeader,
                         Int32LE next) {
  if (previous == 0) {
    const Int32LE old = header.deletedList;
    header.deletedList = next;
    headerDirty = 1;
    const int rc = WriteFileHeader();
    if (rc != DB_ERR_NONE) header.deletedList = old;
    return rc;
  }
  previousHeader.nextDeleted = next;
  return WriteBlockHeader(previousHeader, previous);
}

// Cuts blockSize bytes off the front of a listed block; the rest becomes an
// 'R' block that takes the block's place in the list. Only the remainder's
// 16-byte header is written, also in revision 'C' files. The taken block is
// shortened before the list changes, so a failure at any step never leaves
// one block's length covering another listed block.
int DatabaseFile::SplitBlock(Int32LE block, const BlockHeader& h,
                             int blockSize, Int32LE previous,
                             BlockHeader& previousHeader) {
  const Int32LE remainder = block + blockSize;
  const BlockHeader rest(DB_CHECK_WORD,
                         static_cast<unsigned>(h.length) -
                             static_cast<unsigned>(blockSize),
                         static_cast<unsigned>(DB_BLOCK_REMOVED),
                         h.nextDeleted);
  int rc = WriteBlockHeader(rest, remainder);
  if (rc != DB_ERR_NONE) return rc;
  BlockHeader taken = h;
  taken.length = static_cast<unsigned>(blockSize);
  rc = WriteBlockHeader(taken, block);
  if (rc != DB_ERR_NONE) return rc;
  return Relink(previous, previousHeader, remainder);
}

int DatabaseFile::Delete(Int32LE objectAddress, int remove) {
  if (!IsReady()) {
    error = DB_ERR_NOT_READY;
    return 0;
  }
  const Int32LE block = BlockAddressOf(objectAddress);
  if (block < 0) return 0;
  BlockHeader h;
  if (ReadSoundBlockHeader(h, block) != DB_ERR_NONE) return 0;
  if (h.Status() != DB_BLOCK_NORMAL) return 0;
  if (remove != 0) {
    h.status = static_cast<unsigned>(DB_BLOCK_REMOVED);
  } else {
    h.status = (h.status.Bits() & 0xFFFFFF00u) |
               static_cast<unsigned>(DB_BLOCK_DELETED);
  }
  if (!writable) {
    error = DB_ERR_NO_WRITE;
    return 0;
  }
  h.nextDeleted = header.deletedList;
  if (WriteBlockHeader(h, block) != DB_ERR_NONE) return 0;
  if (header.deletedList != DB_INVALID_ADDRESS) {
    header.deletedList = block;
    headerDirty = 1;
    WriteFileHeader();  // a failure keeps its code but not the result
  }
  return 1;
}

int DatabaseFile::Remove(Int32LE objectAddress) { return Delete(objectAddress, 1); }

int DatabaseFile::Undelete(Int32LE objectAddress) {
  if (!IsReady()) {
    error = DB_ERR_NOT_READY;
    return 0;
  }
  const Int32LE target = BlockAddressOf(objectAddress);
  if (target < 0) return 0;
  BlockHeader h;
  if (ReadSoundBlockHeader(h, target) != DB_ERR_NONE) return 0;
  if (h.Status() != DB_BLOCK_DELETED) return 0;
  if (header.deletedList == DB_INVALID_ADDRESS) return 0;

  int done = 0;
  WalkDeletedList([&](Int32LE at, BlockHeader& entry, Int32LE previous,
                      BlockHeader& previousHeader) {
    if (at != target) return 0;
    if (Relink(previous, previousHeader, entry.nextDeleted) != DB_ERR_NONE) return 1;
    entry.status = (entry.status.Bits() & 0xFFFFFF00u) | static_cast<unsigned>(DB_BLOCK_NORMAL);
    entry.nextDeleted = 0;
    done = WriteBlockHeader(entry, target) == DB_ERR_NONE ? 1 : 0;
    return 1;
  });
  return done;
}

Int32LE DatabaseFile::CountDeletedBlocks(Int32LE* deleted, Int32LE* removed) {
  SyncHeader();
  if (deleted != nullptr) *deleted = 0;
  if (removed != nullptr) *removed = 0;
  if (header.deletedList == DB_INVALID_ADDRESS) return DB_INVALID_ADDRESS;

  Int32LE count = 0;
  const int kind = WalkDeletedList([&](Int32LE, BlockHeader& h, Int32LE, BlockHeader&) {
    ++count;
    if (h.Status() == DB_BLOCK_DELETED) {
      if (deleted != nullptr) ++*deleted;
    } else if (removed != nullptr) {
      ++*removed;
    }
    return 0;
  });
  switch (kind) {
    case kListOk:
    case kListReadFailed:
      return count;
    case kListCycle:
    case kListBadStatus:
    case kListSelfLink:
      return 0;
    default:  // bad check word, length or link: the list is not kept
      return DB_INVALID_ADDRESS;
  }
}
