// ChangeItemDialog, "Change Database Object": edits one stored item.
//
// Built once, hidden, by the main frame; each use loads an item (Edit) and
// shows the dialog modally. It keeps the item twice: loadedItem as it was
// loaded and editedItem as read back from the fields. A commit rewrites in
// place only the fields that differ (the name too, which re-keys the item),
// then refreshes the item's grid row, found by its old name, and the display
// dialog through its hook. Accepted changes are remembered (the first
// ITEM_HISTORY_SIZE) for Revert, which lays an earlier change's values over
// the item being edited, keeping its name.
//
// A new name must not be empty or blank, nor another item's name (ignoring
// case); such a change is refused with a message before anything is written
// and the dialog stays up. A change of letter case only counts as no change,
// as in every comparison of texts here.

#ifndef QUILLCART_APP_UI_CHANGE_ITEM_DIALOG_H_
#define QUILLCART_APP_UI_CHANGE_ITEM_DIALOG_H_

#include <functional>
#include <string>

#include <wx/dialog.h>

#include "app/model/item_history.h"
#include "app/model/shopping_item.h"
#include "app/ui/item_dialog_layout.h"

// Window ids (below the toolkit's limit of 32767 and clear of its reserved
// range).
constexpr int ID_CHANGE_DIALOG = 14110;
constexpr int ID_CHANGE_ACCEPT = 14111;
constexpr int ID_CHANGE_CANCEL = 14112;
constexpr int ID_CHANGE_CLOSE = 14113;
constexpr int ID_CHANGE_REVERT = 14114;

constexpr char NO_CHANGES_TEXT[] = "There are no changes to commit\n";
constexpr char UNSAVED_CHANGES_QUESTION[] = "This object has been modifed!\nAccept these changes?\n";

// How a commit ended.
enum class CommitResult {
  kCommitted,
  kRefused,  // the new name or the line total was refused; nothing written
  kFailed,   // a field could not be rewritten (earlier ones may have been)
};

class ChangeItemDialog : public wxDialog {
 public:
  // Shows a committed item in the display dialog when that dialog is shown;
  // given the item as stored now and its name as stored before.
  using DisplayRefresh = std::function<void(const ShoppingItem&, const std::string&)>;

  ChangeItemDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style);
  ~ChangeItemDialog() override;

  // Loads item (with its database binding and address) into both copies and
  // the fields, without showing the dialog.
  void Edit(const ShoppingItem& item);
  // editedItem := the fields as typed (the "$" of the price dropped; the line
  // total recomputed, its field never read).
  void ReadControls();
  // Checks the new name, writes what differs, logs and refreshes the grid.
  CommitResult CommitChanges();
  void ClearControls();

  // Accept: commits a real change, remembers it, empties and hides.
  void OnAccept(wxCommandEvent& event);
  // Cancel: the loaded values back into the fields; the dialog stays.
  void OnCancel(wxCommandEvent& event);
  // Close: asks whether to commit unsaved edits, then hides.
  void OnClose(wxCommandEvent& event);
  // Revert: the next older remembered change over the fields.
  void OnRevert(wxCommandEvent& event);

  // The display dialog's refresh; nothing happens while it is unset.
  void SetDisplayRefresh(DisplayRefresh refresh) { displayRefresh = std::move(refresh); }

  ShoppingItem editedItem;
  ShoppingItem loadedItem;
  // The controls; the table of text controls is controls.texts (slots 0-5).
  ItemDialogControls controls;
  // historyItems, historyCount and historyCursor.
  ItemHistory history;

 private:
  void HideDialog(int result);

  DisplayRefresh displayRefresh;

  wxDECLARE_EVENT_TABLE();
};

// Builds the dialog and its controls, hidden; null when it cannot be made.
ChangeItemDialog* BuildChangeItemDialog(wxWindow* parent);

#endif  // QUILLCART_APP_UI_CHANGE_ITEM_DIALOG_H_
