/*
 * Holds an exclusive, non-waiting flock on the data file through a descriptor of its own: Take
 * keeps the descriptor only once it is locked, and Release closes it, which drops the lock.
 */
#include "app/state/data_file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

DataFileLock::~DataFileLock() { Release(); }

DataFileLock::Result DataFileLock::Take(const std::string& path) {
  Release();
  int descriptor;
  do {
    descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return Result::kUnavailable;
  int locked;
  do {
    locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // Read before close, which may change errno; only EWOULDBLOCK means another holder has it.
    const bool inUse = errno == EWOULDBLOCK;
    ::close(descriptor);
    return inUse ? Result::kInUse : Result::kUnavailable;
  }
  descriptor_ = descriptor;
  return Result::kTaken;
}

void DataFileLock::Release() {
  if (descriptor_ < 0) return;
  // Closing the only descriptor of this open file drops the lock.
  ::close(descriptor_);
  descriptor_ = -1;
}
