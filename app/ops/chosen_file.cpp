#include "app/ops/chosen_file.h"

#include <wx/filefn.h>

#include "app/ops/replacing_file.h"
#include "app/state/app_settings.h"
#include "app/state/data_file_lock.h"
#include "app/state/file_path.h"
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

// The data file of the list whose file path would be: the path itself, the
// data file beside an index file, the data file of a marker; "" for any
// other name.
wxString ListDataFileOf(const wxString& path) {
  const wxString& dataEnd = appSettings->dataExtension;
  const std::string markerOf = OpenMarker::DataPathOf(FilePathBytes(path));
  if (!markerOf.empty()) {
    const wxString data = FilePathFromBytes(markerOf.c_str());
    return data.EndsWith(dataEnd) ? data : wxString();
  }
  wxString base;
  if (path.EndsWith(dataEnd)) return path;
  if (path.EndsWith(appSettings->indexExtension, &base)) return base + dataEnd;
  return wxString();
}

bool DataFileHeld(const wxString& dataFile) {
  if (dataFile.empty() || !wxFileExists(dataFile)) return false;
  // The same non-blocking lock a copy takes when it opens the file for
  // writing; released again at once.
  DataFileLock probe;
  return probe.Take(FilePathBytes(dataFile)) == DataFileLock::Result::kInUse;
}

}  // namespace

bool HeldByAnotherProgram(const wxString& path) {
  if (appSettings == nullptr) return DataFileHeld(path);
  // A write replaces the file a link names: its name counts as well.
  const wxString resolved = FilePathFromBytes(ResolvedTarget(FilePathBytes(path)).c_str());
  return DataFileHeld(ListDataFileOf(path)) || DataFileHeld(ListDataFileOf(resolved));
}

bool RefuseHeldFile(const wxString& path) {
  if (!HeldByAnotherProgram(path)) return false;
  messageReporter->ShowMessage(DATABASE_HELD_TEXT, path, " ");
  return true;
}
