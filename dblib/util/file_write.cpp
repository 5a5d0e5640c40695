/*
 * Replaces a file's contents by writing the new bytes to a temporary file beside the real target,
 * forcing them to disk and renaming the temporary over the target. The steps run in a fixed order:
 * permissions, write, fsync, close, rename, then a sync of the folder. Any failure before the
 * rename removes the temporary and leaves the target as it was. WriteFully is the write loop that
 * the replacement relies on.
 */
#include "dblib/util/file_write.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// realpath returns a malloc'd buffer, so it must be released with free rather than delete.
struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }
};
using MallocText = std::unique_ptr<char, FreeDeleter>;

// Makes the rename itself durable. Failing here does not undo the rename,
// so it is not reported.
void SyncFolderOf(const char* path) {
  // The folder is the text before the last slash: "a/b/c" gives "a/b" (n = 3), and "/x" gives "/"
  // (n = 1, because slash == path). A path with no slash uses ".".
  const char* slash = std::strrchr(path, '/');
  int fd;
  if (slash == nullptr) {
    fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } else {
    const std::size_t n = slash == path ? 1 : static_cast<std::size_t>(slash - path);
    std::unique_ptr<char[]> folder(new (std::nothrow) char[n + 1]);
    if (!folder) return;
    std::memcpy(folder.get(), path, n);
    folder[n] = '\0';
    fd = open(folder.get(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  // If the folder can't be opened, the sync is skipped without an error.
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

}  // namespace

bool ReplaceFileContents(const char* path, const char* bytes,
                         std::size_t size) {
  // A null pointer for bytes is accepted only with size 0, which writes an empty file.
  if (path == nullptr || *path == '\0' || (bytes == nullptr && size > 0)) {
    return false;
  }
  // Write through a symbolic link to the file it names.
  MallocText resolved(realpath(path, nullptr));
  // realpath fails for a file that doesn't exist yet; the path is then used as given, and a new
  // file is created there.
  const char* target = resolved ? resolved.get() : path;

  // A new file gets 0644. An existing file keeps all its mode bits, including setuid, setgid and
  // sticky (07777).
  mode_t mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
  struct stat st;
  if (stat(target, &st) == 0) mode = st.st_mode & 07777;

  // mkostemp needs the name to end in six X's. sizeof includes the NUL, so for target "/d/f" the
  // buffer holds 4 + 8 = 12 bytes: "/d/f.XXXXXX" plus its terminator.
  static const char kSuffix[] = ".XXXXXX";
  const std::size_t targetLength = std::strlen(target);
  std::unique_ptr<char[]> temp(
      new (std::nothrow) char[targetLength + sizeof kSuffix]);
  if (!temp) return false;
  std::memcpy(temp.get(), target, targetLength);
  std::memcpy(temp.get() + targetLength, kSuffix, sizeof kSuffix);

  // Replaces the X's in place and creates the file exclusively, so an existing file is never
  // reused.
  const int fd = mkostemp(temp.get(), O_CLOEXEC);
  if (fd < 0) return false;
  // mkostemp creates the file owner-only, so fchmod applies the target's mode. The && chain stops
  // at the first failed step.
  bool ok = fchmod(fd, mode) == 0 && WriteFully(fd, bytes, size) && fsync(fd) == 0;
  // close runs even after an earlier failure, so the descriptor is never leaked.
  if (close(fd) != 0) ok = false;
  if (ok && rename(temp.get(), target) != 0) ok = false;
  if (!ok) {
    unlink(temp.get());
    return false;
  }
  SyncFolderOf(target);
  return true;
}

// Each write may take only part of the buffer; the loop moves past what was written and retries
// after EINTR. A size of 0 returns true at once.
bool WriteFully(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}
