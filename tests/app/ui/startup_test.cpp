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
#include "app/print/print_settings.h"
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
  EXPECT_TRUE(Exists("qcarts.qdb"));
  ASSERT_NE(printSettings, nullptr);
  EXPECT_EQ(printSettings->printData.GetPaperId(), wxPAPER_LETTER);
}

TEST_F(ProgramTest, StartGoesOnWithoutADatabase) {
  WriteFile("qcarts.ini", "DBFileName=" + PathOf("missing/folder/shop").string() + "\n");
  MainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(appSettings->database, nullptr) << "silently, at start-up";
  EXPECT_TRUE(frame->IsShown());
}

TEST_F(ProgramTest, ClosingReleasesTheSettingsAndTheDatabase) {
  WriteDefaultSettings();
  Start();
  ASSERT_EQ(harness::AddItem(appSettings->database, "Milk"), 0);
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
  frame->statusWindow->Clear();

  EXPECT_EQ(RebuildIndexFile(1, 1), 1);
  EXPECT_EQ(StatusText(),
            "\nRebuilting the index file...\n"
            "The index file was rebuilt and loaded.\n"
            "Reloading the database grid...\n");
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

  EXPECT_EQ(RebuildIndexFile(1, 1), 0);
  EXPECT_EQ(StatusText(),
            "\nRebuilting the index file...\n"
            "The index file was not rebuilt!\n"
            "The old index file is still in use.\n");
  EXPECT_EQ(harness::IndexNames(appSettings->database), std::vector<std::string>{"Tea"});
  EXPECT_EQ(frame->grid->GetCellValue(0, 0), "Tea") << "no reload";
}

}  // namespace
