// The search behind the find dialog: which items a text finds in each field,
// the order of the hits, and the messages of a blank text, no hits and a
// failed read.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/model/item_search.h"
#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "app/ops/display_list.h"
#include "app/ops/item_search.h"
#include "app/state/app_settings.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "support/faulty_file.h"

namespace {

using harness::AddItem;
using harness::ExpectMessage;

using Names = std::vector<std::string>;

Names ListedNames(const DisplayList& list) {
  Names names;
  ShoppingItem item(appSettings->database);
  for (const ValueListNode* n = list.Head(); n != nullptr; n = n->next) {
    names.push_back(item.ReadAt(n->value) ? TextFieldToUtf8(item.name, sizeof item.name)
                                          : "<unreadable>");
  }
  return names;
}

class ItemSearchTest : public harness::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    WriteDefaultSettings();
  }
  void TearDown() override {
    displayList.Clear();
    displayList.ResetCursor();
    DatabaseTest::TearDown();
  }
  // The fixed list, added out of name order.
  void StartWithGroceries() {
    Start();
    ASSERT_NE(nullptr, appSettings->database);
    const char* items[][3] = {
        {"Yogurt", "Bread Co", "bread"},          {"Oat Milk", "Oatly", "Mall Mart"},
        {"Bread", "Baker Bill", "Bakery"},        {"milk", "Dairy Gold", "Mall Mart"},
        {"Mild Cheddar", "Dairy Gold", "Cheese Hall"}, {"Apple", "Lily Farms", "Corner Shop"},
    };
    for (const auto& i : items) ASSERT_EQ(0, AddItem(appSettings->database, i[0], i[1], i[2]));
  }
  Names Search(const std::string& typed, int field) {
    ShoppingItem buffer(appSettings->database);
    const SearchResult result = SearchItems(appSettings->database, field, buffer,
                                            *ParseSearchText(typed, '*'), displayList);
    EXPECT_FALSE(result.readFailed);
    const Names names = ListedNames(displayList);
    EXPECT_EQ(static_cast<int>(names.size()), result.hits);
    return names;
  }
};

struct SearchCase {
  const char* typed;
  Names byName, byBrand, byStore;
};

// Hits come in name order; the wildcard anywhere means "contains".
TEST_F(ItemSearchTest, EachTextInEachField) {
  StartWithGroceries();
  const SearchCase cases[] = {
      {"*", {}, {}, {}},
      {"bread", {"Bread"}, {}, {"Yogurt"}},
      {"BREAD ", {"Bread"}, {}, {"Yogurt"}},
      {"l*",
       {"Apple", "Mild Cheddar", "milk", "Oat Milk"},
       {"Apple", "Bread", "Mild Cheddar", "milk", "Oat Milk"},
       {"Mild Cheddar", "milk", "Oat Milk"}},
      {"*L",
       {"Apple", "Mild Cheddar", "milk", "Oat Milk"},
       {"Apple", "Bread", "Mild Cheddar", "milk", "Oat Milk"},
       {"Mild Cheddar", "milk", "Oat Milk"}},
      {"mi*lk", {"milk", "Oat Milk"}, {}, {}},
      {"m*k", {}, {}, {}},
      {"*mall mart", {}, {}, {"milk", "Oat Milk"}},
      {"Dairy Gold", {}, {"Mild Cheddar", "milk"}, {}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(c.byName, Search(c.typed, COL_ITEM_NAME));
    EXPECT_EQ(c.byBrand, Search(c.typed, COL_BRAND));
    EXPECT_EQ(c.byStore, Search(c.typed, COL_STORE));
  }
  EXPECT_EQ(Names{}, Search("l*", 3));
}

// A search refills the list: the cursor of the earlier hits is dropped.
TEST_F(ItemSearchTest, ASearchDetachesTheCursor) {
  StartWithGroceries();
  Search("l*", COL_ITEM_NAME);
  ASSERT_TRUE(displayList.MoveFirst());
  Search("bread", COL_ITEM_NAME);
  EXPECT_EQ(CursorState::kDetached, displayList.cursorState());
}

TEST_F(ItemSearchTest, FindItemsReportsBlankTextsAndNoHits) {
  StartWithGroceries();
  ExpectMessage("You must enter a string to search for\n  ");
  EXPECT_EQ(0, FindItems(" \t ", COL_ITEM_NAME));
  ExpectMessage("No matching objects were found\n  ");
  EXPECT_EQ(0, FindItems("***", COL_ITEM_NAME));
  ExpectMessage("No matching objects were found\n  ");
  EXPECT_EQ(0, FindItems("m*k", COL_BRAND));
  EXPECT_EQ(3, FindItems("l*", COL_STORE));
  EXPECT_EQ((Names{"Mild Cheddar", "milk", "Oat Milk"}), ListedNames(displayList));
}

TEST_F(ItemSearchTest, TheWildcardComesFromTheSettings) {
  StartWithGroceries();
  appSettings->wildcardChar = '%';
  EXPECT_EQ(2, FindItems("%milk", COL_ITEM_NAME));
  ExpectMessage("No matching objects were found\n  ");
  EXPECT_EQ(0, FindItems("*milk", COL_ITEM_NAME));
}

// An item that cannot be read ends the search with the read error, not with
// "nothing found", whatever was found before it.
TEST_F(ItemSearchTest, AFailedReadStopsTheSearchWithTheReadError) {
  FaultyFileEnv env;
  ScopedFileEnv scoped(&env);
  StartWithGroceries();

  // Which read loads the third item (in name order) of a search?
  env.ClearLog();
  ASSERT_EQ(5, FindItems("l*", COL_BRAND));
  int third = 0;
  int itemReads = 0;
  int reads = 0;
  for (const std::string& line : env.Log()) {
    if (line.rfind("read ", 0) != 0) continue;
    ++reads;
    if (line == "read " + std::to_string(ITEM_OFFSET_RESERVED) && ++itemReads == 3) {
      third = reads;
      break;
    }
  }
  ASSERT_GT(third, 0) << "no item read seen";

  env.FailAt(FileOp::kRead, third);
  ExpectMessage("Error reading database object\n  ");
  EXPECT_EQ(0, FindItems("l*", COL_BRAND));
  // The two hits before the failure are all the list holds.
  env.Heal();
  EXPECT_EQ((Names{"Apple", "Bread"}), ListedNames(displayList));

  // Read for read, the same search goes through once the file reads again.
  EXPECT_EQ(5, FindItems("l*", COL_BRAND));
}

TEST_F(ItemSearchTest, AnEmptyDatabaseFindsNothing) {
  Start();
  ExpectMessage("No matching objects were found\n  ");
  EXPECT_EQ(0, FindItems("milk", COL_ITEM_NAME));
  EXPECT_TRUE(displayList.IsEmpty());
}

}  // namespace
