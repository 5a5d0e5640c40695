/*
 * Test helpers that act on whatever database appSettings holds and drive the grid the way its own
 * editors and event dispatch do. StoreItem and LoadItem go through ShoppingItem, so after
 * ReopenReadOnly swaps the database they read and write the new one. EditCell and SendGridEvent
 * run synchronously, so their effects can be checked right after the call. CommandRecorder hooks
 * the frame's menu events for as long as it lives.
 */
#include "ui/grid_support.h"

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include "app/model/grid_cell_text.h"
#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/model/text_field.h"
#include "app/state/app_settings.h"
#include "app/ui/main_frame.h"
#include "dblib/objects/object_database.h"

namespace uitest {

int StoreItem(const ItemText& text) {
  ShoppingItem item(appSettings->database);
  item.SetFromText(text.name, text.brand, text.store, text.price, text.quantity, text.flag);
  // A non-zero result from Write is a failure, and 0 tells the caller that nothing was stored.
  if (item.Write() != 0) return 0;
  return item.GetAddress();
}

void StoreItems(const std::vector<ItemText>& items) {
  for (const ItemText& item : items) ASSERT_NE(0, StoreItem(item)) << item.name;
}

bool LoadItem(const std::string& name, ShoppingItem* out) {
  // Works on a local item and copies it out only when both Exists and Reread succeed, so out is
  // left as it was on failure.
  ShoppingItem item(appSettings->database);
  item.SetName(name.c_str());
  if (!item.Exists() || !item.Reread()) return false;
  *out = item;
  return true;
}

void ReopenReadOnly() {
  // The old database is deleted first, so its files are closed before the same files are opened
  // again.
  delete appSettings->database;
  appSettings->database = new ObjectDatabase;
  ItemKey key;
  const int rc = appSettings->database->Open(appSettings->dataFileName.utf8_str(),
                                             appSettings->indexFileName.utf8_str(), &key,
                                             ITEM_INDEX_ORDER, 0, 1, 0, 1);
  ASSERT_EQ(0, rc) << "cannot reopen the database read-only";
  // With write access cleared, the program's own checks refuse writes before they reach the file.
  appSettings->writeAccess = 0;
}

std::vector<std::string> RowTexts(wxGrid* grid, int row) {
  std::vector<std::string> texts;
  for (int col = 0; col < grid->GetNumberCols(); ++col) {
    texts.push_back(grid->GetCellValue(row, col).utf8_string());
  }
  return texts;
}

std::vector<std::string> StoredRowTexts(const std::string& name) {
  ShoppingItem item;
  if (!LoadItem(name, &item)) return {};
  // Uses the same text functions as the grid's cells, in column order.
  return {TextFieldToUtf8(item.name, sizeof item.name),
          TextFieldToUtf8(item.brand, sizeof item.brand),
          TextFieldToUtf8(item.store, sizeof item.store),
          MoneyCellText(item.price),
          QuantityCellText(item.quantity),
          PurchaseCellText(item.purchaseFlag),
          MoneyCellText(item.lineTotal)};
}

std::vector<std::string> NameColumn(wxGrid* grid) {
  std::vector<std::string> names;
  for (int row = 0; row < grid->GetNumberRows(); ++row) {
    names.push_back(grid->GetCellValue(row, 0).utf8_string());
  }
  return names;
}

bool EditCell(wxGrid* grid, int row, int col, const wxString& text) {
  grid->SetGridCursor(row, col);
  grid->EnableCellEditControl();
  // Returns true whenever the editor opened, even if the change is later refused or fails to
  // write.
  if (!grid->IsCellEditControlShown()) return false;
  wxGridCellEditor* editor = grid->GetCellEditor(row, col);
  wxWindow* control = editor->GetWindow();
  if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
    box->SetValue(!text.empty());
  } else if (auto* entry = dynamic_cast<wxTextCtrl*>(control)) {
    entry->SetValue(text);
  } else {
    ADD_FAILURE() << "unexpected editor control in cell " << row << "," << col;
  }
  editor->DecRef();
  // Closing the editor commits the value through the grid's change events.
  grid->DisableCellEditControl();
  return true;
}

bool SendGridEvent(wxGrid* grid, wxEventType type, int row, int col) {
  wxGridEvent event(grid->GetId(), type, grid, row, col);
  // Handled means some handler did not pass it on.
  return !grid->GetEventHandler()->ProcessEvent(event);
}

CommandRecorder::CommandRecorder(wxFrame* frame) : frame_(frame) {
  frame_->Bind(wxEVT_MENU, &CommandRecorder::OnMenu, this);
}

CommandRecorder::~CommandRecorder() {
  // Unbinds only while frame_ is still mainFrame; otherwise frame_ is not touched.
  if (mainFrame == frame_) frame_->Unbind(wxEVT_MENU, &CommandRecorder::OnMenu, this);
}

void CommandRecorder::OnMenu(wxCommandEvent& event) {
  ids_.push_back(event.GetId());
  // Skipping lets the frame's own menu handler still run.
  event.Skip();
}

}  // namespace uitest
