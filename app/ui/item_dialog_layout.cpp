/*
 * Creates the controls of the add, change and display item dialogs and then lays them out in two
 * passes. The first pass places every control at its fixed pixel position and size. The second
 * measures each control's best size, takes the larger of that and the fixed size, and stacks the
 * rows again from the top, so a taller row pushes everything below it down. Finally the client
 * area grows to hold every child. ClearItemControls and FillItemControls work only on the table
 * that BuildItemDialogControls returns, and they rely on its slot rules.
 */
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
constexpr int kColumnGap = 13;     // brand to store, when the brand grew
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
constexpr int kSideColumn = 277;    // left edge of the column of side buttons
constexpr int kSideButtonGap = 10;  // between two side buttons
constexpr int kMinButtonGap = 6;
// The button row must fit between two kLeft margins: 350 - 2 * 17 = 316 pixels.
constexpr int kClientWidth = 350;
constexpr int kBottomMargin = 15;
// GTK's box label sits on the frame line; the field keeps clear of it.
constexpr int kBoxLabelClearance = 4;

}  // namespace

// The defaults are static, so the returned pointer stays valid after the call; callers index it 0
// .. 6.
const wxString* ItemDialogCaptions() {
  static const wxString defaults[COLUMN_COUNT] = {"Item Name", "Brand Name", "Store Name",
                                                  "Price",     "Quantity",   "Purchasing",
                                                  "Line Total"};
  return appSettings != nullptr ? appSettings->columnNames : defaults;
}

wxColour LineTotalGrey() { return wxColour(105, 105, 105); }

