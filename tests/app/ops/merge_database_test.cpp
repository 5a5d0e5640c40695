// Merging another database's items into the open one, without a window:
// the four answers to a duplicate, a source that is missing, damaged or
// unreadable, and merging a database into itself.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/ops/merge_database.h"
#include "app/ops/open_database.h"
#include "app/state/app_settings.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "ops/scripted_feedback.h"
#include "support/faulty_file.h"
#include "support/file_bytes.h"

namespace {

using harness::AddItem;
using harness::IndexNames;
using opstest::ScriptedFeedback;

struct Stored {
  std::string brand;
  double price;
  int quantity;
};

class MergeTest : public harness::OpenDatabaseTest {
 protected:
  void SetUp() override {
    OpenDatabaseTest::SetUp();
  }

  // A database of its own at Dir()/base with these items, written in order
  // (brand "other", price 9, quantity 2); returns the object addresses.
  std::vector<int> MakeSource(const std::string& base, const std::vector<std::string>& names) {
    ObjectDatabase db;
    EXPECT_EQ(db.Open(PathOf(base + ".qdb").c_str(), PathOf(base + ".qix").c_str(),
                      ItemKeyPrototype(), ITEM_INDEX_ORDER, 2, 1, 65025, 255),
              0);
    std::vector<int> addresses;
    for (const std::string& name : names) {
      ShoppingItem item(&db);
      item.SetFromText(name.c_str(), "other", "shop", "9", "2", "N");
      EXPECT_EQ(item.Write(), 0) << name;
      addresses.push_back(static_cast<int>(item.GetAddress()));
    }
    return addresses;
  }

  static void AddOpen(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      ASSERT_EQ(AddItem(appSettings->database, name, "mine", "", "1", "1"), 0) << name;
    }
  }

  static Stored Get(const std::string& name) {
    ShoppingItem item(appSettings->database);
    item.SetName(name.c_str());
    if (!item.Exists() || !item.Reread()) return {"(missing)", 0, 0};
    return {item.brand, static_cast<double>(item.price), static_cast<int>(item.quantity)};
  }

  MergeEnd Merge(const std::string& chosen, MergeCounts* counts = nullptr) {
    return MergeDatabaseFrom(wxString::FromUTF8(PathOf(chosen).string()), counts);
  }
};

// Update, Skip, the question's Cancel and Update all, in the order of the
// source's blocks; a new name is added without a question.
TEST_F(MergeTest, EachAnswerToADuplicate) {
  AddOpen({"Apple", "Bread", "Cheese", "Dates", "Figs"});
  MakeSource("other", {"apple", "Bread", "Cheese", "Dates", "Eggs", "Figs"});
  ScriptedFeedback feedback;
  feedback.choiceAnswers = {0, 1, -1, 2};
  MergeCounts counts;
  EXPECT_EQ(Merge("other.qdb", &counts), MergeEnd::kComplete);

  EXPECT_EQ(feedback.questions,
            (std::vector<std::string>{
                "apple entry already exists.\n Select your choice and click on OK",
                "Bread entry already exists.\n Select your choice and click on OK",
                "Cheese entry already exists.\n Select your choice and click on OK",
                "Dates entry already exists.\n Select your choice and click on OK"}))
      << "Figs comes after Update all: no question";
  EXPECT_EQ(Get("Apple").brand, "other");
  EXPECT_EQ(Get("Apple").price, 9.0);
  EXPECT_EQ(Get("Bread").brand, "mine");
  EXPECT_EQ(Get("Cheese").brand, "mine");
  EXPECT_EQ(Get("Dates").brand, "other");
  EXPECT_EQ(Get("Figs").quantity, 2);
  EXPECT_EQ(Get("Eggs").brand, "other");
  EXPECT_EQ(IndexNames(appSettings->database),
            (std::vector<std::string>{"Apple", "Bread", "Cheese", "Dates", "Eggs", "Figs"}))
      << "an update keeps the stored name's case";
  EXPECT_EQ(counts.merged, 1);
  EXPECT_EQ(counts.updated, 3);
  EXPECT_EQ(feedback.added, std::vector<std::string>{"Eggs"});
  EXPECT_EQ(feedback.changed, (std::vector<std::string>{"Apple", "Dates", "Figs"}));
  EXPECT_EQ(feedback.status,
            "Merging...\n"
            "Updating object: Apple\n"
            "Skipping update for object: Bread\n"
            "Updating object: Dates\n"
            "Merging object: Eggs\n"
            "Updating object: Figs\n"
            "Merged 1 objects.\n"
            "Updated 3 objects.\n");
  EXPECT_EQ(feedback.lines,
            (std::vector<std::string>{"Merge complete", "Closing event monitor..."}));
  EXPECT_FALSE(feedback.ProgressShown());
}

