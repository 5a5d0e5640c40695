// The display list: its fills in name order, its count, and a cursor that
// never designates a dropped entry.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "app/ops/display_list.h"
#include "app/ops/display_list_fill.h"
#include "app/ops/open_database.h"
#include "app/state/app_settings.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "support/faulty_file.h"
#include "support/suffix_file_env.h"

namespace {

using harness::AddItem;
using harness::DatabaseTest;
using harness::OpenDatabaseTest;

// The names of the items at the list's addresses, head to tail.
std::vector<std::string> ListedNames(const DisplayList& list) {
  std::vector<std::string> names;
  ShoppingItem item(appSettings->database);
  for (const ValueListNode* n = list.Head(); n != nullptr; n = n->next) {
    names.push_back(item.ReadAt(n->value) ? TextFieldToUtf8(item.name, sizeof item.name)
                                          : "<unreadable>");
  }
  return names;
}

std::vector<int> Values(const DisplayList& list) {
  std::vector<int> values;
  for (const ValueListNode* n = list.Head(); n != nullptr; n = n->next) values.push_back(n->value);
  return values;
}

class DisplayListFillTest : public OpenDatabaseTest {
 protected:
  void SetUp() override {
    OpenDatabaseTest::SetUp();
    displayList.Clear();
    displayList.ResetCursor();
  }
  void TearDown() override {
    displayList.Clear();
    displayList.ResetCursor();
    DatabaseTest::TearDown();
  }
  void Add(const std::string& name, const std::string& flag = "N") {
    ASSERT_EQ(0, AddItem(appSettings->database, name, "", "", "1.00", "1", flag)) << name;
  }
};

TEST_F(DisplayListFillTest, AllItemsComeInNameOrderWhateverTheOrderAdded) {
  Add("pears");
  Add("Apples");
  Add("melon");
  EXPECT_EQ(3, FillAllItemsList());
  EXPECT_EQ((std::vector<std::string>{"Apples", "melon", "pears"}), ListedNames(displayList));
  EXPECT_EQ(3, CountDisplayList());

  // A refill replaces the entries instead of adding to them.
  Add("banana");
  EXPECT_EQ(4, FillAllItemsList());
  EXPECT_EQ((std::vector<std::string>{"Apples", "banana", "melon", "pears"}),
            ListedNames(displayList));
}

TEST_F(DisplayListFillTest, PurchaseListHoldsOnlyMarkedItems) {
  Add("pears");
  Add("apples");
  EXPECT_EQ(2, FillAllItemsList());
  EXPECT_EQ(0, FillPurchaseList());
  EXPECT_TRUE(displayList.IsEmpty());
  EXPECT_EQ(0, CountDisplayList());

  Add("melon", "Y");
  Add("banana", "YES");
  Add("cherry", "N");
  EXPECT_EQ(2, FillPurchaseList());
  EXPECT_EQ((std::vector<std::string>{"banana", "melon"}), ListedNames(displayList));
}

TEST_F(DisplayListFillTest, AnEmptyDatabaseFillsNothing) {
  EXPECT_EQ(0, FillAllItemsList());
  EXPECT_EQ(0, FillPurchaseList());
  EXPECT_TRUE(displayList.IsEmpty());
}

// A flag that cannot be read ends the purchase fill with the entries so far.
TEST_F(DisplayListFillTest, UnreadableFlagStopsThePurchaseFill) {
  Add("apples", "Y");
  Add("banana", "Y");
  Add("cherry", "Y");  // written last: its block ends the data file
  const auto data = PathOf("qcarts.qdb");
  std::filesystem::resize_file(data, std::filesystem::file_size(data) - 200);

  harness::ExpectMessage("Error reading database object\n  ");
  EXPECT_EQ(FILL_FAILED, FillPurchaseList());
  EXPECT_EQ((std::vector<std::string>{"apples", "banana"}), ListedNames(displayList));
}

// An index that cannot be read on is no end of the list: both fills fail
// with a message and keep the entries they found, in order.
TEST_F(DisplayListFillTest, UnreadableIndexFailsBothFills) {
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    names.push_back("item " + std::to_string(100 + i));
    Add(names.back(), "Y");
  }
  Stop();
  FaultyFileEnv faulty;
  SuffixFileEnv indexOnly(".qix", &faulty);
  ScopedFileEnv scoped(&indexOnly);
  Start();
  ASSERT_NE(nullptr, appSettings->database);

