#include "app/ops/chosen_file.h"

#include <sys/stat.h>

#include <string>

#include "app/state/app_settings.h"
#include "app/state/file_path.h"
#include "app/state/message_reporter.h"

namespace {

bool SameFile(const struct stat& a, const wxString& path) {
  struct stat b;
  if (::stat(FilePathBytes(path).c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool IsProgramFile(const wxString& path) {
  if (appSettings == nullptr) return false;
  struct stat chosen;
  if (::stat(FilePathBytes(path).c_str(), &chosen) != 0) return false;
  if (SameFile(chosen, appSettings->settingsPath)) return true;
  // The database files count only while they are open.
  if (appSettings->database == nullptr) return false;
  return SameFile(chosen, appSettings->dataFileName) ||
         SameFile(chosen, appSettings->indexFileName);
}

bool RefuseProgramFile(const wxString& path) {
  if (!IsProgramFile(path)) return false;
  messageReporter->ShowMessage(FILE_IN_USE_TEXT, path, " ");
  return true;
}
