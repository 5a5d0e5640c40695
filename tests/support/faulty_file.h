// A FileEnv for tests that wraps a real one, counts every stream operation,
// logs them in order, and fails the ones a test picks: "the 3rd write from
// now", "every flush from the 2nd on", "the next close". Failures do
// nothing to the real file (a failed read reads no byte and says it failed,
// a failed write writes no byte, a failed flush leaves the bytes buffered)
// except a failed close, which still closes the real stream, as fclose does,
// and a short write (ShortWriteAt), which writes part of its bytes before it
// fails.
//
// Install it for one scope with ScopedFileEnv. Streams keep the state alive,
// so the env may go away before a DatabaseFile that used it.

#ifndef QUILLCART_TESTS_SUPPORT_FAULTY_FILE_H_
#define QUILLCART_TESTS_SUPPORT_FAULTY_FILE_H_

#include <memory>
#include <string>
#include <vector>

#include "dblib/engine/file_env.h"

enum class FileOp { kCreate, kOpen, kRead, kWrite, kReadAt, kSeek, kTell, kFlush, kClose };
inline constexpr int kFileOpCount = 9;

class FaultyFileEnv : public FileEnv {
 public:
  explicit FaultyFileEnv(FileEnv* base = FileEnv::Default());
  ~FaultyFileEnv() override;

  // The k-th call of `op` counted from now (1 = the next one) fails; with
  // sticky, every later one fails too.
  void FailAt(FileOp op, int k, bool sticky = false);
  // The k-th write from now moves the first half of its bytes to the file
  // and then fails, as a write cut short by a full disk does.
  void ShortWriteAt(int k);
  // The process ends (_exit with `code`, nothing flushed, nothing closed)
  // just before the k-th call of `op` from now, as a kill at that call would
  // end it. For a child process of a test.
  void ExitAt(FileOp op, int k, int code);
  // The k-th positioned read-back from now (ReadAt) returns its bytes with
  // the first one inverted, as a disk that kept other bytes would.
  void CorruptReadAt(int k);
  // No more planned failures; counts and log stay.
  void Heal();

  // Calls of `op` since construction.
  int Count(FileOp op) const;
  // One line per call: "create", "open", "read 16", "write 4",
  // "readat 28 @0", "seek 0 cur", "seek 40 set", "tell", "flush", "close";
  // a failed call ends in " FAIL".
  const std::vector<std::string>& Log() const;
  void ClearLog();

  std::unique_ptr<FileStream> Create(const char* name) override;
  std::unique_ptr<FileStream> Open(const char* name, bool writable) override;
  int Exists(const char* name) override;
  std::int64_t Size(const char* name) override;

  struct State;

 private:
  std::shared_ptr<State> state_;
  FileEnv* base_;
};

// Installs an env for the life of the object and restores the previous one.
class ScopedFileEnv {
 public:
  explicit ScopedFileEnv(FileEnv* env);
  ~ScopedFileEnv();
  ScopedFileEnv(const ScopedFileEnv&) = delete;
  ScopedFileEnv& operator=(const ScopedFileEnv&) = delete;

 private:
  FileEnv* previous_;
};

#endif  // QUILLCART_TESTS_SUPPORT_FAULTY_FILE_H_
