// The program's message box, the readiness check, RemoveChar and ShellOpen.
#include <wx/filefn.h>

#include <cerrno>
#include <string>
#include <vector>

#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/state/message_reporter.h"
#include "app/ui/check_database_ready.h"
#include "app/ui/remove_char.h"
#include "app/ui/shell_open.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"

namespace {

using harness::DatabaseTest;
using harness::ExpectMessage;
using harness::GuiTest;

// ShowMessage concatenates its three texts, so "Something failed\n" + " " + " " shows as
// "Something failed\n  ".
TEST_F(GuiTest, ShowMessageJoinsItsThreeTexts) {
  ExpectMessage("Something failed\n  ");
  messageReporter->ShowMessage("Something failed\n", " ", " ");
  ExpectMessage("Cannot locate the previous database file!\nDefaulting to: qcarts.qdb");
  messageReporter->ShowMessage("Cannot locate the previous database file!\n", "Defaulting to: ",
                               "qcarts.qdb");
  ASSERT_EQ(harness::DialogsSeen().size(), 2u);
  EXPECT_EQ(harness::DialogsSeen()[0].caption, "Program Message");
  // Every message uses the "Program Message" caption with OK, centred and exclamation styles.
  EXPECT_EQ(harness::DialogsSeen()[0].style, wxOK | wxCENTRE | wxICON_EXCLAMATION);
}

TEST_F(GuiTest, AskYesNoIsTheProgramsQuestion) {
  // AskYesNo returns true only when the dialog answers wxID_YES.
  ExpectMessage("Go on?\n", wxID_YES, harness::kQuestionStyle);
  EXPECT_TRUE(AskYesNo("Go on?\n", nullptr));
  ExpectMessage("Go on?\n", wxID_NO, harness::kQuestionStyle);
  EXPECT_FALSE(AskYesNo("Go on?\n", nullptr));
}

// Covers every occurrence being removed, a string made only of the character, a CR inside CR LF
// pairs, no match and empty text.
TEST(RemoveCharTest, RemovesEveryOccurrence) {
  const struct {
    const char* text;
    char c;
    const char* expected;
  } cases[] = {
      {"$1$2.50", '$', "12.50"}, {"$$$", '$', ""},      {"6.5%", '%', "6.5"},
      {"a\r\nb\r\n", '\r', "a\nb\n"}, {"no match", '$', "no match"}, {"", '$', ""},
      {"**mi*lk", '*', "milk"},
  };
  for (const auto& c : cases) {
    wxString text = wxString::FromUTF8(c.text);
    RemoveChar(text, c.c);
    EXPECT_EQ(text.utf8_string(), c.expected) << c.text;
  }
  // The accented character is several bytes in UTF-8 and survives the removal unchanged.
  wxString accented = wxString::FromUTF8("caf\xc3\xa9 $3");
  RemoveChar(accented, '$');
  EXPECT_EQ(accented.utf8_string(), "caf\xc3\xa9 3");
}

TEST_F(GuiTest, CheckDatabaseReadyWithoutSettingsOrDatabase) {
  ASSERT_EQ(appSettings, nullptr);
  // Without settings, each of the four flag combinations gives the same "no database" message and
  // returns 0.
  for (int needEntries = 0; needEntries < 2; ++needEntries) {
    for (int needWrite = 0; needWrite < 2; ++needWrite) {
      ExpectMessage("No database is currently open\n  ");
      EXPECT_EQ(CheckDatabaseReady(needEntries, needWrite), 0);
    }
  }
}

// The new database is open, writable and empty. Only a request for entries fails, until an item is
// added.
TEST_F(DatabaseTest, CheckDatabaseReadyInOrder) {
  WriteDefaultSettings();
  Start();
  ASSERT_NE(appSettings->database, nullptr);

  // Open, writable, empty.
  EXPECT_EQ(CheckDatabaseReady(0, 0), 1);
  EXPECT_EQ(CheckDatabaseReady(0, 1), 1);
  ExpectMessage("The database index is empty\n  ");
  EXPECT_EQ(CheckDatabaseReady(1, 0), 0);

  ASSERT_EQ(harness::AddItem(appSettings->database, "Milk"), 0);
  EXPECT_EQ(CheckDatabaseReady(1, 1), 1);

  // Read-only: the write test comes before the entries test.
  appSettings->writeAccess = 0;
  // On a read-only database, (1, 0) still passes because Milk is stored. Any call that asks for
  // write access fails with the write-access message, so that check comes before the entries
  // check.
  EXPECT_EQ(CheckDatabaseReady(1, 0), 1);
  ExpectMessage("You do not have write access to this database\n  ");
  EXPECT_EQ(CheckDatabaseReady(1, 1), 0);
  ExpectMessage("You do not have write access to this database\n  ");
  EXPECT_EQ(CheckDatabaseReady(0, 1), 0);
}

TEST_F(DatabaseTest, CheckDatabaseReadyRefusesDuringALongOperation) {
  WriteDefaultSettings();
  Start();
  {
    // While the LongOperation object lives, every check is refused. Once it is destroyed at the
    // end of the block, the check passes again.
    LongOperation running;
    ExpectMessage("Wait until the running operation has finished\n  ");
    EXPECT_EQ(CheckDatabaseReady(0, 0), 0);
  }
  EXPECT_EQ(CheckDatabaseReady(0, 0), 1);
}

// ShellOpen with the desktop replaced: nothing is ever started by a test.
class ShellOpenTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The launcher is replaced by a recorder. It notes each target with "(link)" or "(file)", sets
    // errno from launchErrno_ and returns launchResult_.
    previousLauncher_ = SetShellLauncher([this](const wxString& target, bool isLink) {
      launched_.push_back(target.utf8_string() + (isLink ? " (link)" : " (file)"));
      errno = launchErrno_;
      return launchResult_;
    });
    // The association check returns associated_ for every file.
    previousCheck_ = SetAssociationCheck([this](const wxString&) { return associated_; });
  }
  void TearDown() override {
    // Restoring the saved hooks leaves the real launcher and check in place for other tests.
    SetShellLauncher(previousLauncher_);
    SetAssociationCheck(previousCheck_);
    GuiTest::TearDown();
  }

  // Launch records in call order, which tests compare against a whole expected list.
  std::vector<std::string> launched_;
  bool launchResult_ = true;
  int launchErrno_ = 0;
  bool associated_ = true;

 private:
  ShellLauncher previousLauncher_;
  AssociationCheck previousCheck_;
};

