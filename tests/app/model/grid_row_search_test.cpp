#include "app/model/grid_row_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int Find(const std::vector<std::string>& rows, const std::string& name) {
  return FindNameRow(static_cast<int>(rows.size()),
                     [&rows](int row) { return rows[static_cast<size_t>(row)]; }, name);
}

TEST(GridRowSearchTest, FindsFirstRowIgnoringAsciiCase) {
  const std::vector<std::string> rows = {"Apples", "", "bread", "BREAD", "Milk", ""};
  EXPECT_EQ(0, Find(rows, "apples"));
  EXPECT_EQ(0, Find(rows, "APPLES"));
  EXPECT_EQ(2, Find(rows, "Bread"));  // the first of two matches
  EXPECT_EQ(4, Find(rows, "milk"));
  EXPECT_EQ(-1, Find(rows, "Milk "));  // no trimming
  EXPECT_EQ(-1, Find(rows, "Mil"));    // no prefix match
  EXPECT_EQ(-1, Find(rows, "Cheese"));
}

TEST(GridRowSearchTest, EmptyNameAndEmptyGridFindNothing) {
  EXPECT_EQ(-1, Find({"", "Milk", ""}, ""));
  EXPECT_EQ(-1, Find({}, "Milk"));
}

TEST(GridRowSearchTest, MatchesLikeTheNameIndex) {
  // The index folds ASCII letters only; other characters must match exactly,
  // so two rows the index keeps apart are never confused here.
  EXPECT_TRUE(SameItemName("Crème", "CRèME"));
  EXPECT_FALSE(SameItemName("Crème", "CRÈME"));
  EXPECT_FALSE(SameItemName("a", "a\xC3\xA9"));
  EXPECT_TRUE(SameItemName("", ""));
  const std::vector<std::string> rows = {"\xC3\xA9pices", "\xC3\x89PICES"};
  EXPECT_EQ(1, Find(rows, "\xC3\x89" "pices"));
}

}  // namespace
