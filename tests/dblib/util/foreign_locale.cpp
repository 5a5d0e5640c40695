/*
 * Test fixtures that change process-wide state for one scope and put it back in their destructors:
 * the locale, compiled with localedef when it is not installed, and the TZ variable. RunInChild
 * runs a function in a forked child, optionally as user 65534.
 */
#include "foreign_locale.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <ctime>

#include "support/temp_dir.h"

namespace {

constexpr char kLocaleName[] = "de_DE.ISO-8859-1";

}  // namespace

ForeignLocale::ForeignLocale() {
  const char* current = std::setlocale(LC_ALL, nullptr);
  // A null query result falls back to "C", so the destructor has a name to restore.
  savedLocale_ = current != nullptr ? current : "C";
  if (const char* path = std::getenv("LOCPATH")) {
    hadLocPath_ = true;
    savedLocPath_ = path;
  }
  if (std::setlocale(LC_ALL, kLocaleName) != nullptr) {
    active_ = true;
    return;
  }
  // The compiled locale lives in this member's folder, so it stays on disk while the locale is in
  // use.
  compiled_ = std::make_unique<TempDir>();
  const std::string command = "localedef -i de_DE -f ISO-8859-1 '" +
                              compiled_->File(kLocaleName) +
                              "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return;
  setenv("LOCPATH", compiled_->path().c_str(), 1);
  active_ = std::setlocale(LC_ALL, kLocaleName) != nullptr;
}

ForeignLocale::~ForeignLocale() {
  std::setlocale(LC_ALL, savedLocale_.c_str());
  if (hadLocPath_) {
    setenv("LOCPATH", savedLocPath_.c_str(), 1);
  } else {
    unsetenv("LOCPATH");
  }
}

ScopedTimeZone::ScopedTimeZone(const char* tz) {
  if (const char* old = std::getenv("TZ")) {
    hadTz_ = true;
    savedTz_ = old;
  }
  setenv("TZ", tz, 1);
  // tzset makes the C library reread TZ; without it, time conversions could keep the old zone.
  tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  if (hadTz_) {
    setenv("TZ", savedTz_.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

int RunInChild(const std::function<int()>& body, bool asNobody) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (asNobody && geteuid() == 0) {
      constexpr gid_t kNobodyGroup = 65534;
      constexpr uid_t kNobody = 65534;
      // The groups and group id are dropped before the user id, because after setuid the child no
      // longer has the right to change them.
      if (setgroups(0, nullptr) != 0 || setgid(kNobodyGroup) != 0 ||
          setuid(kNobody) != 0) {
        _exit(120);
      }
    }
    // _exit skips the exit handlers and the stdio buffers copied from the parent.
    _exit(body());
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
