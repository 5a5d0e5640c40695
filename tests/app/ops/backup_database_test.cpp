// Backing the open database up into a new pair, without a window: the
// guards on the chosen file, replacing an earlier backup, Cancel and a
// failure part way (the partial pair goes), and a backup that reopens with
// every item.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/ops/backup_database.h"
#include "app/ops/backup_leftovers.h"
#include "app/ops/database_pair.h"
#include "app/ops/open_database.h"
#include "app/state/app_settings.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "ops/scripted_feedback.h"
#include "support/faulty_file.h"
#include "support/file_flags.h"

namespace {

using harness::AddItem;
using harness::ExpectMessage;
using harness::IndexNames;
using opstest::ScriptedFeedback;

class BackupTest : public harness::OpenDatabaseTest {
 protected:
  void SetUp() override {
    OpenDatabaseTest::SetUp();
  }

  // item00 .. item(n-1), each with its own price.
  static std::vector<std::string> AddItems(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "item%02d", i);
      EXPECT_EQ(AddItem(appSettings->database, name, "brand", "store", std::to_string(i) + ".5",
                        std::to_string(i % 4), i % 2 ? "Y" : "N"),
                0);
      names.push_back(name);
    }
    return names;
  }

  std::string Abs(const std::string& name) const { return PathOf(name).string(); }

  // The temporary folders a backup stages its pair in.
  std::vector<std::string> Staged() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Dir())) {
      const std::string n = e.path().filename().string();
      if (n.rfind(".qc", 0) == 0) names.push_back(e.path().string());
    }
    return names;
  }

  BackupEnd Backup(const std::string& chosen, int* copied = nullptr) {
    return BackupDatabaseTo(wxString::FromUTF8(Abs(chosen)), copied);
  }

  // The names in a pair's index, opened as the program opens a database.
  std::vector<std::string> NamesIn(const std::string& base) {
    ObjectDatabase db;
    if (db.Open(Abs(base + ".qdb").c_str(), Abs(base + ".qix").c_str(), ItemKeyPrototype(),
                ITEM_INDEX_ORDER, 0, 1, 0, 1) != 0) {
      return {"(does not open)"};
    }
    return IndexNames(&db);
  }
};

TEST_F(BackupTest, CopiesEveryItemInNameOrderAndReopens) {
  const std::vector<std::string> names = AddItems(25);
  std::filesystem::create_directory(PathOf("my.lists"));
  ScriptedFeedback feedback;
  int copied = 0;
  EXPECT_EQ(Backup("my.lists/copy.v1.qdb", &copied), BackupEnd::kComplete);
  EXPECT_EQ(copied, 25);
  EXPECT_EQ(NamesIn("my.lists/copy"), names) << "the dotted folder is kept whole";
  EXPECT_FALSE(Exists("my.lists/copy.v1.qdb"));

  // Every field came along.
  ObjectDatabase db;
  ASSERT_EQ(db.Open(Abs("my.lists/copy.qdb").c_str(), Abs("my.lists/copy.qix").c_str(),
                    ItemKeyPrototype(), ITEM_INDEX_ORDER, 0, 1, 0, 1),
            0);
  for (const std::string& name : names) {
    ShoppingItem original(appSettings->database);
    ShoppingItem copy(&db);
    original.SetName(name.c_str());
    copy.SetName(name.c_str());
    ASSERT_TRUE(original.Exists() && original.Reread());
    ASSERT_TRUE(copy.Exists() && copy.Reread()) << name;
    EXPECT_TRUE(copy == original) << name;
  }

  std::vector<std::string> expected = {"Backing up the database...",
                                       "Loading the database entries..."};
  for (int n = 2; n <= 24; n += 2) {
    expected.push_back("Backed up " + std::to_string(n) + " out of a 25 objects");
  }
  expected.push_back("Backup complete");
  expected.push_back("Closing event monitor...");
  EXPECT_EQ(feedback.lines, expected);
  EXPECT_EQ(feedback.ranges, std::vector<int>{25});
  EXPECT_EQ(feedback.lastProgress, 25);
  EXPECT_FALSE(feedback.ProgressShown());
  EXPECT_EQ(feedback.status, "Backed up 25 objects to " + Abs("my.lists/copy.qdb") + "\n");
}