// The message quotes the name as it was passed, whether relative or full. The launcher is never
// called for a missing file.
TEST_F(ShellOpenTest, MissingFileIsNotFound) {
  ExpectMessage("ShellExecute Error: Document 'qcarts.hlp' not found\n");
  EXPECT_EQ(ShellOpen("qcarts.hlp"), SHELL_OPEN_NOT_FOUND);
  const wxString full = PathOf("help/qcarts.hlp").string();
  ExpectMessage("ShellExecute Error: Document '" + full + "' not found\n");
  EXPECT_EQ(ShellOpen(full), SHELL_OPEN_NOT_FOUND);
  EXPECT_TRUE(launched_.empty());
}

// The file exists, but with no association ShellOpen stops before launching.
TEST_F(ShellOpenTest, FileWithoutAProgramHasNoAssociation) {
  WriteFile("qcarts.hlp", "help");
  associated_ = false;
  ExpectMessage("ShellExecute Error: No association for file extension qcarts.hlp\n");
  EXPECT_EQ(ShellOpen("qcarts.hlp"), SHELL_OPEN_NO_ASSOCIATION);
  EXPECT_TRUE(launched_.empty());
}

TEST_F(ShellOpenTest, FileIsOpenedWithItsProgram) {
  WriteFile("qcarts.hlp", "help");
  // Success is reported as a value above 32.
  EXPECT_GT(ShellOpen("qcarts.hlp"), 32);
  EXPECT_EQ(launched_, std::vector<std::string>{"qcarts.hlp (file)"});
}

TEST_F(ShellOpenTest, LinksGoToTheBrowserWithoutAFileCheck) {
  // Neither link names a file on disk, yet both are launched, so no existence or association check
  // is made for links.
  EXPECT_GT(ShellOpen("https://quillcart.example.org/"), 32);
  EXPECT_GT(ShellOpen("mailto:quillcart@example.org"), 32);
  EXPECT_EQ(launched_, (std::vector<std::string>{"https://quillcart.example.org/ (link)",
                                                 "mailto:quillcart@example.org (link)"}));
}

TEST_F(ShellOpenTest, OtherFailuresCarryTheSystemErrorNumber) {
  launchResult_ = false;
  launchErrno_ = EACCES;
  ExpectMessage(wxString::Format(
      "ShellExecute Error: Error %d while opening document https://x.example/\n", EACCES));
  // When launching fails, errno is returned and shown in the message.
  EXPECT_EQ(ShellOpen("https://x.example/"), EACCES);

  // No error number, or one that would read as another outcome: 0.
  launchErrno_ = 0;
  ExpectMessage("ShellExecute Error: Error 0 while opening document https://x.example/\n");
  EXPECT_EQ(ShellOpen("https://x.example/"), 0);
  // Both an errno of 0 and ENOENT are reported and returned as 0.
  launchErrno_ = ENOENT;
  ExpectMessage("ShellExecute Error: Error 0 while opening document https://x.example/\n");
  EXPECT_EQ(ShellOpen("https://x.example/"), 0);
}

// Only a scheme at the very start counts, in any letter case. "file:" is not treated as a web
// link.
TEST(IsWebLinkTest, SchemesOnly) {
  EXPECT_TRUE(IsWebLink("http://a"));
  EXPECT_TRUE(IsWebLink("HTTPS://a"));
  EXPECT_TRUE(IsWebLink("mailto:x@y"));
  EXPECT_FALSE(IsWebLink("qcarts.hlp"));
  EXPECT_FALSE(IsWebLink("/tmp/http://x"));
  EXPECT_FALSE(IsWebLink("file:///etc/passwd"));
}

}  // namespace
