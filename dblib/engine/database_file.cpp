// DatabaseFile life cycle: construction, create, open, close, flush and the
// simple queries. Transfers are in file_transfer.cpp, blocks in block_*.cpp,
// locks in file_locks.cpp.

#include "dblib/engine/database_file.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace {

// The largest address a signed 32-bit file position can hold; Create and SizeOf refuse anything
// beyond it.
constexpr std::int64_t kMaxAddress = std::numeric_limits<std::int32_t>::max();

// A usable file name: present, not empty, and short enough for fileName.
bool NameFits(const char* name) {
  // A null or empty name fails; otherwise the length must leave room for the NUL in fileName, so
  // 254 characters pass and 255 fail.
  if (name == nullptr || name[0] == '\0') return false;
  return std::strlen(name) <= static_cast<std::size_t>(DB_MAX_FILE_NAME_LENGTH);
}

}  // namespace

// Starts closed, with no stream and an unknown length; fileName is zeroed in full before the
// closed name is copied in, so every byte after that name is NUL.
DatabaseFile::DatabaseFile()
    : revision(DB_REVISION_C),
      stream(nullptr),
      lastOperation(DB_OP_READ),
      error(DB_ERR_NONE),
      isOpen(0),
      streamOpen(0),
      readable(0),
      writable(0),
      headerDirty(0),
      fileLength(kUnknownLength) {
  std::memset(fileName, 0, sizeof(fileName));
  std::memcpy(fileName, DB_CLOSED_FILE_NAME, sizeof(DB_CLOSED_FILE_NAME));
}

// Called from the destructor, Close resolves to this class's own version, so a writable object
// still writes its header back.
DatabaseFile::~DatabaseFile() { Close(); }

// Static: it only maps a letter and leaves revision alone; Create assigns the result itself.
char DatabaseFile::SetRevision(char letter) {
  switch (letter) {
    case 0:
    case ' ':
      return DB_REVISION_NONE;
    case 'A':
    case 'a':
      return DB_REVISION_A;
    case 'B':
    case 'b':
      return DB_REVISION_B;
    default:
      return DB_REVISION_C;
  }
}

int DatabaseFile::HasCrcSlot() const {
  // Both DB_REVISION_NONE and a space count as having no revision letter, so such a file has no
  // CRC slot.
  return revision != DB_REVISION_NONE && revision != ' ' ? 1 : 0;
}

int DatabaseFile::HasFileLock() const {
  // Lower-case letters can arrive from an opened file's header, which Open adopts without passing
  // it through SetRevision, so both cases are tested.
  return revision == 'B' || revision == 'b' || revision == 'C' ||
                 revision == 'c'
             ? 1
             : 0;
}

int DatabaseFile::HasRecordLock() const {
  return revision == 'C' || revision == 'c' ? 1 : 0;
}

int DatabaseFile::CrcSlotSize() const { return HasCrcSlot() ? DB_CRC_SIZE : 0; }

int DatabaseFile::StaticAreaStart() const {
  return HasFileLock() ? DB_STATIC_AREA_START_LOCKED : DB_STATIC_AREA_START;
}

int DatabaseFile::BlockHeaderSize() const {
  return HasRecordLock() ? DB_BLOCK_HEADER_SIZE_LOCKED : DB_BLOCK_HEADER_SIZE;
}

// Puts the flags, stream, length and name back to the constructor's closed state; revision,
// header, error and lastOperation keep their last values.
void DatabaseFile::MarkClosed() {
  stream = nullptr;
  isOpen = 0;
  streamOpen = 0;
  readable = 0;
  writable = 0;
  headerDirty = 0;
  fileLength = kUnknownLength;
  std::memset(fileName, 0, sizeof(fileName));
  std::memcpy(fileName, DB_CLOSED_FILE_NAME, sizeof(DB_CLOSED_FILE_NAME));
}

