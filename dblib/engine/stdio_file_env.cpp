// The default FileEnv: C runtime buffered binary streams with 64-bit
// offsets, descriptors opened close-on-exec, and the ISO C rule that a
// stream must be repositioned between reading and writing kept here, so no
// caller can get it wrong.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

#include "dblib/engine/file_env.h"

namespace {

class StdioStream final : public FileStream {
 public:
  explicit StdioStream(std::FILE* f) : file_(f) {}
  ~StdioStream() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  std::size_t Read(void* buffer, std::size_t length) override {
    if (file_ == nullptr || !TurnTo(Direction::kRead)) return 0;
    const std::size_t n = std::fread(buffer, 1, length, file_);
    Advance(n, length);
    return n;
  }

  std::size_t Write(const void* buffer, std::size_t length) override {
    if (file_ == nullptr || !TurnTo(Direction::kWrite)) return 0;
    const std::size_t n = std::fwrite(buffer, 1, length, file_);
    Advance(n, length);
    return n;
  }

  int ReadAt(void* buffer, std::size_t length, std::int64_t offset) override {
    if (file_ == nullptr || offset < 0) return 1;
    const int fd = fileno(file_);
    auto* p = static_cast<unsigned char*>(buffer);
    while (length > 0) {
      const ssize_t n = pread(fd, p, length, static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return 1;
      p += n;
      length -= static_cast<std::size_t>(n);
      offset += n;
    }
    return 0;
  }

  int Seek(std::int64_t offset, int whence) override {
    if (file_ == nullptr) return 1;
    // A zero move on a stream with nothing buffered for writing and nothing
    // read since it was last positioned changes nothing; skipping it saves
    // a system call on every verified write.
    if (offset == 0 && whence == DB_FILE_SEEK_CUR && last_ == Direction::kNone) return 0;
    const int w = whence == DB_FILE_SEEK_CUR ? SEEK_CUR : SEEK_SET;
    if (fseeko(file_, static_cast<off_t>(offset), w) != 0) {
      position_ = kUnknown;
      return 1;
    }
    last_ = Direction::kNone;
    if (whence == DB_FILE_SEEK_CUR) {
      if (position_ != kUnknown) position_ += offset;
    } else {
      position_ = offset;
    }
    return 0;
  }

  // ftello is a system call in glibc; the position is kept here instead
  // and asked of the runtime only when a failure left it uncertain.
  std::int64_t Tell() override {
    if (file_ == nullptr) return -1;
    if (position_ == kUnknown) {
      const off_t p = ftello(file_);
      if (p < 0) return -1;
      position_ = static_cast<std::int64_t>(p);
    }
    return position_;
  }

  int Flush() override {
    if (file_ == nullptr) return 1;
    // Flushing an input stream is undefined in ISO C; a zero seek is the
    // portable way to drop read-ahead.
    if (last_ == Direction::kRead) return Seek(0, DB_FILE_SEEK_CUR);
    if (std::fflush(file_) != 0) return 1;
    last_ = Direction::kNone;
    return 0;
  }

  int Close() override {
    if (file_ == nullptr) return 0;
    std::FILE* f = file_;
    file_ = nullptr;  // gone whatever fclose reports
    return std::fclose(f) == 0 ? 0 : 1;
  }

 private:
  enum class Direction { kNone, kRead, kWrite };

  bool TurnTo(Direction d) {
    if (last_ != Direction::kNone && last_ != d &&
        fseeko(file_, 0, SEEK_CUR) != 0) {
      position_ = kUnknown;
      return false;
    }
    last_ = d;
    return true;
  }

  static constexpr std::int64_t kUnknown = -1;

  void Advance(std::size_t done, std::size_t asked) {
    if (done == asked && position_ != kUnknown) {
      position_ += static_cast<std::int64_t>(done);
    } else {
      position_ = kUnknown;  // a short transfer may have moved any amount
    }
  }

  std::FILE* file_;
  Direction last_ = Direction::kNone;
  std::int64_t position_ = 0;  // a new stream starts at 0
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
