/*
 * Implements the dialog that browses the display list one item at a time. The list's cursor names
 * the entry shown, and BrowseDisplayList and ReadLiveItem turn it into an item read from the open
 * database. shownFlag records whether the dialog is up, so ItemChanged can skip work while it is
 * hidden. Change hands the shown item to the main frame's change dialog, whose commit hook calls
 * ItemCommitted. Delete removes the item from the database, the grid and the list. Print and
 * Export walk the list with its cursor and put the cursor back afterwards.
 */
#include "app/ui/display_list_dialog.h"

#include <new>
#include <optional>
#include <string>

#include <wx/filefn.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>

#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "app/ops/display_list.h"
#include "app/ops/item_entry.h"
#include "app/print/print_commands.h"
#include "app/state/print_settings.h"
#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/state/message_reporter.h"
#include "app/state/operation_feedback.h"
#include "app/ui/change_item_dialog.h"
#include "app/ui/check_database_ready.h"
#include "app/ui/main_frame.h"
#include "app/ui/text_commands.h"
#include "app/ui/ui_text.h"

wxBEGIN_EVENT_TABLE(DisplayListDialog, wxDialog)
  EVT_BUTTON(ID_DISPLAY_NEXT, DisplayListDialog::OnNext)
  EVT_BUTTON(ID_DISPLAY_PRIOR, DisplayListDialog::OnPrior)
  EVT_BUTTON(ID_DISPLAY_CLOSE, DisplayListDialog::OnClose)
  EVT_BUTTON(ID_DISPLAY_DELETE, DisplayListDialog::OnDelete)
  EVT_BUTTON(ID_DISPLAY_CHANGE, DisplayListDialog::OnChange)
  EVT_BUTTON(ID_DISPLAY_EXPORT, DisplayListDialog::OnExport)
  EVT_BUTTON(ID_DISPLAY_PRINT, DisplayListDialog::OnPrint)
wxEND_EVENT_TABLE()

namespace {

constexpr char kTitle[] = "Displaying Database Object";

// Null when no settings exist; the code below passes it on without checking it.
ObjectDatabase* OpenDatabase() { return appSettings != nullptr ? appSettings->database : nullptr; }

}  // namespace

DisplayListDialog::DisplayListDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style) {}

DisplayListDialog::~DisplayListDialog() = default;

void DisplayListDialog::ShowDialog() {
  Show();
  // shownFlag follows visibility only for showing and hiding done through these two methods.
  shownFlag = 1;
}

void DisplayListDialog::HideDialog() {
  Hide();
  shownFlag = 0;
}

void DisplayListDialog::ClearControls() { ClearItemControls(controls); }

void DisplayListDialog::FillControls(const ShoppingItem& item) { FillItemControls(controls, item); }

void DisplayListDialog::DisplayFirstEntry() {
  // Starting at the list's first entry makes the dialog open at the front, wherever an earlier
  // visit left the cursor.
  displayList.MoveFirst();
  ShowBrowsed(BrowseMove::kHere);
  ShowDialog();
}

void DisplayListDialog::ItemCommitted(const ShoppingItem& changed, const std::string& oldName) {
  // A rename keeps the item's entry, shown or not.
  displayList.RenameEntry(changed.GetAddress(), oldName,
                          std::string(changed.name, TextFieldLength(changed.name,
                                                                    sizeof changed.name)));
  // ItemChanged then refreshes the fields only if the cursor sits on this address.
  ItemChanged(changed.GetAddress());
}

void DisplayListDialog::ItemChanged(Int32LE address) {
  // The refresh is skipped in three cases: the dialog is hidden, the cursor is on no entry, or the
  // cursor points at another item.
  if (shownFlag == 0 || !displayList.AtEntry() || displayList.CursorValue() != address) return;
  ShoppingItem item(OpenDatabase());
  if (ReadLiveItem(displayList, OpenDatabase(), address, item)) {
    FillControls(item);
  } else {
    ClearControls();
  }
}

void DisplayListDialog::ListEmptied() { ClearControls(); }

void DisplayListDialog::ShowBrowsed(BrowseMove move) {
  ShoppingItem item(OpenDatabase());
  switch (BrowseDisplayList(displayList, OpenDatabase(), move, item)) {
    // With no cursor nothing is touched, so the fields keep whatever they showed.
    case BrowseResult::kNoCursor:
      break;
    case BrowseResult::kEmpty:
      ClearControls();
      messageReporter->ShowMessage(DISPLAY_LIST_EMPTY_TEXT, " ", " ");
      break;
    case BrowseResult::kShown:
      FillControls(item);
      break;
    case BrowseResult::kNoneLive:
      ClearControls();
      break;
  }
}

bool DisplayListDialog::ItemToWorkOn(ShoppingItem& item) {
  // The checks run in this order: list empty, database ready for writing, cursor on an entry, item
  // still readable. Each failure reports in its own way and returns false.
  if (displayList.IsEmpty()) {
    ClearControls();
    messageReporter->ShowMessage(DISPLAY_LIST_EMPTY_TEXT, " ", " ");
    return false;
  }
  // This needs write access but not a non-empty index.
  if (!CheckDatabaseReady(0, 1)) return false;
  // A cursor the list has dropped (refilled while this dialog stayed open)
  // names no entry, so nothing may be changed or deleted through it.
  if (!displayList.AtEntry()) {
    messageReporter->ShowMessage(NOT_MODIFIABLE_TEXT, " ", " ");
    return false;
  }
  // Reported in the status window, not in a message box.
  if (!ReadLiveItem(displayList, OpenDatabase(), displayList.CursorValue(), item)) {
    Feedback().StatusText(ITEM_GONE_TEXT);
    return false;
  }
  return true;
}

