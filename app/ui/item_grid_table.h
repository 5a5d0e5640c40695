// ItemGridTable: the item grid's cell texts, plus the stored name of the item
// each row shows.
//
// A name is shown as text, and names written by other programs may hold
// bytes that are not UTF-8 (shown as Latin-1 characters); turning the shown
// text back into UTF-8 would give other bytes than the stored ones, and the
// item would never be found. So each row keeps its item's name bytes beside
// its cells, and they move with the row whenever rows are inserted, appended
// or deleted. Writing a row's name cell forgets the stored bytes until they
// are set again (FillItemRow sets them after the text).
//
// Cells are kept as UTF-8 in a fixed array per row: a list of 10,000 items
// would otherwise hold a 16-slot string array of wide strings per row. Rows
// are held by pointer, so a row inserted near the top of a long list moves
// pointers, not strings.
//
// A row that shows an item (MarkFilled) gets its column's attributes from
// GetAttr; the row keeps no attributes of its own, so inserting a row costs
// the same wherever it goes. Placeholder rows have plain cells.

#ifndef QUILLCART_APP_UI_ITEM_GRID_TABLE_H_
#define QUILLCART_APP_UI_ITEM_GRID_TABLE_H_

#include <wx/grid.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/model/column_layout.h"
#include "app/ui/item_row_attrs.h"

class ItemGridTable : public wxGridTableBase {
 public:
  // lineTotalColour: the text colour of a filled row's line total.
  ItemGridTable(int rows, int cols, const wxColour& lineTotalColour);

  // The stored name bytes of row's item; "" for a row that shows none.
  const std::string& StoredName(int row) const;
  void SetStoredName(int row, const std::string& name);
  // The row shows an item from now on: its cells take the filled row's
  // attributes. A row is filled until it is deleted or the table cleared.
  void MarkFilled(int row);
  // The row whose stored name is the same item name as `name` (ASCII case
  // folded), or -1; -1 for an empty name. Rows stand in name order with the
  // placeholders after them, so the row is looked for by bisection; a grid
  // out of that order (a load that stopped early, then items added) is then
  // scanned from the top. The index keeps names unique, so at most one row
  // matches.
  int FindStoredName(const std::string& name) const;
  bool IsFilled(int row) const;

  int GetNumberRows() override;
  int GetNumberCols() override;
  bool IsEmptyCell(int row, int col) override;
  wxString GetValue(int row, int col) override;
  void SetValue(int row, int col, const wxString& value) override;
  void Clear() override;
  bool InsertRows(size_t pos, size_t numRows) override;
  bool AppendRows(size_t numRows) override;
  bool DeleteRows(size_t pos, size_t numRows) override;
  void SetColLabelValue(int col, const wxString& label) override;
  wxString GetColLabelValue(int col) override;
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

 private:
  struct Row {
    std::array<std::string, COLUMN_COUNT> cells;
    std::string storedName;
    bool filled = false;
  };
  static std::vector<std::unique_ptr<Row>> NewRows(size_t count);
  // The cell, or null outside the table.
  std::string* Cell(int row, int col);
  void Notify(int message, int first, int second);

  std::vector<std::unique_ptr<Row>> rows_;
  int cols_;
  std::array<wxString, COLUMN_COUNT> colLabels_;
  ItemRowAttrs filledAttrs_;
};

#endif  // QUILLCART_APP_UI_ITEM_GRID_TABLE_H_
