// Opening a database that the last run did not close: the marker beside the
// data file, the check of the index against the data file, and the rebuild
// when they differ. Also a data file that cannot be locked, and the block of
// a failed add that cannot be removed before the database closes.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/model/item_block_scan.h"
#include "app/model/item_constants.h"
#include "app/model/shopping_item.h"
#include "app/ops/compare_index.h"
#include "app/ops/open_database.h"
#include "app/ops/rebuild_index.h"
#include "app/state/app_settings.h"
#include "app/state/open_marker.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "state/recording_feedback.h"
#include "support/faulty_file.h"
#include "support/file_bytes.h"
#include "support/suffix_file_env.h"

namespace {

// While set, flock fails as on a file system without locks.
bool noLocks = false;

}  // namespace

// The program's flock calls come here (the test binary's definition wins
// over the C library's); the real one does the work unless noLocks is set.
extern "C" int flock(int fd, int operation) noexcept {
  if (noLocks) {
    errno = ENOLCK;
    return -1;
  }
  using Flock = int (*)(int, int);
  static const auto real = reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"));
  return real(fd, operation);
}

namespace {

using harness::AddItem;
using harness::IndexNames;

ino_t InodeOf(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

std::vector<std::string> LiveNames(ObjectDatabase* db) {
  std::vector<std::string> names;
  ShoppingItem item(db);
  ScanObjects(db->GetDataFile(), ITEM_CLASS_ID, ITEM_OBJECT_SIZE, [&](Int32LE at) {
    if (item.Read(at) == DB_ERR_NONE) names.push_back(item.name);
    return ScanStep::kContinue;
  });
  return names;
}

class OpenAfterCrashTest : public harness::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    WriteDefaultSettings();
  }
  void TearDown() override {
    noLocks = false;
    DatabaseTest::TearDown();
  }
  void AddAll(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      ASSERT_EQ(AddItem(appSettings->database, name), 0) << name;
    }
  }
  bool MarkerPresent() const { return OpenMarker::Present(PathOf("qcarts.qdb").string()); }
  // The index as it stood after `first`, beside a data file that holds
  // `first` and `later` too: what a run that ended between a node split and
  // its parent's write can leave.
  void IndexThatLostKeys(const std::vector<std::string>& first,
                         const std::vector<std::string>& later) {
    Start();
    AddAll(first);
    Stop();
    std::filesystem::copy_file(PathOf("qcarts.qix"), PathOf("older.qix"));
    Start();
    AddAll(later);
    Stop();
    std::filesystem::copy_file(PathOf("older.qix"), PathOf("qcarts.qix"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  void LeaveMarker() const { WriteFile("qcarts.qdb.open", ""); }
};

const std::vector<std::string> kFirst = {"apple", "bread", "cheese", "dates", "eggs", "figs",
                                         "grapes"};
const std::vector<std::string> kLater = {"honey", "ice", "jam", "kale", "leek", "milk",
                                         "nuts", "oats", "pears"};

std::vector<std::string> AllNames() {
  std::vector<std::string> all = kFirst;
  all.insert(all.end(), kLater.begin(), kLater.end());
  return all;
}

TEST_F(OpenAfterCrashTest, TheMarkerStandsWhileOpenForWritingAndGoesWithACleanClose) {
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_TRUE(MarkerPresent());
  Stop();
  EXPECT_FALSE(MarkerPresent());
}

TEST_F(OpenAfterCrashTest, AnIndexThatLostKeysIsRebuiltWhenTheLastRunDidNotClose) {
  IndexThatLostKeys(kFirst, kLater);
  LeaveMarker();
  const ino_t before = InodeOf(PathOf("qcarts.qix"));
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->startupStatus, INDEX_REBUILT_AFTER_CRASH_TEXT);
  EXPECT_EQ(IndexNames(appSettings->database), AllNames());
  // Through the temporary file renamed over the old one.
  EXPECT_NE(InodeOf(PathOf("qcarts.qix")), before);
  EXPECT_TRUE(MarkerPresent());
  Stop();
  EXPECT_FALSE(MarkerPresent());
}

TEST_F(OpenAfterCrashTest, AMatchingIndexIsKeptSilently) {
  Start();
  AddAll(AllNames());
  Stop();
  LeaveMarker();
  const ino_t before = InodeOf(PathOf("qcarts.qix"));
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->startupStatus, "");
  EXPECT_EQ(InodeOf(PathOf("qcarts.qix")), before);
  EXPECT_EQ(IndexNames(appSettings->database), AllNames());
}

// A start after a clean close trusts the index without reading the data
// file.
TEST_F(OpenAfterCrashTest, WithoutAMarkerTheIndexIsNotChecked) {
  IndexThatLostKeys(kFirst, kLater);
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->startupStatus, "");
  EXPECT_EQ(IndexNames(appSettings->database), kFirst);
}

