#include "app/state/open_marker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

namespace {

constexpr char kMarkerEnd[] = ".open";

}  // namespace

std::string OpenMarker::NameFor(const std::string& dataPath) { return dataPath + kMarkerEnd; }

std::string OpenMarker::DataPathOf(const std::string& markerPath) {
  const std::string end = kMarkerEnd;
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
