// Rebuilding the name index from the data file.
#include <wx/filefn.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/ops/open_database.h"
#include "app/ops/rebuild_index.h"
#include "app/state/app_settings.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"

namespace {

using harness::DatabaseTest;
using harness::ExpectMessage;
using harness::IndexNames;

class RebuildIndexTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    WriteDefaultSettings();
  }

  std::set<std::string> FilesInDir() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Dir())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // Adds items to the data file only, behind the index's back.
  void AddWithoutIndex(const std::vector<std::string>& names) {
    ObjectDatabase db;
    ASSERT_EQ(db.Open(PathOf("qcarts.qdb").c_str(), PathOf("unused.qix").c_str(),
                      ItemKeyPrototype(), ITEM_INDEX_ORDER, 2, 0, 65025, 255),
              0);
    for (const std::string& name : names) ASSERT_EQ(harness::AddItem(&db, name), 0) << name;
  }

  // The open-for-writing marker stands while the database is open.
  const std::set<std::string> kOwnFiles = {"qcarts.ini", "qcarts.qdb", "qcarts.qdb.open",
                                           "qcarts.qix"};
};

// Milk goes in through the app and so gets a key. The other two names reach only the data file, so
// before the rebuild the index still shows Milk alone.
TEST_F(RebuildIndexTest, RebuildMatchesTheDataFileAndLeavesNoTemporaryFile) {
  Start();
  ASSERT_EQ(harness::AddItem(appSettings->database, "Milk"), 0);
  Stop();
  AddWithoutIndex({"eggs", "Bread"});
  Start();
  EXPECT_EQ(IndexNames(appSettings->database), std::vector<std::string>{"Milk"});

  // The result is 1 on success and 0 on failure, as the other tests check. The expected list is in
  // case-insensitive name order, with "eggs" between "Bread" and "Milk".
  EXPECT_EQ(RebuildIndexFile(0, 0), 1);
  EXPECT_EQ(IndexNames(appSettings->database),
            (std::vector<std::string>{"Bread", "eggs", "Milk"}));
  // No file besides the database's own is left over, so the temporary index written during the
  // build has been renamed over qcarts.qix or removed.
  EXPECT_EQ(FilesInDir(), kOwnFiles);
  // The new index is the database's index from now on, also after a restart.
  Stop();
  // After the restart qcarts.qix is read again from disk, so three keys here show that the rebuilt
  // tree was saved under the database's own index name.
  Start();
  EXPECT_EQ(IndexNames(appSettings->database).size(), 3u);
}

TEST_F(RebuildIndexTest, EmptyDatabaseRebuildsToAnEmptyIndex) {
  Start();
  EXPECT_EQ(RebuildIndexFile(0, 0), 1);
  // Even with no items the rebuild leaves a tree at index 0 rather than none.
  ASSERT_NE(appSettings->database->GetIndex(0), nullptr);
  EXPECT_EQ(static_cast<int>(appSettings->database->GetIndex(0)->KeyCount()), 0);
  EXPECT_EQ(FilesInDir(), kOwnFiles);
}

TEST_F(RebuildIndexTest, DeletedItemsGetNoKey) {
  Start();
  ASSERT_EQ(harness::AddItem(appSettings->database, "Milk"), 0);
  ASSERT_EQ(harness::AddItem(appSettings->database, "Tea"), 0);
  ShoppingItem tea(appSettings->database);
  tea.SetName("Tea");
  // Tea's record is still in the data file but marked deleted, and the rebuild must walk past it.
  ASSERT_EQ(tea.Delete(), 1);
  EXPECT_EQ(RebuildIndexFile(0, 0), 1);
  EXPECT_EQ(IndexNames(appSettings->database), std::vector<std::string>{"Milk"});
}

TEST_F(RebuildIndexTest, KeepsThePermissionsOfTheIndexFile) {
  Start();
  Stop();
  // The mode is changed while the database is stopped, and the rebuild then writes a new file that
  // must take this mode over.
  std::filesystem::permissions(PathOf("qcarts.qix"), std::filesystem::perms(0640));
  Start();
  ASSERT_EQ(RebuildIndexFile(0, 0), 1);
  EXPECT_EQ(std::filesystem::status(PathOf("qcarts.qix")).permissions(),
            std::filesystem::perms(0640));
}

TEST_F(RebuildIndexTest, FailedBuildKeepsTheOldIndexInUse) {
  Start();
  ASSERT_EQ(harness::AddItem(appSettings->database, "Tea"), 0);
  Stop();
  // The two names differ only in letter case, and this test expects them to make the build fail.
  AddWithoutIndex({"Milk", "MILK"});
  Start();
  // The tree pointer is kept so the test can show that the very same tree object is still
  // installed after the failure.
  IndexTree* before = appSettings->database->GetIndex(0);

  // From the opening path: a message box.
  ExpectMessage("Error rebuilding the index file\n  ");
  // The first argument chooses the caller. With 0 (opening path) the failure shows the message box
  // expected above.
  EXPECT_EQ(RebuildIndexFile(0, 0), 0);
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->database->GetIndex(0), before) << "the old tree stays open";
  EXPECT_EQ(IndexNames(appSettings->database), std::vector<std::string>{"Tea"});
  EXPECT_EQ(FilesInDir(), kOwnFiles) << "the temporary file is removed";

  // From the menu (no frame here, so no status lines): no message box.
  EXPECT_EQ(RebuildIndexFile(1, 0), 0);
  // The second failure leaves the old index in place just as the first did.
  EXPECT_EQ(IndexNames(appSettings->database), std::vector<std::string>{"Tea"});
  EXPECT_EQ(FilesInDir(), kOwnFiles);
}

// The first call runs before Start, so there is no database at all. The second runs with the
// database deleted and the pointer nulled. Both return 0.
TEST_F(RebuildIndexTest, NothingToDoWithoutADatabase) {
  EXPECT_EQ(RebuildIndexFile(1, 1), 0);
  Start();
  delete appSettings->database;
  appSettings->database = nullptr;
  EXPECT_EQ(RebuildIndexFile(1, 1), 0);
}

}  // namespace
