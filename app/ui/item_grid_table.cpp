/*
 * Keeps the item grid's cells as UTF-8 strings in heap-held rows, with each row's stored name
 * bytes and filled flag moving with it through insert, append and delete. Every accessor checks
 * the row and column against rows_ and cols_, and outside them it answers with an empty value or
 * does nothing. Row-count changes go to the attached grid view, when there is one, through Notify.
 * Filled rows take shared per-column attributes from filledAttrs_ instead of carrying their own.
 */
#include "app/ui/item_grid_table.h"

#include <algorithm>

#include "app/model/grid_row_search.h"
#include "app/model/text_field.h"

namespace {

// Returned by reference for rows outside the table, so StoredName needs no temporary.
const std::string kNoName;
constexpr int kNameColumn = 0;

}  // namespace

// Every slot gets its own Row, so no element of rows_ is null; the methods below dereference
// rows_[row] after only a range check.
std::vector<std::unique_ptr<ItemGridTable::Row>> ItemGridTable::NewRows(size_t count) {
  std::vector<std::unique_ptr<Row>> rows(count);
  for (auto& row : rows) row = std::make_unique<Row>();
  return rows;
}

// A negative row count gives an empty table, and cols is clamped to 0..COLUMN_COUNT, so Cell never
// indexes past a row's cells array.
ItemGridTable::ItemGridTable(int rows, int cols, const wxColour& lineTotalColour)
    : rows_(NewRows(rows > 0 ? static_cast<size_t>(rows) : 0)),
      cols_(std::clamp(cols, 0, COLUMN_COUNT)),
      filledAttrs_(lineTotalColour) {}

const std::string& ItemGridTable::StoredName(int row) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return kNoName;
  return rows_[row]->storedName;
}

void ItemGridTable::SetStoredName(int row, const std::string& name) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
  rows_[row]->storedName = name;
}

// A row already filled returns before the refresh, so marking a row twice costs nothing; without a
// view there is no remembered attribute to drop.
void ItemGridTable::MarkFilled(int row) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size() || rows_[row]->filled) return;
  rows_[row]->filled = true;
  // The grid remembers the attribute it last looked up.
  if (GetView() == nullptr) return;
  for (int col = 0; col < cols_; ++col) GetView()->RefreshAttr(row, col);
}

bool ItemGridTable::IsFilled(int row) const {
  return row >= 0 && static_cast<size_t>(row) < rows_.size() && rows_[row]->filled;
}

int ItemGridTable::FindStoredName(const std::string& name) const {
  if (name.empty()) return -1;
  // First row not before the name, placeholders counting as after all.
  size_t low = 0;
  size_t high = rows_.size();
  // With rows apple, Bread, "", "" and name bread: mid 2 is a placeholder, not before, so high
  // becomes 2; mid 1 compares equal, so high becomes 1; mid 0 is before, so low becomes 1, and row
  // 1 is then checked.
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    const std::string& at = rows_[mid]->storedName;
    // The length passed covers the longer of the two names plus one, so neither is cut short by
    // it.
    const bool before = !at.empty() && CompareTextNoCase(at.c_str(), name.c_str(),
                                                         std::max(at.size(), name.size()) + 1) < 0;
    if (before) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  // The landing row is confirmed with SameItemName before it is returned, since the bisection only
  // lands right when the grid is in order.
  if (low < rows_.size() && SameItemName(rows_[low]->storedName, name)) {
    return static_cast<int>(low);
  }
  // For a grid out of order, a full scan from the top returns the first matching row.
  for (size_t row = 0; row < rows_.size(); ++row) {
    if (SameItemName(rows_[row]->storedName, name)) return static_cast<int>(row);
  }
  return -1;
}

// The one range check behind every cell accessor below.
std::string* ItemGridTable::Cell(int row, int col) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size() || col < 0 || col >= cols_) {
    return nullptr;
  }
  return &rows_[row]->cells[col];
}

int ItemGridTable::GetNumberRows() { return static_cast<int>(rows_.size()); }

int ItemGridTable::GetNumberCols() { return cols_; }

bool ItemGridTable::IsEmptyCell(int row, int col) {
  const std::string* cell = Cell(row, col);
  return cell == nullptr || cell->empty();
}

wxString ItemGridTable::GetValue(int row, int col) {
  const std::string* cell = Cell(row, col);
  return cell != nullptr ? wxString::FromUTF8(*cell) : wxString();
}

void ItemGridTable::SetValue(int row, int col, const wxString& value) {
  std::string* cell = Cell(row, col);
  if (cell == nullptr) return;
  *cell = value.utf8_string();
  // Only the name column forgets the stored bytes; writes to other columns leave them.
  if (col == kNameColumn) rows_[row]->storedName.clear();
}

// Keeps the row count but resets every row's cells, stored name and filled flag.
void ItemGridTable::Clear() {
  for (auto& row : rows_) *row = Row();
  // The grid remembers the attribute it last looked up, and forgets it on
  // any change of the row count: an empty one does.
  Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, 0, 0);
}

void ItemGridTable::Notify(int message, int first, int second) {
  // Row changes made while no view is attached send no message.
  if (GetView() == nullptr) return;
  wxGridTableMessage note(this, message, first, second);
  GetView()->ProcessTableMessage(note);
}

bool ItemGridTable::InsertRows(size_t pos, size_t numRows) {
  // A position at or past the end becomes an append, which sends ROWS_APPENDED rather than
  // ROWS_INSERTED.
  if (pos >= rows_.size()) return AppendRows(numRows);
  auto added = NewRows(numRows);
  // Only the unique_ptrs move; the Row objects and their strings stay where they are.
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(pos),
               std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  Notify(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, static_cast<int>(pos), static_cast<int>(numRows));
  return true;
}

bool ItemGridTable::AppendRows(size_t numRows) {
  rows_.reserve(rows_.size() + numRows);
  for (size_t n = 0; n < numRows; ++n) rows_.push_back(std::make_unique<Row>());
  // An append's message carries the number of new rows first and no position.
  Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(numRows), 0);
  return true;
}

bool ItemGridTable::DeleteRows(size_t pos, size_t numRows) {
  // A start past the last row deletes nothing and reports failure.
  if (pos >= rows_.size()) return false;
  // The count is clamped to the rows that exist: with 10 rows, pos 8 and numRows 5, two rows go
  // and the message says 2.
  numRows = std::min(numRows, rows_.size() - pos);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pos),
              rows_.begin() + static_cast<std::ptrdiff_t>(pos + numRows));
  Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, static_cast<int>(pos), static_cast<int>(numRows));
  return true;
}

void ItemGridTable::SetColLabelValue(int col, const wxString& label) {
  // Labels for columns outside the table are dropped.
  if (col >= 0 && col < cols_) colLabels_[col] = label;
}

wxString ItemGridTable::GetColLabelValue(int col) {
  // An empty label falls back to the base class's default heading.
  if (col >= 0 && col < cols_ && !colLabels_[col].empty()) return colLabels_[col];
  return wxGridTableBase::GetColLabelValue(col);
}

wxGridCellAttr* ItemGridTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) {
  // Only the grid's lookup of a cell's whole attribute (Any) is answered
  // here; asked for a cell's own attribute, to change it, the base class
  // gives one of the toolkit's, so the shared ones are never changed.
  if (kind == wxGridCellAttr::Any && IsFilled(row)) {
    // ForColumn has already added the reference the grid releases; a column without a shared
    // attribute falls through to the base class.
    if (wxGridCellAttr* attr = filledAttrs_.ForColumn(col)) return attr;
  }
  return wxGridTableBase::GetAttr(row, col, kind);
}
