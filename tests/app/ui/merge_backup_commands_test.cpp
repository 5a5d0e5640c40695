// File > Merge and File > Backup from the menu: the file dialogs, the
// duplicate question as the user sees it, the grid rows a merge changes and
// the status window.

#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/ops/open_database.h"
#include "app/state/app_settings.h"
#include "app/ui/command_ids.h"
#include "app/ui/event_window.h"
#include "app/ui/main_frame.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "ui/edit_support.h"
#include "ui/grid_support.h"

namespace {

using harness::Command;
using harness::ExpectFileDialog;
using harness::ExpectMessage;
using harness::ExpectModal;

// Adds to the edit fixture a way to build a second database in the test directory and a check for
// the file dialogs that Merge and Backup open.
class MergeBackupCommandsTest : public edittest::EditTest {
 protected:
  // Gives the absolute path of a file in the test directory, so dialog results and status lines
  // can be compared as full paths.
  std::string Abs(const std::string& name) const { return PathOf(name).string(); }

  // Creates base.qdb and its base.qix index, then adds each item. A failed ASSERT ends only this
  // helper, not the calling test.
  void MakeSource(const std::string& base, const std::vector<uitest::ItemText>& items) {
    ObjectDatabase db;
    ASSERT_EQ(db.Open(Abs(base + ".qdb").c_str(), Abs(base + ".qix").c_str(), ItemKeyPrototype(),
                      ITEM_INDEX_ORDER, 2, 1, 65025, 255),
              0);
    for (const auto& i : items) {
      ASSERT_EQ(harness::AddItem(&db, i.name, i.brand, i.store, i.price, i.quantity, i.flag), 0);
    }
  }

  // Returns a check that runs on the shown dialog. The mask test only requires that every bit in
  // styleBits is set, so other style bits may be present too.
  static std::function<void(wxDialog&)> Expecting(const wxString& message, long styleBits) {
    return [=](wxDialog& dialog) {
      auto& file = dynamic_cast<wxFileDialog&>(dialog);
      EXPECT_EQ(file.GetMessage(), message);
      EXPECT_EQ(file.GetWildcard(), "*.qdb");
      EXPECT_EQ(file.GetWindowStyleFlag() & styleBits, styleBits);
    };
  }
};

// The current database holds Apples and Milk. The source adds Bread and has "milk", which is
// handled as a duplicate of Milk, so the merge question appears. Choice 0 updates the row.
TEST_F(MergeBackupCommandsTest, MergeAddsAndUpdatesRowsAfterTheQuestion) {
  MainFrame* frame = StartWith({{"Apples", "Acme", "Corner", "1.50", "2", "N"},
                                {"Milk", "Dairy", "Corner", "0.99", "1", "N"}});
  MakeSource("other", {{"Bread", "Baker", "Market", "2.00", "1", "Y"},
                       {"milk", "Farm", "Market", "1.25", "4", "Y"}});
  ExpectFileDialog(Abs("other.qdb"), wxID_OK, Expecting("Merge from file:", wxFD_OPEN));
  ExpectModal<wxSingleChoiceDialog>([](wxSingleChoiceDialog& d) {
    EXPECT_EQ(d.GetTitle(), "Merging objects");
    d.SetSelection(0);  // "Update this entry"
    return wxID_OK;
  });
  Command(frame, ID_FILE_MERGE);

  // Merged rows are placed in name order, and the name keeps its existing spelling "Milk".
  EXPECT_EQ(uitest::NameColumn(frame->grid), (std::vector<std::string>{"Apples", "Bread", "Milk"}));
  // The flag "Y" shows as "1", and the last column is 1.25 × 4 = 5.00.
  EXPECT_EQ(uitest::RowTexts(frame->grid, 2),
            (std::vector<std::string>{"Milk", "Farm", "Market", "1.25", "4", "1", "5.00"}));
  EXPECT_TRUE(StatusText().EndsWith("\nMerging the contents of another database...\n"
                                    "Merging...\n"
                                    "Merging object: Bread\n"
                                    "Updating object: Milk\n"
                                    "Merged 1 objects.\n"
                                    "Updated 1 objects.\n"))
      << StatusText();
  // After the merge the event window is hidden, the status window is not frozen, the grid has no
  // open batch and the working directory is back at the test directory.
  EXPECT_FALSE(frame->eventWindow->IsShown());
  EXPECT_FALSE(frame->statusWindow->IsFrozen());
  EXPECT_EQ(0, frame->grid->GetBatchCount());
  EXPECT_EQ(wxGetCwd(), Dir().string());
}

// With an empty database the Merge dialog is still shown, and cancelling it logs "Merge
// canceled.".
TEST_F(MergeBackupCommandsTest, CancelledDialogsAndAnEmptyDatabase) {
  MainFrame* frame = StartWith({});
  ExpectFileDialog("", wxID_CANCEL);
  Command(frame, ID_FILE_MERGE);
  EXPECT_TRUE(StatusText().EndsWith("Merge canceled.\n")) << StatusText();
  // A backup needs at least one item.
  ExpectMessage("The database index is empty\n  ");
  // Backup refuses before any dialog while the index is empty.
  Command(frame, ID_FILE_BACKUP);

  // With one item stored, Backup gets past the check and opens a save dialog with an overwrite
  // prompt.
  uitest::StoreItems({{"Tea", "", "", "1", "1", "N"}});
  ExpectFileDialog("", wxID_CANCEL, Expecting("Backup database to:", wxFD_OVERWRITE_PROMPT));
  Command(frame, ID_FILE_BACKUP);
  EXPECT_TRUE(StatusText().EndsWith("\nBacking up the database to another file...\n"
                                    "Backup canceled.\n"))
      << StatusText();
}

// Backs up two items, then opens the backup as the current database and checks that every row came
// across.
TEST_F(MergeBackupCommandsTest, BackupFromTheMenuReopensWithEveryItem) {
  MainFrame* frame = StartWith({{"Apples", "Acme", "Corner", "1.50", "2", "N"},
                                {"Bread", "Baker", "Market", "2.00", "1", "Y"}});
  ExpectFileDialog(Abs("saved.qdb"));
  Command(frame, ID_FILE_BACKUP);
  EXPECT_TRUE(StatusText().EndsWith("Backed up 2 objects to " + Abs("saved.qdb") + "\n"))
      << StatusText();
  EXPECT_FALSE(frame->eventWindow->IsShown());

  ExpectFileDialog(Abs("saved.qdb"));
  Command(frame, ID_FILE_OPEN);
  EXPECT_EQ(appSettings->dataFileName, Abs("saved.qdb"));
  // The test polls the grid, because it may not be filled yet when the Open command returns.
  EXPECT_TRUE(harness::WaitFor([&] {
    return uitest::NameColumn(frame->grid) == std::vector<std::string>{"Apples", "Bread"};
  }));
  EXPECT_EQ(uitest::RowTexts(frame->grid, 1),
            (std::vector<std::string>{"Bread", "Baker", "Market", "2.00", "1", "1", "2.00"}));
  // The column layout is not copied: the backup has the default one.
  EXPECT_STREQ(appSettings->columnLayout.title, "Quillcart");
}

}  // namespace
