// Database > Purchase Item, Purchase All, Purchase None and Grand Total.
//
// Each flag change is written to the database at once and mirrored in grid
// column 5 ("1" marked, empty not). Purchase All / None and Grand Total walk
// the whole name index, letting the toolkit process events between items;
// they hold the long-operation guard while they walk, so no other command
// changes the index or the grid under them and the totals are complete.

#include <wx/grid.h>

#include "app/model/grid_cell_text.h"
#include "app/model/purchase_totals.h"
#include "app/model/shopping_item.h"
#include "app/ops/purchase_walks.h"
#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/state/message_reporter.h"
#include "app/ui/check_database_ready.h"
#include "app/ui/event_window.h"
#include "app/ui/main_frame.h"
#include "app/ui/ui_text.h"
#include "dblib/objects/object_database.h"

namespace {

constexpr int kPurchaseColumn = 5;

wxString DataFileErrorText() {
  return wxString::FromUTF8(appSettings->database->DataFileErrorText());
}

// Marks or clears every item, then mirrors the flags in the grid.
void SetAllPurchaseFlags(MainFrame& frame, char flag) {
  bool written = false;
  {
    LongOperation busy;
    written = SetAllStoredFlags(appSettings->database, flag, YieldToToolkit);
    if (written) {
      wxGrid* grid = frame.grid;
      const wxString cell = PurchaseCellText(flag);
      grid->BeginBatch();
      for (int row = 0; row < grid->GetNumberRows(); ++row) {
        YieldToToolkit();
        // Placeholder rows are left alone.
        if (!frame.ItemNameAt(row).empty()) grid->SetCellValue(row, kPurchaseColumn, cell);
      }
      grid->EndBatch();
    }
  }
  if (!written) messageReporter->ShowMessage("Error updating database object\n", " ", " ");
}

}  // namespace

void MainFrame::OnPurchaseAll(wxCommandEvent&) {
  if (CheckDatabaseReady(1, 1)) SetAllPurchaseFlags(*this, 'Y');
}

void MainFrame::OnPurchaseNone(wxCommandEvent&) {
  if (CheckDatabaseReady(1, 1)) SetAllPurchaseFlags(*this, 'N');
}

void MainFrame::OnPurchaseItem(wxCommandEvent&) {
  if (!CheckDatabaseReady(1, 1)) return;
  ShoppingItem item(appSettings->database);

  if (grid->IsSelection()) {
    // Each row whose name or purchase cell is selected toggles from its cell.
    grid->BeginBatch();
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
      if (!grid->IsInSelection(row, 0) && !grid->IsInSelection(row, kPurchaseColumn)) continue;
      const wxString name = ItemNameAt(row);
      if (name.empty()) continue;
      item.SetName(StoredNameAt(row).c_str());
      if (!item.Exists()) {
        AppendStatus("Could not find item: " + FieldText(item.name, sizeof item.name) +
                     " in the database" + "\n");
        break;
      }
      const bool mark = grid->GetCellValue(row, kPurchaseColumn).empty();
      grid->SetCellValue(row, kPurchaseColumn, PurchaseCellText(mark ? 'Y' : 'N'));
      if (!item.UpdateFlag(mark ? 'Y' : 'N', 0)) {
        AppendStatus("Could not update item: " + FieldText(item.name, sizeof item.name) + "\n");
        AppendStatus(DataFileErrorText() + "\n");
      }
    }
    grid->EndBatch();
    return;
  }

  // The remembered item toggles from its stored flag; its row is found by
  // name, since rows may have moved since it was remembered.
  item.SetName(CommandItemName().c_str());
  const wxString name = FieldText(item.name, sizeof item.name);
  if (!item.Exists()) {
    AppendStatus("Could not find item: " + name + " in the database" + "\n");
    return;
  }
  if (!item.ReadFlagAt(item.GetAddress())) {
    AppendStatus("Could not update item: " + name + "\n");
    AppendStatus(DataFileErrorText() + "\n");
    return;
  }
  const char flag = IsMarkedForPurchase(item.purchaseFlag) ? 'N' : 'Y';
  const int row = FindItemRow(item);
  if (!item.UpdateFlag(flag, 0)) {
    AppendStatus("Could not update item: " + name + "\n");
    AppendStatus(DataFileErrorText() + "\n");
    return;
  }
  if (row >= 0) grid->SetCellValue(row, kPurchaseColumn, PurchaseCellText(flag));
  AppendStatus("Updated item: " + currentName + "\n");
}

void MainFrame::OnGrandTotal(wxCommandEvent&) {
  if (!CheckDatabaseReady(1, 0)) return;
  wxCommandEvent show(wxEVT_MENU, ID_VIEW_STATUS_WINDOW);
  OnViewStatusWindow(show);

  appSettings->purchaseTotal = 0.0;
  AppendStatus("\n");
  AppendStatus(wxString(GRAND_TOTAL_HEADING) + "\n");
  bool complete = false;
  {
    LongOperation busy;
    complete = SumMarkedLineTotals(appSettings->database, &appSettings->purchaseTotal,
                                   YieldToToolkit);
  }
  if (!complete) {
    messageReporter->ShowMessage("Error reading database object\n", " ", " ");
    return;
  }
  for (const std::string& line :
       GrandTotalLines(appSettings->purchaseTotal, appSettings->salesTax)) {
    AppendStatus(FromUtf8(line) + "\n");
  }
}
