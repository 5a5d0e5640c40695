#include "app/ops/switch_database.h"

#include <wx/filefn.h>

#include "app/model/database_name.h"
#include "app/model/settings_keys.h"
#include "app/ops/chosen_file.h"
#include "app/ops/open_database.h"
#include "app/ops/settings_write.h"
#include "app/state/app_settings.h"
#include "app/state/file_path.h"
#include "app/state/message_reporter.h"
#include "dblib/objects/object_database.h"

namespace {

wxString BaseNameOf(const wxString& path) {
  return wxString::FromUTF8(DatabaseBaseName(path.utf8_string()));
}

void RememberDatabase(const wxString& base) {
  if (appSettings->database != nullptr) {
    ReportSettingsWrite(appSettings->WriteSetting(KEY_DB_FILE_NAME, base));
  }
}

}  // namespace

wxString DerivedDataFile(const wxString& path) {
  return BaseNameOf(path) + appSettings->dataExtension;
}

bool CreateNewDatabase(const wxString& path) {
  const wxString base = BaseNameOf(path);
  const wxString dataFile = base + appSettings->dataExtension;
  const wxString indexFile = base + appSettings->indexExtension;

  const wxString previousData = appSettings->dataFileName;
  const bool replacingOpen =
      appSettings->database != nullptr && SameFile(dataFile, appSettings->dataFileName);
  if (replacingOpen) {
    appSettings->CloseDatabase();
  }
  // Another copy of the program writing that database keeps it; ours was
  // closed above, so its lock is no longer in the way.
  const bool inUse = HeldByAnotherProgram(dataFile);
  // The index goes first: when only the data file then stays, reopening it
  // rebuilds its index, so nothing is lost.
  if (inUse || !RemoveQuietly(indexFile) || !RemoveQuietly(dataFile)) {
    messageReporter->ShowMessage("Error overwriting exiting file\n", " ", " ");
    if (replacingOpen) SelectDatabase(previousData, 0);
    return false;
  }
  SelectDatabase(path, 1);
  RememberDatabase(base);
  return true;
}

OpenResult OpenExistingDatabase(const wxString& path) {
  const wxString dataFile = DerivedDataFile(path);
  if (!wxFileExists(dataFile)) {
    messageReporter->ShowMessage(NO_SUCH_DATABASE_TEXT, dataFile, "");
    return OpenResult::kRefused;
  }
  SelectDatabase(path, 1);
  RememberDatabase(BaseNameOf(path));
  return appSettings->database != nullptr ? OpenResult::kOpened : OpenResult::kFailed;
}
