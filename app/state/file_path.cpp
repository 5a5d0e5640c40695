/*
 * Compares two paths by the file they reach, and removes a file without the toolkit's log message.
 */
#include "app/state/file_path.h"

#include <sys/stat.h>

#include <wx/filefn.h>
#include <wx/log.h>

bool SameFile(const wxString& a, const wxString& b) {
  struct stat first;
  struct stat second;
  if (::stat(FilePathBytes(a).c_str(), &first) != 0 ||
      ::stat(FilePathBytes(b).c_str(), &second) != 0) {
    return false;
  }
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool RemoveQuietly(const wxString& path) {
  // An empty path, or nothing at the path, counts as already removed.
  if (path.empty() || (!wxFileExists(path) && !wxDirExists(path))) return true;
  wxLogNull quiet;
  return wxRemoveFile(path);
}
