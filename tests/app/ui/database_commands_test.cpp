// File > New Database and File > Open Database, driven as a user would.
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/grid.h>
#include <wx/statusbr.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ops/switch_database.h"
#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/ui/command_ids.h"
#include "app/ui/main_frame.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/program.h"

namespace {

using harness::Command;
using harness::ExpectFileDialog;
using harness::ExpectMessage;
using harness::ExpectMessageStartingWith;
using harness::IndexNames;
using harness::ProgramTest;

class DatabaseCommandsTest : public ProgramTest {
 protected:
  // Each test gets a fresh "home" folder, and the settings file names it as HomeDirectory. The
  // folder must exist before the program starts. The dialog checks later expect Abs("home") as the
  // folder the file dialogs open in.
  void SetUp() override {
    ProgramTest::SetUp();
    std::filesystem::create_directory(PathOf("home"));
    WriteDefaultSettings("HomeDirectory=" + Abs("home") + "\n");
  }
  // The absolute path of a name under the test directory, as a string, so it can be compared with
  // dialog paths, dataFileName and the status bar text.
  std::string Abs(const std::string& name) const { return PathOf(name).string(); }

  // The dialog as the user sees it: message, folder, filter and style.
  static std::function<void(wxDialog&)> Expecting(const wxString& message, long styleBits,
                                                  const wxString& folder) {
    // Returns a check that the harness runs on the dialog it intercepts. The dynamic_cast to a
    // reference throws std::bad_cast if the dialog is not a wxFileDialog. The style test is
    // masked: only the listed bits must be set. For example, wxFD_SAVE | wxFD_OVERWRITE_PROMPT
    // still passes when the dialog carries further style bits.
    return [=](wxDialog& dialog) {
      auto& file = dynamic_cast<wxFileDialog&>(dialog);
      EXPECT_EQ(file.GetMessage(), message);
      EXPECT_EQ(file.GetWildcard(), "*.qdb");
      EXPECT_EQ(file.GetDirectory(), folder);
      EXPECT_EQ(file.GetWindowStyleFlag() & styleBits, styleBits);
    };
  }

  // Returns the line itself when qcarts.ini contains it, otherwise a text holding the whole file.
  // A failing EXPECT_EQ on the result therefore prints what the settings file really says.
  std::string Setting(const std::string& line) const {
    const std::string text = ReadFile("qcarts.ini");
    return text.find(line) != std::string::npos ? line : "(" + line + " missing from " + text + ")";
  }
};

TEST_F(DatabaseCommandsTest, NewDatabaseCreatesAndRemembersIt) {
  MainFrame* frame = Start();
  ASSERT_NE(appSettings->database, nullptr);
  ASSERT_EQ(harness::AddItem(appSettings->database, "Milk"), 0);
  frame->ReloadGrid();

  // The picked name "weekly.list.qdb" is expected to yield "weekly.qdb" and "weekly.qix": the name
  // is cut at its first dot. The dialog must start in the home folder with the save style and the
  // overwrite prompt.
  ExpectFileDialog(Abs("home/weekly.list.qdb"), wxID_OK,
                   Expecting("Open a new database:", wxFD_SAVE | wxFD_OVERWRITE_PROMPT, Abs("home")));
  Command(frame, ID_FILE_NEW);
  EXPECT_EQ(appSettings->dataFileName, Abs("home/weekly.qdb"));
  EXPECT_TRUE(Exists("home/weekly.qdb"));
  EXPECT_TRUE(Exists("home/weekly.qix"));
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_TRUE(IndexNames(appSettings->database).empty());
  // Milk was loaded into row 0 by ReloadGrid above, so an empty cell here shows the grid was
  // rebuilt for the new database.
  EXPECT_EQ(frame->grid->GetCellValue(0, 0), "") << "the grid is cleared";
  // The remembered name carries no extension: DBFileName is expected to be the path without
  // ".qdb".
  EXPECT_EQ(Setting("DBFileName=" + Abs("home/weekly")), "DBFileName=" + Abs("home/weekly"));
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), Abs("home/weekly.qdb"));
  EXPECT_EQ(wxGetCwd(), Dir().string()) << "back in the start directory";
}

