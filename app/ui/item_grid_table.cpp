#include "app/ui/item_grid_table.h"

#include <algorithm>

namespace {

const std::string kNoName;
constexpr int kNameColumn = 0;

}  // namespace

ItemGridTable::ItemGridTable(int rows, int cols)
    : wxGridStringTable(rows, cols), storedNames_(rows > 0 ? rows : 0) {}

const std::string& ItemGridTable::StoredName(int row) const {
  if (row < 0 || static_cast<size_t>(row) >= storedNames_.size()) return kNoName;
  return storedNames_[row];
}

void ItemGridTable::SetStoredName(int row, const std::string& name) {
  if (row < 0 || static_cast<size_t>(row) >= storedNames_.size()) return;
  storedNames_[row] = name;
}

void ItemGridTable::SetValue(int row, int col, const wxString& value) {
  wxGridStringTable::SetValue(row, col, value);
  if (col == kNameColumn) SetStoredName(row, kNoName);
}

void ItemGridTable::Clear() {
  wxGridStringTable::Clear();
  for (std::string& name : storedNames_) name.clear();
}

bool ItemGridTable::InsertRows(size_t pos, size_t numRows) {
  const size_t before = storedNames_.size();
  if (!wxGridStringTable::InsertRows(pos, numRows)) return false;
  // Past the last row the base class appends, through AppendRows above.
  if (storedNames_.size() == before) {
    storedNames_.insert(storedNames_.begin() + std::min(pos, before), numRows, std::string());
  }
  return true;
}

bool ItemGridTable::AppendRows(size_t numRows) {
  if (!wxGridStringTable::AppendRows(numRows)) return false;
  storedNames_.resize(storedNames_.size() + numRows);
  return true;
}

bool ItemGridTable::DeleteRows(size_t pos, size_t numRows) {
  if (!wxGridStringTable::DeleteRows(pos, numRows)) return false;
  if (pos < storedNames_.size()) {
    const size_t end = std::min(storedNames_.size(), pos + numRows);
    storedNames_.erase(storedNames_.begin() + pos, storedNames_.begin() + end);
  }
  return true;
}
