#include "app/ops/index_leftovers.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "app/ops/replacing_file.h"
#include "app/ops/temporary_names.h"

namespace {

// A link is never followed: only the name itself is looked at, and removed.
bool OwnRegularFile(const std::string& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_uid == ::geteuid();
}

std::string NameOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string MakeTemporaryIndexFile(const std::string& indexPath, const char* part) {
  // Absolute, so that the name stays right whatever the working folder
  // becomes before the rename.
  if (indexPath.empty()) return "";
  std::error_code error;
  const std::filesystem::path index = std::filesystem::absolute(indexPath, error);
  if (error) return "";
  std::string name = index.string() + part + "XXXXXX";
  const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
  if (descriptor < 0) return "";
  ::close(descriptor);
  return name;
}

void RemoveIndexLeftovers(const std::string& indexPath) {
  const std::string folder = FolderOf(indexPath);
  const std::string indexName = NameOf(indexPath);
  for (const char* part : {INDEX_REBUILD_PART, INDEX_PLACEHOLDER_PART}) {
    for (const std::string& path : TemporaryNamesIn(folder, indexName + part)) {
      if (OwnRegularFile(path)) ::unlink(path.c_str());
    }
  }
}
