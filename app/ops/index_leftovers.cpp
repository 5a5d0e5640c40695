#include "app/ops/index_leftovers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "app/ops/replacing_file.h"
#include "app/ops/temporary_names.h"
#include "dblib/engine/file_header.h"

namespace {

// The header a database file starts with: a killed rebuild's file has it
// once its first bytes reached the disk.
bool StartsAsDatabaseFile(const std::string& path) {
  // A file that cannot be read now is left for a later open.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  FileHeader header;
  const ssize_t got = ::read(descriptor, &header, sizeof header);
  ::close(descriptor);
  return got == static_cast<ssize_t>(sizeof header) &&
         std::memcmp(header.signature, DB_SIGNATURE, DB_SIGNATURE_SIZE) == 0;
}

// A temporary file is made readable by its owner only and keeps that mode
// until its rename: a copy the user made under a like name does not.
bool OwnPrivateRegularFile(const std::string& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_uid == ::geteuid() && (status.st_mode & 07777) == 0600;
}

}  // namespace

void RemoveIndexLeftovers(const std::string& indexPath) {
  const std::string::size_type slash = indexPath.rfind('/');
  const std::string indexName = slash == std::string::npos ? indexPath : indexPath.substr(slash + 1);
  for (const std::string& path : TemporaryNamesIn(FolderOf(indexPath), indexName)) {
    if (OwnPrivateRegularFile(path) && StartsAsDatabaseFile(path)) ::unlink(path.c_str());
  }
}
