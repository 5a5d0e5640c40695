// AddItemDialog, "Add Database Object": where the user types new items.
//
// Built once, hidden, by the main frame and afterwards only shown (modal,
// through ShowModal) and hidden. After each add the fields are emptied for
// the next entry and the dialog stays up, so several items can be entered in
// one visit; Close hides it. The dialog remembers the items added during the
// run (the first ITEM_HISTORY_SIZE); Revert brings them back into the fields
// one by one, newest first, as a start for a similar entry.

#ifndef QUILLCART_APP_UI_ADD_ITEM_DIALOG_H_
#define QUILLCART_APP_UI_ADD_ITEM_DIALOG_H_

#include <wx/dialog.h>

#include "app/model/item_history.h"
#include "app/ui/item_dialog_layout.h"

class ShoppingItem;

// Window ids (below the toolkit's limit of 32767 and clear of its reserved
// range).
constexpr int ID_ADD_DIALOG = 13110;
constexpr int ID_ADD_ADD = 13111;
constexpr int ID_ADD_CANCEL = 13112;
constexpr int ID_ADD_CLOSE = 13113;
constexpr int ID_ADD_REVERT = 13114;

class AddItemDialog : public wxDialog {
 public:
  AddItemDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& size, long style);
  ~AddItemDialog() override;

  // Add: checks the name, stores the item, logs it, inserts its grid row,
  // remembers it and empties the fields.
  void OnAdd(wxCommandEvent& event);
  // Cancel: empties the fields; the dialog stays.
  void OnCancel(wxCommandEvent& event);
  // Close: hides the dialog; the fields keep their contents.
  void OnClose(wxCommandEvent& event);
  // Revert: the next older remembered item into the fields (see ItemHistory).
  void OnRevert(wxCommandEvent& event);

  void ClearControls();
  void FillControls(const ShoppingItem& item);

  // The controls; the table of text controls is controls.texts (slots 0-4).
  ItemDialogControls controls;
  // recallItems, recallCount and recallCursor.
  ItemHistory recall;

 private:
  wxDECLARE_EVENT_TABLE();
};

// Builds the dialog and its controls, hidden; null when it cannot be made.
AddItemDialog* BuildAddItemDialog(wxWindow* parent);

#endif  // QUILLCART_APP_UI_ADD_ITEM_DIALOG_H_
