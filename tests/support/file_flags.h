// Making a file immutable for a test (chattr +i), the one refusal the
// superuser meets too. Needs CAP_LINUX_IMMUTABLE and a file system with the
// flag; tests skip when it cannot be set.

#ifndef QUILLCART_TESTS_SUPPORT_FILE_FLAGS_H_
#define QUILLCART_TESTS_SUPPORT_FILE_FLAGS_H_

#include <string>
#include <utility>

// Sets or clears the immutable flag of path (a file or a folder); false when
// that is not possible here.
bool SetImmutable(const std::string& path, bool on);

// Clears the flag again when it goes, so the test folder can be removed.
class ScopedImmutable {
 public:
  explicit ScopedImmutable(std::string path) : path_(std::move(path)) {
    set_ = SetImmutable(path_, true);
  }
  ~ScopedImmutable() {
    if (set_) SetImmutable(path_, false);
  }
  ScopedImmutable(const ScopedImmutable&) = delete;
  ScopedImmutable& operator=(const ScopedImmutable&) = delete;
  bool Set() const { return set_; }

 private:
  std::string path_;
  bool set_ = false;
};

#endif  // QUILLCART_TESTS_SUPPORT_FILE_FLAGS_H_
