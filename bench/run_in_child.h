// Runs one benchmark case in a child process, in a fresh folder under /tmp,
// so that its peak memory and its files are its own. The result travels back
// through a pipe: Result must be trivially copyable and have an int `ok`,
// which is 1 only when the case ran to its end and the child exited cleanly.

#ifndef QUILLCART_BENCH_RUN_IN_CHILD_H_
#define QUILLCART_BENCH_RUN_IN_CHILD_H_

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>

// prefix: the folder's name up to the six random characters, e.g.
// "/tmp/qc-item-bench-". body(dir, result) runs in the child.
template <class Result, class Body>
Result RunInChild(const std::string& prefix, Body body) {
  static_assert(std::is_trivially_copyable_v<Result>);
  int fds[2];
  if (pipe(fds) != 0) return Result{};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Result r{};
    std::string pattern = prefix + "XXXXXX";
    const char* dir = mkdtemp(pattern.data());
    if (dir == nullptr) std::_Exit(2);
    body(dir, r);
    std::filesystem::remove_all(dir);
    r.ok = 1;
    if (write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) std::_Exit(3);
    std::_Exit(0);
  }
  close(fds[1]);
  Result r{};
  if (pid < 0 || read(fds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r.ok = 0;
  close(fds[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) r.ok = 0;
  return r;
}

#endif  // QUILLCART_BENCH_RUN_IN_CHILD_H_
