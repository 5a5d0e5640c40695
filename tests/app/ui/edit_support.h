// Helpers of the add, change, delete and purchase tests: the program started
// with items in its grid, the item dialogs' fields filled and their buttons
// pressed as a user does, and a file layer whose writes can be made to fail.
#ifndef QUILLCART_TESTS_APP_UI_EDIT_SUPPORT_H_
#define QUILLCART_TESTS_APP_UI_EDIT_SUPPORT_H_

#include <wx/dialog.h>
#include <wx/string.h>

#include <string>
#include <vector>

#include "app/ui/item_dialog_layout.h"
#include "gui_harness/program.h"
#include "ui/grid_support.h"

namespace edittest {

// What an item dialog's fields show (the line total only where there is one).
struct Fields {
  std::string name, brand, store, price, quantity, purchase, lineTotal;
  bool operator==(const Fields&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Fields& f);

Fields ReadFields(const ItemDialogControls& c);
// Types the texts into the fields; purchase "YES" or "NO".
void TypeFields(const ItemDialogControls& c, const Fields& f);

// Presses the dialog's button as a click does.
void Click(wxDialog& dialog, int buttonId);

// A file layer over the default one whose writes fail while armed. Install
// it before the database is opened: streams keep the layer that opened them.
void InstallFailingFiles();
void UninstallFailingFiles();
void FailWrites(bool fail);

// The program with its database holding these items and its grid loaded.
class EditTest : public harness::ProgramTest {
 protected:
  void TearDown() override;
  // Started with these items stored: one grid row each, or the placeholder
  // rows of an empty database when there are none.
  MainFrame* StartWith(const std::vector<uitest::ItemText>& items);
  // Moves the grid cursor to the row as a click on its cell does.
  void SelectRow(int row, int col = 0);
};

}  // namespace edittest

#endif  // QUILLCART_TESTS_APP_UI_EDIT_SUPPORT_H_
