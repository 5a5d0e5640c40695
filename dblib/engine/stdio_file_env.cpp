// The default FileEnv. Files are opened with the C runtime (binary, 64-bit
// offsets, descriptors close-on-exec), but every transfer is a positioned
// read or write (pread/pwrite) on the stream's descriptor at a position the
// stream keeps itself. Nothing is buffered in the process, so a handle
// always reads what the file holds now, including what another handle
// wrote, and a write reaches the file when it returns.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

#include "dblib/engine/file_env.h"

namespace {

class StdioStream final : public FileStream {
 public:
  explicit StdioStream(std::FILE* f) : file_(f), fd_(fileno(f)) {}
  ~StdioStream() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  std::size_t Read(void* buffer, std::size_t length) override {
    lastReadFailed_ = file_ == nullptr;
    if (file_ == nullptr) return 0;
    const std::size_t n = Transfer(buffer, length, position_, false, &lastReadFailed_);
    position_ += static_cast<std::int64_t>(n);
    return n;
  }

  bool LastReadFailed() const override { return lastReadFailed_; }

  std::size_t Write(const void* buffer, std::size_t length) override {
    if (file_ == nullptr) return 0;
    const std::size_t n = Transfer(const_cast<void*>(buffer), length, position_, true);
    position_ += static_cast<std::int64_t>(n);
    return n;
  }

  int ReadAt(void* buffer, std::size_t length, std::int64_t offset) override {
    if (file_ == nullptr || offset < 0) return 1;
    return Transfer(buffer, length, offset, false) == length ? 0 : 1;
  }

  int Seek(std::int64_t offset, int whence) override {
    if (file_ == nullptr) return 1;
    const std::int64_t target = whence == DB_FILE_SEEK_CUR ? position_ + offset : offset;
    if (target < 0) return 1;
    position_ = target;
    return 0;
  }

  std::int64_t Tell() override { return file_ == nullptr ? -1 : position_; }

  // Writes go straight to the descriptor; there is nothing to push.
  int Flush() override { return file_ == nullptr ? 1 : 0; }

  int Close() override {
    if (file_ == nullptr) return 0;
    std::FILE* f = file_;
    file_ = nullptr;  // gone whatever fclose reports
    return std::fclose(f) == 0 ? 0 : 1;
  }

 private:
  // Bytes moved at offset; fewer at the end of the file or on an error,
  // which sets *failed when given.
  std::size_t Transfer(void* buffer, std::size_t length, std::int64_t offset, bool write,
                       bool* failed = nullptr) const {
    auto* p = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
      const auto at = static_cast<off_t>(offset + static_cast<std::int64_t>(done));
      const ssize_t n = write ? pwrite(fd_, p + done, length - done, at)
                              : pread(fd_, p + done, length - done, at);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && failed != nullptr) *failed = true;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  }

  std::FILE* file_;
  int fd_;
  std::int64_t position_ = 0;  // a new stream starts at 0
  bool lastReadFailed_ = false;
};

std::unique_ptr<FileStream> Wrap(std::FILE* f) {
  if (f == nullptr) return nullptr;
  auto* s = new (std::nothrow) StdioStream(f);
  if (s == nullptr) {
    std::fclose(f);
    return nullptr;
  }
  return std::unique_ptr<FileStream>(s);
}

class StdioFileEnv final : public FileEnv {
 public:
  std::unique_ptr<FileStream> Create(const char* name) override {
    return Wrap(std::fopen(name, "w+be"));
  }
  std::unique_ptr<FileStream> Open(const char* name, bool writable) override {
    return Wrap(std::fopen(name, writable ? "r+be" : "rbe"));
  }
  int Exists(const char* name) override {
    struct stat st;
    return ::stat(name, &st) == 0 ? 1 : 0;
  }
  std::int64_t Size(const char* name) override {
    struct stat st;
    if (::stat(name, &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_size);
  }
};

StdioFileEnv default_env;
FileEnv* current_env = &default_env;

}  // namespace

FileEnv* FileEnv::Default() { return &default_env; }

FileEnv* GetFileEnv() { return current_env; }

FileEnv* SetFileEnv(FileEnv* env) {
  FileEnv* previous = current_env;
  current_env = env != nullptr ? env : &default_env;
  return previous;
}
