// File > Merge: the file dialog; the merge itself is app/ops/merge_database.
#include <wx/filedlg.h>
#include <wx/filefn.h>

#include "app/ops/merge_database.h"
#include "app/state/app_settings.h"
#include "app/ui/check_database_ready.h"
#include "app/ui/main_frame.h"

void MainFrame::OnMerge(wxCommandEvent&) {
  if (!CheckDatabaseReady(0, 1)) return;
  AppendStatus("\n");
  AppendStatus(wxString("Merging the contents of another database...") + "\n");
  wxFileDialog dialog(this, "Merge from file:", appSettings->homeDirectory, wxEmptyString,
                      "*" + appSettings->dataExtension, wxFD_OPEN);
  const bool chosen = dialog.ShowModal() == wxID_OK;
  // The dialog may have changed the working directory.
  wxSetWorkingDirectory(appSettings->startDirectory);
  if (!chosen) {
    AppendStatus(wxString("Merge canceled.") + "\n");
    return;
  }
  MergeDatabaseFrom(dialog.GetPath());
  wxSetWorkingDirectory(appSettings->startDirectory);
}