TEST_F(MergeTest, QuitStopsWithTheTotalsAndLeavesTheMonitorUp) {
  AddOpen({"Apple", "Bread", "Cheese"});
  MakeSource("other", {"Apple", "Bread", "Cheese", "Dates"});
  ScriptedFeedback feedback;
  feedback.choiceAnswers = {0, 1, 3};
  EXPECT_EQ(Merge("other", nullptr), MergeEnd::kQuit) << "a name typed without extension";
  EXPECT_EQ(Get("Apple").brand, "other");
  EXPECT_EQ(Get("Cheese").brand, "mine");
  EXPECT_EQ(Get("Dates").brand, "(missing)") << "nothing after Quit";
  EXPECT_EQ(feedback.status,
            "Merging...\n"
            "Updating object: Apple\n"
            "Skipping update for object: Bread\n"
            "Merge cancled.\n"
            "Merged 0 objects.\n"
            "Updated 1 objects.\n");
  EXPECT_TRUE(feedback.ProgressShown());
  EXPECT_TRUE(feedback.lines.empty());
}

// Every item is a duplicate of itself: Update all counts each one and
// rewrites nothing.
TEST_F(MergeTest, IntoItselfCountsEveryItemAsUpdated) {
  std::vector<std::string> names;
  for (int i = 0; i < 23; ++i) names.push_back("item" + std::to_string(100 + i));
  AddOpen(names);
  const std::vector<unsigned char> before = ReadFileBytes(PathOf("qcarts.qdb").string());
  ScriptedFeedback feedback;
  feedback.choiceAnswers = {2};
  MergeCounts counts;
  EXPECT_EQ(Merge("qcarts.qdb", &counts), MergeEnd::kComplete);
  EXPECT_EQ(counts.updated, 23);
  EXPECT_EQ(counts.merged, 0);
  EXPECT_TRUE(feedback.changed.empty());
  EXPECT_EQ(ReadFileBytes(PathOf("qcarts.qdb").string()), before) << "nothing written";
  EXPECT_EQ(feedback.lines,
            (std::vector<std::string>{"Updated 10 objects", "Updated 20 objects", "Merge complete",
                                      "Closing event monitor..."}));
}

// The progress lines come at every block position before the end test, so
// the last full ten is logged even when nothing follows it.
TEST_F(MergeTest, ProgressLinesCountEveryFullTenUpToTheEnd) {
  const struct {
    int items;
    std::vector<std::string> lines;
  } cases[] = {
      {9, {}},
      {10, {"Merged 10 objects"}},
      {11, {"Merged 10 objects"}},
      {20, {"Merged 10 objects", "Merged 20 objects"}},
  };
  for (const auto& c : cases) {
    const std::string base = "src" + std::to_string(c.items);
    std::vector<std::string> names;
    for (int i = 0; i < c.items; ++i) names.push_back(base + "-" + std::to_string(100 + i));
    MakeSource(base, names);
    ScriptedFeedback feedback;
    EXPECT_EQ(Merge(base + ".qdb"), MergeEnd::kComplete);
    std::vector<std::string> expected = c.lines;
    expected.push_back("Merge complete");
    expected.push_back("Closing event monitor...");
    EXPECT_EQ(feedback.lines, expected) << c.items << " items";
  }
}

// A missing data file is a failed open, and nothing is created in its place.
TEST_F(MergeTest, MissingSourceCreatesNothing) {
  ScriptedFeedback feedback;
  harness::ExpectMessage("Error opening the merge database copy!\n Exiting the merge operation  ");
  EXPECT_EQ(Merge("sub.dir/gone.old.qdb"), MergeEnd::kNotOpened);
  EXPECT_FALSE(std::filesystem::exists(PathOf("sub.dir")));
  harness::ExpectMessage("Error opening the merge database copy!\n Exiting the merge operation  ");
  EXPECT_EQ(Merge("gone.old.qdb"), MergeEnd::kNotOpened);
  EXPECT_FALSE(Exists("gone.qdb"));
  EXPECT_FALSE(Exists("gone.qix"));
  EXPECT_FALSE(Exists("gone.old.qdb"));
  EXPECT_EQ(feedback.status.rfind("(1) Database exception: ", 0), 0u) << feedback.status;
  EXPECT_EQ(feedback.yields, 0);
}