// None of the program's own files is ever the target, whichever way the
// chosen name leads to it.
TEST_F(BackupTest, RefusesTheProgramsOwnFiles) {
  AddItems(3);
  ScriptedFeedback feedback;
  const struct {
    std::string chosen;
    std::string refused;
  } cases[] = {{"qcarts.qdb", "qcarts.qdb"},
               {"qcarts.v2.qdb", "qcarts.qdb"},   // derived data file
               {"qcarts.qix", "qcarts.qix"},
               {"qcarts.ini", "qcarts.ini"}};     // the settings file
  for (const auto& c : cases) {
    ExpectMessage("This file is in use by the program:\n" + Abs(c.refused) + " ");
    EXPECT_EQ(Backup(c.chosen), BackupEnd::kRefused) << c.chosen;
  }
  EXPECT_EQ(IndexNames(appSettings->database).size(), 3u);
  EXPECT_EQ(NamesIn("qcarts").size(), 3u);
  EXPECT_TRUE(Exists("qcarts.ini"));
  EXPECT_FALSE(Exists("qcarts.v2.qdb"));
  EXPECT_TRUE(feedback.questions.empty());
  EXPECT_EQ(feedback.yields, 0);
}

// An earlier pair is replaced, both files, only after a Yes.
TEST_F(BackupTest, AsksBeforeReplacingAnEarlierBackup) {
  AddItems(2);
  ScriptedFeedback feedback;
  ASSERT_EQ(Backup("old.qdb"), BackupEnd::kComplete);
  AddItem(appSettings->database, "zebra");
  const DatabasePair pair = DerivedDatabasePair(Abs("old.later.qdb"));

  feedback.yesNoAnswers = {false};
  EXPECT_EQ(Backup("old.later.qdb"), BackupEnd::kRefused);
  EXPECT_EQ(NamesIn("old").size(), 2u) << "No keeps the earlier backup";

  feedback.yesNoAnswers = {true};
  EXPECT_EQ(Backup("old.later.qdb"), BackupEnd::kComplete);
  EXPECT_EQ(NamesIn("old").size(), 3u);
  EXPECT_EQ(feedback.questions,
            std::vector<std::string>(2, ReplacePairQuestion(pair).utf8_string()));

  // An index left alone from something else is replaced too.
  WriteFile("stray.qix", "not an index");
  feedback.yesNoAnswers = {true};
  EXPECT_EQ(Backup("stray.qdb"), BackupEnd::kComplete);
  EXPECT_EQ(NamesIn("stray").size(), 3u);
}

TEST_F(BackupTest, AnEarlierFileThatCannotBeRemovedStopsIt) {
  AddItems(2);
  ScriptedFeedback feedback;
  // A folder where the data file would go cannot be removed as a file (a
  // write-protected folder would not stop a test run as root).
  std::filesystem::create_directory(PathOf("blocked.qdb"));
  WriteFile("blocked.qdb/inside", "x");
  feedback.yesNoAnswers = {true};
  ExpectMessage("Error overwriting exiting file\n  ");
  EXPECT_EQ(Backup("blocked"), BackupEnd::kNotOpened);
  EXPECT_TRUE(Exists("blocked.qdb/inside"));
  EXPECT_FALSE(Exists("blocked.qix"));
  EXPECT_EQ(feedback.yields, 0);
}

TEST_F(BackupTest, AFolderThatIsNotThereIsAFailedOpen) {
  AddItems(2);
  ScriptedFeedback feedback;
  ExpectMessage("Error opening the backup copy!\n Exiting the backup operation  ");
  EXPECT_EQ(Backup("no/such/folder/copy.qdb"), BackupEnd::kNotOpened);
  EXPECT_EQ(feedback.status, "") << "nothing was made, nothing removed";
  EXPECT_FALSE(std::filesystem::exists(PathOf("no")));
}

// An earlier backup that the rename could not replace stops the backup
// before anything is copied.
TEST_F(BackupTest, AnEarlierBackupThatCannotBeReplacedStopsItFirst) {
  AddItems(2);
  ScriptedFeedback feedback;
  ASSERT_EQ(Backup("old.qdb"), BackupEnd::kComplete);
  const std::string before = ReadFile("old.qdb");
  ScopedImmutable fixed(Abs("old.qdb"));
  if (!fixed.Set()) GTEST_SKIP() << "no immutable files here (needs CAP_LINUX_IMMUTABLE)";
  feedback.yields = 0;
  ExpectMessage("Error overwriting exiting file\n  ");
  EXPECT_EQ(Backup("old.qdb"), BackupEnd::kNotOpened);
  EXPECT_EQ(feedback.yields, 0);
  EXPECT_EQ(ReadFile("old.qdb"), before);
  EXPECT_EQ(NamesIn("old").size(), 2u);
  EXPECT_TRUE(Staged().empty());
}