ItemDialogControls BuildItemDialogControls(wxDialog* dialog, const ItemDialogShape& shape) {
  ItemDialogControls c;
  c.showOnly = shape.showOnly;
  // Show-only always has a line total, whatever shape.lineTotal says.
  const bool lineTotal = shape.lineTotal || shape.showOnly;
  // In the editable dialogs slot 5 holds the total because the flag is a choice and has no slot;
  // show-only puts the flag text in slot 5, so the total moves to 6.
  const int totalSlot = shape.showOnly ? SHOWN_LINE_TOTAL_SLOT : LINE_TOTAL_SLOT;
  // In show-only every field is read-only, including name, brand, store, price and quantity.
  const long fieldStyle = shape.showOnly ? wxTE_READONLY : 0;
  const wxString* names = shape.captions;
  auto caption = [&](int column, int x, int y) {
    c.captions[column] = new wxStaticText(dialog, wxID_ANY, names[column], wxPoint(x, y),
                                          wxSize(kCaptionWidth, kCaptionHeight));
  };
  auto field = [&](int column, int x, int y, int width, long style) {
    c.texts[column] = new wxTextCtrl(dialog, wxID_ANY, wxEmptyString, wxPoint(x, y),
                                     wxSize(width, kFieldHeight), style | fieldStyle);
  };

  // Creation order is the original one: it is also the order of Tab.
  c.nameBox = new wxStaticBox(dialog, wxID_ANY, names[0], wxPoint(kBoxLeft, kBoxTop),
                              wxSize(kBoxWidth, 50));
  // y 28 is kBoxTop + kBoxInset (12 + 16), so the name field sits inside the box.
  field(0, kLeft, 28, kWideField, 0);
  caption(1, kLeft, 70);
  field(1, kLeft, 84, kWideField, 0);
  caption(2, kRightColumn, 70);
  field(2, kRightColumn, 84, kWideField, 0);
  caption(3, kLeft, 114);
  field(3, kLeft, 128, kNarrowField, 0);
  caption(4, kLeft, 158);
  field(4, kLeft, 172, kNarrowField, 0);
  caption(5, kLeft, 202);
  if (shape.showOnly) {
    field(SHOWN_FLAG_SLOT, kLeft, 216, kNarrowField, 0);
  } else {
    const wxString choices[] = {"NO", "YES"};
    c.purchase = new wxChoice(dialog, wxID_ANY, wxPoint(kLeft, 216), wxSize(kChoiceWidth, 25), 2,
                              choices);
    c.purchase->SetSelection(PURCHASE_CHOICE_NO);
  }
  // Without a line total, captions[6] stays null. captions[0] is never created because the box
  // label shows that caption.
  if (lineTotal) {
    caption(6, kLeft, 245);
    field(totalSlot, kLeft, 259, kLineTotalWidth, wxTE_READONLY);
  }
  // The first-pass x positions are 17, 83, 149 and 215. The second pass replaces them.
  for (int i = 0; i < ITEM_DIALOG_BUTTONS; ++i) {
    c.buttons[i] = new wxButton(dialog, shape.buttonIds[i], shape.buttonLabels[i],
                                wxPoint(kLeft + i * (kButtonWidth + kButtonGap), 255),
                                wxSize(kButtonWidth, kFieldHeight));
  }
  for (int i = 0; i < shape.sideButtons; ++i) {
    c.sideButtons[i] = new wxButton(dialog, shape.sideButtonIds[i], shape.sideButtonLabels[i],
                                    wxPoint(kSideColumn, 230 + i * 35),
                                    wxSize(kButtonWidth, kFieldHeight));
  }
  if (shape.showOnly) {
    // In show-only all seven slots exist (0 .. 4, flag 5, total 6), so no null check is needed
    // here.
    for (wxTextCtrl* t : c.texts) t->SetForegroundColour(LineTotalGrey());
  }

  // Natural sizes, never below the original ones.
  int captionHeight = kCaptionHeight;
  for (wxStaticText* t : c.captions) {
    // The null check skips captions[0] and, when there is no line total, captions[6].
    if (t != nullptr) captionHeight = std::max(captionHeight, t->GetBestSize().y);
  }
  // Only the name field is measured; every text field in the dialog takes this height.
  const int fieldHeight = std::max(kFieldHeight, c.texts[0]->GetBestSize().y);
  // The purchase row: the choice, or show-only the flag's field.
  const wxSize purchaseSize =
      shape.showOnly ? AtLeast(c.texts[SHOWN_FLAG_SLOT]->GetBestSize(), kNarrowField, fieldHeight)
                     : AtLeast(c.purchase->GetBestSize(), kChoiceWidth, kFieldHeight);
  wxWindow* purchase = shape.showOnly ? static_cast<wxWindow*>(c.texts[SHOWN_FLAG_SLOT])
                                      : static_cast<wxWindow*>(c.purchase);
  // All buttons, side buttons included, share the largest best size, so the row and the column
  // line up.
  wxSize buttonSize(kButtonWidth, kFieldHeight);
  for (wxButton* b : c.buttons) buttonSize = AtLeast(b->GetBestSize(), buttonSize.x, buttonSize.y);
  for (int i = 0; i < shape.sideButtons; ++i) {
    buttonSize = AtLeast(c.sideButtons[i]->GetBestSize(), buttonSize.x, buttonSize.y);
  }

  auto place = [&](wxWindow* w, int x, int y, int width, int height) {
    w->SetSize(x, y, width, height);
  };
  auto width = [](wxWindow* w, int original) { return std::max(original, w->GetBestSize().x); };
  auto placeCaption = [&](int column, int x, int y) {
    place(c.captions[column], x, y, width(c.captions[column], kCaptionWidth), captionHeight);
  };

  // The name in its box.
  const int boxInset = std::max(kBoxInset, captionHeight + kBoxLabelClearance);
  const int boxHeight = boxInset + fieldHeight + kBoxBelowField;
  const int nameWidth = width(c.texts[0], kWideField);
  // The box keeps 8 pixels (kLeft - kBoxLeft) on each side of the field. A 150-pixel field needs
  // only 166, so the width stays 170.
  place(c.nameBox, kBoxLeft, kBoxTop, std::max(kBoxWidth, nameWidth + 2 * (kLeft - kBoxLeft)),
        boxHeight);
  place(c.texts[0], kLeft, kBoxTop + boxInset, nameWidth, fieldHeight);

  // Brand and store side by side, the store moved right when the brand grew.
  const int brandWidth = width(c.texts[1], kWideField);
  // With a 150-pixel brand, 17 + 150 + 13 = 180, which is the original column. A 170-pixel brand
  // moves the store to 200.
  const int storeX = std::max(
      kRightColumn, kLeft + std::max(brandWidth, width(c.captions[1], kCaptionWidth)) + kColumnGap);
  // With the fixed sizes: 12 + (16 + 25 + 9) + 8 = 70, the original caption row.
  int y = kBoxTop + boxHeight + kBoxToCaption;
  placeCaption(1, kLeft, y);
  placeCaption(2, storeX, y);
  y += captionHeight;
  place(c.texts[1], kLeft, y, brandWidth, fieldHeight);
  place(c.texts[2], storeX, y, width(c.texts[2], kWideField), fieldHeight);
  // With the fixed sizes, 84 + 25 + 5 = 114, which matches price's original caption y.
  y += fieldHeight + kRowGap;
  for (int column : {3, 4}) {
    placeCaption(column, kLeft, y);
    y += captionHeight;
    place(c.texts[column], kLeft, y, width(c.texts[column], kNarrowField), fieldHeight);
    y += fieldHeight + kRowGap;
  }
  placeCaption(5, kLeft, y);
  y += captionHeight;
  place(purchase, kLeft, y, purchaseSize.x, purchaseSize.y);
  y += purchaseSize.y;
  if (lineTotal) {
    y += kChoiceGap;
    placeCaption(6, kLeft, y);
    y += captionHeight;
    place(c.texts[totalSlot], kLeft, y, width(c.texts[totalSlot], kLineTotalWidth), fieldHeight);
    y += fieldHeight;
  }
  // Without a line total: 216 + 25 + 14 = 255, the original button row.
  y += shape.buttonGap;

  // The buttons in one row, closer together when they are wide.
  const int rowWidth = kClientWidth - 2 * kLeft;
  int gap = kButtonGap;
  // For example, four 80-pixel buttons need 320 + 60 = 380 > 316. The gap becomes max(6, (316 -
  // 320) / 3) = 6, and the wider row is then handled by the client-area growth below.
  if (ITEM_DIALOG_BUTTONS * buttonSize.x + (ITEM_DIALOG_BUTTONS - 1) * gap > rowWidth) {
    gap = std::max(kMinButtonGap,
                   (rowWidth - ITEM_DIALOG_BUTTONS * buttonSize.x) / (ITEM_DIALOG_BUTTONS - 1));
  }
  for (int i = 0; i < ITEM_DIALOG_BUTTONS; ++i) {
    place(c.buttons[i], kLeft + i * (buttonSize.x + gap), y, buttonSize.x, buttonSize.y);
  }
  // The side column clear of the row; its last button beside the row.
  const int rowEnd = kLeft + ITEM_DIALOG_BUTTONS * buttonSize.x + (ITEM_DIALOG_BUTTONS - 1) * gap;
  // With the fixed sizes, rowEnd is 17 + 184 + 60 = 261, so sideX is max(277, 281) = 281.
  const int sideX = std::max(kSideColumn, rowEnd + gap);
  for (int i = 0; i < shape.sideButtons; ++i) {
    // The buttons stack upward from the row: the last one (above 0) shares the row's y, and each
    // earlier one sits one button height plus 10 pixels higher.
    const int above = shape.sideButtons - 1 - i;
    place(c.sideButtons[i], sideX, y - above * (buttonSize.y + kSideButtonGap), buttonSize.x,
          buttonSize.y);
  }
  y += buttonSize.y;

  // Grow the client area to what the controls need.
  int right = 0;
  // GetRight is the last pixel column, so adding 1 gives the edge; every child counts, the box
  // included.
  for (wxWindow* w : dialog->GetChildren()) right = std::max(right, w->GetRect().GetRight() + 1);
  const wxSize client = dialog->GetClientSize();
  // The client area only ever grows: the current size, 350 wide, and the controls' extent plus a
  // kLeft margin are all lower bounds.
  dialog->SetClientSize(std::max({client.x, kClientWidth, right + kLeft}),
                        std::max(client.y, y + kBottomMargin));
  return c;
}

