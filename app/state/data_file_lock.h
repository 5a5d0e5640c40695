// DataFileLock: the program's claim on the data file it has open for writing.
//
// Two copies of the program writing one database would each append at the
// end of file they read at open, overwriting each other's items. While a
// copy has its database open for writing it holds an exclusive flock on its
// own descriptor of the data file; a second copy finds it taken and opens the
// database read-only. The operating system drops the lock when the descriptor
// closes or the process ends, so a crash never leaves a stale lock. The
// library's own lock words in the file are not involved: handles inside one
// process are unaffected.

#ifndef QUILLCART_APP_STATE_DATA_FILE_LOCK_H_
#define QUILLCART_APP_STATE_DATA_FILE_LOCK_H_

#include <string>

class DataFileLock {
 public:
  enum class Result {
    kTaken,        // this program now holds the file
    kInUse,        // another process holds it
    kUnavailable,  // the file cannot be opened or locked (missing, no lock support)
  };

  DataFileLock() = default;
  ~DataFileLock();
  DataFileLock(const DataFileLock&) = delete;
  DataFileLock& operator=(const DataFileLock&) = delete;

  // Releases any file held, then tries to lock path without waiting.
  Result Take(const std::string& path);
  void Release();
  bool Held() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};

#endif  // QUILLCART_APP_STATE_DATA_FILE_LOCK_H_