  for (int (*fill)() : {FillAllItemsList, FillPurchaseList}) {
    for (int part : {0, 1, 2}) {
      // The index keeps some nodes between walks, so the reads of a fill are
      // counted afresh, by the same fill just before.
      const int before = faulty.Count(FileOp::kRead);
      ASSERT_EQ(40, fill());
      const int reads = faulty.Count(FileOp::kRead) - before;
      ASSERT_GT(reads, 2);
      // Every read from the k-th on fails: the first, one halfway, the last.
      const int k = part == 0 ? 1 : part == 1 ? reads / 2 : reads;
      SCOPED_TRACE("reads fail from " + std::to_string(k) + " of " + std::to_string(reads));
      faulty.FailAt(FileOp::kRead, k, true);
      harness::ExpectMessage("Error reading database object\n  ");
      EXPECT_EQ(FILL_FAILED, fill());
      faulty.Heal();
      // The end of the list itself may be what could not be read.
      const std::vector<std::string> kept = ListedNames(displayList);
      ASSERT_LE(kept.size(), names.size());
      EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + kept.size()), kept);
    }
  }
  EXPECT_EQ(40, FillPurchaseList()) << "a readable index fills completely again";
}

// The entries belong to the files they were read from: opening another
// database empties the list and detaches the cursor.
TEST_F(DisplayListFillTest, OpeningAnotherDatabaseEmptiesTheList) {
  Add("apples");
  Add("banana");
  ASSERT_EQ(2, FillAllItemsList());
  ASSERT_TRUE(displayList.MoveFirst());
  const DisplayList::SavedCursor saved = displayList.SaveCursor();

  SelectDatabase(wxString::FromUTF8(PathOf("other").string()), 0);
  ASSERT_NE(nullptr, appSettings->database);
  EXPECT_TRUE(displayList.IsEmpty());
  EXPECT_EQ(CursorState::kDetached, displayList.cursorState());
  displayList.RestoreCursor(saved);
  EXPECT_EQ(CursorState::kDetached, displayList.cursorState());
  EXPECT_EQ(nullptr, displayList.CursorEntry());
}

// ---- The cursor on a list of its own --------------------------------------

DisplayList& Filled(DisplayList& list, std::initializer_list<int> values) {
  list.Clear();
  for (int v : values) EXPECT_TRUE(list.Append(v));
  return list;
}

TEST(DisplayListCursorTest, WalksBothWaysAndFallsOffTheEnds) {
  DisplayList list;
  EXPECT_EQ(CursorState::kNone, list.cursorState());
  EXPECT_FALSE(list.MoveFirst());  // empty: none
  EXPECT_EQ(CursorState::kNone, list.cursorState());

  Filled(list, {10, 20, 30});
  EXPECT_TRUE(list.MoveFirst());
  EXPECT_EQ(10, list.CursorValue());
  EXPECT_TRUE(list.MoveNext());
  EXPECT_TRUE(list.MoveNext());
  EXPECT_EQ(30, list.CursorValue());
  EXPECT_FALSE(list.MoveNext());
  EXPECT_EQ(CursorState::kNone, list.cursorState());
  EXPECT_FALSE(list.MoveNext());  // none stays none

  EXPECT_TRUE(list.MoveLast());
  EXPECT_TRUE(list.MovePrev());
  EXPECT_EQ(20, list.CursorValue());
  EXPECT_TRUE(list.MovePrev());
  EXPECT_FALSE(list.MovePrev());
  EXPECT_EQ(CursorState::kNone, list.cursorState());
}

TEST(DisplayListCursorTest, EmptyingOrRefillingDetachesTheCursor) {
  DisplayList list;
  Filled(list, {1, 2, 3});
  ASSERT_TRUE(list.MoveFirst());
  ASSERT_TRUE(list.MoveNext());
  list.Clear();
  EXPECT_EQ(CursorState::kDetached, list.cursorState());
  EXPECT_EQ(nullptr, list.CursorEntry());

  // Still detached after a refill: no move designates a new entry by itself.
  Filled(list, {4, 5});
  EXPECT_EQ(CursorState::kDetached, list.cursorState());
  EXPECT_FALSE(list.MoveNext());
  EXPECT_FALSE(list.MovePrev());
  EXPECT_EQ(CursorState::kDetached, list.cursorState());
  EXPECT_TRUE(list.MoveFirst());
  EXPECT_EQ(4, list.CursorValue());

  // A cursor that designated nothing is not detached by a clear.
  list.ResetCursor();
  list.Clear();
  EXPECT_EQ(CursorState::kNone, list.cursorState());
}

