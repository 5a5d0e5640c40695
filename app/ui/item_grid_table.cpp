#include "app/ui/item_grid_table.h"

#include <algorithm>

namespace {

const std::string kNoName;
constexpr int kNameColumn = 0;

}  // namespace

ItemGridTable::ItemGridTable(int rows, int cols)
    : rows_(rows > 0 ? rows : 0), cols_(std::clamp(cols, 0, COLUMN_COUNT)) {}

const std::string& ItemGridTable::StoredName(int row) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return kNoName;
  return rows_[row].storedName;
}

void ItemGridTable::SetStoredName(int row, const std::string& name) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
  rows_[row].storedName = name;
}

std::string* ItemGridTable::Cell(int row, int col) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size() || col < 0 || col >= cols_) {
    return nullptr;
  }
  return &rows_[row].cells[col];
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
  if (col == kNameColumn) rows_[row].storedName.clear();
}

void ItemGridTable::Clear() {
  for (Row& row : rows_) row = Row();
}

void ItemGridTable::Notify(int message, int first, int second) {
  if (GetView() == nullptr) return;
  wxGridTableMessage note(this, message, first, second);
  GetView()->ProcessTableMessage(note);
}

bool ItemGridTable::InsertRows(size_t pos, size_t numRows) {
  if (pos >= rows_.size()) return AppendRows(numRows);
  rows_.insert(rows_.begin() + pos, numRows, Row());
  Notify(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, static_cast<int>(pos), static_cast<int>(numRows));
  return true;
}

bool ItemGridTable::AppendRows(size_t numRows) {
  rows_.resize(rows_.size() + numRows);
  Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(numRows), 0);
  return true;
}

bool ItemGridTable::DeleteRows(size_t pos, size_t numRows) {
  if (pos >= rows_.size()) return false;
  numRows = std::min(numRows, rows_.size() - pos);
  rows_.erase(rows_.begin() + pos, rows_.begin() + pos + numRows);
  Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, static_cast<int>(pos), static_cast<int>(numRows));
  return true;
}

void ItemGridTable::SetColLabelValue(int col, const wxString& label) {
  if (col >= 0 && col < cols_) colLabels_[col] = label;
}

wxString ItemGridTable::GetColLabelValue(int col) {
  if (col >= 0 && col < cols_ && !colLabels_[col].empty()) return colLabels_[col];
  return wxGridTableBase::GetColLabelValue(col);
}
