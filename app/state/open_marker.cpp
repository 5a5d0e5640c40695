#include "app/state/open_marker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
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

}  // namespace

std::string OpenMarker::NameFor(const std::string& dataPath) { return dataPath + OPEN_MARKER_END; }

std::string OpenMarker::DataPathOf(const std::string& markerPath) {
  const std::string end = OPEN_MARKER_END;
  if (markerPath.size() <= end.size() || !markerPath.ends_with(end)) return "";
  return markerPath.substr(0, markerPath.size() - end.size());
}

bool OpenMarker::Present(const std::string& dataPath) {
  struct stat status;
  return ::stat(NameFor(dataPath).c_str(), &status) == 0;
}

bool OpenMarker::Place(const std::string& dataPath) {
  path_.clear();
  const std::string name = NameFor(dataPath);
  const int descriptor = OpenRetrying(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) return false;
  ::close(descriptor);
  SyncFolderOf(name);
  path_ = name;
  return true;
}

void OpenMarker::Remove() {
  if (path_.empty()) return;
  ::unlink(path_.c_str());
  path_.clear();
}

bool OpenMarker::Record(const std::vector<Int32LE>& blocks) {
  if (path_.empty()) return false;
  std::string text;
  for (Int32LE at : blocks) text += std::to_string(static_cast<int>(at)) + "\n";
  const int descriptor = OpenRetrying(path_.c_str(), O_WRONLY | O_CLOEXEC);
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

std::vector<Int32LE> OpenMarker::Recorded(const std::string& dataPath) {
  // Only a list of the length the program writes is read; anything else in
  // the file is no address of ours.
  constexpr std::size_t kMostLines = 4096;
  std::vector<Int32LE> blocks;
  std::ifstream in(NameFor(dataPath), std::ios::binary);
  std::string line;
  while (blocks.size() < kMostLines && std::getline(in, line)) {
    if (line.empty() || line.size() > 10 ||
        line.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const long at = std::strtol(line.c_str(), nullptr, 10);
    if (at > 0 && at <= INT_MAX) blocks.push_back(static_cast<int>(at));
  }
  return blocks;
}