void DisplayListDialog::OnNext(wxCommandEvent&) {
  if (RefuseWhileLongOperation()) return;
  ShowBrowsed(BrowseMove::kNext);
}

void DisplayListDialog::OnPrior(wxCommandEvent&) {
  if (RefuseWhileLongOperation()) return;
  ShowBrowsed(BrowseMove::kPrior);
}

void DisplayListDialog::OnClose(wxCommandEvent&) { HideDialog(); }

void DisplayListDialog::OnChange(wxCommandEvent&) {
  if (RefuseWhileLongOperation()) return;
  ShoppingItem item(OpenDatabase());
  if (!ItemToWorkOn(item)) return;
  if (mainFrame == nullptr || mainFrame->changeDialog == nullptr) return;
  // A commit there shows the change here (ItemChanged).
  mainFrame->changeDialog->Edit(item);
  mainFrame->changeDialog->ShowModal();
}

void DisplayListDialog::OnDelete(wxCommandEvent&) {
  if (RefuseWhileLongOperation()) return;
  ShoppingItem item(OpenDatabase());
  if (!ItemToWorkOn(item)) return;
  const wxString name = FieldText(item.name, sizeof item.name);
  if (!AskYesNo("Delete item: " + name + "\n", this)) return;
  // The lookup uses the name's stored bytes, not the shown text.
  const std::string stored(item.name, TextFieldLength(item.name, sizeof item.name));
  // Here a failure of either kind reads as not found; the entry stays.
  if (DeleteItemNamed(OpenDatabase(), stored) != DeleteResult::kDeleted) {
    Feedback().StatusText("Could not find item: " + name + " in the database\n");
    return;
  }
  Feedback().StatusText("Deleted item: " + name + "\n");

  if (mainFrame != nullptr) {
    // Only the row goes; the frame's remembered row and name stay.
    const int row = mainFrame->FindItemRow(item);
    // The row is looked up by the deleted item's name; a missing row is skipped.
    if (row >= 0) mainFrame->grid->DeleteRows(row, 1);
  }
  // The entry is removed only after the database delete succeeded, so the list does not drop an
  // entry that is still stored.
  displayList.RemoveAtCursor();
  if (displayList.IsEmpty()) {
    ClearControls();
    return;
  }
  if (!displayList.AtEntry()) displayList.MoveFirst();  // the last entry went
  // kHere shows whatever entry the cursor rests on after the removal.
  ShowBrowsed(BrowseMove::kHere);
}

void DisplayListDialog::OnPrint(wxCommandEvent&) {
  if (!CheckDatabaseReady(0, 0)) return;
  // The list as it stands, not refilled; the printout moves the cursor.
  const DisplayList::SavedCursor saved = displayList.SaveCursor();
  appSettings->purchaseTotal = 0.0;
  // printDisplayList 1 and printAll 0 make the display list the printout's source.
  printSettings->printDisplayList = 1;
  printSettings->printAll = 0;
  // An empty optional, like a successful outcome, shows no box.
  const std::optional<PrintOutcome> outcome = RunListPrintJob(this);
  if (outcome == PrintOutcome::kFailed) {
    wxMessageBox(PRINT_PROBLEM_TEXT, PRINT_CAPTION, wxOK);
  } else if (outcome == PrintOutcome::kCancelled) {
    wxMessageBox(PRINT_CANCELED_TEXT, PRINT_CAPTION, wxOK);
  }
  // The cursor is restored whatever the outcome, so Next and Prior continue from the entry shown
  // before printing.
  displayList.RestoreCursor(saved);
}

void DisplayListDialog::OnExport(wxCommandEvent&) {
  if (!CheckDatabaseReady(0, 0)) return;
  // The list as it stands (every item when it is empty); the export walks
  // it with the cursor.
  const DisplayList::SavedCursor saved = displayList.SaveCursor();
  ExportItems(this);
  // The export may leave the working directory elsewhere; it is reset before the cursor is
  // restored.
  wxSetWorkingDirectory(appSettings->startDirectory);
  displayList.RestoreCursor(saved);
}

DisplayListDialog* BuildDisplayListDialog(wxWindow* parent) {
  auto* dialog = new (std::nothrow)
      DisplayListDialog(parent, ID_DISPLAY_DIALOG, kTitle, wxPoint(50, 50), wxSize(350, 365),
                        wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxRAISED_BORDER);
  if (dialog == nullptr) return nullptr;
  ItemDialogShape shape;
  shape.captions = ItemDialogCaptions();
  shape.showOnly = true;
  // Change takes the fourth main slot; Print, Export and Delete go to the side buttons.
  const int ids[] = {ID_DISPLAY_NEXT, ID_DISPLAY_PRIOR, ID_DISPLAY_CLOSE, ID_DISPLAY_CHANGE};
  const char* labels[] = {"Next", "Prior", "Close", "Change"};
  for (int i = 0; i < ITEM_DIALOG_BUTTONS; ++i) {
    shape.buttonIds[i] = ids[i];
    shape.buttonLabels[i] = labels[i];
  }
  const int sideIds[] = {ID_DISPLAY_PRINT, ID_DISPLAY_EXPORT, ID_DISPLAY_DELETE};
  const char* sideLabels[] = {"Print", "Export", "Delete"};
  shape.sideButtons = ITEM_DIALOG_SIDE_BUTTONS;
  for (int i = 0; i < ITEM_DIALOG_SIDE_BUTTONS; ++i) {
    shape.sideButtonIds[i] = sideIds[i];
    shape.sideButtonLabels[i] = sideLabels[i];
  }
  shape.buttonGap = 16;
  dialog->controls = BuildItemDialogControls(dialog, shape);
  dialog->Hide();
  return dialog;
}
