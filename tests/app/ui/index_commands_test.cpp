// File > Compare Index, Rebuild Index and Database Stats, driven from the
// menu of the running program.
#include <wx/grid.h>
#include <wx/statusbr.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ops/display_list.h"
#include "app/ops/display_list_fill.h"
#include "app/ui/command_ids.h"
#include "app/ui/display_list_dialog.h"
#include "app/ui/frame_splitter.h"
#include "app/ui/main_frame.h"
#include "app/state/app_settings.h"
#include "dblib/engine/db_errors.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "gui_harness/program.h"
#include "support/faulty_file.h"
#include "ui/grid_support.h"

namespace {

using harness::Command;
using harness::ExpectMessage;
using Names = std::vector<std::string>;

// Every compare writes this line first and then one verdict, so the expectations are built by
// joining the two strings.
const char kComparing[] = "\nComparing the index file to the data file...\n";
const char kChecksGood[] = "The index file checks good.\n";
const char kDoesNotMatch[] =
    "The index file does not match the data file!\n"
    "The index file needs to be rebuilt.\n";

class IndexCommandsTest : public harness::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // Every test starts from the same default settings, and so from the same data file.
    WriteDefaultSettings();
  }

  // Starts the program, stores the items, and empties the status window.
  MainFrame* StartWith(const Names& names) {
    // Items are added straight to the database and not through the grid, so ReloadGrid is needed
    // to show them. The status window is then cleared so Status() holds only the output of the
    // command under test.
    MainFrame* frame = Start();
    for (const std::string& name : names) {
      EXPECT_EQ(harness::AddItem(appSettings->database, name), 0) << name;
    }
    frame->ReloadGrid();
    frame->statusWindow->Clear();
    return frame;
  }

  // The program's name column, placeholders left out.
  Names GridNames() const {
    Names names;
    for (const std::string& name : uitest::NameColumn(frame()->grid)) {
      // Empty names are the placeholder rows.
      if (!name.empty()) names.push_back(name);
    }
    return names;
  }

  std::string Status() const { return StatusText().utf8_string(); }

  // Stores `kept`, keeps a copy of the index, stores `later`, then puts the
  // copy back: the index knows nothing of `later`. The program is closed.
  void PutBackAnOlderIndex(const Names& kept, const Names& later) {
    // Each copy of the index is made only while the program is closed. The index that is put back
    // then lacks every name in `later`, although the data file holds them.
    Start();
    for (const std::string& name : kept) {
      ASSERT_EQ(harness::AddItem(appSettings->database, name), 0) << name;
    }
    CloseProgram();
    std::filesystem::copy_file(PathOf("qcarts.qix"), PathOf("older.qix"));
    Start();
    for (const std::string& name : later) {
      ASSERT_EQ(harness::AddItem(appSettings->database, name), 0) << name;
    }
    CloseProgram();
    std::filesystem::copy_file(PathOf("older.qix"), PathOf("qcarts.qix"),
                               std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(IndexCommandsTest, DatabaseStatsListBothFilesAndShowTheStatusWindow) {
  MainFrame* frame = StartWith({"Milk", "Bread", "Tea"});
  // Four items are stored in all. Tea is then deleted, so the index reports 3 entries.
  uitest::StoreItem({"Jam", "", "", "1", "1", "N"});
  ShoppingItem tea(appSettings->database);
  tea.SetName("Tea");
  ASSERT_EQ(tea.Delete(), 1);
  // The status window is closed first, so the test shows that Stats splits the window open again,
  // horizontally.
  Command(frame, ID_VIEW_CLOSE_STATUS);
  ASSERT_FALSE(frame->splitter->IsSplit());

  Command(frame, ID_FILE_STATS);
  EXPECT_EQ(Status(),
            "\n----- Data file statistics -----\n"
            "File Name: qcarts.qdb\n"
            "File Status: Open Read/Write \n"
            "\n----- Index file statistics -----\n"
            "File Name: qcarts.qix\n"
            "File Status: Open Read/Write \n"
            "Number of entries: 3\n");
  EXPECT_TRUE(frame->splitter->IsSplit());
  EXPECT_EQ(frame->splitter->GetSplitMode(), wxSPLIT_HORIZONTAL);
  EXPECT_TRUE(frame->statusWindow->IsShown());
}

TEST_F(IndexCommandsTest, DatabaseStatsOfAReadOnlyDatabase) {
  MainFrame* frame = StartWith({});
  // After reopening read-only, both files report the Read/Only status.
  uitest::ReopenReadOnly();
  Command(frame, ID_FILE_STATS);
  EXPECT_EQ(Status(),
            "\n----- Data file statistics -----\n"
            "File Name: qcarts.qdb\n"
            "File Status: Open Read/Only \n"
            "\n----- Index file statistics -----\n"
            "File Name: qcarts.qix\n"
            "File Status: Open Read/Only \n"
            "Number of entries: 0\n");
}

TEST_F(IndexCommandsTest, CompareThenRebuildAnOlderIndexCopy) {
  // Milk and Bread are indexed, while Eggs is in the data file only.
  PutBackAnOlderIndex({"Milk", "Bread"}, {"Eggs"});
  MainFrame* frame = Start();
  EXPECT_EQ(GridNames(), (Names{"Bread", "Milk"})) << "the grid walks the index";
  frame->statusWindow->Clear();
  Command(frame, ID_FILE_COMPARE_INDEX);
  EXPECT_EQ(Status(), std::string(kComparing) + kDoesNotMatch);

  frame->statusWindow->Clear();
  Command(frame, ID_FILE_REBUILD_INDEX);
  EXPECT_EQ(Status(),
            "\nRebuilting the index file...\n"
            "The index file was rebuilt and loaded.\n"
            "Reloading the database grid...\n");
  // The rebuild reads the data file, so Eggs appears, and the grid is reloaded from the new index.
  EXPECT_EQ(GridNames(), (Names{"Bread", "Eggs", "Milk"}));

  frame->statusWindow->Clear();
  Command(frame, ID_FILE_COMPARE_INDEX);
  EXPECT_EQ(Status(), std::string(kComparing) + kChecksGood);

  // The rebuilt index is the one the next start uses.
  CloseProgram();
  Start();
  EXPECT_EQ(GridNames(), (Names{"Bread", "Eggs", "Milk"}));
}

// An older index copy let Add store a name that was stored already: the
// rebuild cannot key both, and says which name to change.
TEST_F(IndexCommandsTest, RebuildNamesTheDuplicateItMeets) {
  PutBackAnOlderIndex({"Bread"}, {"Eggs"});
  MainFrame* frame = Start();
  // The old index lacks Eggs, so an add of EGGS is accepted. The data file then holds two names
  // that differ only in case, and the rebuild reports them as one name stored twice.
  ASSERT_EQ(harness::AddItem(appSettings->database, "EGGS"), 0) << "the old index does not know Eggs";

  frame->statusWindow->Clear();
  Command(frame, ID_FILE_REBUILD_INDEX);
  EXPECT_EQ(Status(),
            "\nRebuilting the index file...\n"
            "Two stored items have the name: EGGS\n"
            "The index file was not rebuilt!\n"
            "The old index file is still in use.\n");
}

TEST_F(IndexCommandsTest, RebuildIsRefusedOnAReadOnlyDatabase) {
  MainFrame* frame = StartWith({"Milk"});
  // The index bytes are kept so the test can show that the refused rebuild wrote nothing.
  const std::string indexBefore = ReadFile("qcarts.qix");
  uitest::ReopenReadOnly();
  ExpectMessage("You do not have write access to this database\n  ");
  Command(frame, ID_FILE_REBUILD_INDEX);
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(ReadFile("qcarts.qix"), indexBefore);
}

TEST_F(IndexCommandsTest, CommandsNeedAnOpenDatabase) {
  MainFrame* frame = StartWith({"Milk"});
  delete appSettings->database;
  appSettings->database = nullptr;
  // Each of the three commands shows the message on its own, and none of them writes to the status
  // window.
  for (int id : {ID_FILE_COMPARE_INDEX, ID_FILE_REBUILD_INDEX, ID_FILE_STATS}) {
    ExpectMessage("No database is currently open\n  ");
    Command(frame, id);
  }
  EXPECT_EQ(Status(), "");
}

TEST_F(IndexCommandsTest, CompareNeedsEntries) {
  MainFrame* frame = StartWith({});
  // Compare is refused on a database with no entries.
  ExpectMessage("The database index is empty\n  ");
  Command(frame, ID_FILE_COMPARE_INDEX);
  EXPECT_EQ(Status(), "");
}

TEST_F(IndexCommandsTest, CompareReportsAFailedRead) {
  FaultyFileEnv faulty;
  // The faulty file layer is in place for the whole test, including the start and the close.
  ScopedFileEnv scoped(&faulty);
  MainFrame* frame = StartWith({"Milk", "Bread"});
  // From here every read fails, so both files report a read error, numbered (1) and (2).
  faulty.FailAt(FileOp::kRead, 1, true);  // both files become unreadable
  Command(frame, ID_FILE_COMPARE_INDEX);
  // The layer is healed before the checks, so the close that follows can read and write again.
  faulty.Heal();
  EXPECT_EQ(Status(), std::string(kComparing) +
                          "The index file could not be compared to the data file!\n"
                          "(1) " + DatabaseErrorText(DB_ERR_READ) + "\n" +
                          "(2) " + DatabaseErrorText(DB_ERR_READ) + "\n");
  CloseProgram();
}

// A rebuilt index that cannot be opened leaves no database open, and the
// windows show none, as after a failed open at start-up.
TEST_F(IndexCommandsTest, RebuildWhoseReopenFailsShowsTheDatabaseClosed) {
  FaultyFileEnv faulty;
  ScopedFileEnv scoped(&faulty);
  MainFrame* frame = StartWith({"Milk", "Bread"});
  // How many files a rebuild opens: the last one is the rebuilt index.
  const int opensBefore = faulty.Count(FileOp::kOpen);
  Command(frame, ID_FILE_REBUILD_INDEX);
  const int opens = faulty.Count(FileOp::kOpen) - opensBefore;
  ASSERT_GE(opens, 1);
  ASSERT_NE(appSettings->database, nullptr);

  // The display list and dialog are filled so the test can show that the failed reopen empties
  // them.
  ASSERT_GT(FillAllItemsList(), 0);
  frame->displayDialog->DisplayFirstEntry();
  ASSERT_EQ("Bread", frame->displayDialog->controls.texts[0]->GetValue());
  ASSERT_FALSE(frame->GetStatusBar()->GetStatusText(0).empty());

  // In the next rebuild the open with that count fails, which is the open of the rebuilt index.
  faulty.FailAt(FileOp::kOpen, opens);
  ExpectMessage("Error re-opeing index file\nThe database was closed. ");
  Command(frame, ID_FILE_REBUILD_INDEX);
  faulty.Heal();
  // The database is closed, and the grid, both status bar fields, the display list and the dialog
  // all show nothing.
  EXPECT_EQ(appSettings->database, nullptr);
  EXPECT_EQ(GridNames(), Names{});
  EXPECT_EQ("", frame->GetStatusBar()->GetStatusText(0));
  EXPECT_EQ("", frame->GetStatusBar()->GetStatusText(1));
  EXPECT_TRUE(displayList.IsEmpty());
  EXPECT_EQ("", frame->displayDialog->controls.texts[0]->GetValue());
  ExpectMessage("No database is currently open\n  ");
  // With no database left, a further rebuild is refused with the usual message.
  Command(frame, ID_FILE_REBUILD_INDEX);
  frame->displayDialog->HideDialog();
  CloseProgram();
}

}  // namespace
