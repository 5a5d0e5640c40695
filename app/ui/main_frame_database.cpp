// File > New Database and File > Open Database.
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/statusbr.h>

#include "app/ops/switch_database.h"
#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/ui/database_file_dialog.h"
#include "app/ui/main_frame.h"

namespace {

// The status bar names the database now open.
void ShowDatabaseInStatusBar(wxFrame* frame) {
  if (frame->GetStatusBar() == nullptr) return;
  frame->SetStatusText(appSettings->dataFileName, 0);
  frame->SetStatusText(wxString::FromUTF8(appSettings->columnLayout.title), 1);
}

}  // namespace

void MainFrame::OnNewDatabase(wxCommandEvent&) {
  if (RefuseWhileLongOperation()) return;
  const wxString path = ChooseDatabaseFile(this, "Open a new database:",
                                           wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (path.empty()) return;
  if (!CreateNewDatabase(path)) return;
  ClearGrid();
  ShowDatabaseInStatusBar(this);
}

void MainFrame::OnOpenDatabase(wxCommandEvent&) {
  if (RefuseWhileLongOperation()) return;
  const wxString path = ChooseDatabaseFile(this, "Open an existing database:",
                                           wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (path.empty()) return;
  // After a failed open the grid is only emptied: reloading it would report
  // the missing database a second time.
  if (OpenExistingDatabase(path)) {
    ReloadGrid();
  } else {
    ClearGrid();
  }
  ShowDatabaseInStatusBar(this);
}