TEST_F(DatabaseCommandsTest, NewDatabaseReplacesBothOldFiles) {
  MainFrame* frame = Start();
  std::filesystem::create_directory(PathOf("my.lists"));
  WriteFile("my.lists/shop.qdb", "not a database");
  WriteFile("my.lists/shop.qix", "stale index");
  // No replace question is scripted here, unlike the tests where the picked name differs from the
  // data file the dotted or bare name yields. Both old files are expected to be overwritten rather
  // than refused.
  ExpectFileDialog(Abs("my.lists/shop.qdb"));
  Command(frame, ID_FILE_NEW);
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->dataFileName, Abs("my.lists/shop.qdb"));
  EXPECT_NE(ReadFile("my.lists/shop.qdb"), "not a database");
  EXPECT_NE(ReadFile("my.lists/shop.qix"), "stale index");
  EXPECT_EQ(appSettings->writeAccess, 1);
}

TEST_F(DatabaseCommandsTest, NewDatabaseOverTheOpenOneClosesItFirst) {
  MainFrame* frame = Start();
  ASSERT_EQ(harness::AddItem(appSettings->database, "Milk"), 0);
  // The picked file is the open database itself. It is expected to end up empty, with no question,
  // and its name becomes absolute where the start name was relative.
  ExpectFileDialog(Abs("qcarts.qdb"));
  Command(frame, ID_FILE_NEW);
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_TRUE(IndexNames(appSettings->database).empty()) << "a new, empty database";
  EXPECT_EQ(appSettings->dataFileName, Abs("qcarts.qdb"));
}

TEST_F(DatabaseCommandsTest, NewDatabaseThatCannotRemoveTheOldFileChangesNothing) {
  MainFrame* frame = Start();
  ASSERT_EQ(harness::AddItem(appSettings->database, "Milk"), 0);
  // A folder where the data file would go cannot be removed as a file.
  std::filesystem::create_directory(PathOf("blocked.qdb"));
  // A bare name "blocked" yields "blocked.qdb", so the replace question names that path. Answering
  // Yes leads to the error because a folder stands there. Afterwards the relative start name, the
  // item Milk and the stored setting must all be unchanged.
  ExpectFileDialog(Abs("blocked"));
  // What stands at the data file's name is to be replaced: the user is asked.
  ExpectMessage(REPLACE_DATABASE_TEXT + PathOf("blocked.qdb").string() + REPLACE_DATABASE_TEXT2,
                wxID_YES, harness::kQuestionStyle);
  ExpectMessage("Error overwriting exiting file\n  ");
  Command(frame, ID_FILE_NEW);
  EXPECT_EQ(appSettings->dataFileName, "qcarts.qdb");
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(IndexNames(appSettings->database), std::vector<std::string>{"Milk"});
  EXPECT_EQ(Setting("DBFileName=qcarts"), "DBFileName=qcarts");
}

TEST_F(DatabaseCommandsTest, CancelledDialogsChangeNothing) {
  MainFrame* frame = Start();
  // Each cancelled dialog must leave the database, its name and the current directory exactly as
  // they were at start.
  ExpectFileDialog("", wxID_CANCEL);
  Command(frame, ID_FILE_NEW);
  ExpectFileDialog("", wxID_CANCEL);
  Command(frame, ID_FILE_OPEN);
  EXPECT_EQ(appSettings->dataFileName, "qcarts.qdb");
  EXPECT_NE(appSettings->database, nullptr);
  EXPECT_EQ(wxGetCwd(), Dir().string());
}

