// Test scaffolding for behaviour that must not follow the process locale.
//
// ForeignLocale switches the whole process (LC_ALL) for one scope to a
// German Latin-1 locale: a decimal comma for printf/atof, and tolower and
// toupper that fold bytes such as 0xC9 and 0xE9. When the system has no
// such locale it is compiled with localedef into a private folder; when
// that is impossible too, active() is false and the caller skips.

#ifndef QUILLCART_TESTS_DBLIB_UTIL_FOREIGN_LOCALE_H_
#define QUILLCART_TESTS_DBLIB_UTIL_FOREIGN_LOCALE_H_

#include <functional>
#include <memory>
#include <string>

class TempDir;

class ForeignLocale {
 public:
  ForeignLocale();
  ~ForeignLocale();
  ForeignLocale(const ForeignLocale&) = delete;
  ForeignLocale& operator=(const ForeignLocale&) = delete;

  bool active() const { return active_; }

 private:
  std::unique_ptr<TempDir> compiled_;
  std::string savedLocale_;
  bool hadLocPath_ = false;
  std::string savedLocPath_;
  bool active_ = false;
};

// Sets TZ for one scope (and calls tzset), restoring it afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  bool hadTz_ = false;
  std::string savedTz_;
};

// Runs body in a forked child and returns its exit status (-1 when the
// child could not run or did not exit normally). With asNobody, a child
// running as root first drops to the unprivileged user 65534, so that
// file permissions apply to it.
int RunInChild(const std::function<int()>& body, bool asNobody);

#endif  // QUILLCART_TESTS_DBLIB_UTIL_FOREIGN_LOCALE_H_