// A process that ends with the database open leaves the marker; the next
// start finds every item it stored.
TEST_F(OpenAfterCrashTest, AProcessThatEndsWithTheDatabaseOpenLeavesTheMarker) {
  const pid_t child = fork();
  if (child == 0) {
    Start();
    if (appSettings->database == nullptr) _exit(10);
    for (const std::string& name : AllNames()) {
      if (AddItem(appSettings->database, name) != 0) _exit(11);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(MarkerPresent());
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->startupStatus, "");
  EXPECT_EQ(IndexNames(appSettings->database), AllNames());
}

// A marker whose holder is alive (the lock is taken) is that copy's: the
// second copy opens read-only and touches nothing.
TEST_F(OpenAfterCrashTest, TheMarkerOfALiveHolderIsLeftAlone) {
  IndexThatLostKeys(kFirst, kLater);
  LeaveMarker();
  const pid_t child = harness::ForkLockHolder(PathOf("qcarts.qdb").string());
  ASSERT_GE(child, 0);
  const ino_t before = InodeOf(PathOf("qcarts.qix"));
  harness::ExpectMessage(wxString(DATABASE_IN_USE_TEXT) + "qcarts.qdb");
  Start();
  harness::EndLockHolder(child);
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 0);
  EXPECT_EQ(appSettings->startupStatus, "");
  EXPECT_EQ(InodeOf(PathOf("qcarts.qix")), before);
  EXPECT_TRUE(MarkerPresent());
}

// A file system without flock: the database opens for writing, and the
// status window says once that a second copy is not kept out; for a new
// data file as for an existing one.
TEST_F(OpenAfterCrashTest, ADataFileThatCannotBeLockedOpensForWritingWithANotice) {
  noLocks = true;
  for (const char* when : {"new", "existing"}) {
    SCOPED_TRACE(when);
    Start();
    ASSERT_NE(appSettings->database, nullptr);
    EXPECT_EQ(appSettings->writeAccess, 1);
    EXPECT_FALSE(appSettings->dataFileLock.Held());
    EXPECT_EQ(appSettings->startupStatus, DATABASE_UNPROTECTED_TEXT);
    EXPECT_EQ(AddItem(appSettings->database, when), 0);
    Stop();
  }
}

// Without a lock the marker of an earlier run is not checked (another copy
// may be alive), so it stays after a clean close, for the first open that
// can check it. Nor is a file beside the index taken for a killed
// rebuild's leftover.
TEST_F(OpenAfterCrashTest, AMarkerThatCouldNotBeCheckedStaysForTheNextOpen) {
  IndexThatLostKeys(kFirst, kLater);
  LeaveMarker();
  std::filesystem::copy_file(PathOf("qcarts.qix"), PathOf("qcarts.qixQ7mZ2a"));
  noLocks = true;
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 1);
  EXPECT_EQ(appSettings->startupStatus, DATABASE_UNPROTECTED_TEXT);
  Stop();
  EXPECT_TRUE(MarkerPresent());
  EXPECT_TRUE(std::filesystem::exists(PathOf("qcarts.qixQ7mZ2a")));

  noLocks = false;
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->startupStatus, INDEX_REBUILT_AFTER_CRASH_TEXT);
  EXPECT_EQ(IndexNames(appSettings->database), AllNames());
  Stop();
  EXPECT_FALSE(MarkerPresent());
}

// A marker that cannot be made (here its name is a link into a missing
// folder) leaves the list without that protection: the status window says
// so, and the database opens for writing all the same.
TEST_F(OpenAfterCrashTest, AMarkerThatCannotBeMadeIsReported) {
  Start();
  Stop();
  std::filesystem::create_symlink(PathOf("missing/marker"), PathOf("qcarts.qdb.open"));
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 1);
  EXPECT_EQ(appSettings->startupStatus, OPEN_MARKER_NOT_MADE_TEXT);
  EXPECT_EQ(AddItem(appSettings->database, "Tea"), 0);
  Stop();
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("qcarts.qdb.open")));
}

// A marker whose list is damaged (text that is no address, an address where
// no block starts, past the end): nothing is removed, nothing is said, and
// a clean close takes the marker away.
TEST_F(OpenAfterCrashTest, ADamagedListInTheMarkerRemovesNothing) {
  Start();
  AddAll(AllNames());
  Stop();
  WriteFile("qcarts.qdb.open", "junk\n-5\n12345\n1x\n99999999\n2147483647\n\n");
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->startupStatus, "");
  EXPECT_EQ(IndexNames(appSettings->database), AllNames());
  {
    RecordingFeedback feedback;
    appSettings->CloseDatabase();
    EXPECT_EQ(feedback.status, "");
  }
  Stop();
  EXPECT_FALSE(MarkerPresent());
  Start();
  EXPECT_EQ(IndexNames(appSettings->database), AllNames());
}

