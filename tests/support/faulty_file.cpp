/*
 * Fault injection for file access: FaultyFileEnv wraps a real FileEnv and every stream it hands
 * out. Both send each operation through one shared State, which counts the call, checks the test's
 * plan for that operation and adds a line to the log. A test sets plans with FailAt, ExitAt,
 * CorruptReadAt and ShortWriteAt before the calls they target. The streams hold the State by
 * shared_ptr, so it outlives the env.
 */
#include "support/faulty_file.h"

#include <unistd.h>

#include <array>
#include <string>
#include <utility>

struct FaultyFileEnv::State {
  struct Plan {
    int countdown = 0;  // fails when it reaches 0 from 1; 0 = no plan
    bool sticky = false;
    bool failing = false;
    int exitCountdown = 0;  // ends the process when it reaches 0 from 1
    int exitCode = 0;
  };
  std::array<int, kFileOpCount> counts{};
  std::array<Plan, kFileOpCount> plans{};
  int corruptCountdown = 0;
  int shortWriteCountdown = 0;
  std::vector<std::string> log;

  // Counts one call and says whether it is to fail.
  bool Next(FileOp op) {
    const auto i = static_cast<std::size_t>(op);
    ++counts[i];
    Plan& p = plans[i];
    // The exit check comes after counting but before anything else, so the call that ends the
    // process never reaches the real file.
    if (p.exitCountdown > 0 && --p.exitCountdown == 0) _exit(p.exitCode);
    if (p.failing) return true;
    // Example: FailAt(kWrite, 3) sets countdown to 3, and the 1st and 2nd writes take it to 2 and
    // 1. The 3rd takes it to 0 and fails. Without sticky, later writes pass again; with sticky,
    // failing is set and every later write fails at the check above.
    if (p.countdown > 0 && --p.countdown == 0) {
      p.failing = p.sticky;
      return true;
    }
    return false;
  }
  void Note(std::string line, bool failed) {
    if (failed) line += " FAIL";
    log.push_back(std::move(line));
  }
};

namespace {

class FaultyStream final : public FileStream {
 public:
  FaultyStream(std::unique_ptr<FileStream> base,
               std::shared_ptr<FaultyFileEnv::State> state)
      : base_(std::move(base)), state_(std::move(state)) {}

  std::size_t Read(void* buffer, std::size_t length) override {
    const bool fail = state_->Next(FileOp::kRead);
    state_->Note("read " + std::to_string(length), fail);
    // Kept so that LastReadFailed reports the planned failure even though the real stream saw
    // nothing.
    readFailed_ = fail;
    return fail ? 0 : base_->Read(buffer, length);
  }
  bool LastReadFailed() const override { return readFailed_ || base_->LastReadFailed(); }
  std::size_t Write(const void* buffer, std::size_t length) override {
    const bool fail = state_->Next(FileOp::kWrite);
    // Only writes that are not planned failures move the short-write countdown.
    const bool cut = !fail && state_->shortWriteCountdown > 0 && --state_->shortWriteCountdown == 0;
    state_->Note("write " + std::to_string(length) + (cut ? " SHORT" : ""), fail);
    if (fail) return 0;
    if (cut) {
      // Example: a 7-byte write sends 3 bytes to the file, while a 1-byte write sends none and
      // returns 0.
      const std::size_t half = length / 2;
      return half > 0 ? base_->Write(buffer, half) : 0;
    }
    return base_->Write(buffer, length);
  }
  int ReadAt(void* buffer, std::size_t length, std::int64_t offset) override {
    const bool fail = state_->Next(FileOp::kReadAt);
    state_->Note("readat " + std::to_string(length) + " @" + std::to_string(offset), fail);
    if (fail) return 1;
    const int rc = base_->ReadAt(buffer, length, offset);
    // Corruption counts only successful positioned reads, and it inverts every bit of the first
    // byte returned.
    if (rc == 0 && state_->corruptCountdown > 0 && --state_->corruptCountdown == 0 &&
        length > 0) {
      auto* p = static_cast<unsigned char*>(buffer);
      p[0] = static_cast<unsigned char>(~p[0]);
    }
    return rc;
  }
  int Seek(std::int64_t offset, int whence) override {
    const bool fail = state_->Next(FileOp::kSeek);
    state_->Note("seek " + std::to_string(offset) +
                     (whence == DB_FILE_SEEK_CUR ? " cur" : " set"),
                 fail);
    return fail ? 1 : base_->Seek(offset, whence);
  }
  std::int64_t Tell() override {
    const bool fail = state_->Next(FileOp::kTell);
    state_->Note("tell", fail);
    return fail ? -1 : base_->Tell();
  }
  int Flush() override {
    const bool fail = state_->Next(FileOp::kFlush);
    state_->Note("flush", fail);
    return fail ? 1 : base_->Flush();
  }
  int Close() override {
    const bool fail = state_->Next(FileOp::kClose);
    state_->Note("close", fail);
    // The real stream is closed even when the close is planned to fail; the failure is reported
    // afterwards.
    const int rc = base_->Close();
    return fail ? 1 : rc;
  }

