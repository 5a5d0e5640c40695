// The program's start as the executable runs it, and its end.
#include <wx/app.h>
#include <wx/grid.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/ops/open_database.h"
#include "app/ops/rebuild_index.h"
#include "app/state/print_settings.h"
#include "app/state/app_settings.h"
#include "app/ui/command_ids.h"
#include "app/ui/main_frame.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/program.h"

namespace {

using harness::ExpectMessage;
using harness::ProgramTest;

TEST_F(ProgramTest, StartsWithTheDefaultDatabaseAndShowsTheFrame) {
  // The expectation is queued before Start because the message box appears during start-up, and
  // the frame is checked only after that box has been answered.
  ExpectMessage("Cannot locate the previous database file!\nDefaulting to: qcarts.qdb");
  MainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame, mainFrame);
  EXPECT_EQ(wxTheApp->GetTopWindow(), frame);
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(frame->GetId(), ID_MAIN_WINDOW);
  EXPECT_EQ(frame->GetTitle(), "Quillcart");
  EXPECT_EQ(frame->GetSize(), wxSize(735, 500));
  EXPECT_EQ(frame->GetPosition(), wxPoint(0, 0));
  ASSERT_NE(appSettings->database, nullptr);
  // The default database file exists on disk after start-up, so the fallback opened or created it
  // rather than only naming it.
  EXPECT_TRUE(Exists("qcarts.qdb"));
  ASSERT_NE(printSettings, nullptr);
  EXPECT_EQ(printSettings->printData.GetPaperId(), wxPAPER_LETTER);
}

TEST_F(ProgramTest, StartGoesOnWithoutADatabase) {
  const std::string base = PathOf("missing/folder/shop").string();
  WriteFile("qcarts.ini", "DBFileName=" + base + "\n");
  // Reported as a later open would be, so it does not pass for an empty list.
  harness::ExpectMessageStartingWith("Database exception: ");
  MainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(appSettings->database, nullptr);
  // The last dialog seen is the one matched by the ExpectMessageStartingWith above, so this checks
  // that its tail names the full path start-up tried.
  EXPECT_TRUE(harness::DialogsSeen().back().message.EndsWith("\n" + base + ".qdb"));
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ("", frame->GetStatusBar()->GetStatusText(0)) << "no name while none is open";
  EXPECT_EQ("", frame->GetStatusBar()->GetStatusText(1));
}

// A program that has stored Milk and ended.
class DamagedFilesTest : public ProgramTest {
 protected:
  // Each test in this fixture starts from files written by a program that added Milk and closed
  // properly; AddItem returns 0 on success.
  void SetUp() override {
    ProgramTest::SetUp();
    WriteDefaultSettings();
    Start();
    ASSERT_EQ(harness::AddItem(appSettings->database, "Milk"), 0);
    CloseProgram();
  }
};

// A damaged data file is reported at start-up; the status bar names nothing.
TEST_F(DamagedFilesTest, DamagedDataFileIsReportedAtStart) {
  std::string data = ReadFile("qcarts.qdb");
  // Overwriting the first eight bytes of the data file with 0xFF makes the next open fail, while
  // the index file stays as it was left.
  data.replace(0, 8, std::string(8, '\xff'));
  WriteFile("qcarts.qdb", data);
  harness::ExpectMessageStartingWith("Database exception: ");
  MainFrame* frame = Start();
  EXPECT_EQ(appSettings->database, nullptr);
  EXPECT_EQ("", frame->GetStatusBar()->GetStatusText(0));
  // Add says why, as before.
  harness::ExpectMessage("No database is currently open\n  ");
  // With no database open, Add still runs and reports the missing database instead of failing
  // silently.
  harness::Command(frame, ID_DB_ADD);
}

// The rebuild of a damaged index at start-up is told in the status window.
TEST_F(DamagedFilesTest, DamagedIndexRebuiltAtStartIsToldInTheStatusWindow) {
  // Only the index is replaced with junk, so start-up can rebuild it from the intact data file,
  // and the grid still shows Milk.
  WriteFile("qcarts.qix", "damaged");
  MainFrame* frame = Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_TRUE(StatusText().Contains(INDEX_REBUILT_TEXT)) << StatusText();
  EXPECT_EQ("Milk", frame->grid->GetCellValue(0, 0));
  EXPECT_EQ("qcarts.qdb", frame->GetStatusBar()->GetStatusText(0));
}

TEST_F(ProgramTest, ClosingReleasesTheSettingsAndTheDatabase) {
  WriteDefaultSettings();
  Start();
  ASSERT_EQ(harness::AddItem(appSettings->database, "Milk"), 0);
  // CloseProgram resets the settings and frame globals to null; a second Start works only because
  // of this.
  CloseProgram();
  EXPECT_EQ(appSettings, nullptr);
  EXPECT_EQ(mainFrame, nullptr);
  // The files were closed properly: the next start sees the item.
  Start();
  EXPECT_EQ(harness::IndexNames(appSettings->database), std::vector<std::string>{"Milk"});
}

TEST_F(ProgramTest, RebuildFromTheMenuReportsAndReloads) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  ASSERT_EQ(harness::AddItem(appSettings->database, "Milk"), 0);
  ASSERT_EQ(harness::AddItem(appSettings->database, "Apples"), 0);
  // The status window is cleared so the exact comparison below covers only the rebuild's own
  // lines.
  frame->statusWindow->Clear();

  EXPECT_EQ(RebuildIndexFile(1, 1), 1);
  EXPECT_EQ(StatusText(),
            "\nRebuilting the index file...\n"
            "The index file was rebuilt and loaded.\n"
            "Reloading the database grid...\n");
  // The reloaded grid is in index order, Apples before Milk, whatever order the items were added
  // in.
  EXPECT_EQ(frame->grid->GetCellValue(0, 0), "Apples");
  EXPECT_EQ(frame->grid->GetCellValue(1, 0), "Milk");
}

TEST_F(ProgramTest, RebuildFromTheMenuThatFailsKeepsTheOldIndex) {
  WriteDefaultSettings();
  Start();
  ASSERT_EQ(harness::AddItem(appSettings->database, "Tea"), 0);
  CloseProgram();
  // Two names equal but for case, stored without the index looking, make
  // the rebuild fail.
  {
    // The database is opened directly with a different index file, so the two names go into the
    // data file without the program's index seeing them; the block closes the database before
    // Start.
    ObjectDatabase db;
    ASSERT_EQ(db.Open(PathOf("qcarts.qdb").c_str(), PathOf("none.qix").c_str(),
                      ItemKeyPrototype(), ITEM_INDEX_ORDER, 2, 0, 65025, 255),
              0);
    ASSERT_EQ(harness::AddItem(&db, "Milk"), 0);
    ASSERT_EQ(harness::AddItem(&db, "MILK"), 0);
  }
  MainFrame* frame = Start();
  ASSERT_EQ(frame->grid->GetCellValue(0, 0), "Tea");
  frame->statusWindow->Clear();

  // A return of 0 means the rebuild failed, and the old index, which holds only Tea, stays in use.
  EXPECT_EQ(RebuildIndexFile(1, 1), 0);
  EXPECT_EQ(StatusText(),
            "\nRebuilting the index file...\n"
            "Two stored items have the name: MILK\n"
            "The index file was not rebuilt!\n"
            "The old index file is still in use.\n");
  EXPECT_EQ(harness::IndexNames(appSettings->database), std::vector<std::string>{"Tea"});
  EXPECT_EQ(frame->grid->GetCellValue(0, 0), "Tea") << "no reload";
}

}  // namespace
