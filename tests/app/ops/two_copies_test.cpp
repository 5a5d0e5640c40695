// Two copies of the program on one database: the copy that has it open for
// writing holds the data file, a second copy (another process) gets it
// read-only and is told so, and nothing the first copy stored is lost.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ops/backup_database.h"
#include "app/ops/chosen_file.h"
#include "app/ops/open_database.h"
#include "app/ops/switch_database.h"
#include "app/ops/text_exchange.h"
#include "app/state/app_settings.h"
#include "app/state/folder_case.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "ops/scripted_feedback.h"
#include "support/case_insensitive_folder.h"

namespace {

using harness::IndexNames;

// A file dialog that always chooses path.
ChooseFile Choosing(const wxString& path) {
  return [path](wxString* chosen) {
    *chosen = path;
    return true;
  };
}

// A one-way signal between the two processes.
class Signal {
 public:
  Signal() {
    if (pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
  }
  ~Signal() {
    for (int end : ends_) {
      if (end >= 0) close(end);
    }
  }
  bool Ok() const { return ends_[0] >= 0; }
  void Raise() const {
    const char byte = 1;
    if (write(ends_[1], &byte, 1) != 1) _exit(90);
  }
  bool Await() const {
    char byte = 0;
    return read(ends_[0], &byte, 1) == 1;
  }

 private:
  int ends_[2];
};

class TwoCopiesTest : public harness::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    WriteDefaultSettings();
  }

  // Forks the first copy: it starts on the database for writing, runs
  // `then` and ends with its result as exit code. Only plain exit codes
  // leave that process: no test output, no toolkit teardown.
  pid_t ForkFirstCopy(const std::function<int()>& then) {
    const pid_t child = fork();
    if (child != 0) return child;
    Start();
    if (appSettings->database == nullptr || appSettings->writeAccess != 1) _exit(10);
    _exit(then());
  }

  // Stores Butter, keeps the files' bytes in *before (data, then index),
  // forks a first copy that holds the database until mayExit, and starts
  // this copy beside it (read-only). The first copy's id, -1 on failure.
  pid_t StartBesideAHoldingCopy(const Signal& mayExit, std::string (*before)[2]) {
    Start();
    EXPECT_EQ(harness::AddItem(appSettings->database, "Butter"), 0);
    Stop();
    (*before)[0] = ReadFile("qcarts.qdb");
    (*before)[1] = ReadFile("qcarts.qix");
    Signal opened;
    if (!opened.Ok() || !mayExit.Ok()) return -1;
    const pid_t child = ForkFirstCopy([&] {
      opened.Raise();
      mayExit.Await();
      return 0;
    });
    if (child < 0 || !opened.Await()) return -1;
    harness::ExpectMessage(wxString(DATABASE_IN_USE_TEXT) + "qcarts.qdb");
    Start();
    return child;
  }

  // This copy opens another list for writing and stores Tea in it.
  bool WorkOnAnotherList() {
    SelectDatabase(PathOf("other.qdb").string(), 1);
    return appSettings->database != nullptr && appSettings->writeAccess == 1 &&
           harness::AddItem(appSettings->database, "Tea") == 0;
  }

  // Export and Template to target are both refused as another copy's.
  static void ExpectExportAndTemplateRefused(const wxString& target) {
    harness::ExpectMessage(wxString(DATABASE_HELD_TEXT) + target + " ");
    RunExport(Choosing(target));
    harness::ExpectMessage(wxString(DATABASE_HELD_TEXT) + target + " ");
    RunTemplate(Choosing(target));
  }

  // The first copy's exit code, -1 when it did not exit.
  static int WaitForFirstCopy(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
};

TEST_F(TwoCopiesTest, SecondCopyOpensReadOnlyAndNothingIsLost) {
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  ASSERT_EQ(harness::AddItem(appSettings->database, "Butter"), 0);
  Stop();

  Signal opened, mayClose, closed, mayExit;
  ASSERT_TRUE(opened.Ok() && mayClose.Ok() && closed.Ok() && mayExit.Ok());
  // The first copy adds Jam, keeps the database open until told, then
  // closes it but lives on.
  const pid_t child = ForkFirstCopy([&] {
    if (harness::AddItem(appSettings->database, "Jam") != 0) return 11;
    opened.Raise();
    if (!mayClose.Await()) return 12;
    appSettings->CloseDatabase();
    closed.Raise();
    mayExit.Await();
    return 0;
  });
  ASSERT_GE(child, 0);

  ASSERT_TRUE(opened.Await());
  // The second copy.
  harness::ExpectMessage(wxString(DATABASE_IN_USE_TEXT) + "qcarts.qdb");
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 0);
  EXPECT_EQ(IndexNames(appSettings->database), (std::vector<std::string>{"Butter", "Jam"}));
  EXPECT_NE(harness::AddItem(appSettings->database, "Tea"), 0) << "a read-only copy writes nothing";

