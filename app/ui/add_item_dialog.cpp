/*
 * OnAdd collects the typed fields as UTF-8 texts and hands them to AddItemFromTexts. It reports
 * each refusal through the message reporter. On success it logs the addition, remembers the item
 * for Revert, inserts its grid row and empties the fields. The builder lays out the shared
 * item-dialog controls without a line-total field and hides the dialog.
 */
#include "app/ui/add_item_dialog.h"

#include <new>

#include "app/model/shopping_item.h"
#include "app/ops/item_entry.h"
#include "app/state/app_settings.h"
#include "app/state/message_reporter.h"
#include "app/ui/main_frame.h"
#include "app/ui/ui_text.h"

wxBEGIN_EVENT_TABLE(AddItemDialog, wxDialog)
  EVT_BUTTON(ID_ADD_ADD, AddItemDialog::OnAdd)
  EVT_BUTTON(ID_ADD_CANCEL, AddItemDialog::OnCancel)
  EVT_BUTTON(ID_ADD_CLOSE, AddItemDialog::OnClose)
  EVT_BUTTON(ID_ADD_REVERT, AddItemDialog::OnRevert)
wxEND_EVENT_TABLE()

namespace {

constexpr char kTitle[] = "Add Database Object";
constexpr char kWriteFailedText[] = "Could not add object to the database\n";

}  // namespace

AddItemDialog::AddItemDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style) {}

AddItemDialog::~AddItemDialog() = default;

void AddItemDialog::OnAdd(wxCommandEvent&) {
  ItemTexts typed;
  typed.name = Utf8Of(controls.texts[0]->GetValue());
  typed.brand = Utf8Of(controls.texts[1]->GetValue());
  typed.store = Utf8Of(controls.texts[2]->GetValue());
  typed.price = Utf8Of(controls.texts[3]->GetValue());
  typed.quantity = Utf8Of(controls.texts[4]->GetValue());
  // The purchase flag is passed on as the choice's displayed text, like the other fields.
  typed.purchase = Utf8Of(PurchaseChoiceText(controls));

  ShoppingItem item(appSettings != nullptr ? appSettings->database : nullptr);
  switch (AddItemFromTexts(typed, item)) {
    case AddResult::kBlankName:
      // Each refusal returns before the steps below, so the fields keep what was typed and can be
      // corrected.
      messageReporter->ShowMessage(INVALID_NAME_TEXT, " ", " ");
      return;
    case AddResult::kNameTaken:
      // The name shown is the item's name field as AddItemFromTexts left it.
      messageReporter->ShowMessage(ITEM_EXISTS_TEXT, FieldText(item.name, sizeof item.name),
                                   ITEM_EXISTS_TEXT2);
      return;
    case AddResult::kLineTotalTooLarge:
      messageReporter->ShowMessage(LINE_TOTAL_TOO_LARGE_TEXT, " ", " ");
      return;
    case AddResult::kWriteFailed:
      messageReporter->ShowMessage(kWriteFailedText, " ", " ");
      return;
    case AddResult::kAdded:
      break;
  }
  const wxString name = FieldText(item.name, sizeof item.name);
  if (mainFrame != nullptr) mainFrame->AppendStatus("Added object " + name + " to the database\n");
  // The item is remembered before the fields are emptied; ItemHistory decides what happens once
  // its slots are full.
  recall.Remember(item);
  if (mainFrame != nullptr) mainFrame->InsertItemRow(item);
  ClearControls();
}

void AddItemDialog::OnCancel(wxCommandEvent&) { ClearControls(); }

void AddItemDialog::OnClose(wxCommandEvent&) {
  // EndModal only applies to a dialog run by ShowModal; a dialog shown modelessly is hidden
  // instead.
  if (IsModal()) {
    EndModal(ID_ADD_CLOSE);
  } else {
    Hide();
  }
}

void AddItemDialog::OnRevert(wxCommandEvent&) {
  // Nothing happens when the history holds no older item.
  if (const ShoppingItem* item = recall.StepBack()) FillControls(*item);
}

void AddItemDialog::ClearControls() { ClearItemControls(controls); }

void AddItemDialog::FillControls(const ShoppingItem& item) { FillItemControls(controls, item); }

AddItemDialog* BuildAddItemDialog(wxWindow* parent) {
  // With nothrow new, an allocation failure gives the null result the caller checks, instead of an
  // exception.
  auto* dialog = new (std::nothrow)
      AddItemDialog(parent, ID_ADD_DIALOG, kTitle, wxPoint(50, 50), wxSize(350, 320),
                    wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxRAISED_BORDER);
  if (dialog == nullptr) return nullptr;
  ItemDialogShape shape;
  shape.captions = ItemDialogCaptions();
  shape.lineTotal = false;
  // Ids and labels are paired by index with the button slots, so ITEM_DIALOG_BUTTONS must not
  // exceed these arrays' four entries.
  const int ids[] = {ID_ADD_ADD, ID_ADD_CANCEL, ID_ADD_CLOSE, ID_ADD_REVERT};
  const char* labels[] = {"Add", "Cancel", "Close", "Revert"};
  for (int i = 0; i < ITEM_DIALOG_BUTTONS; ++i) {
    shape.buttonIds[i] = ids[i];
    shape.buttonLabels[i] = labels[i];
  }
  shape.buttonGap = 14;
  dialog->controls = BuildItemDialogControls(dialog, shape);
  dialog->Hide();
  return dialog;
}
