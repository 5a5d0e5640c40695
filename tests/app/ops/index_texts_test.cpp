// The statistics texts and the index comparison, without a window.
#include <filesystem>
#include <string>
#include <vector>

#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/ops/compare_index.h"
#include "app/ops/database_stats.h"
#include "app/state/app_settings.h"
#include "app/state/operation_feedback.h"
#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "support/faulty_file.h"
#include "ui/grid_support.h"

namespace {

using harness::AddItem;
using harness::DatabaseTest;

// The data text names the file and its status only, with a space after the status, and gives no
// count, so the same text is expected after items are added and removed.
const char kFreshData[] =
    "\n----- Data file statistics -----\n"
    "File Name: qcarts.qdb\n"
    "File Status: Open Read/Write \n";

// Builds the expected index text for a status and an entry count, e.g. IndexStats("Open Read/Write
// ", 3) ends with "Number of entries: 3\n"; callers pass the status with its trailing space.
std::string IndexStats(const char* status, int entries) {
  return std::string("\n----- Index file statistics -----\n") + "File Name: qcarts.qix\n" +
         "File Status: " + status + "\n" + "Number of entries: " + std::to_string(entries) +
         "\n";
}

// Keeps what is written to the status window.
class StatusRecorder : public OperationFeedback {
 public:
  // The recorder installs itself on construction and uninstalls itself on destruction, so it
  // catches only the status text written while it lives.
  StatusRecorder() { InstallFeedback(this); }
  ~StatusRecorder() override { InstallFeedback(nullptr); }
  // Appends instead of replacing, so the texts of several commands collect in the order they were
  // written.
  void StatusText(const wxString& text) override { status += text.utf8_string(); }
  std::string status;
};

class IndexTextsTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    WriteDefaultSettings();
  }

  ObjectDatabase* Db() const { return appSettings->database; }

  void Add(const std::vector<std::string>& names) {
    for (const std::string& name : names) ASSERT_EQ(AddItem(Db(), name), 0) << name;
  }
  // Takes the item's key out of the index, leaving the item.
  void DropKey(const std::string& name) {
    ShoppingItem item(Db());
    item.SetName(name.c_str());
    // Find must return 1; it also fills the name and address that the key below is built from.
    ASSERT_EQ(item.Find(), 1) << name;
    // The key is made from the item's name, its address and the item class id; index 0 must report
    // one deletion or the test stops, leaving the item in the data file without its key.
    ItemKey key;
    ItemKey scratch;
    key.SetName(item.name);
    key.SetAddress(item.GetAddress());
    key.SetClassId(ITEM_CLASS_ID);
    ASSERT_EQ(Db()->GetIndex(0)->Delete(key, scratch, 1), 1) << name;
  }
  void Remove(const std::string& name) {
    ShoppingItem item(Db());
    item.SetName(name.c_str());
    ASSERT_EQ(item.Delete(), 1) << name;
  }
};

TEST_F(IndexTextsTest, StatisticsOfAFreshDatabase) {
  Start();
  ASSERT_NE(Db(), nullptr);
  EXPECT_EQ(DataFileStatsText(*Db()).utf8_string(), kFreshData);
  EXPECT_EQ(IndexFileStatsText(*Db()).utf8_string(), IndexStats("Open Read/Write ", 0));
}

TEST_F(IndexTextsTest, StatisticsCountLiveItemsOnly) {
  Start();
  Add({"Milk", "Bread", "Tea", "Eggs"});
  // Four added and one removed, so the index text counts 3 entries while the data text stays
  // unchanged.
  Remove("Tea");
  EXPECT_EQ(DataFileStatsText(*Db()).utf8_string(), kFreshData);
  EXPECT_EQ(IndexFileStatsText(*Db()).utf8_string(), IndexStats("Open Read/Write ", 3));
  // After a restart the count comes from the stored tree header.
  Stop();
  Start();
  EXPECT_EQ(IndexFileStatsText(*Db()).utf8_string(), IndexStats("Open Read/Write ", 3));
}

