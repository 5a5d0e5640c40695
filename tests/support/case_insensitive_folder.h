// A folder that ignores the case of names, as on a stick formatted
// elsewhere: a small NTFS image mounted with ignore_case through FUSE
// (lowntfs-3g), where "LIST.QDB" and "list.qdb" are one file with one lock.
// Making it needs the superuser, /dev/fuse and the ntfs-3g tools; where
// one is missing Ready() is false and Why() says which, for GTEST_SKIP.

#ifndef QUILLCART_TESTS_SUPPORT_CASE_INSENSITIVE_FOLDER_H_
#define QUILLCART_TESTS_SUPPORT_CASE_INSENSITIVE_FOLDER_H_

#include <string>

class CaseInsensitiveFolder {
 public:
  // Keeps the image and the mount point in the existing folder `inside`.
  explicit CaseInsensitiveFolder(const std::string& inside);
  // Unmounts: nothing may still hold a file open in it.
  ~CaseInsensitiveFolder();
  CaseInsensitiveFolder(const CaseInsensitiveFolder&) = delete;
  CaseInsensitiveFolder& operator=(const CaseInsensitiveFolder&) = delete;

  bool Ready() const { return mounted_; }
  const std::string& Why() const { return why_; }
  // The mounted folder.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string why_;
  bool mounted_ = false;
};

#endif  // QUILLCART_TESTS_SUPPORT_CASE_INSENSITIVE_FOLDER_H_