int DatabaseFile::Create(const char* name, Int32LE staticAreaSize,
                         char letter) {
  // Refused before anything is closed or written.
  const std::int64_t start =
      SetRevision(letter) == DB_REVISION_B || SetRevision(letter) == DB_REVISION_C
          ? DB_STATIC_AREA_START_LOCKED
          : DB_STATIC_AREA_START;
  // The start comes from the letter before revision changes, so a refused call leaves any open
  // file untouched; a locked start S with a size of 100 gives dynamicStart S + 100, which must not
  // pass kMaxAddress.
  if (!NameFits(name) || staticAreaSize < 0 ||
      start + static_cast<int>(staticAreaSize) > kMaxAddress) {
    return error = DB_ERR_CREATE;
  }

  // A failing Close aborts the create, but the old file is closed either way.
  const int closed = Close();
  if (closed != DB_ERR_NONE) return closed;

  stream = FileCreate(name);
  if (stream == nullptr) {
    MarkClosed();
    return error = DB_ERR_CREATE;
  }
  streamOpen = 1;
  isOpen = 1;
  writable = 1;
  readable = 1;
  // NameFits has already bounded the name to DB_MAX_FILE_NAME_LENGTH, so the name and its NUL fit
  // in fileName.
  std::strcpy(fileName, name);
  // A just-created file is empty, so its length is known as 0 rather than unknown.
  fileLength = 0;
  revision = SetRevision(letter);
  header = FileHeader();
  // revision is set first because StaticAreaStart depends on it.
  header.dynamicStart = static_cast<int>(staticAreaSize) + StaticAreaStart();
  lastOperation = DB_OP_READ;

  const int rc = InitHeader();
  if (rc != DB_ERR_NONE) return rc;
  return error = DB_ERR_NONE;
}

int DatabaseFile::InitHeader() {
  header.deletedList = 0;
  // An empty dynamic area: endOfFile equals dynamicStart, and the deleted list is empty (0) rather
  // than abandoned.
  header.endOfFile = header.dynamicStart;
  header.lastBlock = 0;
  std::memcpy(header.signature, DB_SIGNATURE, DB_SIGNATURE_SIZE);
  header.version = DB_FILE_VERSION;
  header.revision = revision;
  headerDirty = 1;

  int rc = WriteFileHeader();
  if (rc != DB_ERR_NONE) return rc;

  // Only revisions with a file lock reserve room for the lock header, which is written flushed and
  // verified.
  if (HasFileLock()) {
    const LockHeader cleared;
    rc = Write(&cleared, DB_LOCK_HEADER_SIZE, DB_FILE_LOCK_ADDRESS, 1, 1);
    if (rc != DB_ERR_NONE) return rc;
  }
  if (header.dynamicStart > StaticAreaStart()) {
    // One zero byte at the end makes every static-area byte read as zero.
    const unsigned char zero = 0;
    rc = Write(&zero, 1, header.dynamicStart - 1, 1, 1);
    if (rc != DB_ERR_NONE) return rc;
  }
  return error = DB_ERR_NONE;
}

int DatabaseFile::HeaderLooksSound(const FileHeader& h) const {
  return h.dynamicStart >= StaticAreaStart() &&
                 h.endOfFile >= h.dynamicStart
             ? 1
             : 0;
}

// Leaves after a failed open: the stream is dropped without writing a byte.
int DatabaseFile::FailOpen(int code) {
  // The result of FileClose is ignored: the open has already failed, and its code is the one
  // returned.
  FileClose(stream);
  MarkClosed();
  return error = code;
}

