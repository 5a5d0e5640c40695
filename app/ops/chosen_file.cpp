#include "app/ops/chosen_file.h"

#include <wx/filefn.h>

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

bool HeldByAnotherProgram(const wxString& path) {
  if (!wxFileExists(path)) return false;
  // The same non-blocking lock a copy takes when it opens the file for
  // writing; released again at once.
  DataFileLock probe;
  return probe.Take(FilePathBytes(path)) == DataFileLock::Result::kInUse;
}

bool RefuseHeldFile(const wxString& path) {
  if (!HeldByAnotherProgram(path)) return false;
  messageReporter->ShowMessage(DATABASE_HELD_TEXT, path, " ");
  return true;
}
