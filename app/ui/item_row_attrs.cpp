#include "app/ui/item_row_attrs.h"

namespace {

enum Column {
  kNameColumn = 0,
  kPriceColumn = 3,
  kQuantityColumn = 4,
  kPurchaseColumn = 5,
  kLineTotalColumn = 6,
};

wxGridCellAttr* CentredAttr() {
  auto* attr = new wxGridCellAttr;
  attr->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  return attr;
}

// The grid releases one reference per cell it is set on.
void Share(wxGrid* grid, int row, int col, wxGridCellAttr* attr) {
  attr->IncRef();
  grid->SetAttr(row, col, attr);
}

}  // namespace

ItemRowAttrs::ItemRowAttrs(const wxColour& lineTotalColour)
    : name_(new wxGridCellAttr),
      centred_(CentredAttr()),
      purchase_(CentredAttr()),
      lineTotal_(CentredAttr()) {
  name_->SetReadOnly();
  purchase_->SetRenderer(new wxGridCellBoolRenderer);
  purchase_->SetEditor(new wxGridCellBoolEditor);
  lineTotal_->SetReadOnly();
  lineTotal_->SetTextColour(lineTotalColour);
}

ItemRowAttrs::~ItemRowAttrs() {
  for (wxGridCellAttr* attr : {name_, centred_, purchase_, lineTotal_}) attr->DecRef();
}

void ItemRowAttrs::Apply(wxGrid* grid, int row) const {
  Share(grid, row, kNameColumn, name_);
  Share(grid, row, kPriceColumn, centred_);
  Share(grid, row, kQuantityColumn, centred_);
  Share(grid, row, kPurchaseColumn, purchase_);
  Share(grid, row, kLineTotalColumn, lineTotal_);
}
