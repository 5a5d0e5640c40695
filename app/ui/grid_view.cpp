// Building the item grid and the row operations that keep it in step with the
// database. Every cell is text; a row is known only by the item name in its
// column 0, so rows are found by name, never by a remembered number alone.

#include <wx/grid.h>

#include <string>

#include "app/model/grid_cell_text.h"
#include "app/model/grid_row_search.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "app/state/app_settings.h"
#include "app/ui/check_database_ready.h"
#include "app/ui/event_window.h"
#include "app/ui/frame_splitter.h"
#include "app/ui/item_grid_table.h"
#include "app/ui/main_frame.h"
#include "app/ui/ui_text.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"

namespace {

constexpr int kGridSide = 400;

enum Column {
  kNameColumn = 0,
  kBrandColumn = 1,
  kStoreColumn = 2,
  kPriceColumn = 3,
  kQuantityColumn = 4,
  kPurchaseColumn = 5,
  kLineTotalColumn = 6,
};

ItemGridTable* TableOf(wxGrid* grid) { return static_cast<ItemGridTable*>(grid->GetTable()); }

// Rows a grid built for a list of keyCount items has: one per item, or
// placeholders for an empty list.
int GridRowsFor(int keyCount) { return keyCount > 0 ? keyCount : GRID_PLACEHOLDER_ROWS; }

// Drops every row, with what it showed, and gives the grid `rows` empty ones.
void ResetRows(wxGrid* grid, int rows) {
  grid->BeginBatch();
  if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
  grid->AppendRows(rows);
  grid->EndBatch();
}

}  // namespace

int MainFrame::IndexKeyCount() const {
  if (appSettings == nullptr || appSettings->database == nullptr) return 0;
  IndexTree* tree = appSettings->database->GetIndex(0);
  if (tree == nullptr) return 0;
  const int count = tree->KeyCount();
  return count > 0 ? count : 0;
}

int MainFrame::BuildGrid() {
  grid = new wxGrid(splitter, ID_MAIN_WINDOW, wxPoint(0, 0), wxSize(kGridSide, kGridSide),
                    wxWANTS_CHARS, "panel");
  grid->SetMinSize(wxDefaultSize);  // not a minimum: the splitter decides
  if (eventWindow != nullptr) eventWindow->AppendLine("Constructing the database grid...");

  const int keyCount = IndexKeyCount();
  grid->SetTable(new ItemGridTable(GridRowsFor(keyCount), COLUMN_COUNT, *lineTotalColour), true,
                 wxGrid::wxGridSelectCells);
  SetUpColumns();

  const bool colLabels = appSettings == nullptr || appSettings->viewColLabels != 0;
  if (!colLabels) grid->SetColLabelSize(0);
  if (appSettings != nullptr && appSettings->viewRowLabels == 1) {
    int horizontal = 0;
    int vertical = 0;
    grid->GetRowLabelAlignment(&horizontal, &vertical);
    grid->SetRowLabelAlignment(wxALIGN_CENTRE, vertical);
    grid->SetRowLabelSize(WXGRID_DEFAULT_ROW_LABEL_WIDTH);
  } else {
    grid->SetRowLabelSize(0);
  }

  currentRow = 0;
  currentCol = 0;
  currentName.clear();
  return keyCount;
}

void MainFrame::SetUpColumns() {
  grid->SetGridLineColour(*gridLineColour);
  // GTK's bold label font would clip "Purchasing" in its 70 pixels.
  grid->SetLabelFont(grid->GetFont());
  if (appSettings != nullptr) grid->SetColLabelSize(appSettings->colLabelHeight);
  int horizontal = 0;
  int vertical = 0;
  grid->GetColLabelAlignment(&horizontal, &vertical);
  grid->SetColLabelAlignment(wxALIGN_CENTRE, vertical);
  ApplyColumnLayout();
}

void MainFrame::ApplyColumnLayout() {
  if (appSettings == nullptr) return;
  const ColumnLayout& layout = appSettings->columnLayout;
  for (int k = 0; k < COLUMN_COUNT; ++k) {
    grid->SetColLabelValue(k, FieldText(layout.ColumnName(k), COLUMN_NAME_SIZE));
  }
  for (int k = 0; k < COLUMN_COUNT; ++k) grid->SetColSize(k, layout.widths[k]);
}

void MainFrame::ClearGrid() {
  // Another list's rows go whole, attributes and all: the grid is the one a
  // start on the open database builds. The grid's cursor moves as its rows
  // go and tells the frame; the remembered cursor is the frame's and stays.
  const int row = currentRow;
  const int col = currentCol;
  const wxString name = currentName;
  ResetRows(grid, GridRowsFor(IndexKeyCount()));
  currentRow = row;
  currentCol = col;
  currentName = name;
  // Another database may have been opened: its name, title and headings.
  ShowStatusFields();
  ApplyColumnLayout();
  ShowGrid();
}

void MainFrame::ShowGrid() {
  if (grid != nullptr) grid->Show(true);
}