TEST_F(DatabaseCommandsTest, OpenDatabaseLoadsItAndRemembersIt) {
  MainFrame* frame = Start();
  // A second database holding only Tea is made, then the first is reopened and given two items.
  // The final Open must therefore replace a longer list with a shorter one.
  ExpectFileDialog(Abs("home/other.qdb"));
  Command(frame, ID_FILE_NEW);
  ASSERT_EQ(harness::AddItem(appSettings->database, "Tea"), 0);
  ExpectFileDialog(Abs("qcarts.qdb"));
  Command(frame, ID_FILE_OPEN);
  ASSERT_EQ(harness::AddItem(appSettings->database, "Bread"), 0);
  ASSERT_EQ(harness::AddItem(appSettings->database, "Apples"), 0);

  ExpectFileDialog(Abs("home/other.qdb"), wxID_OK,
                   Expecting("Open an existing database:", wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                             Abs("home")));
  Command(frame, ID_FILE_OPEN);
  EXPECT_EQ(appSettings->dataFileName, Abs("home/other.qdb"));
  EXPECT_EQ(IndexNames(appSettings->database), std::vector<std::string>{"Tea"});
  // The grid is polled with WaitFor rather than read once, because the test allows its rows to be
  // filled after the command returns.
  EXPECT_TRUE(harness::WaitFor([&] { return frame->grid->GetCellValue(0, 0) == "Tea"; }));
  // Row 1 held Bread or Apples of qcarts.qdb. It must be emptied, not left over from the previous
  // list.
  EXPECT_EQ(frame->grid->GetCellValue(1, 0), "") << "rows of the previous list are emptied";
  EXPECT_EQ(Setting("DBFileName=" + Abs("home/other")), "DBFileName=" + Abs("home/other"));
}

TEST_F(DatabaseCommandsTest, FailedOpenDoesNotChangeTheRememberedDatabase) {
  MainFrame* frame = Start();
  // Both files hold text that is not database data. Open is expected to report an exception
  // message, leave no database open, and leave the files byte for byte as they were.
  WriteFile("broken.qdb", "this is not a data file, only some bytes of text.");
  WriteFile("broken.qix", "nor is this an index");
  ExpectFileDialog(Abs("broken.qdb"));
  ExpectMessageStartingWith("Database exception: ");
  Command(frame, ID_FILE_OPEN);
  EXPECT_EQ(appSettings->database, nullptr);
  EXPECT_EQ(Setting("DBFileName=qcarts"), "DBFileName=qcarts");
  EXPECT_EQ(ReadFile("broken.qdb"), "this is not a data file, only some bytes of text.");
  EXPECT_EQ(frame->grid->GetCellValue(0, 0), "");
}

// A dotted name replaces the pair cut at its first ".": the question names
// that data file, and No leaves the open database and its items alone.
TEST_F(DatabaseCommandsTest, NewDatabaseAsksBeforeReplacingTheDerivedPair) {
  MainFrame* frame = Start();
  ASSERT_EQ(harness::AddItem(appSettings->database, "Milk"), 0);
  ASSERT_EQ(harness::AddItem(appSettings->database, "Tea"), 0);
  frame->ReloadGrid();
  const wxString question = wxString(REPLACE_DATABASE_TEXT) + Abs("qcarts.qdb") +
                            REPLACE_DATABASE_TEXT2;

  // First pass: No to the question keeps Milk and Tea, the relative name, the grid, and creates no
  // file under the picked dotted name.
  ExpectFileDialog(Abs("qcarts.v2.qdb"));
  ExpectMessage(question, wxID_NO, harness::kQuestionStyle);
  Command(frame, ID_FILE_NEW);
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(IndexNames(appSettings->database), (std::vector<std::string>{"Milk", "Tea"}));
  EXPECT_EQ(appSettings->dataFileName, "qcarts.qdb");
  EXPECT_EQ(frame->grid->GetCellValue(1, 0), "Tea");
  EXPECT_FALSE(Exists("qcarts.v2.qdb"));

  // Second pass with the same dialog answer: Yes replaces qcarts.qdb with an empty database, and
  // its name becomes absolute.
  ExpectFileDialog(Abs("qcarts.v2.qdb"));
  ExpectMessage(question, wxID_YES, harness::kQuestionStyle);
  Command(frame, ID_FILE_NEW);
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_TRUE(IndexNames(appSettings->database).empty());
  EXPECT_EQ(appSettings->dataFileName, Abs("qcarts.qdb"));
}

