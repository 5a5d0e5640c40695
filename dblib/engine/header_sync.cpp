// Keeping the in-memory header in step with the copy on disk, which another
// writer may have changed. A memory copy with unsaved changes is never
// replaced: reloading it would resurrect stale addresses (and hand a block
// out twice). A changed header that fails the open-time checks is refused.

#include "dblib/engine/database_file.h"

// A read-only handle can write nothing, so it has no changes of its own to
// keep: it always follows the stored header.
int DatabaseFile::HoldsUnsavedHeader() const { return headerDirty && writable ? 1 : 0; }

// Reads the header as the file holds it now, leaving the position alone.
int DatabaseFile::ReadHeaderCopy(FileHeader& copy) {
  if (!IsReady()) return error = DB_ERR_NOT_READY;
  if (FileReadAt(stream, &copy, DB_FILE_HEADER_SIZE, 0) != 0) return error = DB_ERR_READ;
  return DB_ERR_NONE;
}

// Takes the stored copy in place of the memory one; a copy that fails the
// open-time checks is refused with DB_ERR_CORRUPT. 1 when taken.
int DatabaseFile::AdoptHeader(const FileHeader& copy) {
  if (!HeaderLooksSound(copy)) {
    error = DB_ERR_CORRUPT;
    return 0;
  }
  header = copy;
  headerDirty = 0;  // what a reader changed in memory is gone with it
  LearnFileLength();
  return 1;
}

Int32LE DatabaseFile::ReloadIfChanged(const Int32LE FileHeader::*field) {
  if (HoldsUnsavedHeader()) return header.*field;
  FileHeader copy;
  if (ReadHeaderCopy(copy) != DB_ERR_NONE) return header.*field;
  if (copy.*field != header.*field) AdoptHeader(copy);
  return header.*field;
}

Int32LE DatabaseFile::GetDeletedList() { return ReloadIfChanged(&FileHeader::deletedList); }
Int32LE DatabaseFile::GetEndOfFile() { return ReloadIfChanged(&FileHeader::endOfFile); }
Int32LE DatabaseFile::GetDynamicStart() { return ReloadIfChanged(&FileHeader::dynamicStart); }
Int32LE DatabaseFile::GetLastBlock() { return ReloadIfChanged(&FileHeader::lastBlock); }

Int32LE DatabaseFile::GetStaticAreaSize() {
  return ReloadIfChanged(&FileHeader::dynamicStart) - StaticAreaStart();
}

int DatabaseFile::SyncHeader() {
  if (HoldsUnsavedHeader()) return 0;
  FileHeader copy;
  if (ReadHeaderCopy(copy) != DB_ERR_NONE) return 0;
  if (copy.deletedList == header.deletedList &&
      copy.endOfFile == header.endOfFile &&
      copy.dynamicStart == header.dynamicStart &&
      copy.lastBlock == header.lastBlock) {
    return 0;
  }
  return AdoptHeader(copy);
}
