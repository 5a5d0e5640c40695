#include "app/model/item_history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

ShoppingItem Item(const std::string& name, int addr) {
  ShoppingItem item;
  item.SetName(name.c_str());
  item.SetAddress(addr);
  return item;
}

// The names that successive Revert steps show ("" for a step showing nothing).
std::vector<std::string> Steps(ItemHistory& h, int n) {
  std::vector<std::string> shown;
  for (int i = 0; i < n; ++i) {
    const ShoppingItem* item = h.StepBack();
    shown.push_back(item ? item->name : "");
  }
  return shown;
}

TEST(ItemHistoryTest, StepsBeforeAnythingIsRememberedShowNothing) {
  ItemHistory h;
  EXPECT_EQ((std::vector<std::string>{"", "", ""}), Steps(h, 3));
  EXPECT_EQ(0, h.count());
  EXPECT_EQ(0, h.cursor());
}

TEST(ItemHistoryTest, WalksNewestFirstThenOneEmptyStepThenAgain) {
  ItemHistory h;
  h.Remember(Item("first", 100));
  h.Remember(Item("second", 200));
  h.Remember(Item("third", 300));
  EXPECT_EQ((std::vector<std::string>{"third", "second", "first", "", "third", "second"}),
            Steps(h, 6));
  // A new entry moves the cursor after the newest again.
  h.Remember(Item("fourth", 400));
  EXPECT_EQ(4, h.cursor());
  EXPECT_EQ((std::vector<std::string>{"fourth", "third"}), Steps(h, 2));
}

TEST(ItemHistoryTest, KeepsACopyWithItsAddressNotTheCallersObject) {
  ItemHistory h;
  ShoppingItem item = Item("apples", 4242);
  item.SetFromText("apples", "Acme", "Corner", "1.25", "3", "YES");
  h.Remember(item);
  item.SetName("pears");
  const ShoppingItem* kept = h.StepBack();
  ASSERT_NE(nullptr, kept);
  EXPECT_STREQ("apples", kept->name);
  EXPECT_STREQ("Acme", kept->brand);
  EXPECT_EQ(3, static_cast<int>(kept->quantity));
  EXPECT_EQ('Y', kept->purchaseFlag);
  EXPECT_EQ(3.75, static_cast<double>(kept->lineTotal));
}

// Past the store's size nothing more is kept, and no step ever reaches past
// the last slot, however many items were recorded.
TEST(ItemHistoryTest, AFullStoreKeepsTheFirstItemsAndNeverStepsOutside) {
  ItemHistory h;
  const int recorded = ITEM_HISTORY_SIZE + 45;
  for (int i = 0; i < recorded; ++i) h.Remember(Item("item" + std::to_string(i), 100 + i));
  EXPECT_EQ(ITEM_HISTORY_SIZE, h.count());
  EXPECT_EQ(ITEM_HISTORY_SIZE, h.cursor());

  std::vector<std::string> expected;
  for (int i = ITEM_HISTORY_SIZE - 1; i >= 0; --i) expected.push_back("item" + std::to_string(i));
  expected.push_back("");  // the position after the newest (outside the store)
  expected.push_back("item" + std::to_string(ITEM_HISTORY_SIZE - 1));
  EXPECT_EQ(expected, Steps(h, ITEM_HISTORY_SIZE + 2));
  EXPECT_LE(h.cursor(), ITEM_HISTORY_SIZE);

  // Remembering while full keeps the store and moves the cursor to the end.
  h.Remember(Item("late", 999));
  EXPECT_EQ(ITEM_HISTORY_SIZE, h.cursor());
  EXPECT_EQ("item254", Steps(h, 1)[0]);
}

}  // namespace
