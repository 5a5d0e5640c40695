// File > New Database and File > Open Database.
#include <wx/filedlg.h>

#include "app/ops/database_pair.h"
#include "app/ops/switch_database.h"
#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/ui/database_file_dialog.h"
#include "app/ui/main_frame.h"

void MainFrame::OnNewDatabase(wxCommandEvent&) {
  if (RefuseWhileLongOperation()) return;
  const wxString path = ChooseDatabaseFile(this, "Open a new database:",
                                           wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (path.empty()) return;
  // The pair derived from the name may not be the file the dialog asked
  // about ("list.v2.qdb" replaces "list.qdb").
  if (!ConfirmReplacingPair(path, DerivedDatabasePair(path))) return;
  if (!CreateNewDatabase(path)) return;
  ClearGrid();
}

void MainFrame::OnOpenDatabase(wxCommandEvent&) {
  if (RefuseWhileLongOperation()) return;
  const wxString path = ChooseDatabaseFile(this, "Open an existing database:",
                                           wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (path.empty()) return;
  // After a failed open the grid is only emptied: reloading it would report
  // the missing database a second time.
  switch (OpenExistingDatabase(path)) {
    case OpenResult::kRefused:
      return;
    case OpenResult::kOpened:
      ReloadGrid();
      break;
    case OpenResult::kFailed:
      ClearGrid();
      break;
  }
}
