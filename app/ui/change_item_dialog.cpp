/*
 * Implements the Change dialog around two copies of one item. Edit loads both copies, ReadControls
 * rebuilds editedItem from the fields, and CommitChanges checks the line total and the new name
 * before ApplyChanges writes. After writing it updates the log, the grid row found under the old
 * name, and the display dialog's hook. OnAccept and OnClose both call ReadControls before
 * comparing the copies. OnCancel reloads loadedItem and OnRevert lays a remembered change over the
 * fields.
 */
#include "app/ui/change_item_dialog.h"

#include <cstring>
#include <string>
#include <new>

#include "app/model/grid_row_search.h"
#include "app/model/item_entry_limits.h"
#include "app/model/text_field.h"
#include "app/ops/item_entry.h"
#include "app/state/app_settings.h"
#include "app/state/message_reporter.h"
#include "app/ui/main_frame.h"
#include "app/ui/remove_char.h"
#include "app/ui/ui_text.h"

wxBEGIN_EVENT_TABLE(ChangeItemDialog, wxDialog)
  EVT_BUTTON(ID_CHANGE_ACCEPT, ChangeItemDialog::OnAccept)
  EVT_BUTTON(ID_CHANGE_CANCEL, ChangeItemDialog::OnCancel)
  EVT_BUTTON(ID_CHANGE_CLOSE, ChangeItemDialog::OnClose)
  EVT_BUTTON(ID_CHANGE_REVERT, ChangeItemDialog::OnRevert)
wxEND_EVENT_TABLE()

namespace {

constexpr char kTitle[] = "Change Database Object";

void AppendStatus(const wxString& text) {
  if (mainFrame != nullptr) mainFrame->AppendStatus(text);
}

}  // namespace

ChangeItemDialog::ChangeItemDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style) {}

ChangeItemDialog::~ChangeItemDialog() = default;

void ChangeItemDialog::Edit(const ShoppingItem& item) {
  ClearControls();
  const ShoppingItem copy(item);  // item may be loadedItem itself (Cancel)
  editedItem.CopyFrom(copy, 1);
  loadedItem.CopyFrom(copy, 1);
  // The fields are filled from editedItem only after both copies agree, so an Accept with nothing
  // typed finds no changes.
  FillItemControls(controls, editedItem);
}

void ChangeItemDialog::ReadControls() {
  wxString price = controls.texts[3]->GetValue();
  // Dropping the sign lets a price shown as "$2.50" be read back as "2.50".
  RemoveChar(price, '$');
  const std::string purchase = Utf8Of(PurchaseChoiceText(controls));
  const std::string quantity = Utf8Of(controls.texts[4]->GetValue());
  const std::string store = Utf8Of(controls.texts[2]->GetValue());
  const std::string brand = Utf8Of(controls.texts[1]->GetValue());
  const wxString typedName = controls.texts[0]->GetValue();
  // A name left as shown keeps its stored bytes, which need not be UTF-8.
  const std::string name = typedName == FieldText(loadedItem.name, sizeof loadedItem.name)
                               ? std::string(loadedItem.name,
                                             TextFieldLength(loadedItem.name, sizeof loadedItem.name))
                               : CutItemName(Utf8Of(typedName));
  // The fields are passed as C strings, so each std::string is held in a local until SetFromText
  // returns.
  editedItem.SetFromText(name.c_str(), brand.c_str(), store.c_str(), Utf8Of(price).c_str(),
                         quantity.c_str(), purchase.c_str());
}

