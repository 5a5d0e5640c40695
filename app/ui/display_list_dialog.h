// DisplayListDialog, "Displaying Database Object": the display list's items
// one at a time.
//
// Built once, hidden, by the main frame; a search's Yes shows it, modeless,
// with the first hit. Next and Prior step through the list (wrapping at the
// ends), Change opens the shown item in the change dialog, Delete deletes it,
// and Print and Export work on the whole list, leaving the cursor where it
// was. The seven fields are read-only; see app/ops/display_browse.h for how
// entries whose item is gone are passed over.
//
// The dialog shows the item of the cursor's entry, or nothing: when that
// item is changed elsewhere (change dialog, grid) the dialog shows the
// change; when an opened database empties the list the fields are cleared.

#ifndef QUILLCART_APP_UI_DISPLAY_LIST_DIALOG_H_
#define QUILLCART_APP_UI_DISPLAY_LIST_DIALOG_H_

#include <string>

#include <wx/dialog.h>

#include "app/ops/display_browse.h"
#include "app/ui/item_dialog_layout.h"
#include "dblib/types/int32le.h"

class ShoppingItem;

// Window ids (below the toolkit's limit of 32767, as the other dialogs').
constexpr int ID_DISPLAY_DIALOG = 15110;
constexpr int ID_DISPLAY_NEXT = 15111;
constexpr int ID_DISPLAY_PRIOR = 15112;
constexpr int ID_DISPLAY_CHANGE = 15113;
constexpr int ID_DISPLAY_DELETE = 15114;
constexpr int ID_DISPLAY_CLOSE = 15115;
constexpr int ID_DISPLAY_PRINT = 15116;
constexpr int ID_DISPLAY_EXPORT = 15117;

inline constexpr char NOT_MODIFIABLE_TEXT[] = "This object could not be modified\n";
// Print's messages (OK boxes with their own caption).
inline constexpr char PRINT_PROBLEM_TEXT[] =
    "There was a problem printing.\nPerhaps your current printer is not set correctly?";
inline constexpr char PRINT_CANCELED_TEXT[] = "Print operation canceled";
inline constexpr char PRINT_CAPTION[] = "Printing";

class DisplayListDialog : public wxDialog {
 public:
  DisplayListDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                    const wxSize& size, long style);
  ~DisplayListDialog() override;

  void ShowDialog();
  void HideDialog();
  // Empties the seven fields (in the grey).
  void ClearControls();
  void FillControls(const ShoppingItem& item);
  // 1 between ShowDialog and HideDialog.
  int IsShownFlag() const { return shownFlag; }

  // After a search: the cursor to the first entry, its item shown (entries
  // whose item is gone passed over), and the dialog shown.
  void DisplayFirstEntry();
  // The item at address was changed: shown again when it is the one shown.
  void ItemChanged(Int32LE address);
  // The change dialog committed the item (at its address, under the name
  // it now has, which may be new; oldName as stored before): as ItemChanged.
  void ItemCommitted(const ShoppingItem& changed, const std::string& oldName);
  // An opened database emptied the list: nothing is shown any more.
  void ListEmptied();

  void OnNext(wxCommandEvent& event);
  void OnPrior(wxCommandEvent& event);
  void OnChange(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnPrint(wxCommandEvent& event);
  void OnExport(wxCommandEvent& event);

  // The fields (slots 0 .. 6, the grid's columns) and the seven buttons.
  ItemDialogControls controls;

 private:
  // Shows the outcome of a move: the item, or empty fields when no entry
  // is live, or the empty-list message.
  void ShowBrowsed(BrowseMove move);
  // The item of the cursor's entry for Change and Delete; false, after
  // saying why, when there is none to work on.
  bool ItemToWorkOn(ShoppingItem& item);

  int shownFlag = 0;

  wxDECLARE_EVENT_TABLE();
};

// Builds the dialog and its controls, hidden; null when it cannot be made.
DisplayListDialog* BuildDisplayListDialog(wxWindow* parent);

#endif  // QUILLCART_APP_UI_DISPLAY_LIST_DIALOG_H_
