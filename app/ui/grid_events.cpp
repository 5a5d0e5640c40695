// The grid's events: cell edits written to the database at once, clicks and
// double clicks, and the column headings and widths the user changes.
//
// An edit that cannot reach the database is refused before the cell changes
// (no database, a read-only one, a long operation running, a column that is
// not the user's to edit), so the screen never shows what the file does not
// hold; the reason goes to the status window or a message box.

#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <cstring>
#include <string>

#include "app/model/column_layout.h"
#include "app/model/grid_cell_text.h"
#include "app/model/item_entry_limits.h"
#include "app/model/number_text.h"
#include "app/model/shopping_item.h"
#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/state/message_reporter.h"
#include "app/ops/item_entry.h"
#include "app/ui/check_database_ready.h"
#include "app/ui/display_list_dialog.h"
#include "app/ui/main_frame.h"
#include "app/ui/remove_char.h"
#include "app/ui/ui_text.h"
#include "dblib/engine/database_file.h"
#include "dblib/engine/db_errors.h"
#include "dblib/objects/object_database.h"

namespace {

enum Column {
  kNameColumn = 0,
  kBrandColumn = 1,
  kStoreColumn = 2,
  kPriceColumn = 3,
  kQuantityColumn = 4,
  kPurchaseColumn = 5,
  kLineTotalColumn = 6,
};

// Columns whose cells hold what the user typed; the name and the line total
// are the program's.
bool IsEditableColumn(int col) { return col >= kBrandColumn && col <= kPurchaseColumn; }

// The data file's last error as a status line.
wxString DataFileErrorLine() {
  if (appSettings == nullptr || appSettings->database == nullptr) return wxString();
  return wxString::FromUTF8(appSettings->database->DataFileErrorText()) + "\n";
}

// Whether a price or quantity typed into the row of the stored item of that
// name leaves it a finite line total. Other columns always do.
bool LineTotalFitsEdit(const std::string& storedName, int col, const wxString& typed) {
  if (col != kPriceColumn && col != kQuantityColumn) return true;
  ShoppingItem item(appSettings->database);
  item.SetName(storedName.c_str());
  // An item that cannot be found or read is reported by the change itself.
  if (!item.Exists() || !item.Reread()) return true;
  wxString text = typed;
  if (col == kPriceColumn) {
    RemoveChar(text, '$');
    return LineTotalIsFinite(ParseDecimal(Utf8Of(text).c_str()), item.quantity);
  }
  return LineTotalIsFinite(item.price, ParseQuantity(Utf8Of(text).c_str()));
}

}  // namespace

void MainFrame::RememberCell(int row, int col) {
  currentRow = row;
  currentCol = col;
  currentName = ItemNameAt(row);
}

void MainFrame::OnEditorShown(wxGridEvent& event) {
  if (!IsEditableColumn(event.GetCol()) || LongOperation::Running()) {
    event.Veto();
    return;
  }
  event.Skip();
}

void MainFrame::OnCellChanging(wxGridEvent& event) {
  if (!IsEditableColumn(event.GetCol())) {
    event.Veto();
    return;
  }
  if (!CheckDatabaseReady(0, 0)) {
    event.Veto();
    return;
  }
  if (appSettings->writeAccess == 0) {
    AppendStatus("Could not update item: " + ItemNameAt(event.GetRow()) + " in the database" +
                 "\n");
    AppendStatus("You do not have write access to this database\n");
    event.Veto();
    return;
  }
  if (!LineTotalFitsEdit(StoredNameAt(event.GetRow()), event.GetCol(), event.GetString())) {
    messageReporter->ShowMessage(LINE_TOTAL_TOO_LARGE_TEXT, " ", " ");
    event.Veto();
    return;
  }
  event.Skip();
}