TEST_F(MergeTest, SourceWithoutBlocks) {
  MakeSource("empty", {});
  ScriptedFeedback feedback;
  EXPECT_EQ(Merge("empty.qdb"), MergeEnd::kNoBlocks);
  EXPECT_EQ(feedback.status, "No database blocks found in file: " + PathOf("empty.qdb").string() +
                                 "\nExiting the merge operation\n");
}

// Deleted blocks and a damaged stretch are passed over; the source's index
// is neither needed nor read.
TEST_F(MergeTest, DeletedAndDamagedBlocksArePassedOver) {
  const std::vector<int> at = MakeSource("old", {"One", "Two", "Three", "Four", "Five"});
  {
    ObjectDatabase db;
    ASSERT_EQ(db.Open(PathOf("old.qdb").c_str(), PathOf("old.qix").c_str(), ItemKeyPrototype(),
                      ITEM_INDEX_ORDER, 2, 1, 65025, 255),
              0);
    ShoppingItem two(&db);
    two.SetName("Two");
    ASSERT_EQ(two.Delete(), 1);
  }
  // "Four": its block's check word is gone.
  PatchFile(PathOf("old.qdb").string(), at[3] - DB_BLOCK_HEADER_SIZE_LOCKED, Hex("00 00 00 00"));
  std::filesystem::remove(PathOf("old.qix"));

  ScriptedFeedback feedback;
  MergeCounts counts;
  EXPECT_EQ(Merge("old.qdb", &counts), MergeEnd::kComplete);
  EXPECT_EQ(IndexNames(appSettings->database),
            (std::vector<std::string>{"Five", "One", "Three"}));
  EXPECT_EQ(counts.merged, 3);
  EXPECT_FALSE(Exists("old.qix")) << "the source's index is not created";
}

// A read that fails is reported as such, never taken for the end of the file.
TEST_F(MergeTest, ReadFailuresAreNotTheEnd) {
  MakeSource("old", {"One", "Two", "Three"});
  const struct {
    int failAfterAdded;  // arm after this many items were added (0: at the 2nd yield)
    int failedRead;      // reads from this one on fail (1: the next)
    const char* message;
  } cases[] = {{1, 1, "Error reading block header\n  "},
               // At Two's block position: its block and object headers read,
               // then the object does not.
               {0, 3, "Error reading database object\n  "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    FaultyFileEnv env;
    ScopedFileEnv installed(&env);
    ScriptedFeedback feedback;
    feedback.choiceAnswers = {1};  // One, from the first run
    auto arm = [&] {
      env.FailAt(FileOp::kRead, c.failedRead, true);
      env.FailAt(FileOp::kReadAt, 1, true);
    };
    if (c.failAfterAdded > 0) {
      feedback.onItemAdded = [&](int n) { if (n == c.failAfterAdded) arm(); };
      feedback.choiceAnswers.clear();
    } else {
      feedback.onYield = [&](int n) { if (n == 2) arm(); };
    }
    harness::ExpectMessage(c.message);
    EXPECT_EQ(Merge("old.qdb"), MergeEnd::kFailed);
    EXPECT_NE(feedback.status.find("(1) Database exception: "), std::string::npos);
    EXPECT_TRUE(feedback.status.ends_with("Exiting the merge operation\n")) << feedback.status;
    EXPECT_EQ(IndexNames(appSettings->database), std::vector<std::string>{"One"})
        << "what was merged stays";
  }
}

TEST_F(MergeTest, CancelStopsAfterTheItemsSoFar) {
  MakeSource("old", {"One", "Two", "Three"});
  ScriptedFeedback feedback;
  feedback.cancelAtPoll = 3;
  EXPECT_EQ(Merge("old.qdb"), MergeEnd::kCancelled);
  EXPECT_EQ(IndexNames(appSettings->database), (std::vector<std::string>{"One", "Two"}));
  EXPECT_TRUE(feedback.status.ends_with("Merge operation canceled\n"));
  EXPECT_FALSE(feedback.ProgressShown());
}

}  // namespace
