#include "app/ops/replacing_file.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "dblib/engine/file_env.h"

namespace {

// The path a write should replace: the file a symbolic link names, else the
// path itself.
std::string ResolvedTarget(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string out(resolved);
  std::free(resolved);
  return out;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool SyncFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Open() {
  Discard();
  failed_ = false;
  target_ = ResolvedTarget(target_);
  std::string temp = target_ + ".XXXXXX";
  // mkostemp creates the name exclusively; the stream then reopens it
  // through the FileEnv.
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  tempPath_ = temp;
  stream_ = GetFileEnv()->Create(tempPath_.c_str());
  if (!stream_) {
    Discard();
    return false;
  }
  return true;
}

bool ReplacingFile::Write(const std::string& bytes) {
  if (!stream_ || failed_) return false;
  if (stream_->Write(bytes.data(), bytes.size()) != bytes.size()) failed_ = true;
  return !failed_;
}

bool ReplacingFile::Commit() {
  if (!stream_) return false;
  bool ok = !failed_ && stream_->Flush() == 0;
  if (stream_->Close() != 0) ok = false;
  stream_.reset();
  if (ok) ok = SyncFile(tempPath_);
  if (ok) {
    struct stat st;
    const mode_t mode = stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
    ok = chmod(tempPath_.c_str(), mode) == 0 && rename(tempPath_.c_str(), target_.c_str()) == 0;
  }
  if (!ok) {
    Discard();
    return false;
  }
  tempPath_.clear();
  return true;
}

void ReplacingFile::Discard() {
  if (stream_) {
    stream_->Close();
    stream_.reset();
  }
  if (!tempPath_.empty()) {
    unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}
