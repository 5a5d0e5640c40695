/*
 * Implements the C-style file wrapper by forwarding each call to the FileStream held in a heap
 * FileHandle and folding the stream's results into 0 or 1. Only FileCreate and FileOpen make
 * handles, each from the FileEnv in force at that moment. FileClose is the one place a handle is
 * freed.
 */
#include "dblib/engine/file_io.h"

#include <new>

#include "dblib/engine/file_env.h"

struct FileHandle {
  std::unique_ptr<FileStream> stream;
};

namespace {

// Returns null for a null stream. When allocation fails it also returns null, but closes the
// stream first so no open stream is left without an owner.
FileHandle* MakeHandle(std::unique_ptr<FileStream> s) {
  if (s == nullptr) return nullptr;
  auto* h = new (std::nothrow) FileHandle;
  if (h == nullptr) {
    s->Close();
    return nullptr;
  }
  h->stream = std::move(s);
  return h;
}

}  // namespace

FileHandle* FileCreate(const char* name) {
  if (name == nullptr) return nullptr;
  return MakeHandle(GetFileEnv()->Create(name));
}

FileHandle* FileOpen(const char* name, int mode) {
  if (name == nullptr) return nullptr;
  // Any nonzero mode means writable, so 2 opens read-write just as 1 does.
  return MakeHandle(GetFileEnv()->Open(name, mode != 0));
}

int FileClose(FileHandle* handle) {
  if (handle == nullptr) return 0;
  // The handle is deleted even when Close fails, and any nonzero stream code becomes 1.
  const int rc = handle->stream->Close();
  delete handle;
  return rc == 0 ? 0 : 1;
}

int FileFlush(FileHandle* handle) {
  // Unlike FileClose, a null handle counts as failure here.
  if (handle == nullptr) return 1;
  return handle->stream->Flush() == 0 ? 0 : 1;
}

int FileRead(FileHandle* handle, void* buffer, int length) {
  if (handle == nullptr || length < 0) return 1;
  const auto n = static_cast<std::size_t>(length);
  // Only a full transfer succeeds: asking for 28 bytes when 20 remain gives 1.
  return handle->stream->Read(buffer, n) == n ? 0 : 1;
}

int FileWrite(FileHandle* handle, const void* buffer, int length) {
  if (handle == nullptr || length < 0) return 1;
  const auto n = static_cast<std::size_t>(length);
  return handle->stream->Write(buffer, n) == n ? 0 : 1;
}

int FileReadAt(FileHandle* handle, void* buffer, int length,
               std::int64_t offset) {
  if (handle == nullptr || length < 0) return 1;
  return handle->stream->ReadAt(buffer, static_cast<std::size_t>(length),
                                offset) == 0
             ? 0
             : 1;
}

// The mode goes through unchanged as the stream's whence, which lines up because DB_FILE_SEEK_SET
// is 0 and DB_FILE_SEEK_CUR is 1.
int FileSeek(FileHandle* handle, std::int64_t offset, int mode) {
  if (handle == nullptr) return 1;
  return handle->stream->Seek(offset, mode) == 0 ? 0 : 1;
}

std::int64_t FileTell(FileHandle* handle) {
  if (handle == nullptr) return -1;
  return handle->stream->Tell();
}

int FileExists(const char* name) {
  if (name == nullptr) return 0;
  // Any nonzero answer from the env is reduced to 1.
  return GetFileEnv()->Exists(name) != 0 ? 1 : 0;
}

std::int64_t FileSize(const char* name) {
  if (name == nullptr) return -1;
  return GetFileEnv()->Size(name);
}
