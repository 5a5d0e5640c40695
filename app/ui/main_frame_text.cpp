// File > Import, Export and Create Template.

#include <wx/filefn.h>

#include "app/ops/display_list.h"
#include "app/state/app_settings.h"
#include "app/ui/check_database_ready.h"
#include "app/ui/main_frame.h"
#include "app/ui/text_commands.h"

namespace {

// Does nothing when there are no settings; each text handler calls it last, and OnImport calls it
// even when the database check fails.
void BackToStartDirectory() {
  if (appSettings != nullptr) wxSetWorkingDirectory(appSettings->startDirectory);
}

}  // namespace

void MainFrame::OnImport(wxCommandEvent&) {
  if (CheckDatabaseReady(0, 1)) ImportItems(this);
  BackToStartDirectory();
}

void MainFrame::OnExport(wxCommandEvent&) {
  if (!CheckDatabaseReady(1, 0)) return;
  // The menu command always exports every item.
  displayList.Clear();
  ExportItems(this);
  BackToStartDirectory();
}

// Unlike import and export, this runs without any database check.
void MainFrame::OnCreateTemplate(wxCommandEvent&) {
  CreateTemplate(this);
  BackToStartDirectory();
}