 private:
  std::unique_ptr<FileStream> base_;
  std::shared_ptr<FaultyFileEnv::State> state_;
  bool readFailed_ = false;  // the last Read was a planned failure
};

}  // namespace

FaultyFileEnv::FaultyFileEnv(FileEnv* base)
    : state_(std::make_shared<State>()), base_(base) {}

FaultyFileEnv::~FaultyFileEnv() = default;

void FaultyFileEnv::FailAt(FileOp op, int k, bool sticky) {
  auto& p = state_->plans[static_cast<std::size_t>(op)];
  p.countdown = k;
  p.sticky = sticky;
  p.failing = false;
}

void FaultyFileEnv::ExitAt(FileOp op, int k, int code) {
  auto& p = state_->plans[static_cast<std::size_t>(op)];
  p.exitCountdown = k;
  p.exitCode = code;
}

void FaultyFileEnv::CorruptReadAt(int k) { state_->corruptCountdown = k; }

void FaultyFileEnv::ShortWriteAt(int k) { state_->shortWriteCountdown = k; }

void FaultyFileEnv::Heal() {
  state_->plans = {};
  state_->corruptCountdown = 0;
  state_->shortWriteCountdown = 0;
}

int FaultyFileEnv::Count(FileOp op) const {
  return state_->counts[static_cast<std::size_t>(op)];
}

const std::vector<std::string>& FaultyFileEnv::Log() const { return state_->log; }
void FaultyFileEnv::ClearLog() { state_->log.clear(); }

std::unique_ptr<FileStream> FaultyFileEnv::Create(const char* name) {
  const bool fail = state_->Next(FileOp::kCreate);
  state_->Note("create", fail);
  // A planned failure is counted and logged but never reaches the base env.
  if (fail) return nullptr;
  auto s = base_->Create(name);
  // When the base gives no stream, null is returned unwrapped, so later calls on it are never
  // counted.
  if (s == nullptr) return nullptr;
  return std::make_unique<FaultyStream>(std::move(s), state_);
}

std::unique_ptr<FileStream> FaultyFileEnv::Open(const char* name, bool writable) {
  const bool fail = state_->Next(FileOp::kOpen);
  state_->Note("open", fail);
  if (fail) return nullptr;
  auto s = base_->Open(name, writable);
  if (s == nullptr) return nullptr;
  return std::make_unique<FaultyStream>(std::move(s), state_);
}

// Exists and Size pass straight through and are neither counted nor logged.
int FaultyFileEnv::Exists(const char* name) { return base_->Exists(name); }
std::int64_t FaultyFileEnv::Size(const char* name) { return base_->Size(name); }

// SetFileEnv returns the env it replaces, which the destructor puts back.
ScopedFileEnv::ScopedFileEnv(FileEnv* env) : previous_(SetFileEnv(env)) {}
ScopedFileEnv::~ScopedFileEnv() { SetFileEnv(previous_); }
