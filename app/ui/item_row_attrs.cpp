/*
 * Builds once the shared attributes of a filled row's columns and hands them out by reference
 * count, so every filled row uses the same objects.
 */
#include "app/ui/item_row_attrs.h"

namespace {

enum Column {
  kNameColumn = 0,
  kPriceColumn = 3,
  kQuantityColumn = 4,
  kPurchaseColumn = 5,
  kLineTotalColumn = 6,
};

// Each new attribute starts with one reference, which byColumn_ holds until the destructor.
wxGridCellAttr* CentredAttr() {
  auto* attr = new wxGridCellAttr;
  attr->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  return attr;
}

}  // namespace

ItemRowAttrs::ItemRowAttrs(const wxColour& lineTotalColour) {
  auto* name = new wxGridCellAttr;
  name->SetReadOnly();
  auto* purchase = CentredAttr();
  purchase->SetRenderer(new wxGridCellBoolRenderer);
  purchase->SetEditor(new wxGridCellBoolEditor);
  auto* lineTotal = CentredAttr();
  lineTotal->SetReadOnly();
  lineTotal->SetTextColour(lineTotalColour);

  byColumn_[kNameColumn] = name;
  byColumn_[kPriceColumn] = CentredAttr();
  // Price and quantity look alike; one object serves both.
  byColumn_[kQuantityColumn] = byColumn_[kPriceColumn];
  // The second slot needs its own reference, so the destructor's two DecRef calls balance the
  // shared object's two references.
  byColumn_[kQuantityColumn]->IncRef();
  byColumn_[kPurchaseColumn] = purchase;
  byColumn_[kLineTotalColumn] = lineTotal;
}

ItemRowAttrs::~ItemRowAttrs() {
  for (wxGridCellAttr* attr : byColumn_) {
    if (attr != nullptr) attr->DecRef();
  }
}

wxGridCellAttr* ItemRowAttrs::ForColumn(int col) const {
  // Columns 1 and 2 are never set and stay null, so their cells get the base class's attributes.
  if (col < 0 || col >= COLUMN_COUNT || byColumn_[col] == nullptr) return nullptr;
  byColumn_[col]->IncRef();
  return byColumn_[col];
}