// Cancel leaves an earlier backup under the name as it was, and no part
// of the new one.
TEST_F(BackupTest, CancelKeepsTheEarlierBackupWhole) {
  const std::vector<std::string> names = AddItems(12);
  ScriptedFeedback feedback;
  ASSERT_EQ(Backup("part.qdb"), BackupEnd::kComplete);
  AddItem(appSettings->database, "zebra");
  feedback.status.clear();
  feedback.cancelAtPoll = feedback.cancelPolls + 5;
  EXPECT_EQ(Backup("part.qdb"), BackupEnd::kCancelled);
  EXPECT_EQ(NamesIn("part"), names);
  EXPECT_TRUE(Staged().empty());
  EXPECT_EQ(feedback.status, "Backup operation canceled\nThe backup copy was removed.\n");
  EXPECT_FALSE(feedback.ProgressShown());

  // Without an earlier backup nothing stays under the name.
  feedback.status.clear();
  feedback.cancelAtPoll = feedback.cancelPolls + 3;
  EXPECT_EQ(Backup("fresh.qdb"), BackupEnd::kCancelled);
  EXPECT_FALSE(Exists("fresh.qdb"));
  EXPECT_FALSE(Exists("fresh.qix"));
  EXPECT_TRUE(Staged().empty());
}

// The removal line only when the partial copy is really gone: here its
// folder turns immutable while the copy runs.
TEST_F(BackupTest, APartialCopyThatCannotBeRemovedIsNamed) {
  AddItems(6);
  std::filesystem::create_directory(PathOf("sub"));
  ScriptedFeedback feedback;
  std::unique_ptr<ScopedImmutable> fixed;
  feedback.onYield = [&](int n) {
    if (n == 2) fixed = std::make_unique<ScopedImmutable>(Abs("sub"));
  };
  feedback.cancelAtPoll = 3;
  EXPECT_EQ(Backup("sub/stuck.qdb"), BackupEnd::kCancelled);
  ASSERT_TRUE(fixed != nullptr);
  if (!fixed->Set()) GTEST_SKIP() << "no immutable folders here (needs CAP_LINUX_IMMUTABLE)";
  EXPECT_EQ(feedback.status.find("The backup copy was removed."), std::string::npos)
      << feedback.status;
  EXPECT_NE(feedback.status.find("The partial backup copy could not be removed: " + Abs("sub/.qc")),
            std::string::npos)
      << feedback.status;
  EXPECT_FALSE(Exists("sub/stuck.qdb"));
  fixed.reset();
}

TEST_F(BackupTest, AWriteFailurePartWayKeepsTheEarlierBackup) {
  const std::vector<std::string> names = AddItems(6);
  {
    ScriptedFeedback first;
    ASSERT_EQ(Backup("broken.qdb"), BackupEnd::kComplete);
  }
  const std::string before = ReadFile("broken.qdb");
  AddItem(appSettings->database, "zebra");
  FaultyFileEnv env;
  ScopedFileEnv installed(&env);  // the backup's files are opened through it
  ScriptedFeedback feedback;
  feedback.onYield = [&](int n) {
    if (n == 3) env.FailAt(FileOp::kWrite, 1, true);
  };
  ExpectMessage("Error writing to the backup copy\n  ");
  EXPECT_EQ(Backup("broken.qdb"), BackupEnd::kFailed);
  env.Heal();
  EXPECT_EQ(ReadFile("broken.qdb"), before);
  EXPECT_EQ(NamesIn("broken"), names);
  EXPECT_TRUE(Staged().empty());
  EXPECT_NE(feedback.status.find("(1) Database exception: "), std::string::npos);
  EXPECT_TRUE(feedback.status.ends_with("The backup copy was removed.\n")) << feedback.status;
  EXPECT_EQ(IndexNames(appSettings->database).size(), 7u) << "the open database is untouched";
}

