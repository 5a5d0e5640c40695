// File > Compare Index, Rebuild Index and Database Stats. The work and the
// texts are in app/ops; the handlers check the database and call.

#include "app/ops/compare_index.h"
#include "app/ops/database_stats.h"
#include "app/ops/rebuild_index.h"
#include "app/state/app_settings.h"
#include "app/ui/check_database_ready.h"
#include "app/ui/main_frame.h"

void MainFrame::OnCompareIndex(wxCommandEvent&) {
  if (CheckDatabaseReady(1, 0) == 0) return;
  CompareIndexFile();
}

void MainFrame::OnRebuildIndex(wxCommandEvent&) {
  if (CheckDatabaseReady(0, 1) == 0) return;
  RebuildIndexFile(1, 1);
}

void MainFrame::OnDatabaseStats(wxCommandEvent&) {
  if (CheckDatabaseReady(0, 0) == 0) return;
  // The statistics are written where the user can see them.
  ResplitStatusWindow(false);
  WriteDataFileStats(appSettings->database);
  WriteIndexFileStats(appSettings->database);
}
