// File > Backup: the file dialog; the backup itself is app/ops/backup_database.
#include <wx/filedlg.h>
#include <wx/filefn.h>

#include "app/ops/backup_database.h"
#include "app/state/app_settings.h"
#include "app/ui/check_database_ready.h"
#include "app/ui/database_file_dialog.h"
#include "app/ui/main_frame.h"

void MainFrame::OnBackup(wxCommandEvent&) {
  if (!CheckDatabaseReady(1, 0)) return;
  AppendStatus("\n");
  AppendStatus(wxString("Backing up the database to another file...") + "\n");
  // A save dialog: the backup is usually a name typed anew.
  const wxString path =
      ChooseDatabaseFile(this, "Backup database to:", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (path.empty()) {
    AppendStatus(wxString("Backup canceled.") + "\n");
    return;
  }
  BackupDatabaseTo(path);
  wxSetWorkingDirectory(appSettings->startDirectory);
}