TEST_F(DatabaseCommandsTest, NewDatabaseAsksWhenOnlyTheDerivedIndexExists) {
  MainFrame* frame = Start();
  // Only the index of the derived pair exists, yet the question is still asked, and it names the
  // data file groceries.qdb. No must leave the index untouched and create no data file.
  WriteFile("home/groceries.qix", "an index of some other list");
  ExpectFileDialog(Abs("home/groceries.2024.qdb"));
  ExpectMessage(wxString(REPLACE_DATABASE_TEXT) + Abs("home/groceries.qdb") +
                    REPLACE_DATABASE_TEXT2,
                wxID_NO, harness::kQuestionStyle);
  Command(frame, ID_FILE_NEW);
  EXPECT_EQ(ReadFile("home/groceries.qix"), "an index of some other list");
  EXPECT_FALSE(Exists("home/groceries.qdb"));
  EXPECT_EQ(appSettings->dataFileName, "qcarts.qdb");
}

TEST_F(DatabaseCommandsTest, NewDatabaseWithADottedNameOfNothingAsksNothing) {
  MainFrame* frame = Start();
  // Neither file of the derived pair exists, so no message is scripted. The pair is created under
  // the cut name "groceries", never under the picked "groceries.2024.qdb".
  ExpectFileDialog(Abs("home/groceries.2024.qdb"));
  Command(frame, ID_FILE_NEW);
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->dataFileName, Abs("home/groceries.qdb"));
  EXPECT_TRUE(Exists("home/groceries.qix"));
  EXPECT_FALSE(Exists("home/groceries.2024.qdb"));
}

// Open never creates an empty database in place of the file picked.
TEST_F(DatabaseCommandsTest, OpenDatabaseRefusesANameWhoseDataFileIsMissing) {
  MainFrame* frame = Start();
  ASSERT_EQ(harness::AddItem(appSettings->database, "Milk"), 0);
  frame->ReloadGrid();
  // The picked file exists, but the data file its name yields, home/a.qdb, does not. The refusal
  // names the derived path, creates neither file of the pair, and keeps the open database, grid,
  // status bar and setting.
  WriteFile("home/a.b.qdb", "picked by the user");
  ExpectFileDialog(Abs("home/a.b.qdb"));
  ExpectMessage(wxString(NO_SUCH_DATABASE_TEXT) + Abs("home/a.qdb"));
  Command(frame, ID_FILE_OPEN);
  EXPECT_FALSE(Exists("home/a.qdb"));
  EXPECT_FALSE(Exists("home/a.qix"));
  EXPECT_EQ(ReadFile("home/a.b.qdb"), "picked by the user");
  ASSERT_NE(appSettings->database, nullptr) << "the open database stays open";
  EXPECT_EQ(appSettings->dataFileName, "qcarts.qdb");
  EXPECT_EQ(frame->grid->GetCellValue(0, 0), "Milk");
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "qcarts.qdb");
  EXPECT_EQ(Setting("DBFileName=qcarts"), "DBFileName=qcarts");
}

TEST_F(DatabaseCommandsTest, RefusedWhileALongOperationRuns) {
  MainFrame* frame = Start();
  // While this LongOperation object lives, both commands must answer only with the wait message.
  // No file dialog is scripted for either.
  LongOperation busy;
  ExpectMessage("Wait until the running operation has finished\n  ");
  Command(frame, ID_FILE_NEW);
  ExpectMessage("Wait until the running operation has finished\n  ");
  Command(frame, ID_FILE_OPEN);
}

}  // namespace
