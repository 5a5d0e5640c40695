// ItemRowAttrs: the cell attributes of a filled grid row, made once per grid.
//
// Every filled row needs the same attributes: the name read-only, price and
// quantity centred, the purchase flag as a check box, the line total centred,
// read-only and grey. Attributes are reference counted, so one object per
// column (and one boolean editor and renderer) serves every row; each cell
// holds a reference. Placeholder rows get none, as before.

#ifndef QUILLCART_APP_UI_ITEM_ROW_ATTRS_H_
#define QUILLCART_APP_UI_ITEM_ROW_ATTRS_H_

#include <wx/colour.h>
#include <wx/grid.h>

class ItemRowAttrs {
 public:
  explicit ItemRowAttrs(const wxColour& lineTotalColour);
  ~ItemRowAttrs();
  ItemRowAttrs(const ItemRowAttrs&) = delete;
  ItemRowAttrs& operator=(const ItemRowAttrs&) = delete;

  // Gives the row's cells their attributes.
  void Apply(wxGrid* grid, int row) const;

 private:
  wxGridCellAttr* name_;
  wxGridCellAttr* centred_;  // price and quantity
  wxGridCellAttr* purchase_;
  wxGridCellAttr* lineTotal_;
};

#endif  // QUILLCART_APP_UI_ITEM_ROW_ATTRS_H_