// The name of the record the key of `name` points at ("" when there is no
// such key or record).
std::string RecordOfKey(ObjectDatabase* db, const std::string& name) {
  ShoppingItem item(db);
  item.SetName(name.c_str());
  if (!item.Find() || !item.Reread()) return "";
  return item.name;
}

void Rename(ObjectDatabase* db, const std::string& from, const std::string& to) {
  ShoppingItem item(db);
  item.SetName(from.c_str());
  ASSERT_EQ(item.UpdateName(to.c_str(), 1), 1) << from << " -> " << to;
}

// An index whose keys point at each other's records (the run that swapped
// the two names lost its index writes): it does not match, and the start
// after the unclosed run rebuilds it.
TEST_F(OpenAfterCrashTest, KeysOnEachOthersRecordsDoNotMatchAndAreRebuilt) {
  Start();
  AddAll({"Apple", "Bread"});
  Stop();
  std::filesystem::copy_file(PathOf("qcarts.qix"), PathOf("older.qix"));
  Start();
  Rename(appSettings->database, "Apple", "Tmp");
  Rename(appSettings->database, "Bread", "Apple");
  Rename(appSettings->database, "Tmp", "Bread");
  Stop();
  std::filesystem::copy_file(PathOf("older.qix"), PathOf("qcarts.qix"),
                             std::filesystem::copy_options::overwrite_existing);
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  ASSERT_EQ(RecordOfKey(appSettings->database, "Apple"), "Bread");
  EXPECT_EQ(CompareNameIndex(appSettings->database), IndexComparison::kDiffers);
  Stop();

  LeaveMarker();
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->startupStatus, INDEX_REBUILT_AFTER_CRASH_TEXT);
  EXPECT_EQ(RecordOfKey(appSettings->database, "Apple"), "Apple");
  EXPECT_EQ(RecordOfKey(appSettings->database, "Bread"), "Bread");
  EXPECT_EQ(CompareNameIndex(appSettings->database), IndexComparison::kMatches);
}

// A rebuild at start-up that meets two stored items of one name says which
// in the status window, and the list opens on the index it has.
TEST_F(OpenAfterCrashTest, AFailedRebuildAtStartUpNamesTheDuplicate) {
  Start();
  AddAll({"Bread", "Milk"});
  Stop();
  // The record of Milk renamed behind the index's back.
  Bytes data = ReadFileBytes(PathOf("qcarts.qdb").string());
  const std::string milk = "Milk";
  const auto at = std::search(data.begin(), data.end(), milk.begin(), milk.end());
  ASSERT_NE(at, data.end());
  PatchFile(PathOf("qcarts.qdb").string(), at - data.begin(), {'B', 'r', 'e', 'a', 'd', 0});
  LeaveMarker();
  harness::ExpectMessage("Error rebuilding the index file\n  ");
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->startupStatus, "Two stored items have the name: Bread\n");
  EXPECT_EQ(IndexNames(appSettings->database), (std::vector<std::string>{"Bread", "Milk"}));
}