void ClearItemControls(const ItemDialogControls& controls) {
  // The slots that do not exist in this dialog's shape are null and are skipped.
  for (wxTextCtrl* t : controls.texts) {
    if (t == nullptr) continue;
    t->ChangeValue(wxEmptyString);
    // This reapplies the grey in show-only, so every field is drawn grey again.
    if (controls.showOnly) t->SetForegroundColour(LineTotalGrey());
  }
  if (controls.purchase != nullptr) controls.purchase->SetSelection(PURCHASE_CHOICE_NO);
}

void FillItemControls(const ItemDialogControls& controls, const ShoppingItem& item) {
  // Clearing first resets the choice and the colours. Slots 0 .. 4 always exist, so they are
  // written without checks.
  ClearItemControls(controls);
  controls.texts[0]->ChangeValue(FieldText(item.name, sizeof item.name));
  controls.texts[1]->ChangeValue(FieldText(item.brand, sizeof item.brand));
  controls.texts[2]->ChangeValue(FieldText(item.store, sizeof item.store));
  controls.texts[3]->ChangeValue(MoneyCellText(static_cast<double>(item.price)));
  controls.texts[4]->ChangeValue(FormatInteger(static_cast<int>(item.quantity)));
  const bool marked = IsMarkedForPurchase(item.purchaseFlag);
  if (controls.showOnly) {
    controls.texts[SHOWN_FLAG_SLOT]->ChangeValue(marked ? "YES" : "NO");
  } else {
    controls.purchase->SetSelection(marked ? PURCHASE_CHOICE_YES : PURCHASE_CHOICE_NO);
  }
  const int totalSlot = controls.showOnly ? SHOWN_LINE_TOTAL_SLOT : LINE_TOTAL_SLOT;
  // Add and change dialogs built without a line total have a null slot here, so nothing is
  // written.
  if (wxTextCtrl* total = controls.texts[totalSlot]) {
    total->SetForegroundColour(LineTotalGrey());
    total->ChangeValue(MoneyCellText(static_cast<double>(item.lineTotal)));
  }
}

wxString PurchaseChoiceText(const ItemDialogControls& controls) {
  // The show-only table has a null choice, so this must not be called for it.
  return controls.purchase->GetStringSelection();
}
