// Database > Add, Change and Delete, and the dialogs the grid's double clicks
// open. The item dialogs do the adding and changing; deleting happens here.
//
// Rows are found by the item name in column 0: a remembered row number
// shifts when rows are inserted or deleted above it, a name does not. A row
// leaves the grid only when its item is gone from the database (deleted now,
// or not there to begin with); a delete that fails keeps the row.

#include <wx/grid.h>

#include <string>

#include "app/model/shopping_item.h"
#include "app/ops/item_entry.h"
#include "app/state/app_settings.h"
#include "app/state/message_reporter.h"
#include "app/ui/add_item_dialog.h"
#include "app/ui/change_item_dialog.h"
#include "app/ui/check_database_ready.h"
#include "app/ui/main_frame.h"
#include "app/ui/ui_text.h"

namespace {

constexpr int kNameColumn = 0;

// Deletes the item stored under storedName (shown as name) and says so in the status window. True when
// the item is gone from the database, so that its row may go too.
bool DeleteAndReport(const std::string& storedName) {
  return DeleteItemReporting(appSettings->database, storedName) != DeleteResult::kFailed;
}

}  // namespace

void MainFrame::OnAdd(wxCommandEvent&) {
  if (!CheckDatabaseReady(0, 1)) return;
  ShowAddItemDialog();
}

void MainFrame::ShowAddItemDialog() {
  if (addDialog != nullptr) addDialog->ShowModal();
}

void MainFrame::OnChange(wxCommandEvent&) {
  if (!CheckDatabaseReady(1, 1)) return;
  ShoppingItem item(appSettings->database);
  item.SetName(CommandItemName().c_str());
  const wxString name = FieldText(item.name, sizeof item.name);
  if (!item.Exists()) {
    AppendStatus("Could not find item: " + name + " in the database" + "\n");
    return;
  }
  if (!item.Reread()) {
    AppendStatus("Error reading item: " + name + " in the database" + "\n");
    return;
  }
  ShowChangeItemDialog(item);
}

void MainFrame::ShowChangeItemDialog(ShoppingItem& item) {
  if (changeDialog == nullptr) return;
  changeDialog->Edit(item);
  changeDialog->ShowModal();
}

void MainFrame::OnDelete(wxCommandEvent&) {
  if (!CheckDatabaseReady(1, 1)) return;
  SyncCursor();

  if (grid->IsSelection()) {
    if (!AskYesNo("Delete the selected items?\n", this)) return;
    grid->BeginBatch();
    int row = 0;
    while (row < grid->GetNumberRows()) {
      if (!grid->IsInSelection(row, kNameColumn)) {
        ++row;
        continue;
      }
      const wxString name = ItemNameAt(row);
      // A selected placeholder row goes without a word.
      if (name.empty() || DeleteAndReport(StoredNameAt(row))) {
        grid->DeleteRows(row, 1);  // the rows below move up into `row`
      } else {
        ++row;
      }
    }
    grid->EndBatch();
    currentRow = 0;
    currentCol = 0;
    currentName = ItemNameAt(0);
    if (grid->GetNumberRows() > 0) grid->SetGridCursor(0, 0);
    return;
  }

  if (currentName.empty()) {
    currentRow = 0;
    currentCol = 0;
    currentName = ItemNameAt(0);
    if (currentName.empty()) return;
  }
  const std::string storedName = CommandItemName();
  const wxString name = currentName;
  if (!AskYesNo("Delete item: " + name + "\n", this)) return;
  if (!DeleteAndReport(storedName)) return;

  ShoppingItem shown;
  shown.SetName(storedName.c_str());
  const int row = FindItemRow(shown);
  if (row < 0) return;
  const int rows = grid->GetNumberRows();
  grid->DeleteRows(row, 1);
  if (rows == 1) {
    currentRow = 0;
    currentName.clear();
  } else if (row == rows - 1) {
    currentRow = row - 1;
    currentName = ItemNameAt(currentRow);
  } else {
    currentRow = row;  // the row that moved up into its place
    currentName = ItemNameAt(currentRow);
  }
}
