/*
 * Decides whether a folder ignores case by reading its entries until one, looked up with the case
 * of its letters swapped, shows either the same file or none.
 */
#include "app/state/folder_case.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

std::string CaseSwapped(const std::string& name) {
  std::string swapped = name;
  for (char& c : swapped) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return swapped;
}

enum class Told { kNothing, kIgnoresCase, kKeepsCase };

// What one entry tells about its folder.
Told TellByEntry(int folder, const std::string& name) {
  const std::string swapped = CaseSwapped(name);
  // A name with no letters, such as "." or "123", tells nothing.
  if (swapped == name) return Told::kNothing;
  struct stat asNamed;
  if (::fstatat(folder, name.c_str(), &asNamed, AT_SYMLINK_NOFOLLOW) != 0) return Told::kNothing;
  // Folders have no second links; a file with one more could be named both ways.
  if (!S_ISDIR(asNamed.st_mode) && asNamed.st_nlink != 1) return Told::kNothing;
  struct stat asSwapped;
  if (::fstatat(folder, swapped.c_str(), &asSwapped, AT_SYMLINK_NOFOLLOW) != 0) {
    // The swapped name is missing, so the folder tells the two spellings apart.
    return Told::kKeepsCase;
  }
  // Found, but as another file: both spellings stand side by side, so case is kept.
  return asSwapped.st_dev == asNamed.st_dev && asSwapped.st_ino == asNamed.st_ino
             ? Told::kIgnoresCase
             : Told::kKeepsCase;
}

}  // namespace

bool FolderIgnoresCase(const std::string& folder) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return false;
  Told told = Told::kNothing;
  // Stops at the first entry that tells; a listing read to its end leaves kNothing, which counts
  // as case-sensitive.
  while (told == Told::kNothing) {
    const dirent* entry = ::readdir(listing);
    if (entry == nullptr) break;
    told = TellByEntry(::dirfd(listing), entry->d_name);
  }
  ::closedir(listing);
  return told == Told::kIgnoresCase;
}
