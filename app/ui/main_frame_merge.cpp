// File > Merge: the file dialog; the merge itself is app/ops/merge_database.
#include <wx/filedlg.h>
#include <wx/filefn.h>

#include "app/ops/merge_database.h"
#include "app/state/app_settings.h"
#include "app/ui/check_database_ready.h"
#include "app/ui/database_file_dialog.h"
#include "app/ui/main_frame.h"

// The status lines are written before the dialog opens, so a canceled merge still leaves its start
// and its cancellation in the status window.
void MainFrame::OnMerge(wxCommandEvent&) {
  if (!CheckDatabaseReady(0, 1)) return;
  AppendStatus("\n");
  AppendStatus(wxString("Merging the contents of another database...") + "\n");
  const wxString path = ChooseDatabaseFile(this, "Merge from file:", wxFD_OPEN);
  if (path.empty()) {
    AppendStatus(wxString("Merge canceled.") + "\n");
    return;
  }
  MergeDatabaseFrom(path);
  // Only a completed merge resets the working directory; a canceled dialog returns before this
  // line.
  wxSetWorkingDirectory(appSettings->startDirectory);
}
