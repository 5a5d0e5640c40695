#include "app/state/open_marker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int descriptor;
  do {
    descriptor = ::open(path, flags, mode);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

// A new directory entry survives a crash only once its folder is synced.
void SyncFolderOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int descriptor = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// Opens the marker for writing as a regular file only: no link is followed,
// and a FIFO or device under its name is not waited on or written.
int OpenMarkerFile(const std::string& name, int create) {
  const int descriptor =
      OpenRetrying(name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | create, 0644);
  if (descriptor < 0) return -1;
  struct stat status;
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

}  // namespace

std::string OpenMarker::NameFor(const std::string& dataPath) { return dataPath + OPEN_MARKER_END; }

std::string OpenMarker::DataPathOf(const std::string& markerPath) {
  const std::string end = OPEN_MARKER_END;
  if (markerPath.size() <= end.size() || !markerPath.ends_with(end)) return "";
  return markerPath.substr(0, markerPath.size() - end.size());
}

bool OpenMarker::Present(const std::string& dataPath) {
  struct stat status;
  return ::lstat(NameFor(dataPath).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool OpenMarker::Place(const std::string& dataPath) {
  path_.clear();
  const std::string name = NameFor(dataPath);
  const int descriptor = OpenMarkerFile(name, O_CREAT);
  if (descriptor < 0) return false;
  ::close(descriptor);
  SyncFolderOf(name);
  path_ = name;
  return true;
}

void OpenMarker::Remove() {
  if (path_.empty()) return;
  // Only the regular file this run made: whatever stands there else now
  // (a link, a folder) is not ours.
  struct stat status;
  if (::lstat(path_.c_str(), &status) == 0 && S_ISREG(status.st_mode)) ::unlink(path_.c_str());
  path_.clear();
}

bool OpenMarker::Record(const std::vector<FailedBlock>& blocks) {
  if (path_.empty()) return false;
  std::string text;
  for (const FailedBlock& block : blocks) {
    char line[32];
    std::snprintf(line, sizeof line, "%d %08x\n", static_cast<int>(block.at),
                  static_cast<unsigned>(block.print));
    text += line;
  }
  const int descriptor = OpenMarkerFile(path_, 0);
  if (descriptor < 0) return false;
  // Written over the old list before it is cut to length, so that a failed
  // write (a full disk) keeps the old one rather than none.
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t n = ::pwrite(descriptor, text.data() + done, text.size() - done,
                               static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ok && ::ftruncate(descriptor, static_cast<off_t>(text.size())) == 0;
  ok = ::fsync(descriptor) == 0 && ok;
  ::close(descriptor);
  return ok;
}

std::vector<FailedBlock> OpenMarker::Recorded(const std::string& dataPath) {
  // Only a list of the length the program writes is read; anything else in
  // the file is no block of ours.
  constexpr std::size_t kMostLines = 4096;
  constexpr std::size_t kMostBytes = kMostLines * 20;
  std::vector<FailedBlock> blocks;
  const int descriptor = OpenRetrying(NameFor(dataPath).c_str(),
                                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return blocks;
  struct stat status;
  std::string text;
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    char buffer[4096];
    while (text.size() < kMostBytes) {
      const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(descriptor);
  std::size_t from = 0;
  while (blocks.size() < kMostLines && from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) break;  // a line cut short is no line
    const std::string line = text.substr(from, end - from);
    from = end + 1;
    const std::string::size_type blank = line.find(' ');
    if (blank == std::string::npos) continue;
    const std::string address = line.substr(0, blank);
    const std::string print = line.substr(blank + 1);
    if (address.empty() || address.size() > 10 ||
        address.find_first_not_of("0123456789") != std::string::npos || print.size() != 8 ||
        print.find_first_not_of("0123456789abcdef") != std::string::npos) {
      continue;
    }
    const long at = std::strtol(address.c_str(), nullptr, 10);
    if (at <= 0 || at > INT_MAX) continue;
    blocks.push_back({static_cast<int>(at),
                      static_cast<std::uint32_t>(std::strtoul(print.c_str(), nullptr, 16)), true});
  }
  return blocks;
}