// A process killed while a backup copies leaves its staging folders with
// the partial pair; the next backup to that folder removes them.
TEST_F(BackupTest, AKilledBackupLeavesNothingForTheNextBackup) {
  const std::vector<std::string> names = AddItems(12);
  const pid_t child = fork();
  if (child == 0) {
    FaultyFileEnv env;
    ScopedFileEnv installed(&env);
    ScriptedFeedback feedback;
    feedback.onYield = [&](int n) {
      if (n == 5) env.ExitAt(FileOp::kWrite, 1, 33);
    };
    BackupDatabaseTo(wxString::FromUTF8(Abs("killed.qdb")));
    _exit(11);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 33);
  ASSERT_EQ(Staged().size(), 2u) << "the kill left both staging folders";

  ScriptedFeedback feedback;
  EXPECT_EQ(Backup("copy.qdb"), BackupEnd::kComplete);
  EXPECT_TRUE(Staged().empty());
  EXPECT_EQ(NamesIn("copy"), names);
  EXPECT_FALSE(Exists("killed.qdb"));
}

// Only a folder of the backup's own naming and this user's, holding
// nothing but what a backup puts there, with no backup holding it, is
// taken for a leftover.
TEST_F(BackupTest, LeavesWhatIsNotAKilledBackupsAlone) {
  AddItems(3);
  const auto folder = [&](const std::string& name, std::vector<std::string> files) {
    std::filesystem::create_directory(PathOf(name));
    for (const std::string& file : files) WriteFile(name + "/" + file, "partial");
  };
  folder(".qcQq7Rr8", {"backup.qix", "earlier"});  // a killed backup's
  std::vector<std::string> kept;
  const auto keep = [&](const std::string& name, std::vector<std::string> files) {
    folder(name, std::move(files));
    kept.push_back(name);
  };
  keep(".qcAa1Bb2", {"backup.qdb", "notes.txt"});
  keep(".qcCc3Dd4", {});  // may be a backup that is just starting
  keep(".qcEe5Ff", {"backup.qdb"});
  keep(".qcEe5Ff66", {"backup.qdb"});
  keep(".qdGg7Hh8", {"backup.qdb"});
  keep(".qcIi9Jj0", {});
  std::filesystem::create_directory(PathOf(".qcIi9Jj0/backup.qix"));
  keep("elsewhere", {"backup.qdb"});
  std::filesystem::create_directory_symlink(PathOf("elsewhere"), PathOf(".qcSs9Tt0"));
  kept.push_back(".qcSs9Tt0");
  WriteFile(".qcOo5Pp6", "an export's temporary file");
  kept.push_back(".qcOo5Pp6");
  keep(".qcMm3Nn4", {"backup.qix"});
  if (chown(PathOf(".qcMm3Nn4").c_str(), geteuid() + 4242, static_cast<gid_t>(-1)) != 0) {
    std::filesystem::remove_all(PathOf(".qcMm3Nn4"));
    kept.pop_back();
  }
  // Held by a backup that is running.
  keep(".qcKk1Ll2", {"backup.qdb"});
  const int held = ::open(PathOf(".qcKk1Ll2").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ScriptedFeedback feedback;
  EXPECT_EQ(Backup("copy.qdb"), BackupEnd::kComplete);
  ::close(held);
  EXPECT_FALSE(Exists(".qcQq7Rr8"));
  for (const std::string& name : kept) {
    EXPECT_NE(std::filesystem::symlink_status(PathOf(name)).type(),
              std::filesystem::file_type::not_found)
        << name;
  }
  EXPECT_EQ(ReadFile(".qcAa1Bb2/backup.qdb"), "partial");
  EXPECT_EQ(NamesIn("copy").size(), 3u);
}

// Two backups to one folder: the one that looks for leftovers while the
// other copies leaves the other's folders alone.
TEST_F(BackupTest, ARunningBackupIsNotTakenForALeftover) {
  const std::vector<std::string> names = AddItems(8);
  ScriptedFeedback feedback;
  size_t seen = 0;
  feedback.onYield = [&](int n) {
    if (n != 3) return;
    seen = Staged().size();
    RemoveBackupLeftovers(Dir().string());
  };
  EXPECT_EQ(Backup("copy.qdb"), BackupEnd::kComplete);
  EXPECT_EQ(seen, 2u);
  EXPECT_EQ(NamesIn("copy"), names);
  EXPECT_TRUE(Staged().empty());
}

}  // namespace
