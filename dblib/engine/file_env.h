// FileEnv is the one seam between the database engine and the file system.
// Every stream the engine opens, and every existence or size query, goes
// through the FileEnv in force when the call is made; the default one makes
// positioned reads and writes on the descriptor, buffering nothing, so that
// every read sees what the file holds now (also what another handle wrote).
// Tests install their own to fail the k-th write, flush or close and check
// what survives.
//
// A FileStream is one open stream with a position of its own; callers may
// mix Read and Write freely.

#ifndef QUILLCART_DBLIB_ENGINE_FILE_ENV_H_
#define QUILLCART_DBLIB_ENGINE_FILE_ENV_H_

#include <cstddef>
#include <cstdint>
#include <memory>

inline constexpr int DB_FILE_SEEK_SET = 0;
inline constexpr int DB_FILE_SEEK_CUR = 1;

class FileStream {
 public:
  FileStream() = default;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;
  // Closes the stream if Close was not called.
  virtual ~FileStream() = default;

  // Bytes read or written at the current position (fewer on failure).
  virtual std::size_t Read(void* buffer, std::size_t length) = 0;
  // Whether the last Read stopped at an error rather than at the end of the
  // file: a pipe, or a special file whose size says nothing, ends both ways.
  virtual bool LastReadFailed() const = 0;
  virtual std::size_t Write(const void* buffer, std::size_t length) = 0;
  // Reads exactly `length` bytes at `offset` as the file holds them,
  // without moving the stream. 0 on success.
  virtual int ReadAt(void* buffer, std::size_t length, std::int64_t offset) = 0;
  // whence DB_FILE_SEEK_SET or DB_FILE_SEEK_CUR; 0 on success.
  virtual int Seek(std::int64_t offset, int whence) = 0;
  // The current position, -1 when it cannot be had.
  virtual std::int64_t Tell() = 0;
  // Pushes written bytes to the file (an unbuffered stream has none). 0 on
  // success.
  virtual int Flush() = 0;
  // Releases the stream whatever the outcome (it is never closed twice);
  // 0 on success, nonzero when the close reported an error.
  virtual int Close() = 0;
};

class FileEnv {
 public:
  FileEnv() = default;
  FileEnv(const FileEnv&) = delete;
  FileEnv& operator=(const FileEnv&) = delete;
  virtual ~FileEnv() = default;

  // Opens for reading and writing, truncating or creating ("w+b").
  virtual std::unique_ptr<FileStream> Create(const char* name) = 0;
  // Opens an existing file: "r+b" when writable, else "rb".
  virtual std::unique_ptr<FileStream> Open(const char* name, bool writable) = 0;
  // 1 when the file system reports the file, else 0.
  virtual int Exists(const char* name) = 0;
  // Size in bytes, -1 when it cannot be had.
  virtual std::int64_t Size(const char* name) = 0;

  // The C-runtime implementation (close-on-exec descriptors).
  static FileEnv* Default();
};

// The FileEnv new streams are opened through.
FileEnv* GetFileEnv();
// Installs `env` (null: the default) and returns the one it replaces.
// Streams already open keep the FileEnv that opened them.
FileEnv* SetFileEnv(FileEnv* env);

#endif  // QUILLCART_DBLIB_ENGINE_FILE_ENV_H_