  // Once the first copy has closed the database, the next open may write,
  // with the first copy's items all there.
  mayClose.Raise();
  ASSERT_TRUE(closed.Await());
  OpenDatabase(1);
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 1);
  EXPECT_EQ(harness::AddItem(appSettings->database, "Tea"), 0);
  EXPECT_EQ(IndexNames(appSettings->database),
            (std::vector<std::string>{"Butter", "Jam", "Tea"}));
  mayExit.Raise();
  EXPECT_EQ(WaitForFirstCopy(child), 0);
}

// New Database never removes the files of a database another copy writes.
TEST_F(TwoCopiesTest, NewDatabaseLeavesADatabaseInUseAlone) {
  Signal mayExit;
  std::string before[2];
  const pid_t child = StartBesideAHoldingCopy(mayExit, &before);
  ASSERT_GE(child, 0);
  harness::ExpectMessage("Error overwriting exiting file\n  ");
  // and it is opened again as it was.
  harness::ExpectMessage(wxString(DATABASE_IN_USE_TEXT) + "qcarts.qdb");
  EXPECT_FALSE(CreateNewDatabase(PathOf("qcarts.qdb").string()));
  EXPECT_EQ(ReadFile("qcarts.qdb"), before[0]);
  ASSERT_NE(appSettings->database, nullptr) << "the database stays open, read-only";
  EXPECT_EQ(IndexNames(appSettings->database), std::vector<std::string>{"Butter"});
  mayExit.Raise();
  EXPECT_EQ(WaitForFirstCopy(child), 0);
}

// Backup, Export and Template never replace the data file another copy
// writes: its later adds would be reported as added and be gone.
TEST_F(TwoCopiesTest, NothingReplacesTheDataFileOfAnotherCopy) {
  Signal mayExit;
  std::string before[2];
  const pid_t child = StartBesideAHoldingCopy(mayExit, &before);
  ASSERT_GE(child, 0);
  ASSERT_TRUE(WorkOnAnotherList());

  opstest::ScriptedFeedback feedback;
  const wxString target = PathOf("qcarts.qdb").string();
  const wxString refused = wxString(DATABASE_HELD_TEXT) + target + " ";
  harness::ExpectMessage(refused);
  EXPECT_EQ(BackupDatabaseTo(target), BackupEnd::kRefused);
  // A name whose derived data file is that one.
  harness::ExpectMessage(refused);
  EXPECT_EQ(BackupDatabaseTo(PathOf("qcarts.old.qdb").string()), BackupEnd::kRefused);
  harness::ExpectMessage(refused);
  RunExport(Choosing(target));
  harness::ExpectMessage(refused);
  RunTemplate(Choosing(target));
  EXPECT_TRUE(feedback.questions.empty()) << "refused before any question";
  EXPECT_TRUE(feedback.ranges.empty()) << "nothing was copied or exported";
  EXPECT_EQ(ReadFile("qcarts.qdb"), before[0]);
  EXPECT_EQ(ReadFile("qcarts.qix"), before[1]);

  // The same names may be written once that copy has ended.
  mayExit.Raise();
  EXPECT_EQ(WaitForFirstCopy(child), 0);
  EXPECT_EQ(BackupDatabaseTo(target), BackupEnd::kComplete);
  EXPECT_NE(ReadFile("qcarts.qdb"), before[0]);
}

