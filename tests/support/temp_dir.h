// A private folder for one test: created empty under $TMPDIR (or /tmp) with
// the running test's name in it, and removed with everything inside when
// the object goes away.

#ifndef QUILLCART_TESTS_SUPPORT_TEMP_DIR_H_
#define QUILLCART_TESTS_SUPPORT_TEMP_DIR_H_

#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name.
  std::string File(const std::string& name) const;

 private:
  std::string path_;
};

#endif  // QUILLCART_TESTS_SUPPORT_TEMP_DIR_H_