CommitResult ChangeItemDialog::CommitChanges() {
  // Checked before any name lookup, so a price times quantity that overflows never reaches the
  // database.
  if (!LineTotalIsFinite(editedItem.price, editedItem.quantity)) {
    messageReporter->ShowMessage(LINE_TOTAL_TOO_LARGE_TEXT, " ", " ");
    return CommitResult::kRefused;
  }
  const std::string oldName = TextFieldToUtf8(loadedItem.name, sizeof loadedItem.name);
  const std::string newName = TextFieldToUtf8(editedItem.name, sizeof editedItem.name);
  // Passing oldName lets the item's own current name pass instead of reading as taken.
  switch (CheckNewName(loadedItem.GetDatabase(), oldName, newName)) {
    case RenameCheck::kBlankName:
      messageReporter->ShowMessage(INVALID_NAME_TEXT, " ", " ");
      return CommitResult::kRefused;
    case RenameCheck::kNameTaken:
      messageReporter->ShowMessage(ITEM_EXISTS_TEXT, FromUtf8(newName), ITEM_EXISTS_TEXT2);
      return CommitResult::kRefused;
    case RenameCheck::kAccepted:
      break;
  }

  const wxString typedName = controls.texts[0]->GetValue();
  // The row shows the item under its name as stored before the change.
  ShoppingItem old;
  // Copied before ApplyChanges, which may rewrite loadedItem.name, because FindItemRow must search
  // by the name the grid still shows.
  std::memcpy(old.name, loadedItem.name, sizeof old.name);
  // A zero return means a field write failed; earlier fields may already be written, so the row is
  // refreshed from a reread rather than from either copy.
  if (loadedItem.ApplyChanges(editedItem) == 0) {
    AppendStatus("Could not update item: " + typedName + " in the database" + "\n");
    // The row shows what is stored, which a failed change left as it was.
    if (mainFrame != nullptr && loadedItem.Reread()) {
      const int row = mainFrame->FindItemRow(old);
      if (row >= 0) mainFrame->FillItemRow(loadedItem, row);
    }
    return CommitResult::kFailed;
  }
  AppendStatus("Updated item: " + typedName + "\n");

  if (mainFrame != nullptr) {
    // The row that shows the item is the one with its old name. An item
    // without a row (its load was cancelled) gets one at its place.
    const int row = mainFrame->FindItemRow(old);
    if (row < 0) {
      mainFrame->InsertItemRow(editedItem);
    } else if (!SameItemName(oldName, newName)) {
      mainFrame->ReplaceItemRow(editedItem, row);
    } else {
      mainFrame->FillItemRow(editedItem, row);
    }
  }
  if (displayRefresh) {
    // The hook gets the old name as its stored bytes, not as the UTF-8 text used for the checks
    // above.
    displayRefresh(editedItem, std::string(old.name, TextFieldLength(old.name, sizeof old.name)));
  }
  return CommitResult::kCommitted;
}

void ChangeItemDialog::ClearControls() { ClearItemControls(controls); }

void ChangeItemDialog::HideDialog(int result) {
  if (IsModal()) {
    EndModal(result);
  } else {
    Hide();
  }
}

void ChangeItemDialog::OnAccept(wxCommandEvent&) {
  ReadControls();
  // The copies are compared after ReadControls has rebuilt editedItem, so only real edits reach
  // CommitChanges.
  if (editedItem == loadedItem) {
    messageReporter->ShowMessage(NO_CHANGES_TEXT, " ", " ");
    return;
  }
  // A failed write still falls through, so the change is remembered and the dialog hides; only a
  // refusal keeps the dialog up for correction.
  if (CommitChanges() == CommitResult::kRefused) return;
  // Remembered whatever the commit's outcome.
  history.Remember(editedItem);
  ClearControls();
  HideDialog(ID_CHANGE_ACCEPT);
}

void ChangeItemDialog::OnCancel(wxCommandEvent&) { Edit(loadedItem); }

void ChangeItemDialog::OnClose(wxCommandEvent&) {
  ReadControls();
  // The question is asked only when something differs; a No hides without writing, and a refused
  // commit keeps the dialog up.
  if (editedItem != loadedItem && AskYesNo(UNSAVED_CHANGES_QUESTION, this)) {
    if (CommitChanges() == CommitResult::kRefused) return;
  }
  HideDialog(ID_CHANGE_CLOSE);
}

void ChangeItemDialog::OnRevert(wxCommandEvent&) {
  const ShoppingItem* remembered = history.StepBack();
  // Nothing changes when the history holds no older change.
  if (remembered == nullptr) return;
  // The item being edited keeps its name; the rest comes from the change.
  ShoppingItem shown(*remembered);
  std::memcpy(shown.name, loadedItem.name, sizeof shown.name);
  FillItemControls(controls, shown);
}

ChangeItemDialog* BuildChangeItemDialog(wxWindow* parent) {
  auto* dialog = new (std::nothrow)
      ChangeItemDialog(parent, ID_CHANGE_DIALOG, kTitle, wxPoint(50, 50), wxSize(350, 365),
                       wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxRAISED_BORDER);
  if (dialog == nullptr) return nullptr;
  ItemDialogShape shape;
  shape.captions = ItemDialogCaptions();
  shape.lineTotal = true;
  const int ids[] = {ID_CHANGE_ACCEPT, ID_CHANGE_CANCEL, ID_CHANGE_CLOSE, ID_CHANGE_REVERT};
  const char* labels[] = {"Accept", "Cancel", "Close", "Revert"};
  for (int i = 0; i < ITEM_DIALOG_BUTTONS; ++i) {
    shape.buttonIds[i] = ids[i];
    shape.buttonLabels[i] = labels[i];
  }
  shape.buttonGap = 16;
  dialog->controls = BuildItemDialogControls(dialog, shape);
  dialog->Hide();
  return dialog;
}