// Nor any other file of that copy's list: an export over its index would
// be written over by the rebuild at its next start, and its marker is its
// own. The same message, however the name leads to the file: a link, or a
// second link to its data file under no list's name or spelt in another
// case.
TEST_F(TwoCopiesTest, NothingReplacesAnyFileOfAnotherCopysList) {
  Signal mayExit;
  std::string before[2];
  const pid_t child = StartBesideAHoldingCopy(mayExit, &before);
  ASSERT_GE(child, 0);
  ASSERT_TRUE(WorkOnAnotherList());
  ASSERT_TRUE(std::filesystem::exists(PathOf("qcarts.qdb.open")));
  std::filesystem::create_symlink(PathOf("qcarts.qix"), PathOf("notes.txt"));
  std::filesystem::create_symlink(PathOf("qcarts.qix"), PathOf("link.qix"));
  std::filesystem::create_hard_link(PathOf("qcarts.qdb"), PathOf("Other.txt"));
  std::filesystem::create_hard_link(PathOf("qcarts.qdb"), PathOf("QCARTS.QDB"));

  opstest::ScriptedFeedback feedback;
  for (const char* name :
       {"qcarts.qix", "qcarts.qdb.open", "notes.txt", "Other.txt", "QCARTS.QDB"}) {
    SCOPED_TRACE(name);
    ExpectExportAndTemplateRefused(PathOf(name).string());
  }
  for (const char* name : {"Other.txt", "QCARTS.QDB"}) {
    EXPECT_TRUE(std::filesystem::equivalent(PathOf(name), PathOf("qcarts.qdb"))) << name;
  }
  // A backup whose index name is a link to that index file.
  harness::ExpectMessage(wxString(DATABASE_HELD_TEXT) + PathOf("link.qix").string() + " ");
  EXPECT_EQ(BackupDatabaseTo(PathOf("link.qdb").string()), BackupEnd::kRefused);
  EXPECT_TRUE(feedback.ranges.empty()) << "nothing was copied or exported";
  EXPECT_EQ(ReadFile("qcarts.qdb"), before[0]);
  EXPECT_EQ(ReadFile("qcarts.qix"), before[1]);
  EXPECT_EQ(ReadFile("qcarts.qdb.open"), "");
  EXPECT_FALSE(std::filesystem::exists(PathOf("link.qdb")));

  // A file of no list beside them is written as usual.
  RunTemplate(Choosing(PathOf("qcarts.txt").string()));
  EXPECT_FALSE(ReadFile("qcarts.txt").empty());
  mayExit.Raise();
  EXPECT_EQ(WaitForFirstCopy(child), 0);
}

// On a stick that ignores case another spelling of a held list's file is
// that file: LIST.QDB is list.qdb, LIST.QIX its index, LIST.QDB.OPEN its
// marker. Writing one would take it from the copy that holds the list.
TEST_F(TwoCopiesTest, OtherSpellingsOfAHeldListWhereCaseIsIgnored) {
  CaseInsensitiveFolder stick(Dir().string());
  if (!stick.Ready()) GTEST_SKIP() << "no folder that ignores case: " << stick.Why();
  const std::vector<std::pair<std::string, std::string>> files = {
      {"stick/list.qdb", "data"}, {"stick/list.qix", "index"}, {"stick/list.qdb.open", ""}};
  for (const auto& [name, bytes] : files) WriteFile(name, bytes);
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  ASSERT_EQ(harness::AddItem(appSettings->database, "Tea"), 0);
  const pid_t holder = harness::ForkLockHolder(stick.path() + "/list.qdb");
  ASSERT_GE(holder, 0);

  opstest::ScriptedFeedback feedback;
  for (const char* name : {"LIST.QDB", "LIST.QIX", "List.Qix", "LIST.QDB.OPEN"}) {
    SCOPED_TRACE(name);
    ExpectExportAndTemplateRefused(stick.path() + "/" + name);
  }
  EXPECT_TRUE(feedback.ranges.empty()) << "nothing was exported";
  // A file of no list there is written as usual.
  RunTemplate(Choosing(stick.path() + "/NOTES.TXT"));
  EXPECT_FALSE(ReadFile("stick/NOTES.TXT").empty());
  harness::EndLockHolder(holder);
  for (const auto& [name, bytes] : files) EXPECT_EQ(ReadFile(name), bytes) << name;
}

// Where case counts, LIST.QIX is no file of list.qdb's list and is written
// while list.qdb is held.
TEST_F(TwoCopiesTest, OtherSpellingsAreOtherFilesWhereCaseCounts) {
  WriteFile("list.qdb", "data");
  if (FolderIgnoresCase(Dir().string())) GTEST_SKIP() << "the test folder ignores case";
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  const pid_t holder = harness::ForkLockHolder(PathOf("list.qdb").string());
  ASSERT_GE(holder, 0);
  for (const char* name : {"LIST.QIX", "LIST.QDB", "LIST.QDB.OPEN"}) {
    RunTemplate(Choosing(PathOf(name).string()));
    EXPECT_FALSE(ReadFile(name).empty()) << name;
  }
  harness::EndLockHolder(holder);
  EXPECT_EQ(ReadFile("list.qdb"), "data");
}

TEST_F(TwoCopiesTest, LockEndsWithTheProcessThatHeldIt) {
  Start();
  Stop();
  Signal opened;
  ASSERT_TRUE(opened.Ok());
  // Ends with the database still open, as a crash would.
  const pid_t child = ForkFirstCopy([&] {
    opened.Raise();
    return 0;
  });
  ASSERT_GE(child, 0);
  ASSERT_TRUE(opened.Await());
  EXPECT_EQ(WaitForFirstCopy(child), 0);
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 1);
}

}  // namespace
