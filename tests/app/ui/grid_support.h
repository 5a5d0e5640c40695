// Helpers of the main frame and grid tests: items put straight into the
// program's open database, cells edited through the grid's own editors, grid
// events sent as the grid sends them, and a recorder of menu commands.
#ifndef QUILLCART_TESTS_APP_UI_GRID_SUPPORT_H_
#define QUILLCART_TESTS_APP_UI_GRID_SUPPORT_H_

#include <wx/event.h>
#include <wx/grid.h>
#include <wx/string.h>

#include <string>
#include <vector>

#include "app/model/shopping_item.h"

class MainFrame;

namespace uitest {

struct ItemText {
  const char* name;
  const char* brand;
  const char* store;
  const char* price;
  const char* quantity;
  const char* flag;  // "Y" or "N"
};

// Writes the item into the program's open database; its address, 0 when the
// write failed.
int StoreItem(const ItemText& item);
void StoreItems(const std::vector<ItemText>& items);

// The stored item of this name (found ignoring case and read); false when
// there is none.
bool LoadItem(const std::string& name, ShoppingItem* out);

// Closes the program's database and opens the same files read-only, as the
// start-up fall-back leaves a database that cannot be written.
void ReopenReadOnly();

// The seven cell texts of a row.
std::vector<std::string> RowTexts(wxGrid* grid, int row);
// The seven cell texts a row shows for the stored item of this name (empty
// when there is none).
std::vector<std::string> StoredRowTexts(const std::string& name);
// Column-0 texts of every row.
std::vector<std::string> NameColumn(wxGrid* grid);

// Edits a cell as a user does: moves the cursor there, opens its editor,
// puts the text into the editor's control ("1"/"" for a check box) and
// commits it. Returns false when the editor did not open.
bool EditCell(wxGrid* grid, int row, int col, const wxString& text);

// Sends a grid cell or label event (row or col -1 for labels) the way the
// grid does; returns true when the handlers passed it on (skipped it).
bool SendGridEvent(wxGrid* grid, wxEventType type, int row, int col);

// Records the id of every menu command that reaches the frame, then lets the
// frame's own handler run.
class CommandRecorder {
 public:
  explicit CommandRecorder(wxFrame* frame);
  ~CommandRecorder();
  const std::vector<int>& ids() const { return ids_; }
  void Clear() { ids_.clear(); }

 private:
  void OnMenu(wxCommandEvent& event);
  wxFrame* frame_;
  std::vector<int> ids_;
};

}  // namespace uitest

#endif  // QUILLCART_TESTS_APP_UI_GRID_SUPPORT_H_
