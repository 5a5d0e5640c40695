// The Print menu: printing and previewing every item or the items marked
// for purchase, the page setup and the printer's own page setup.

#include <wx/printdlg.h>

#include "app/print/page_setup_dialog.h"
#include "app/print/print_commands.h"
#include "app/state/print_settings.h"
#include "app/state/app_settings.h"
#include "app/ui/check_database_ready.h"
#include "app/ui/main_frame.h"

namespace {

// The list the next printout takes: every item or the marked ones.
bool ChooseList(int printAll) {
  if (!CheckDatabaseReady(0, 0)) return false;
  appSettings->purchaseTotal = 0.0;
  printSettings->printDisplayList = 0;
  printSettings->printAll = printAll;
  return true;
}

}  // namespace

void MainFrame::OnPrintAll(wxCommandEvent&) {
  if (ChooseList(1)) PrintItems();
}

void MainFrame::OnPrintPurchase(wxCommandEvent&) {
  if (ChooseList(0)) PrintItems();
}

void MainFrame::OnPreviewAll(wxCommandEvent&) {
  if (ChooseList(1)) PreviewItems();
}

void MainFrame::OnPreviewPurchase(wxCommandEvent&) {
  if (ChooseList(0)) PreviewItems();
}

int MainFrame::CheckPaperSize() { return ::CheckPaperSize() ? 1 : 0; }

void MainFrame::PrintItems() { PrintListedItems(this); }

void MainFrame::PreviewItems() { PreviewListedItems(this); }

void MainFrame::OnPageSetup(wxCommandEvent&) {
  if (pageSetupDialog != nullptr) pageSetupDialog->ShowDialog();
}

// The printer's own page setup, starting from the page setup's paper and
// orientation; what it leaves is used by the next print, while the page
// setup and the settings file keep their own values.
void MainFrame::OnPrinterSetup(wxCommandEvent&) {
  printSettings->ApplyPaperType();
  printSettings->ApplyOrientation();
  wxPageSetupDialogData data(printSettings->printData);
  wxPageSetupDialog dialog(this, &data);
  dialog.ShowModal();
  printSettings->printData = dialog.GetPageSetupDialogData().GetPrintData();
}