int DatabaseFile::Open(const char* name, int mode) {
  if (!NameFits(name)) return error = DB_ERR_OPEN;

  const int closed = Close();
  if (closed != DB_ERR_NONE) return closed;

  // Set ahead of FileOpen; a failure there goes through MarkClosed, which clears them again.
  readable = 1;
  writable = mode != 0 ? 1 : 0;
  stream = FileOpen(name, mode);
  if (stream == nullptr) {
    MarkClosed();
    return error = DB_ERR_OPEN;
  }
  streamOpen = 1;
  isOpen = 1;
  std::strcpy(fileName, name);
  lastOperation = DB_OP_WRITE;

  const int rc = ReadFileHeader();
  if (rc != DB_ERR_NONE) return FailOpen(rc);
  if (std::memcmp(header.signature, DB_SIGNATURE, DB_SIGNATURE_SIZE) != 0) {
    return FailOpen(DB_ERR_WRONG_FILE_TYPE);
  }
  // Adopted before HeaderLooksSound, because the static-area start it checks against depends on
  // the revision.
  revision = header.revision;
  if (!HeaderLooksSound(header)) return FailOpen(DB_ERR_CORRUPT);

  // A writer takes a file longer than its header says (an append whose
  // header never made it to disk) at its real length. A reader keeps the
  // stored header: another handle may be inside Alloc, and a header it
  // cannot write would keep it from ever syncing again. A shorter file is
  // damage that walks and Alloc respect (DataEnd).
  const Int32LE size = SizeOf(name);
  fileLength = size != -1 ? static_cast<int>(size) : kUnknownLength;
  if (writable && size != -1 && header.endOfFile < size) {
    header.endOfFile = size;
    headerDirty = 1;
    const int flushed = Flush();
    if (flushed != DB_ERR_NONE) return FailOpen(flushed);
  }
  return error = DB_ERR_NONE;
}

int DatabaseFile::Close() {
  int rc = DB_ERR_NONE;
  // Skipped when not ready, so closing an already closed object only resets state and clears
  // error.
  if (IsReady()) {
    if (writable) rc = WriteFileHeader();
    // A close failure is reported only when the header write succeeded; the stream is released in
    // both cases.
    if (FileClose(stream) != 0 && rc == DB_ERR_NONE) rc = DB_ERR_CLOSE;
  }
  MarkClosed();
  return error = rc;
}

int DatabaseFile::Flush() {
  if (writable) {
    const int rc = WriteFileHeader();
    if (rc != DB_ERR_NONE) return rc;
    if (FileFlush(stream) != 0) return error = DB_ERR_WRITE;
    Seek(0, DB_SEEK_CUR);
  }
  return error = DB_ERR_NONE;
}

// Both flags must be exactly 1; IsOpen runs the same test.
int DatabaseFile::IsReady() const { return isOpen == 1 && streamOpen == 1 ? 1 : 0; }
int DatabaseFile::IsOpen() const { return IsReady(); }
int DatabaseFile::IsWritable() const { return writable == 1 ? 1 : 0; }
char DatabaseFile::GetRevision() const { return revision; }
const char* DatabaseFile::GetFileName() const { return fileName; }

std::unique_ptr<char[]> DatabaseFile::GetSignature() const {
  // The stored signature carries no terminator of its own, so one extra byte is allocated for the
  // NUL.
  std::unique_ptr<char[]> s(new (std::nothrow) char[DB_SIGNATURE_SIZE + 1]);
  if (s == nullptr) return s;
  std::memcpy(s.get(), header.signature, DB_SIGNATURE_SIZE);
  s[DB_SIGNATURE_SIZE] = '\0';
  return s;
}

int DatabaseFile::GetError() const { return error; }
int DatabaseFile::SetError(int code) { return error = code; }
const char* DatabaseFile::ErrorText() const { return DatabaseErrorText(error); }
int DatabaseFile::GetLastOperation() const { return lastOperation; }
int DatabaseFile::IsHeaderDirty() const { return headerDirty; }

int DatabaseFile::Exists(const char* name) { return FileExists(name); }

Int32LE DatabaseFile::SizeOf(const char* name) {
  const std::int64_t size = FileSize(name);
  // A size too large for an address is reported like a failure, as -1, which Open and
  // LearnFileLength turn into kUnknownLength.
  if (size < 0 || size > kMaxAddress) return -1;
  return static_cast<int>(size);
}