void MainFrame::OnCellChange(wxGridEvent& event) {
  const int row = event.GetRow();
  const int col = event.GetCol();
  RememberCell(row, col);
  if (appSettings == nullptr || appSettings->database == nullptr) return;

  ShoppingItem item(appSettings->database);
  item.SetName(StoredNameAt(row).c_str());
  if (!item.Exists()) {
    AppendStatus("Could not find item: " + FieldText(item.name, ITEM_TEXT_SIZE) +
                 " in the database" + "\n");
    return;
  }

  wxString text = grid->GetCellValue(row, col);
  int updated = 0;
  switch (col) {
    case kBrandColumn:
      updated = item.UpdateBrand(Utf8Of(text).c_str(), 0);
      break;
    case kStoreColumn:
      updated = item.UpdateStore(Utf8Of(text).c_str(), 0);
      break;
    case kPriceColumn:
      RemoveChar(text, '$');
      updated = item.SetPriceText(Utf8Of(text).c_str(), 1);
      break;
    case kQuantityColumn:
      updated = item.SetQuantityText(Utf8Of(text).c_str(), 1);
      break;
    case kPurchaseColumn:
      updated = item.UpdateFlag(PurchaseFlagFromCell(Utf8Of(text)), 0);
      break;
    default:
      break;
  }
  if (updated) {
    // The row shows what was stored, as a load would: "9" becomes "9.00",
    // "2.5" items become 2, and the line total follows.
    if (item.Reread()) FillItemRow(item, row);
    AppendStatus("Updated item: " + currentName + "\n");
    if (displayDialog != nullptr) displayDialog->ItemChanged(item.GetAddress());
  } else {
    AppendStatus("Could not update item: " + currentName + " in the database" + "\n");
    // The row shows what is stored, not what was typed.
    if (item.Reread()) FillItemRow(item, row);
  }
  event.Skip();
}

void MainFrame::OnCellLeftClick(wxGridEvent& event) {
  RememberCell(event.GetRow(), event.GetCol());
  // Placeholder rows cannot be selected with the mouse.
  if (currentName.empty()) return;
  event.Skip();
}

void MainFrame::OnSelectCell(wxGridEvent& event) {
  RememberCell(event.GetRow(), event.GetCol());
  event.Skip();
}

void MainFrame::OnCellLeftDClick(wxGridEvent& event) {
  RememberCell(event.GetRow(), event.GetCol());
  if (currentName.empty()) {
    if (CheckDatabaseReady(0, 1)) ShowAddItemDialog();
    return;
  }
  if (event.GetCol() == kNameColumn && CheckDatabaseReady(0, 0)) {
    ShoppingItem item(appSettings->database);
    item.SetName(StoredNameAt(event.GetRow()).c_str());
    if (!item.Exists()) {
      AppendStatus("Could not find item: " + currentName + " in the database" + "\n");
    } else if (!item.Reread()) {
      AppendStatus("Error reading item: " + currentName + " in the database" + "\n");
    } else {
      ShowChangeItemDialog(item);
    }
  }
  event.Skip();
}

void MainFrame::OnLabelRightClick(wxGridEvent& event) {
  const int col = event.GetCol();
  if (col < 0 || col >= COLUMN_COUNT || !CheckDatabaseReady(0, 0)) {
    event.Skip();
    return;
  }
  ColumnLayout& layout = appSettings->columnLayout;
  const char* stored = layout.ColumnName(col);
  const std::string oldName(stored, strnlen(stored, COLUMN_NAME_SIZE));
  wxTextEntryDialog dialog(this, "Enter a new column name\n", "Changing column name",
                           FromUtf8(oldName), wxOK | wxCANCEL);
  if (dialog.ShowModal() == wxID_OK) {
    // The dialog is modal, but the database may have gone meanwhile.
    DatabaseFile* file =
        appSettings->database != nullptr ? appSettings->database->GetDataFile() : nullptr;
    if (!layout.WriteColumnName(file, col, Utf8Of(dialog.GetValue()).c_str())) {
      // Keep the heading and the record in memory as the file has them.
      layout.SetColumnName(col, oldName.c_str());
      AppendStatus("Could not save the column name: " + dialog.GetValue() + " in the database" +
                   "\n");
      AppendStatus(DataFileErrorLine());
    }
    grid->SetColLabelValue(col, FieldText(layout.ColumnName(col), COLUMN_NAME_SIZE));
  }
  event.Skip();
}

void MainFrame::OnColSize(wxGridSizeEvent& event) {
  const int col = event.GetRowOrCol();
  if (col >= 0 && col < COLUMN_COUNT && CheckDatabaseReady(0, 1)) {
    ColumnLayout& layout = appSettings->columnLayout;
    if (!layout.WriteWidth(appSettings->database->GetDataFile(), col, grid->GetColSize(col))) {
      AppendStatus("Could not save the width of column: " + grid->GetColLabelValue(col) +
                   " in the database" + "\n");
      AppendStatus(DataFileErrorLine());
    }
  }
  event.Skip();
}

void MainFrame::OnCellRightClick(wxGridEvent& event) { event.Skip(); }
void MainFrame::OnCellRightDClick(wxGridEvent& event) { event.Skip(); }
void MainFrame::OnLabelLeftClick(wxGridEvent& event) { event.Skip(); }
void MainFrame::OnRangeSelect(wxGridRangeSelectEvent& event) { event.Skip(); }
void MainFrame::OnRowSize(wxGridSizeEvent& event) { event.Skip(); }
