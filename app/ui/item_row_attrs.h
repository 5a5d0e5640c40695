// ItemRowAttrs: the cell attributes of a filled grid row, one per column.
//
// Every filled row needs the same attributes: the name read-only, price and
// quantity centred, the purchase flag as a check box, the line total centred,
// read-only and grey. The grid's table hands them out by column
// (ItemGridTable::GetAttr) for the rows that show an item, so no row carries
// attributes of its own: the toolkit shifts per-cell attributes of every
// following row on each row insert, which made a long list slow to fill.
// Placeholder rows get none.

#ifndef QUILLCART_APP_UI_ITEM_ROW_ATTRS_H_
#define QUILLCART_APP_UI_ITEM_ROW_ATTRS_H_

#include <wx/colour.h>
#include <wx/grid.h>

#include <array>

#include "app/model/column_layout.h"

class ItemRowAttrs {
 public:
  explicit ItemRowAttrs(const wxColour& lineTotalColour);
  ~ItemRowAttrs();
  ItemRowAttrs(const ItemRowAttrs&) = delete;
  ItemRowAttrs& operator=(const ItemRowAttrs&) = delete;

  // The attribute of a filled row's cell in this column, as a new reference
  // (the grid releases it), or null for a column that has none.
  wxGridCellAttr* ForColumn(int col) const;

 private:
  std::array<wxGridCellAttr*, COLUMN_COUNT> byColumn_{};
};

#endif  // QUILLCART_APP_UI_ITEM_ROW_ATTRS_H_
