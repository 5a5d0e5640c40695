// Operations report through the installed feedback, and nowhere when none is
// installed.
#include <wx/filefn.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ops/chosen_file.h"
#include "app/ops/database_errors.h"
#include "app/ops/rebuild_index.h"
#include "app/state/app_settings.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "state/recording_feedback.h"

namespace {

using harness::DatabaseTest;
using harness::ExpectMessage;
using harness::GuiTest;

// No feedback is installed here, so Feedback() returns the silent one. Its output calls do
// nothing, its questions answer no (false, and -1 for a choice), and no dialog appears.
TEST_F(GuiTest, WithoutAnInstalledFeedbackNothingIsShownOrCancelled) {
  OperationFeedback& silent = Feedback();
  silent.BeginProgress(10);
  silent.ProgressLine("line");
  silent.StatusText("text");
  EXPECT_FALSE(silent.CancelConfirmed());
  EXPECT_FALSE(silent.AskYesNo("Replace?"));
  EXPECT_EQ(silent.AskChoice("Which?", "Caption", wxArrayString()), -1);
  EXPECT_TRUE(harness::DialogsSeen().empty());
}

TEST_F(DatabaseTest, RebuildReportsAndAsksForTheReloadThroughTheFeedback) {
  WriteDefaultSettings();
  Start();
  ASSERT_EQ(harness::AddItem(appSettings->database, "Milk"), 0);
  // Constructing the recording feedback installs it, so the rebuild below reports into it. Its
  // destructor puts the silent feedback back when the test ends.
  RecordingFeedback feedback;

  // A second argument of 1 asks for a grid reload, which is counted once in reloads. The call
  // below passes 0, asks for none, and so leaves the count at 1.
  ASSERT_EQ(RebuildIndexFile(1, 1), 1);
  EXPECT_EQ(feedback.status,
            "\nRebuilting the index file...\n"
            "The index file was rebuilt and loaded.\n"
            "Reloading the database grid...\n");
  EXPECT_EQ(feedback.reloads, 1);

  feedback.status.clear();
  ASSERT_EQ(RebuildIndexFile(1, 0), 1);
  EXPECT_EQ(feedback.reloads, 1) << "no reload asked for";
}

TEST_F(DatabaseTest, DatabaseErrorsAreTwoLinesEvenWithoutAnError) {
  WriteDefaultSettings();
  Start();
  RecordingFeedback feedback;
  // Two exception lines are written even when nothing went wrong. A null database writes nothing
  // at all.
  WriteDatabaseErrors(appSettings->database);
  EXPECT_EQ(feedback.status,
            "(1) Database exception: No exception reported\n"
            "(2) Database exception: No exception reported\n");
  feedback.status.clear();
  WriteDatabaseErrors(nullptr);
  EXPECT_EQ(feedback.status, "");
}

TEST_F(DatabaseTest, ProgramFilesAreKnownByWhatTheyNameNotHowTheyAreSpelt) {
  WriteDefaultSettings();
  Start();
  const std::string other = PathOf("list.txt").string();
  std::ofstream(other) << "x";
  // The symlink's own name matches no program file, but it points at the database, so it must
  // still count as one.
  std::filesystem::create_symlink(PathOf("qcarts.qdb"), PathOf("link.txt").string());

  struct Case {
    std::string path;
    bool ours;
  } cases[] = {
      {PathOf("qcarts.qdb").string(), true},
      {PathOf("qcarts.qix").string(), true},
      {PathOf("qcarts.ini").string(), true},
      {PathOf("qcarts.qdb.open").string(), true},  // the open database's marker
      {PathOf("./qcarts.qix").string(), true},
      {PathOf("link.txt").string(), true},
      {other, false},
      {PathOf("missing.txt").string(), false},
  };
  // Each path is judged by the file it resolves to, so the "./" spelling and the symlink count as
  // program files. An unrelated existing file and a missing one do not.
  for (const Case& c : cases) {
    EXPECT_EQ(IsProgramFile(wxString::FromUTF8(c.path)), c.ours) << c.path;
  }

  // RefuseProgramFile shows the in-use text with the path and a trailing space, then returns true.
  // For a file that is not the program's it returns false, and no message is expected.
  ExpectMessage(std::string(FILE_IN_USE_TEXT) + PathOf("link.txt").string() + " ");
  EXPECT_TRUE(RefuseProgramFile(wxString::FromUTF8(PathOf("link.txt").string())));
  EXPECT_FALSE(RefuseProgramFile(wxString::FromUTF8(other)));
}

}  // namespace
