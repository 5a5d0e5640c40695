// The dialogs the frame builds once, hidden, and destroys when it closes.
// Each dialog joins here when its feature is built; until then its pointer
// stays null.

#include "app/model/shopping_item.h"
#include "app/print/page_setup_dialog.h"
#include "app/ui/add_item_dialog.h"
#include "app/ui/change_item_dialog.h"
#include "app/ui/check_database_ready.h"
#include "app/ui/display_list_dialog.h"
#include "app/ui/event_window.h"
#include "app/ui/find_item_dialog.h"
#include "app/ui/main_frame.h"
#include "app/ui/preferences_dialog.h"

void MainFrame::BuildDialogs() {
  addDialog = BuildAddItemDialog(this);
  changeDialog = BuildChangeItemDialog(this);
  eventWindow = BuildEventWindow(this);
  pageSetupDialog = BuildPageSetupDialog(this, [] { return CheckDatabaseReady(0, 1) != 0; });
  preferencesDialog = BuildPreferencesDialog(this);
  findDialog = BuildFindItemDialog(this);
  displayDialog = BuildDisplayListDialog(this);
  if (changeDialog != nullptr) {
    changeDialog->SetDisplayRefresh([this](const ShoppingItem& item, const std::string& oldName) {
      if (displayDialog != nullptr) displayDialog->ItemCommitted(item, oldName);
    });
  }
}

void MainFrame::DestroyDialogs() {
  if (addDialog != nullptr) {
    addDialog->Destroy();
    addDialog = nullptr;
  }
  if (changeDialog != nullptr) {
    changeDialog->Destroy();
    changeDialog = nullptr;
  }
  if (preferencesDialog != nullptr) {
    preferencesDialog->Destroy();
    preferencesDialog = nullptr;
  }
  if (eventWindow != nullptr) {
    eventWindow->Destroy();
    eventWindow = nullptr;
  }
  if (pageSetupDialog != nullptr) {
    pageSetupDialog->Destroy();
    pageSetupDialog = nullptr;
  }
  if (findDialog != nullptr) {
    findDialog->Destroy();
    findDialog = nullptr;
  }
  // The display dialog goes with the frame, as its child.
}