class FailedAddTest : public OpenAfterCrashTest {
 protected:
  void SetUp() override {
    OpenAfterCrashTest::SetUp();
    Start();
    AddAll(kFirst);
    Stop();
    std::filesystem::copy_file(PathOf("qcarts.qdb"), PathOf("base.qdb"));
    std::filesystem::copy_file(PathOf("qcarts.qix"), PathOf("base.qix"));
  }
  void RestoreBase() {
    std::filesystem::copy_file(PathOf("base.qdb"), PathOf("qcarts.qdb"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(PathOf("base.qix"), PathOf("qcarts.qix"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(PathOf("qcarts.qdb.open"));
  }
  bool LeftoverRecorded() const {
    return !OpenMarker::Recorded(PathOf("qcarts.qdb").string()).empty();
  }
  void ExpectNoZz() {
    const std::vector<std::string> live = LiveNames(appSettings->database);
    EXPECT_EQ(std::count(live.begin(), live.end(), "zz"), 0);
    EXPECT_EQ(IndexNames(appSettings->database), kFirst);
  }
};

// Under a disk that stays full, the add fails and so does the removal of
// its block, also when the database closes: the status window says so. The
// item never comes back.
TEST_F(FailedAddTest, ABlockThatCannotBeRemovedByTheCloseIsReported) {
  int reported = 0;
  for (int k = 1;; ++k) {
    SCOPED_TRACE("write " + std::to_string(k) + " failing for good");
    RestoreBase();
    int result = 0;
    std::string status;
    {
      // Both files: the disk is full.
      FaultyFileEnv faulty;
      ScopedFileEnv scoped(&faulty);
      Start();
      ASSERT_NE(appSettings->database, nullptr);
      faulty.FailAt(FileOp::kWrite, k, true);
      result = AddItem(appSettings->database, "zz");
      RecordingFeedback feedback;
      appSettings->CloseDatabase();
      status = feedback.status;
      Stop();
    }
    const bool told = status == LEFTOVER_LISTED_TEXT;
    EXPECT_TRUE(told || status.empty()) << status;
    if (told) {
      ++reported;
      EXPECT_NE(result, 0);
    }
    Start();
    ASSERT_NE(appSettings->database, nullptr);
    const std::vector<std::string> live = LiveNames(appSettings->database);
    const bool back = std::find(live.begin(), live.end(), "zz") != live.end();
    if (result == 0) {
      EXPECT_TRUE(back);
      Stop();
      break;
    }
    // Not added: the item never comes back; a block the close could not
    // remove goes at the next start, which finds it in the marker.
    EXPECT_FALSE(back);
    Stop();
    ASSERT_LT(k, 100);
  }
  EXPECT_GT(reported, 0);
}

// The disk full during an add, from each write in turn. When the add failed
// and its block could not be removed, Rebuild Index leaves the block out
// (and says so) while it still cannot be removed, and removes it once there
// is room again: the item the user was told was not added stays out.
TEST_F(FailedAddTest, RebuildIndexNeverBringsAFailedAddBack) {
  int leftovers = 0;
  for (int k = 1;; ++k) {
    SCOPED_TRACE("write " + std::to_string(k) + " failing for good");
    RestoreBase();
    // Faults of every file, and of the data file alone.
    FaultyFileEnv dataFaults;
    SuffixFileEnv dataOnly(".qdb", &dataFaults);
    FaultyFileEnv allFaults(&dataOnly);
    ScopedFileEnv scoped(&allFaults);
    Start();
    ASSERT_NE(appSettings->database, nullptr);
    allFaults.FailAt(FileOp::kWrite, k, true);
    const int result = AddItem(appSettings->database, "zz");
    allFaults.Heal();
    if (result == 0) {
      Stop();
      break;
    }
    if (LeftoverRecorded()) {
      // A block that still reads as an item stays listed, and is said to
      // be left out.
      dataFaults.FailAt(FileOp::kWrite, 1, true);
      RecordingFeedback feedback;
      ASSERT_EQ(RebuildIndexFile(1, 0), 1);
      const bool said = feedback.status.find(LEFTOVER_LEFT_OUT_TEXT) != std::string::npos;
      EXPECT_EQ(said, LeftoverRecorded());
      if (said) ++leftovers;
      EXPECT_EQ(IndexNames(appSettings->database), kFirst);
      dataFaults.Heal();
    }
    {
      RecordingFeedback feedback;
      ASSERT_EQ(RebuildIndexFile(1, 0), 1);
      EXPECT_EQ(feedback.status.find(LEFTOVER_LEFT_OUT_TEXT), std::string::npos);
    }
    ExpectNoZz();
    EXPECT_FALSE(LeftoverRecorded());
    Stop();
    ASSERT_LT(k, 100);
  }
  EXPECT_GT(leftovers, 0);
}

// The same add in a process that ends before it closes the database: the
// marker lists the block, and the next start removes it before it checks
// the index.
TEST_F(FailedAddTest, TheStartAfterACrashRemovesTheBlockOfAFailedAdd) {
  constexpr int kAdded = 0, kFailed = 1, kLeftover = 2;
  int leftovers = 0;
  for (int k = 1;; ++k) {
    SCOPED_TRACE("write " + std::to_string(k) + " failing for good, then a crash");
    RestoreBase();
    const pid_t child = fork();
    if (child == 0) {
      FaultyFileEnv faulty;
      ScopedFileEnv scoped(&faulty);
      Start();
      if (appSettings->database == nullptr) _exit(10);
      faulty.FailAt(FileOp::kWrite, k, true);
      const int result = AddItem(appSettings->database, "zz");
      _exit(result == 0 ? kAdded : LeftoverRecorded() ? kLeftover : kFailed);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    ASSERT_TRUE(code == kAdded || code == kFailed || code == kLeftover) << code;
    if (code == kAdded) break;
    if (code == kLeftover) ++leftovers;
    Start();
    ASSERT_NE(appSettings->database, nullptr);
    ExpectNoZz();
    EXPECT_EQ(CompareNameIndex(appSettings->database), IndexComparison::kMatches);
    Stop();
    ASSERT_LT(k, 100);
  }
  EXPECT_GT(leftovers, 0);
}

}  // namespace
