// The arrangement shared by the item dialogs (add, change, display).
//
// Each dialog shows one item: a framed name field at the top, brand and store
// side by side, price, quantity, the purchase choice ("NO"/"YES"), on some a
// read-only line total, and a row of four buttons. The text controls sit in a
// table indexed by grid column, so slot k shows what grid column k shows
// (the add and change dialogs keep their line total in slot 5, as they
// always have). The display dialog only shows: its seven fields are all
// read-only text, the flag as "YES"/"NO" in slot 5 and the line total in
// slot 6, and a column of three more buttons stands at the right, its last
// beside the row.
//
// The positions are the dialogs' original pixel layout. GTK draws text
// fields, choices, buttons and captions larger than those sizes allow, so
// each control gets at least its natural size, the rows below move down by
// what the rows above grew, and the client area grows to hold everything:
// the same arrangement, nothing clipped.

#ifndef QUILLCART_APP_UI_ITEM_DIALOG_LAYOUT_H_
#define QUILLCART_APP_UI_ITEM_DIALOG_LAYOUT_H_

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/model/column_layout.h"

class ShoppingItem;

// Strings of the purchase choice, by index.
constexpr int PURCHASE_CHOICE_NO = 0;
constexpr int PURCHASE_CHOICE_YES = 1;
// Slot of the line total in the table of text controls.
constexpr int LINE_TOTAL_SLOT = 5;
// Slots of the display dialog's flag and line total (the grid's columns).
constexpr int SHOWN_FLAG_SLOT = 5;
constexpr int SHOWN_LINE_TOTAL_SLOT = 6;
constexpr int ITEM_DIALOG_BUTTONS = 4;
constexpr int ITEM_DIALOG_SIDE_BUTTONS = 3;

// The settings' seven column names (the fixed ones, not the database's
// headings); the defaults while there are no settings.
const wxString* ItemDialogCaptions();

// The grey of the grid's line-total column (the main frame keeps the same).
wxColour LineTotalGrey();

struct ItemDialogShape {
  // Captions of grid columns 0 .. 6 (the settings' column names).
  const wxString* captions = nullptr;
  // Whether the read-only line total (slot 5) is shown.
  bool lineTotal = false;
  // Seven read-only fields, the flag as text (slot 5), the line total in
  // slot 6; no choice. lineTotal is then ignored.
  bool showOnly = false;
  int buttonIds[ITEM_DIALOG_BUTTONS] = {};
  const char* buttonLabels[ITEM_DIALOG_BUTTONS] = {};
  // The column at the right, top to bottom; none when sideButtons is 0.
  int sideButtons = 0;
  int sideButtonIds[ITEM_DIALOG_SIDE_BUTTONS] = {};
  const char* sideButtonLabels[ITEM_DIALOG_SIDE_BUTTONS] = {};
  // Space between the last field and the buttons, in the original layout.
  int buttonGap = 14;
};

struct ItemDialogControls {
  wxStaticBox* nameBox = nullptr;
  wxStaticText* captions[COLUMN_COUNT] = {};  // 1 .. 6; 0 is the box
  wxTextCtrl* texts[COLUMN_COUNT] = {};       // 0 .. 4, 5 with a line total; 0 .. 6 show-only
  wxChoice* purchase = nullptr;               // null when show-only
  wxButton* buttons[ITEM_DIALOG_BUTTONS] = {};
  wxButton* sideButtons[ITEM_DIALOG_SIDE_BUTTONS] = {};
  bool showOnly = false;
};

// Creates the controls in the dialog, in the original creation order (which
// is the keyboard order), and places them as described above.
ItemDialogControls BuildItemDialogControls(wxDialog* dialog, const ItemDialogShape& shape);

// Empties every text control of the table and selects "NO"; show-only, the
// seven fields are emptied and written in the grey.
void ClearItemControls(const ItemDialogControls& controls);

// Name, brand and store as stored, the price "%.2f", the quantity "%d", the
// choice (show-only: the text) "YES" for the flag 'Y' or 'y' else "NO", and
// (when shown) the line total "%.2f" in the grey. Numbers in the C locale.
void FillItemControls(const ItemDialogControls& controls, const ShoppingItem& item);

// The selected purchase string ("NO" or "YES"). REQUIRES: not show-only.
wxString PurchaseChoiceText(const ItemDialogControls& controls);

#endif  // QUILLCART_APP_UI_ITEM_DIALOG_LAYOUT_H_
