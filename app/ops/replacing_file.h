// ReplacingFile writes a file the user chose so that the file is either
// left as it was or replaced whole.
//
// The bytes go to a new file with a unique name in the target's folder
// (`<target>.XXXXXX`, created exclusively), through the FileEnv in force, so
// tests can fail any write, flush or close. Commit flushes, syncs and closes
// it and renames it over the target in one step; any failure before that,
// Discard, or destroying the object without a Commit removes the temporary
// file and leaves the target untouched. A replaced target keeps its
// permission bits; a new one gets the usual ones (0666 less the umask).
// When the target is a symbolic link, the file it names is replaced.

#ifndef QUILLCART_APP_OPS_REPLACING_FILE_H_
#define QUILLCART_APP_OPS_REPLACING_FILE_H_

#include <memory>
#include <string>

class FileStream;

class ReplacingFile {
 public:
  explicit ReplacingFile(std::string target);
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile();

  // Creates the temporary file. False when it cannot be made (a folder
  // without write access, a missing folder).
  bool Open();
  // Appends bytes. False once any write has failed (nothing more is
  // written then).
  bool Write(const std::string& bytes);
  // Makes the target hold exactly what was written. False when a write, the
  // flush, the sync, the close or the rename failed: the target is as it was
  // and the temporary file is gone.
  bool Commit();
  // Removes the temporary file; the target stays as it was.
  void Discard();

 private:
  std::string target_;
  std::string tempPath_;
  std::unique_ptr<FileStream> stream_;
  bool failed_ = false;
};

#endif  // QUILLCART_APP_OPS_REPLACING_FILE_H_
