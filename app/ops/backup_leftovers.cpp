/*
 * Removes the staging folders that killed backups leave, and gives a running backup its hold on
 * its own folder. StagingClaim::Take keeps an exclusive flock on the folder until Release closes
 * the descriptor. RemoveBackupLeftovers passes each temporary-named entry to RemoveIfLeftover.
 * That removes a folder only if it belongs to this user, its lock is free, and it holds nothing
 * but staged files, at least one.
 */
#include "app/ops/backup_leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "app/ops/replacing_file.h"
#include "app/ops/temporary_names.h"

namespace {

bool StagedName(const char* name) {
  return std::strcmp(name, STAGED_DATA_NAME) == 0 || std::strcmp(name, STAGED_INDEX_NAME) == 0 ||
         std::strcmp(name, SET_ASIDE_NAME) == 0;
}

bool Own(const struct stat& status) { return status.st_uid == ::geteuid(); }

// The names in the open folder when it holds only files a backup puts
// there, at least one; empty otherwise.
std::vector<std::string> StagedFiles(int folder) {
  // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
  // listed; the original must stay open to keep the lock and serve unlinkat.
  const int listingDescriptor = ::dup(folder);
  if (listingDescriptor < 0) return {};
  DIR* listing = ::fdopendir(listingDescriptor);
  if (listing == nullptr) {
    ::close(listingDescriptor);
    return {};
  }
  std::vector<std::string> names;
  bool onlyStaged = true;
  while (const dirent* entry = ::readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    struct stat status;
    // A link or folder named like a staged file is not a regular file here, so it counts as
    // foreign content.
    if (!StagedName(entry->d_name) ||
        ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode) || !Own(status)) {
      onlyStaged = false;
      break;
    }
    names.emplace_back(entry->d_name);
  }
  ::closedir(listing);
  // One foreign entry anywhere means nothing in the folder is removed.
  if (!onlyStaged) names.clear();
  return names;
}

void RemoveIfLeftover(const std::string& path) {
  struct stat named;
  if (::lstat(path.c_str(), &named) != 0 || !S_ISDIR(named.st_mode) || !Own(named)) return;
  // O_NOFOLLOW and the later device and inode check make sure the folder locked is the one lstat
  // examined.
  const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return;
  struct stat opened;
  // A free lock: no running backup has it. A lock that cannot be tried
  // tells nothing.
  if (::flock(folder, LOCK_EX | LOCK_NB) == 0 && ::fstat(folder, &opened) == 0 &&
      opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
    const std::vector<std::string> names = StagedFiles(folder);
    // An empty folder is never removed: it may be a backup that has not yet taken its lock.
    bool emptied = !names.empty();
    for (const std::string& name : names) {
      if (::unlinkat(folder, name.c_str(), 0) != 0) emptied = false;
    }
    if (emptied) ::rmdir(path.c_str());
  }
  ::close(folder);
}

}  // namespace

bool StagingClaim::Take(const std::string& folder) {
  Release();
  int descriptor;
  do {
    descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return false;
  int locked;
  // Waits while a clean-up holds the lock, retrying on EINTR.
  do {
    locked = ::flock(descriptor, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  descriptor_ = descriptor;
  return true;
}

void StagingClaim::Release() {
  if (descriptor_ < 0) return;
  ::close(descriptor_);
  descriptor_ = -1;
}

void RemoveBackupLeftovers(const std::string& folder) {
  for (const std::string& path : TemporaryNamesIn(folder, TEMPORARY_NAME_START)) {
    RemoveIfLeftover(path);
  }
}
