// ReplacingFile writes a file the user chose so that the file is either
// left as it was or replaced whole.
//
// The bytes go to a new file with a short unique name in the target's folder
// (`.qc` and six characters, created exclusively, so that any valid target
// name can be replaced), through the FileEnv in force, so tests can fail any
// write, flush or close. Open first checks that the target can be replaced
// at all (CanReplace), so nothing is written for a rename that must fail.
// Commit flushes, syncs and closes it, renames it over the target in one
// step and syncs the folder; any failure before the rename, Discard, or
// destroying the object without a Commit removes the temporary file and
// leaves the target untouched. A replaced target keeps its permission bits;
// a new one gets the usual ones (0666 less the umask). When the target is a
// symbolic link, the file it names is replaced.
//
// The free functions below are the same steps for files another writer
// makes (the backup's database pair).

#ifndef QUILLCART_APP_OPS_REPLACING_FILE_H_
#define QUILLCART_APP_OPS_REPLACING_FILE_H_

#include <sys/types.h>

#include <memory>
#include <string>

class FileStream;

class ReplacingFile {
 public:
  explicit ReplacingFile(std::string target);
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile();

  // Creates the temporary file. False when the target cannot be replaced
  // (CanReplace) or the file cannot be made (a folder without write access,
  // a missing folder).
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

// What decides whether a rename over a target can succeed.
struct ReplaceFacts {
  bool folderWritable = false;  // write and search access for this process
  bool folderSticky = false;
  uid_t folderOwner = 0;
  bool targetExists = false;
  bool targetFolder = false;  // a folder is never replaced by a file
  bool targetFixed = false;  // immutable or append-only
  uid_t targetOwner = 0;
  uid_t user = 0;  // the effective user
};

// The rules of the system: a writable folder; an existing target that is
// no folder and neither immutable nor append-only; in a sticky folder, a target of the user's own
// or in the user's own folder, unless the user is the superuser.
bool RenameAllowed(const ReplaceFacts& facts);

// The facts for path as the file system has them now.
ReplaceFacts FactsFor(const std::string& path);

// The path a write should replace: the file a symbolic link names, else the
// path itself.
std::string ResolvedTarget(const std::string& path);

// The folder path is in ("." for a bare name).
std::string FolderOf(const std::string& path);

// RenameAllowed(FactsFor(target)) for a resolved target.
bool CanReplace(const std::string& target);

// How the temporary names TemporaryTemplateBeside makes start.
inline constexpr char TEMPORARY_NAME_START[] = ".qc";

// A mkstemp/mkdtemp template for a temporary name in target's folder.
std::string TemporaryTemplateBeside(const std::string& target);

// Gives the finished file at temp what the replaced file should keep (its
// permission bits; the usual ones for a new target) and syncs it to disk.
bool PrepareReplacement(const std::string& temp, const std::string& target);

// Syncs the folder of path after a rename in it, so that the new name
// survives a crash.
bool SyncFolderOf(const std::string& path);

#endif  // QUILLCART_APP_OPS_REPLACING_FILE_H_
