// The thin file wrapper the database file is written against: free
// functions over an opaque FileHandle that owns one open stream, obtained
// from the FileEnv in force when the handle is made (file_env.h).
//
// Results follow the C runtime: 0 means success, 1 failure, unless said.

#ifndef QUILLCART_DBLIB_ENGINE_FILE_IO_H_
#define QUILLCART_DBLIB_ENGINE_FILE_IO_H_

#include <cstdint>

struct FileHandle;

// A new handle on `name` opened for reading and writing with truncation or
// creation; null on failure.
FileHandle* FileCreate(const char* name);
// A new handle on an existing file, read-write when mode != 0, read-only
// when mode == 0; null on failure.
FileHandle* FileOpen(const char* name, int mode);
// Closes and frees the handle, also when closing fails (the stream is gone
// either way). 0 on success or for null, 1 when the close reported an error.
int FileClose(FileHandle* handle);
int FileFlush(FileHandle* handle);
// 0 when exactly `length` bytes were transferred; 1 otherwise, for a
// negative length, or without a handle.
int FileRead(FileHandle* handle, void* buffer, int length);
int FileWrite(FileHandle* handle, const void* buffer, int length);
// Reads `length` flushed bytes at `offset` without moving the stream.
int FileReadAt(FileHandle* handle, void* buffer, int length, std::int64_t offset);
// mode 0 from the start, 1 from the current position; 0 on success, 1
// without a handle.
int FileSeek(FileHandle* handle, std::int64_t offset, int mode);
// Current position; -1 without a handle or when it cannot be had.
std::int64_t FileTell(FileHandle* handle);
// 1 when the file system reports the file.
int FileExists(const char* name);
// Size in bytes; -1 when it cannot be had.
std::int64_t FileSize(const char* name);

#endif  // QUILLCART_DBLIB_ENGINE_FILE_IO_H_
