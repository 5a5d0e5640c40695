/*
 * Checks when LoadProgress asks for a status line while items load, and how that line is worded.
 * Lines drives one LoadProgress through every item and keeps the total each time Advance says a
 * line is due. So the expected vectors list exactly the totals shown: every second one at 25
 * items, each one from the second at 5 items, and every thousandth at 10000.
 */
#include "app/model/load_progress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The totals reported while loading `count` items.
std::vector<int> Lines(int count) {
  // Advance is called once per item, and Total is read only right after an Advance that returned
  // true.
  LoadProgress progress(count);
  std::vector<int> totals;
  for (int i = 0; i < count; ++i) {
    if (progress.Advance()) totals.push_back(progress.Total());
  }
  return totals;
}

TEST(LoadProgressTest, TwentyFiveItemsReportEveryOtherAndNotTheLast) {
  EXPECT_EQ((std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}), Lines(25));
}

TEST(LoadProgressTest, FewerThanTenItemsReportEachFromTheSecond) {
  EXPECT_EQ((std::vector<int>{2, 3, 4, 5}), Lines(5));
  EXPECT_EQ(std::vector<int>{}, Lines(1));
  EXPECT_EQ(std::vector<int>{}, Lines(0));
}

TEST(LoadProgressTest, LargeCountsReportAboutTenLines) {
  const std::vector<int> lines = Lines(10000);
  ASSERT_EQ(10u, lines.size());
  EXPECT_EQ(1000, lines.front());
  EXPECT_EQ(10000, lines.back());
  // 13 items, step 1: every item from the second on, the last total 13.
  EXPECT_EQ(12u, Lines(13).size());
  EXPECT_EQ(13, Lines(13).back());
}

TEST(LoadProgressTest, LineWording) {
  EXPECT_EQ("Loaded 24 out of a 25 objects", LoadProgressLine(24, 25));
}

}  // namespace