TEST_F(IndexTextsTest, StatisticsOfAReadOnlyDatabase) {
  Start();
  Add({"Milk"});
  // After reopening read-only, both texts show "Open Read/Only " and the index still counts its
  // one entry.
  uitest::ReopenReadOnly();
  EXPECT_EQ(DataFileStatsText(*Db()).utf8_string(),
            "\n----- Data file statistics -----\n"
            "File Name: qcarts.qdb\n"
            "File Status: Open Read/Only \n");
  EXPECT_EQ(IndexFileStatsText(*Db()).utf8_string(), IndexStats("Open Read/Only ", 1));
}

TEST_F(IndexTextsTest, StatisticsOfMissingFiles) {
  // A database with no files open gives empty file names, a "Closed Read/Only " status and 0
  // entries.
  ObjectDatabase closed;
  EXPECT_EQ(DataFileStatsText(closed).utf8_string(),
            "\n----- Data file statistics -----\nFile Name: \nFile Status: Closed Read/Only \n");
  EXPECT_EQ(IndexFileStatsText(closed).utf8_string(),
            "\n----- Index file statistics -----\nFile Name: \nFile Status: Closed Read/Only \n"
            "Number of entries: 0\n");
}

TEST_F(IndexTextsTest, CommandsWriteThroughTheFeedback) {
  Start();
  Add({"Milk", "Bread"});
  // The recorder is made after the adds, so it holds only the output of the three commands, in
  // call order.
  StatusRecorder recorder;
  WriteDataFileStats(Db());
  WriteIndexFileStats(Db());
  CompareIndexFile();
  EXPECT_EQ(recorder.status, kFreshData + IndexStats("Open Read/Write ", 2) +
                                 "\nComparing the index file to the data file...\n"
                                 "The index file checks good.\n");
  recorder.status.clear();
  // A null database writes nothing, and after Stop the comparison does not even write its heading.
  WriteDataFileStats(nullptr);
  WriteIndexFileStats(nullptr);
  Stop();
  CompareIndexFile();
  EXPECT_EQ(recorder.status, "") << "nothing without a database";
}

TEST_F(IndexTextsTest, ResultTexts) {
  EXPECT_EQ(CompareIndexHeading().utf8_string(),
            "\nComparing the index file to the data file...\n");
  EXPECT_EQ(CompareIndexResultText(IndexComparison::kMatches).utf8_string(),
            "The index file checks good.\n");
  EXPECT_EQ(CompareIndexResultText(IndexComparison::kDiffers).utf8_string(),
            "The index file does not match the data file!\n"
            "The index file needs to be rebuilt.\n");
  EXPECT_EQ(CompareIndexResultText(IndexComparison::kReadFailed).utf8_string(),
            "The index file could not be compared to the data file!\n");
}

TEST_F(IndexTextsTest, CompareMatchesForFreshAndEditedDatabases) {
  Start();
  EXPECT_EQ(CompareNameIndex(Db()), IndexComparison::kMatches) << "no item, no key";
  Add({"Milk", "Bread", "Tea"});
  Remove("Bread");
  EXPECT_EQ(CompareNameIndex(Db()), IndexComparison::kMatches);
}

TEST_F(IndexTextsTest, CompareFindsAnOlderIndexCopy) {
  Start();
  Add({"Milk", "Bread"});
  // The index saved here holds keys for Milk and Bread only; after Eggs is added and this copy is
  // put back, the data file has an item the index lacks, so the comparison answers kDiffers.
  Stop();
  std::filesystem::copy_file(PathOf("qcarts.qix"), PathOf("older.qix"));
  Start();
  Add({"Eggs"});
  Stop();
  std::filesystem::copy_file(PathOf("older.qix"), PathOf("qcarts.qix"),
                             std::filesystem::copy_options::overwrite_existing);
  Start();
  EXPECT_EQ(CompareNameIndex(Db()), IndexComparison::kDiffers);
  // A stale error code from before does not turn the answer into a failure.
  EXPECT_EQ(CompareNameIndex(Db()), IndexComparison::kDiffers);
  // The index error code left behind by the comparisons is not-found.
  EXPECT_EQ(Db()->GetIndexError(0), DB_ERR_NOT_FOUND);
}

