#include "app/ui/item_dialog_layout.h"

#include <algorithm>

#include "app/model/grid_cell_text.h"
#include "app/model/number_text.h"
#include "app/model/purchase_totals.h"
#include "app/model/shopping_item.h"
#include "app/state/app_settings.h"
#include "app/ui/natural_size.h"
#include "app/ui/ui_text.h"

namespace {

// The original layout (client-area pixels).
constexpr int kLeft = 17;          // left edge of the fields
constexpr int kRightColumn = 180;  // left edge of the store field
constexpr int kBoxLeft = 9;
constexpr int kBoxTop = 12;
constexpr int kBoxWidth = 170;
constexpr int kBoxInset = 16;       // box top to name field
constexpr int kBoxBelowField = 9;   // name field to box bottom
constexpr int kBoxToCaption = 8;    // box bottom to the next caption
constexpr int kCaptionHeight = 14;
constexpr int kCaptionWidth = 55;
constexpr int kFieldHeight = 25;
constexpr int kRowGap = 5;          // field to the caption below it
constexpr int kChoiceGap = 4;       // choice to the line-total caption
constexpr int kWideField = 150;
constexpr int kNarrowField = 60;
constexpr int kLineTotalWidth = 120;
constexpr int kChoiceWidth = 50;
constexpr int kButtonWidth = 46;
constexpr int kButtonGap = 20;      // between two buttons
constexpr int kMinButtonGap = 6;
constexpr int kClientWidth = 350;
constexpr int kBottomMargin = 15;
// GTK's box label sits on the frame line; the field keeps clear of it.
constexpr int kBoxLabelClearance = 4;

}  // namespace

const wxString* ItemDialogCaptions() {
  static const wxString defaults[COLUMN_COUNT] = {"Item Name", "Brand Name", "Store Name",
                                                  "Price",     "Quantity",   "Purchasing",
                                                  "Line Total"};
  return appSettings != nullptr ? appSettings->columnNames : defaults;
}

wxColour LineTotalGrey() { return wxColour(105, 105, 105); }

