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
#include "app/ops/switch_database.h"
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


// What the next sections share: seven items stored, a copy of that data
// file kept, Grapes deleted, then an add of Kale that fails on a disk that
// fills up and stays full, in Grapes' old block. The close cannot remove
// the block either and lists it in the marker ("the next open removes it").
class ListedBlockTest : public FailedAddTest {
 protected:
  void SetUp() override {
    FailedAddTest::SetUp();
    Start();
    grapesAt_ = AddressOf("grapes");
    ShoppingItem grapes(appSettings->database);
    grapes.SetName("grapes");
    ASSERT_EQ(grapes.Delete(), 1);
    Stop();
    SaveAs("deleted");
    for (int k = 1; k < 100 && listed_ == 0; ++k) {
      PutBack("deleted");
      std::filesystem::remove(PathOf("qcarts.qdb.open"));
      FaultyFileEnv faulty;
      ScopedFileEnv scoped(&faulty);
      Start();
      ASSERT_NE(appSettings->database, nullptr);
      faulty.FailAt(FileOp::kWrite, k, true);
      const int result = AddItem(appSettings->database, "kale");
      ASSERT_NE(result, 0) << "the add never failed with its block left";
      RecordingFeedback feedback;
      appSettings->CloseDatabase();
      const std::vector<FailedBlock> recorded =
          OpenMarker::Recorded(PathOf("qcarts.qdb").string());
      if (!recorded.empty()) {
        EXPECT_EQ(feedback.status, LEFTOVER_LISTED_TEXT);
        listed_ = recorded.front().at;
      }
      Stop();
    }
    // The failed add took the deleted item's block.
    ASSERT_NE(listed_, 0);
    ASSERT_EQ(listed_, grapesAt_);
  }
  int AddressOf(const std::string& name) {
    ShoppingItem item(appSettings->database);
    item.SetName(name.c_str());
    return item.Find() ? static_cast<int>(item.GetAddress()) : 0;
  }
  // The base (seven items, Grapes among them) saved as the user's copy.
  void SaveAs(const std::string& name) {
    std::filesystem::copy_file(PathOf("qcarts.qdb"), PathOf(name + ".qdb"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(PathOf("qcarts.qix"), PathOf(name + ".qix"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  void PutBack(const std::string& name) {
    std::filesystem::copy_file(PathOf(name + ".qdb"), PathOf("qcarts.qdb"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(PathOf(name + ".qix"), PathOf("qcarts.qix"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::vector<std::string> WithoutGrapes() const {
    return std::vector<std::string>(kFirst.begin(), kFirst.end() - 1);
  }
  int grapesAt_ = 0;
  int listed_ = 0;
};

// The list is what the next open removes, and nothing else: the failed
// item never comes back, every stored item stays.
TEST_F(ListedBlockTest, TheNextOpenRemovesTheFailedAdd) {
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  const std::vector<std::string> live = LiveNames(appSettings->database);
  EXPECT_EQ(std::count(live.begin(), live.end(), "kale"), 0);
  EXPECT_EQ(IndexNames(appSettings->database), WithoutGrapes());
  EXPECT_EQ(CompareNameIndex(appSettings->database), IndexComparison::kMatches);
  Stop();
  EXPECT_FALSE(MarkerPresent());
}

// The user puts back the data file saved before Grapes was deleted (with
// its index, or without one): Grapes, stored in that copy, lives in the
// listed block, and nothing removes it or leaves it out.
TEST_F(ListedBlockTest, ADataFilePutBackKeepsTheItemInTheListedBlock) {
  struct Case {
    const char* what;
    bool indexToo;
  };
  for (const Case& c : {Case{"with its index", true}, Case{"index missing", false}}) {
    SCOPED_TRACE(c.what);
    const std::string marker = ReadFile("qcarts.qdb.open");
    std::filesystem::copy_file(PathOf("base.qdb"), PathOf("qcarts.qdb"),
                               std::filesystem::copy_options::overwrite_existing);
    if (c.indexToo) {
      std::filesystem::copy_file(PathOf("base.qix"), PathOf("qcarts.qix"),
                                 std::filesystem::copy_options::overwrite_existing);
    } else {
      std::filesystem::remove(PathOf("qcarts.qix"));
    }
    Start();
    ASSERT_NE(appSettings->database, nullptr);
    EXPECT_EQ(IndexNames(appSettings->database), kFirst);
    EXPECT_EQ(AddressOf("grapes"), grapesAt_);
    EXPECT_EQ(RebuildIndexFile(1, 0), 1);
    EXPECT_EQ(IndexNames(appSettings->database), kFirst);
    Stop();
    WriteFile("qcarts.qdb.open", marker);
  }
}

// File > New under the list's name, over the marker the failed add left:
// the new list's run owns the marker (its list is dropped), and a clean
// close removes it. A later rebuild of the new list's index loses none of
// its items.
TEST_F(ListedBlockTest, ANewListUnderTheSameNameOwnsTheMarker) {
  // The program runs on another list, so nothing opened this one since.
  Start({"other"});
  ASSERT_NE(appSettings->database, nullptr);
  ASSERT_TRUE(CreateNewDatabase(PathOf("qcarts").string()));
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_TRUE(MarkerPresent());
  EXPECT_TRUE(OpenMarker::Recorded(PathOf("qcarts.qdb").string()).empty());
  const std::vector<std::string> fresh = {"anise", "basil", "chives", "dill", "endive",
                                          "fennel", "garlic"};
  AddAll(fresh);
  // The new list's item in the block the old list named.
  EXPECT_EQ(AddressOf("garlic"), listed_);
  Stop();
  EXPECT_FALSE(MarkerPresent());

  std::filesystem::remove(PathOf("qcarts.qix"));
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(IndexNames(appSettings->database), fresh);
  Stop();
}

// The same with the old list's marker copied back beside the new list
// after its clean close: its block holds another record, so the marker
// removes nothing and leaves nothing out.
TEST_F(ListedBlockTest, AMarkerOfAnotherListRemovesNothing) {
  const std::string marker = ReadFile("qcarts.qdb.open");
  Start({"other"});
  ASSERT_TRUE(CreateNewDatabase(PathOf("qcarts").string()));
  const std::vector<std::string> fresh = {"anise", "basil", "chives", "dill", "endive",
                                          "fennel", "garlic"};
  AddAll(fresh);
  Stop();
  WriteFile("qcarts.qdb.open", marker);
  std::filesystem::remove(PathOf("qcarts.qix"));
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(IndexNames(appSettings->database), fresh);
  EXPECT_EQ(LiveNames(appSettings->database).size(), fresh.size());
  Stop();
}

// A run that cannot lock the data file keeps the marker for a later run,
// and still leaves the listed block out of its rebuilds and comparisons;
// only the run that holds the lock removes it.
TEST_F(ListedBlockTest, WithoutALockTheListedBlockIsLeftOutButNotRemoved) {
  noLocks = true;
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 1);
  EXPECT_EQ(CompareNameIndex(appSettings->database), IndexComparison::kMatches);
  ASSERT_EQ(RebuildIndexFile(1, 0), 1);
  EXPECT_EQ(IndexNames(appSettings->database), WithoutGrapes());
  std::vector<std::string> live = LiveNames(appSettings->database);
  EXPECT_EQ(std::count(live.begin(), live.end(), "kale"), 1);  // still there
  Stop();
  EXPECT_TRUE(MarkerPresent());

  noLocks = false;
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  live = LiveNames(appSettings->database);
  EXPECT_EQ(std::count(live.begin(), live.end(), "kale"), 0);
  EXPECT_EQ(IndexNames(appSettings->database), WithoutGrapes());
  Stop();
  EXPECT_FALSE(MarkerPresent());
}

// A marker name that is no regular file of ours (a link to the user's
// file, a folder, a FIFO) is left as it is, and neither written nor cut
// through; the status window says the marker could not be made, and the
// list works all the same.
TEST_F(OpenAfterCrashTest, AMarkerNameThatIsNoRegularFileIsLeftAlone) {
  Start();
  AddAll({"Bread"});
  Stop();
  const std::filesystem::path marker = PathOf("qcarts.qdb.open");
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& marker, const std::filesystem::path& user);
  };
  const Case cases[] = {
      {"a link to the user's file",
       [](const std::filesystem::path& m, const std::filesystem::path& user) {
         std::filesystem::create_symlink(user, m);
       }},
      {"a folder", [](const std::filesystem::path& m,
                      const std::filesystem::path&) { std::filesystem::create_directory(m); }},
      {"a FIFO", [](const std::filesystem::path& m,
                    const std::filesystem::path&) { ASSERT_EQ(::mkfifo(m.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("notes.txt", "12345 0badf00d\nmy notes\n");
    c.make(marker, PathOf("notes.txt"));
    {
      // A failed add would list its block, and the next add cut the list.
      FaultyFileEnv dataFaults;
      SuffixFileEnv dataOnly(".qdb", &dataFaults);
      ScopedFileEnv scoped(&dataOnly);
      Start();
      ASSERT_NE(appSettings->database, nullptr);
      EXPECT_EQ(appSettings->writeAccess, 1);
      EXPECT_EQ(appSettings->startupStatus, OPEN_MARKER_NOT_MADE_TEXT);
      // The record's write fails, and so does the removal of its block.
      dataFaults.FailAt(FileOp::kWrite, 5, true);
      EXPECT_NE(AddItem(appSettings->database, std::string("Milk, ") + c.what), 0);
      dataFaults.Heal();
      EXPECT_EQ(AddItem(appSettings->database, std::string("Tea, ") + c.what), 0);
      Stop();
    }
    EXPECT_EQ(ReadFile("notes.txt"), "12345 0badf00d\nmy notes\n");
    const auto status = std::filesystem::symlink_status(marker);
    EXPECT_FALSE(std::filesystem::is_regular_file(status));
    EXPECT_TRUE(std::filesystem::exists(status));
    std::filesystem::remove(marker);
  }
}

// A start after an unclosed run whose rebuild fails for another reason
// than two items of one name (here the new index file cannot be made)
// opens the list read-only and says why; the marker stays, and the next
// start, once the file can be made, rebuilds.
TEST_F(OpenAfterCrashTest, AFailedRebuildAtStartUpOpensTheListReadOnly) {
  IndexThatLostKeys(kFirst, kLater);
  LeaveMarker();
  {
    FaultyFileEnv faulty;
    ScopedFileEnv scoped(&faulty);
    harness::ExpectMessage("Error rebuilding the index file\n  ");
    // The open makes no file; the rebuild's new index is the first.
    faulty.FailAt(FileOp::kCreate, 1, true);
    Start();
    ASSERT_NE(appSettings->database, nullptr);
    EXPECT_EQ(appSettings->writeAccess, 0);
    const std::string status = appSettings->startupStatus.utf8_string();
    EXPECT_NE(status.find("Database exception: "), std::string::npos) << status;
    EXPECT_NE(status.find(INDEX_NOT_REBUILT_READ_ONLY_TEXT), std::string::npos) << status;
    Stop();
  }
  EXPECT_TRUE(MarkerPresent());
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 1);
  EXPECT_EQ(appSettings->startupStatus, INDEX_REBUILT_AFTER_CRASH_TEXT);
  EXPECT_EQ(IndexNames(appSettings->database), AllNames());
}
}  // namespace
