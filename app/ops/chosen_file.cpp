#include "app/ops/chosen_file.h"

#include <sys/stat.h>

#include "app/ops/replacing_file.h"
#include "app/state/app_settings.h"
#include "app/state/data_file_lock.h"
#include "app/state/file_path.h"
#include "app/state/folder_case.h"
#include "app/state/message_reporter.h"
#include "app/state/open_marker.h"

bool IsProgramFile(const wxString& path) {
  if (appSettings == nullptr) return false;
  if (SameFile(path, appSettings->settingsPath)) return true;
  // The database files count only while they are open.
  if (appSettings->database == nullptr) return false;
  const wxString marker =
      FilePathFromBytes(OpenMarker::NameFor(FilePathBytes(appSettings->dataFileName)).c_str());
  return SameFile(path, appSettings->dataFileName) || SameFile(path, appSettings->indexFileName) ||
         SameFile(path, marker);
}

bool RefuseProgramFile(const wxString& path) {
  if (!IsProgramFile(path)) return false;
  messageReporter->ShowMessage(FILE_IN_USE_TEXT, path, " ");
  return true;
}

namespace {

// Whether name ends with end; what comes before it goes to *rest when given.
bool EndsWith(const wxString& name, const wxString& end, bool ignoreCase,
              wxString* rest = nullptr) {
  if (name.length() < end.length() || !name.Right(end.length()).IsSameAs(end, !ignoreCase)) {
    return false;
  }
  if (rest != nullptr) *rest = name.Left(name.length() - end.length());
  return true;
}

// The data file of the list whose file path would be: the path itself, the
// data file beside an index file, the data file of a marker; "" for any
// other name. In a folder that ignores case the endings do too: there
// LIST.QIX is the index of list.qdb, and LIST.qdb finds that file.
wxString ListDataFileOf(const wxString& path) {
  const bool ignoreCase = FolderIgnoresCase(FolderOf(FilePathBytes(path)));
  const wxString& dataEnd = appSettings->dataExtension;
  wxString base;
  if (EndsWith(path, OPEN_MARKER_END, ignoreCase, &base) && !base.empty()) {
    return EndsWith(base, dataEnd, ignoreCase) ? base : wxString();
  }
  if (EndsWith(path, dataEnd, ignoreCase)) return path;
  if (EndsWith(path, appSettings->indexExtension, ignoreCase, &base)) return base + dataEnd;
  return wxString();
}

bool DataFileHeld(const wxString& dataFile) {
  // Regular files only: opening a pipe or a device to probe it could wait
  // or have effects of its own.
  struct stat status;
  if (dataFile.empty() || ::stat(FilePathBytes(dataFile).c_str(), &status) != 0 ||
      !S_ISREG(status.st_mode)) {
    return false;
  }
  // The same non-blocking lock a copy takes when it opens the file for
  // writing; released again at once.
  DataFileLock probe;
  return probe.Take(FilePathBytes(dataFile)) == DataFileLock::Result::kInUse;
}

}  // namespace

bool HeldByAnotherProgram(const wxString& path) {
  // The file's own lock, whatever its name: a hard link, or where the
  // folder ignores case a name spelt otherwise, may be another copy's data
  // file. The probe opens through a link, so where it leads is tested too.
  // Our own held data file would answer the same: callers rule it out with
  // IsProgramFile before.
  if (DataFileHeld(path)) return true;
  if (appSettings == nullptr) return false;
  // A write replaces the file a link names: its name counts as well.
  const wxString resolved = FilePathFromBytes(ResolvedTarget(FilePathBytes(path)).c_str());
  return DataFileHeld(ListDataFileOf(path)) || DataFileHeld(ListDataFileOf(resolved));
}

bool RefuseHeldFile(const wxString& path) {
  if (!HeldByAnotherProgram(path)) return false;
  messageReporter->ShowMessage(DATABASE_HELD_TEXT, path, " ");
  return true;
}