ItemDialogControls BuildItemDialogControls(wxDialog* dialog, const ItemDialogShape& shape) {
  ItemDialogControls c;
  const wxString* names = shape.captions;
  auto caption = [&](int column, int x, int y) {
    c.captions[column] = new wxStaticText(dialog, wxID_ANY, names[column], wxPoint(x, y),
                                          wxSize(kCaptionWidth, kCaptionHeight));
  };
  auto field = [&](int column, int x, int y, int width, long style = 0) {
    c.texts[column] = new wxTextCtrl(dialog, wxID_ANY, wxEmptyString, wxPoint(x, y),
                                     wxSize(width, kFieldHeight), style);
  };

  // Creation order is the original one: it is also the order of Tab.
  c.nameBox = new wxStaticBox(dialog, wxID_ANY, names[0], wxPoint(kBoxLeft, kBoxTop),
                              wxSize(kBoxWidth, 50));
  field(0, kLeft, 28, kWideField);
  caption(1, kLeft, 70);
  field(1, kLeft, 84, kWideField);
  caption(2, kRightColumn, 70);
  field(2, kRightColumn, 84, kWideField);
  caption(3, kLeft, 114);
  field(3, kLeft, 128, kNarrowField);
  caption(4, kLeft, 158);
  field(4, kLeft, 172, kNarrowField);
  caption(5, kLeft, 202);
  const wxString choices[] = {"NO", "YES"};
  c.purchase = new wxChoice(dialog, wxID_ANY, wxPoint(kLeft, 216), wxSize(kChoiceWidth, 25), 2,
                            choices);
  c.purchase->SetSelection(PURCHASE_CHOICE_NO);
  if (shape.lineTotal) {
    caption(6, kLeft, 245);
    field(LINE_TOTAL_SLOT, kLeft, 259, kLineTotalWidth, wxTE_READONLY);
  }
  for (int i = 0; i < ITEM_DIALOG_BUTTONS; ++i) {
    c.buttons[i] = new wxButton(dialog, shape.buttonIds[i], shape.buttonLabels[i],
                                wxPoint(kLeft + i * (kButtonWidth + kButtonGap), 255),
                                wxSize(kButtonWidth, kFieldHeight));
  }

  // Natural sizes, never below the original ones.
  int captionHeight = kCaptionHeight;
  for (wxStaticText* t : c.captions) {
    if (t != nullptr) captionHeight = std::max(captionHeight, t->GetBestSize().y);
  }
  const int fieldHeight = std::max(kFieldHeight, c.texts[0]->GetBestSize().y);
  const wxSize choiceSize = AtLeast(c.purchase->GetBestSize(), kChoiceWidth, kFieldHeight);
  wxSize buttonSize(kButtonWidth, kFieldHeight);
  for (wxButton* b : c.buttons) buttonSize = AtLeast(b->GetBestSize(), buttonSize.x, buttonSize.y);

  auto place = [&](wxWindow* w, int x, int y, int width, int height) {
    w->SetSize(x, y, width, height);
  };
  auto placeCaption = [&](int column, int x, int y) {
    wxStaticText* t = c.captions[column];
    place(t, x, y, std::max(kCaptionWidth, t->GetBestSize().x), captionHeight);
  };

  // The name in its box.
  const int boxInset = std::max(kBoxInset, captionHeight + kBoxLabelClearance);
  const int boxHeight = boxInset + fieldHeight + kBoxBelowField;
  place(c.nameBox, kBoxLeft, kBoxTop, kBoxWidth, boxHeight);
  place(c.texts[0], kLeft, kBoxTop + boxInset, kWideField, fieldHeight);

  int y = kBoxTop + boxHeight + kBoxToCaption;
  placeCaption(1, kLeft, y);
  placeCaption(2, kRightColumn, y);
  y += captionHeight;
  place(c.texts[1], kLeft, y, kWideField, fieldHeight);
  place(c.texts[2], kRightColumn, y, kWideField, fieldHeight);
  y += fieldHeight + kRowGap;
  for (int column : {3, 4}) {
    placeCaption(column, kLeft, y);
    y += captionHeight;
    place(c.texts[column], kLeft, y, kNarrowField, fieldHeight);
    y += fieldHeight + kRowGap;
  }
  placeCaption(5, kLeft, y);
  y += captionHeight;
  place(c.purchase, kLeft, y, choiceSize.x, choiceSize.y);
  y += choiceSize.y;
  if (shape.lineTotal) {
    y += kChoiceGap;
    placeCaption(6, kLeft, y);
    y += captionHeight;
    place(c.texts[LINE_TOTAL_SLOT], kLeft, y, kLineTotalWidth, fieldHeight);
    y += fieldHeight;
  }
  y += shape.buttonGap;

  // The buttons in one row, closer together when they are wide.
  const int rowWidth = kClientWidth - 2 * kLeft;
  int gap = kButtonGap;
  if (ITEM_DIALOG_BUTTONS * buttonSize.x + (ITEM_DIALOG_BUTTONS - 1) * gap > rowWidth) {
    gap = std::max(kMinButtonGap,
                   (rowWidth - ITEM_DIALOG_BUTTONS * buttonSize.x) / (ITEM_DIALOG_BUTTONS - 1));
  }
  for (int i = 0; i < ITEM_DIALOG_BUTTONS; ++i) {
    place(c.buttons[i], kLeft + i * (buttonSize.x + gap), y, buttonSize.x, buttonSize.y);
  }
  y += buttonSize.y;

  // Grow the client area to what the controls need.
  int right = 0;
  for (wxWindow* w : dialog->GetChildren()) right = std::max(right, w->GetRect().GetRight() + 1);
  const wxSize client = dialog->GetClientSize();
  dialog->SetClientSize(std::max({client.x, kClientWidth, right + kLeft}),
                        std::max(client.y, y + kBottomMargin));
  return c;
}

void ClearItemControls(const ItemDialogControls& controls) {
  for (wxTextCtrl* t : controls.texts) {
    if (t != nullptr) t->ChangeValue(wxEmptyString);
  }
  controls.purchase->SetSelection(PURCHASE_CHOICE_NO);
}

void FillItemControls(const ItemDialogControls& controls, const ShoppingItem& item) {
  ClearItemControls(controls);
  controls.texts[0]->ChangeValue(FieldText(item.name, sizeof item.name));
  controls.texts[1]->ChangeValue(FieldText(item.brand, sizeof item.brand));
  controls.texts[2]->ChangeValue(FieldText(item.store, sizeof item.store));
  controls.texts[3]->ChangeValue(MoneyCellText(static_cast<double>(item.price)));
  controls.texts[4]->ChangeValue(FormatInteger(static_cast<int>(item.quantity)));
  controls.purchase->SetSelection(IsMarkedForPurchase(item.purchaseFlag) ? PURCHASE_CHOICE_YES
                                                                          : PURCHASE_CHOICE_NO);
  if (wxTextCtrl* total = controls.texts[LINE_TOTAL_SLOT]) {
    total->SetForegroundColour(LineTotalGrey());
    total->ChangeValue(MoneyCellText(static_cast<double>(item.lineTotal)));
  }
}

wxString PurchaseChoiceText(const ItemDialogControls& controls) {
  return controls.purchase->GetStringSelection();
}