TEST(DisplayListCursorTest, CountLeavesTheCursorAtNone) {
  DisplayList list;
  Filled(list, {1, 2, 3, 4});
  EXPECT_EQ(4, CountEntries(list));  // from none
  EXPECT_EQ(CursorState::kNone, list.cursorState());

  list.MoveFirst();
  list.MoveNext();
  EXPECT_EQ(4, CountEntries(list));  // from an entry
  EXPECT_EQ(CursorState::kNone, list.cursorState());

  list.MoveFirst();
  Filled(list, {5, 6});
  ASSERT_EQ(CursorState::kDetached, list.cursorState());
  EXPECT_EQ(2, CountEntries(list));  // from detached
  EXPECT_EQ(CursorState::kNone, list.cursorState());
}

TEST(DisplayListCursorTest, RemovingTheCursorEntryMovesToTheNext) {
  DisplayList list;
  Filled(list, {1, 2, 3});
  list.MoveFirst();
  list.MoveNext();
  ASSERT_TRUE(list.RemoveAtCursor());
  EXPECT_EQ(3, list.CursorValue());
  EXPECT_EQ((std::vector<int>{1, 3}), Values(list));
  ASSERT_TRUE(list.RemoveAtCursor());  // the last one: none afterwards
  EXPECT_EQ(CursorState::kNone, list.cursorState());
  EXPECT_EQ((std::vector<int>{1}), Values(list));
  EXPECT_FALSE(list.RemoveAtCursor());
  list.MoveFirst();
  ASSERT_TRUE(list.RemoveAtCursor());
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(nullptr, list.Head());
  EXPECT_EQ(nullptr, list.Tail());
}

TEST(DisplayListCursorTest, ASavedCursorComesBackOnlyWhileItsEntryLives) {
  DisplayList list;
  Filled(list, {1, 2, 3});
  list.MoveFirst();
  list.MoveNext();
  DisplayList::SavedCursor saved = list.SaveCursor();
  list.MoveFirst();
  list.Append(4);  // appending frees nothing
  list.RestoreCursor(saved);
  EXPECT_EQ(2, list.CursorValue());

  // After a refill the saved entry is gone: the cursor comes back detached.
  Filled(list, {7, 8});
  list.MoveFirst();
  list.RestoreCursor(saved);
  EXPECT_EQ(CursorState::kDetached, list.cursorState());

  // Saved cursors that designated nothing come back as they were.
  list.ResetCursor();
  saved = list.SaveCursor();
  list.MoveFirst();
  list.RestoreCursor(saved);
  EXPECT_EQ(CursorState::kNone, list.cursorState());
}

// The names the entries were listed with, which tell a reused block from
// the listed item.
TEST(DisplayListNamesTest, KeptPerEntryUntilTheEntryGoes) {
  DisplayList list;
  ASSERT_TRUE(list.Append(100, "apples"));
  ASSERT_TRUE(list.Append(200, "banana"));
  ASSERT_TRUE(list.Append(300));
  ASSERT_NE(nullptr, list.ListedName(100));
  EXPECT_EQ("apples", *list.ListedName(100));
  EXPECT_EQ(nullptr, list.ListedName(300));
  EXPECT_EQ(nullptr, list.ListedName(400));

  list.RenameEntry(200, "BANANA", "bananas");
  list.RenameEntry(300, "", "cherry");  // no name to change
  EXPECT_EQ("bananas", *list.ListedName(200));
  // Another item in the listed one's block: the entry keeps its name.
  list.RenameEntry(100, "figs", "grapes");
  EXPECT_EQ("apples", *list.ListedName(100));
  EXPECT_EQ(nullptr, list.ListedName(300));

  ASSERT_TRUE(list.MoveFirst());
  ASSERT_TRUE(list.RemoveAtCursor());
  EXPECT_EQ(nullptr, list.ListedName(100));
  list.Clear();
  EXPECT_EQ(nullptr, list.ListedName(200));
}

}  // namespace
