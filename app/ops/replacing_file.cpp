/*
 * Replaces a file whole: bytes go to an exclusively created temporary file in the target's folder,
 * which is renamed over the target only after it has been flushed, closed, given the target's
 * permission bits and synced. Open resolves the target through any symbolic link and asks
 * RenameAllowed about facts gathered by FactsFor before creating anything. Write records the first
 * failure in failed_, and Commit refuses to rename after one. Discard closes the stream and
 * unlinks the temporary name; the destructor and every failure before the rename call it. The free
 * helpers split these steps so other writers can reuse them.
 */
#include "app/ops/replacing_file.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "dblib/engine/file_env.h"

namespace {

// umask can only be read by setting it, so the second call restores the old mask; with a mask of
// 022 the result is 0644.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool SyncPath(const std::string& path, int flags) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) return false;
  // Some file systems cannot sync a folder; that is no failure of ours.
  const bool ok = fsync(fd) == 0 || errno == EINVAL;
  // The descriptor is closed even when fsync failed; the result is true only when both succeed.
  return close(fd) == 0 && ok;
}

// Immutable or append-only: not even the superuser may replace it.
bool FixedFile(const std::string& path) {
  // O_NOFOLLOW makes a symbolic link fail to open and so count as not fixed; O_NONBLOCK keeps a
  // FIFO or device from blocking the open.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  int flags = 0;
  // A file system without these flags makes the ioctl fail, and the file then counts as not fixed.
  const bool known = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  close(fd);
  return known && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

}  // namespace

// The order matters: a missing target needs only a writable folder. In a sticky folder owned by
// user 0, a target owned by 1000 may be replaced by user 1000 or 0 but not by 1001.
bool RenameAllowed(const ReplaceFacts& facts) {
  if (!facts.folderWritable) return false;
  if (!facts.targetExists) return true;
  if (facts.targetFolder || facts.targetFixed) return false;
  if (!facts.folderSticky || facts.user == 0) return true;
  return facts.targetOwner == facts.user || facts.folderOwner == facts.user;
}

ReplaceFacts FactsFor(const std::string& path) {
  ReplaceFacts facts;
  facts.user = geteuid();
  const std::string folder = FolderOf(path);
  struct stat st;
  // When the folder cannot be examined, folderWritable stays false and RenameAllowed refuses.
  if (stat(folder.c_str(), &st) == 0) {
    facts.folderSticky = (st.st_mode & S_ISVTX) != 0;
    facts.folderOwner = st.st_uid;
    // AT_EACCESS checks with the effective IDs, the same user geteuid gives.
    facts.folderWritable = faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
  }
  // lstat describes the name itself; Open has already resolved links.
  if (lstat(path.c_str(), &st) == 0) {
    facts.targetExists = true;
    facts.targetFolder = S_ISDIR(st.st_mode);
    facts.targetOwner = st.st_uid;
    facts.targetFixed = FixedFile(path);
  }
  return facts;
}

std::string ResolvedTarget(const std::string& path) {
  // When realpath fails, for example for a target not created yet, the path is used as given; its
  // malloc'd result is freed here.
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string out(resolved);
  std::free(resolved);
  return out;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "a/b/c" gives "a/b", "/c" gives "/", and "c" gives ".".
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool CanReplace(const std::string& target) { return RenameAllowed(FactsFor(target)); }

std::string TemporaryTemplateBeside(const std::string& target) {
  const size_t slash = target.rfind('/');
  // The folder keeps its trailing slash: "dir/x" gives "dir/.qcXXXXXX", and a bare "x" gives
  // ".qcXXXXXX" in the working folder.
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  return folder + TEMPORARY_NAME_START + "XXXXXX";
}

bool PrepareReplacement(const std::string& temp, const std::string& target) {
  struct stat st;
  // 07777 keeps the set-user-ID, set-group-ID and sticky bits with the permissions, and drops the
  // file type.
  const mode_t mode = stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
  return chmod(temp.c_str(), mode) == 0 && SyncPath(temp, 0);
}

bool SyncFolderOf(const std::string& path) { return SyncPath(FolderOf(path), O_DIRECTORY); }

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Open() {
  // A second Open first drops the temporary file of an earlier one.
  Discard();
  failed_ = false;
  target_ = ResolvedTarget(target_);
  if (!CanReplace(target_)) return false;
  std::string temp = TemporaryTemplateBeside(target_);
  // mkostemp creates the name exclusively; the stream then reopens it
  // through the FileEnv.
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // The descriptor only reserves the name; the FileEnv stream reopens it by path.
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
  // Close runs even after a failed flush, and the stream is reset so that a later Discard does not
  // close it twice.
  bool ok = !failed_ && stream_->Flush() == 0;
  if (stream_->Close() != 0) ok = false;
  stream_.reset();
  if (ok) ok = PrepareReplacement(tempPath_, target_);
  // The temporary file sits in the target's folder, so the rename stays on one file system and
  // replaces the target in one step.
  if (!ok || std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
    Discard();
    return false;
  }
  // Cleared so the destructor's Discard does not unlink a name that no longer holds this file.
  tempPath_.clear();
  // The new file is in place; a crash before the folder reaches the disk
  // could still bring the old one back.
  return SyncFolderOf(target_);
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