TEST_F(IndexTextsTest, CompareStartsFromClearedErrorCodes) {
  Start();
  Add({"Milk"});
  // Both error codes are set to a read failure beforehand; the match shows that the comparison
  // clears them first instead of reading them as a failure.
  Db()->SetDataFileError(DB_ERR_READ);
  Db()->SetIndexError(DB_ERR_READ, 0);
  EXPECT_EQ(CompareNameIndex(Db()), IndexComparison::kMatches);
}

TEST_F(IndexTextsTest, CompareWithoutAnIndexIsAFailure) {
  ObjectDatabase closed;
  // Neither a null pointer nor a database without files counts as an empty match.
  EXPECT_EQ(CompareNameIndex(nullptr), IndexComparison::kReadFailed);
  EXPECT_EQ(CompareNameIndex(&closed), IndexComparison::kReadFailed);
}

// Fails each read (then each seek) of a comparison in turn, on an index
// that matches and on one that lacks a key. A failed read that the library
// cannot get past must be reported as such, never as a match or a mismatch;
// one it gets past (a tree header it cannot re-read is kept from memory)
// must still give the right answer.
TEST_F(IndexTextsTest, AFailedReadIsNeverTakenForAnAnswer) {
  for (bool keyMissing : {false, true}) {
    for (FileOp op : {FileOp::kRead, FileOp::kSeek}) {
      const IndexComparison right =
          keyMissing ? IndexComparison::kDiffers : IndexComparison::kMatches;
      int reported = 0;
      // k is the call of the chosen operation that fails. Each pass deletes both files and
      // rebuilds the same nine items, so the k-th call is counted from the same state. The loop
      // ends when k passes the number of calls the comparison made, where nothing failed and the
      // answer must be the right one.
      for (int k = 1;; ++k) {
        std::filesystem::remove(PathOf("qcarts.qdb"));
        std::filesystem::remove(PathOf("qcarts.qix"));
        FaultyFileEnv faulty;
        ScopedFileEnv scoped(&faulty);
        Start();
        Add({"Milk", "Bread", "Tea", "Eggs", "Jam", "Rice", "Salt", "Flour", "Beans"});
        // Removing Salt's key makes the index lack one item, so the right answer becomes kDiffers.
        if (keyMissing) DropKey("Salt");
        // Setup calls are counted first, so k is counted within the comparison alone.
        const int before = faulty.Count(op);
        faulty.FailAt(op, k);
        const IndexComparison result = CompareNameIndex(Db());
        const int calls = faulty.Count(op) - before;
        faulty.Heal();
        SCOPED_TRACE(std::string(keyMissing ? "key missing" : "matching") + ", " +
                     (op == FileOp::kRead ? "read " : "seek ") + std::to_string(k) + " of " +
                     std::to_string(calls) + " failing");
        if (result == IndexComparison::kReadFailed) {
          ++reported;
        } else {
          EXPECT_EQ(result, right);
        }
        // With the file healed, a second comparison must give the right answer again, which shows
        // that the failed pass wrote nothing to either file.
        EXPECT_EQ(CompareNameIndex(Db()), right) << "nothing was changed";
        Stop();
        if (k > calls) {
          EXPECT_EQ(result, right);
          break;
        }
        // Stops the test if the comparison never runs out of calls.
        ASSERT_LT(k, 500);
      }
      // More than ten of the failing calls must surface as kReadFailed, so the check above is not
      // met by failures that were all absorbed.
      EXPECT_GT(reported, 10);
    }
  }
}

TEST_F(IndexTextsTest, AnUnreadableDataFileIsReported) {
  FaultyFileEnv faulty;
  ScopedFileEnv scoped(&faulty);
  Start();
  Add({"Milk"});
  // Every read from the first one on fails, on either file; the comparison reports kReadFailed and
  // the data file error is DB_ERR_READ.
  faulty.FailAt(FileOp::kRead, 1, true);
  EXPECT_EQ(CompareNameIndex(Db()), IndexComparison::kReadFailed);
  EXPECT_EQ(Db()->GetDataFileError(), DB_ERR_READ);
  faulty.Heal();
}

}  // namespace
