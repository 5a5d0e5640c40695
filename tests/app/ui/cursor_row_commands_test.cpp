// Database > Change and Purchase Item before the grid was clicked: a list
// imported into an empty database leaves no remembered name, and both take
// the item of the row the grid cursor shows.

#include <wx/grid.h>

#include <gtest/gtest.h>

#include <string>

#include "app/state/app_settings.h"
#include "app/ui/change_item_dialog.h"
#include "app/ui/main_frame.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "ui/edit_support.h"
#include "ui/grid_support.h"

namespace {

constexpr int kPurchase = 5;

class CursorRowCommandsTest : public edittest::EditTest {
 protected:
  // An empty database, then three items through File > Import; nothing is
  // clicked. Returns the name the cursor's row shows.
  wxString StartImported() {
    MainFrame* frame = StartWith({});
    WriteFile("in.txt", "Bread\tb\ts\t1.00\t1\tNO\nJam\tj\ts\t2.00\t1\tNO\nMilk\tm\ts\t1.00\t2\tNO\n");
    harness::ExpectFileDialog(PathOf("in.txt").string());
    harness::Command(frame, ID_FILE_IMPORT);
    EXPECT_EQ(3u, harness::IndexNames(appSettings->database).size());
    EXPECT_TRUE(frame->currentName.empty()) << frame->currentName;
    cursorRow = frame->grid->GetGridCursorRow();
    return frame->ItemNameAt(cursorRow);
  }
  int cursorRow = -1;
};

TEST_F(CursorRowCommandsTest, ChangeOpensOnTheCursorRowsItem) {
  const wxString shown = StartImported();
  ASSERT_FALSE(shown.empty());
  wxString loaded;
  harness::ExpectModal<ChangeItemDialog>([&loaded](ChangeItemDialog& d) {
    loaded = d.controls.texts[0]->GetValue();
    return ID_CHANGE_CLOSE;
  });
  harness::Command(frame(), ID_DB_CHANGE);
  EXPECT_EQ(0u, harness::PendingExpectations());
  EXPECT_EQ(shown, loaded);
  EXPECT_FALSE(StatusText().Contains("Could not find item")) << StatusText();
}

TEST_F(CursorRowCommandsTest, PurchaseItemTogglesTheCursorRowsItem) {
  const wxString shown = StartImported();
  ASSERT_FALSE(shown.empty());
  harness::Command(frame(), ID_DB_PURCHASE_ITEM);
  ShoppingItem item;
  ASSERT_TRUE(uitest::LoadItem(shown.utf8_string(), &item));
  EXPECT_EQ('Y', item.purchaseFlag);
  EXPECT_EQ("1", frame()->grid->GetCellValue(cursorRow, kPurchase));
  EXPECT_TRUE(StatusText().EndsWith("Updated item: " + shown + "\n")) << StatusText();
}

}  // namespace