void MainFrame::ReloadGrid() {
  ClearGrid();
  if (!CheckDatabaseReady(0, 0)) return;
  const int count = IndexKeyCount();
  if (count <= 0) return;
  // A new operation: nothing of an earlier one stays in the monitor.
  if (eventWindow != nullptr) eventWindow->Reset();
  LoadAllItems(count);
}

wxString MainFrame::ItemNameAt(int row) const {
  if (grid == nullptr || row < 0 || row >= grid->GetNumberRows()) return wxString();
  return grid->GetCellValue(row, kNameColumn);
}

std::string MainFrame::StoredNameAt(int row) const {
  if (grid == nullptr) return std::string();
  const std::string& stored = TableOf(grid)->StoredName(row);
  // Every filled row has its bytes; a name cell written some other way is
  // taken as the UTF-8 of its text.
  return stored.empty() ? Utf8Of(ItemNameAt(row)) : stored;
}

std::string MainFrame::CommandItemName() {
  // With no name remembered, the user takes the cursor's row for the current
  // one.
  if (currentName.empty()) SyncCursor();
  if (currentName.empty()) return std::string();
  const int row = ItemNameAt(currentRow) == currentName ? currentRow : RowOfName(currentName);
  return row >= 0 ? StoredNameAt(row) : Utf8Of(currentName);
}

int MainFrame::RowOfName(const wxString& name) const {
  // Names that are the same item have the same number of characters (only
  // ASCII letters fold), so most rows are passed over without converting
  // their text: an import inserts row after row, each time scanning them all.
  const size_t length = name.length();
  return FindNameRow(
      grid->GetNumberRows(),
      [this, length](int r) {
        const wxString cell = ItemNameAt(r);
        return cell.length() == length ? Utf8Of(cell) : std::string();
      },
      Utf8Of(name));
}

int MainFrame::RowOfStoredName(const std::string& name) const {
  return TableOf(grid)->FindStoredName(name);
}

int MainFrame::ResolveRow(int row) const {
  if (row != -1) return row;
  // The remembered row number shifts when a row is inserted or deleted
  // above it; the remembered name does not.
  const int byName = RowOfName(currentName);
  return byName >= 0 ? byName : currentRow;
}

void MainFrame::FillItemRow(const ShoppingItem& item, int row) {
  row = ResolveRow(row);
  if (row < 0 || row >= grid->GetNumberRows()) return;

  grid->SetCellValue(row, kNameColumn, FieldText(item.name, ITEM_TEXT_SIZE));
  TableOf(grid)->SetStoredName(row,
                                std::string(item.name, TextFieldLength(item.name, ITEM_TEXT_SIZE)));
  grid->SetCellValue(row, kBrandColumn, FieldText(item.brand, ITEM_TEXT_SIZE));
  grid->SetCellValue(row, kStoreColumn, FieldText(item.store, ITEM_TEXT_SIZE));
  grid->SetCellValue(row, kPriceColumn, MoneyCellText(item.price));
  grid->SetCellValue(row, kQuantityColumn, QuantityCellText(item.quantity));
  grid->SetCellValue(row, kPurchaseColumn, PurchaseCellText(item.purchaseFlag));
  grid->SetCellValue(row, kLineTotalColumn, MoneyCellText(item.lineTotal));
  TableOf(grid)->MarkFilled(row);
}

int MainFrame::FindInsertRow(const ShoppingItem& item) {
  if (appSettings == nullptr || appSettings->database == nullptr) return 0;
  IndexTree* tree = appSettings->database->GetIndex(0);
  if (tree == nullptr || tree->KeyCount() == 0) return 0;
  ItemKey key;
  key.SetName(item.name);
  ItemKey scratch;
  if (!tree->Prev(key, scratch, 1)) return 0;  // the item sorts first
  const int predecessor = RowOfStoredName(
      std::string(key.keyData.name, TextFieldLength(key.keyData.name, ITEM_TEXT_SIZE)));
  return predecessor >= 0 ? predecessor + 1 : 0;
}

void MainFrame::InsertItemRow(const ShoppingItem& item) {
  const int row = FindInsertRow(item);
  grid->InsertRows(row, 1);
  FillItemRow(item, row);
}

int MainFrame::FindItemRow(const ShoppingItem& item) {
  return RowOfStoredName(std::string(item.name, TextFieldLength(item.name, ITEM_TEXT_SIZE)));
}

void MainFrame::ReplaceItemRow(const ShoppingItem& item, int row) {
  row = ResolveRow(row);
  if (row < 0 || row >= grid->GetNumberRows()) return;
  grid->DeleteRows(row, 1);
  InsertItemRow(item);
  currentRow = row;
  currentName = ItemNameAt(row);
}

void MainFrame::ClearRow(int row) {
  row = ResolveRow(row);
  if (row < 0 || row >= grid->GetNumberRows()) return;
  for (int col = 0; col < COLUMN_COUNT; ++col) grid->SetCellValue(row, col, wxString());
}

void MainFrame::SyncCursor() {
  currentRow = grid->GetGridCursorRow();
  currentCol = grid->GetGridCursorCol();
  currentName = ItemNameAt(currentRow);
}
