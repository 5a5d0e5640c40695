// The printed list's arithmetic: scale, lines per page, pages, columns and
// the texts of the foot and the totals page.
#include "app/model/print_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintLayoutTest, PageCount) {
  const struct {
    int entries, lines, pages;
  } cases[] = {
      {0, 39, 2},  {1, 39, 2},  {39, 39, 2}, {40, 39, 3}, {78, 39, 3}, {79, 39, 4},
      {5, 1, 6},   {5, 0, 6},   {5, -3, 6},  {-1, 39, 2}, {1000000, 7, 142858 + 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.pages, PrintPageCount(c.entries, c.lines)) << c.entries << " at " << c.lines;
  }
}

// Every entry is on exactly one item page, in order; the totals page has none.
TEST(PrintLayoutTest, PagesShareTheEntriesOut) {
  for (int entries : {0, 1, 38, 39, 40, 100}) {
    const int lines = 39;
    const int pages = PrintPageCount(entries, lines);
    int next = 0;
    for (int page = 1; page <= pages; ++page) {
      int first = -1, count = -1;
      PageEntries(page, pages, lines, entries, &first, &count);
      if (count > 0) {
        EXPECT_EQ(next, first) << entries << " page " << page;
      }
      next += count;
      if (page == pages) {
        EXPECT_EQ(0, count);
      }
    }
    EXPECT_EQ(entries, next);
  }
  int first = -1, count = -1;
  PageEntries(0, 3, 39, 50, &first, &count);
  EXPECT_EQ(0, count);
  PageEntries(9, 3, 39, 50, &first, &count);
  EXPECT_EQ(0, count);
}

// One unit is a screen pixel at the printer's size, whatever the device.
TEST(PrintLayoutTest, ScaleFromPixelsPerInch) {
  PageScale s;
  // Printing: the context is the printer's page.
  ASSERT_TRUE(ComputePageScale(96, 600, 5100, 5100, &s));
  EXPECT_FLOAT_EQ(6.25f, s.ppiRatio);
  EXPECT_FLOAT_EQ(96.0f / 25.1f, s.unitsPerMM);
  EXPECT_FLOAT_EQ(6.25f, s.userScale);
  // Preview: a context a quarter of the page's pixels.
  ASSERT_TRUE(ComputePageScale(96, 600, 1275, 5100, &s));
  EXPECT_FLOAT_EQ(6.25f / 4, s.userScale);
  EXPECT_FLOAT_EQ(96.0f / 25.1f, s.unitsPerMM);

  PageScale untouched;
  untouched.unitsPerMM = 1.5f;
  EXPECT_FALSE(ComputePageScale(0, 600, 10, 10, &untouched));
  EXPECT_FALSE(ComputePageScale(96, 0, 10, 10, &untouched));
  EXPECT_FALSE(ComputePageScale(96, 600, 0, 10, &untouched));
  EXPECT_FALSE(ComputePageScale(96, 600, 10, 0, &untouched));
  EXPECT_FLOAT_EQ(1.5f, untouched.unitsPerMM);
}

TEST(PrintLayoutTest, LinesPerPage) {
  // 10 units per mm, a 20 mm top margin, a 300 mm page: the lines start at
  // 200 + 20 + 2 = 222 and must stay above (300 - 20) x 10 - 30 = 2770;
  // each takes 14 + 6 = 20: 128 lines reach 2782.
  EXPECT_EQ(128, LinesPerPage(10.0f, 20.0f, 300, {20, 30, 14}));
  // A line exactly reaching the limit ends the page there.
  // Lines start at 12 and take 18: 30, 48, 66. A limit of 48 is reached by
  // the second line; one of 49 needs a third.
  EXPECT_EQ(2, LinesPerPage(1.0f, 10.0f, 100, {0, 42, 12}));
  EXPECT_EQ(3, LinesPerPage(1.0f, 10.0f, 100, {0, 41, 12}));
  // Nothing fits: still one line, so the page count stays defined.
  EXPECT_EQ(1, LinesPerPage(1.0f, 20.0f, 30, {50, 40, 12}));
  EXPECT_EQ(1, LinesPerPage(3.8f, 20.0f, 279, {0, 0, 100000}));
  // A fractional top margin counts whole millimetres at the foot only.
  EXPECT_FLOAT_EQ(2600.0f, PageFootY(10.0f, 20.9f, 280));
}

TEST(PrintLayoutTest, ColumnPlan) {
  const Int32LE widths[COLUMN_COUNT] = {140, 140, 1, 70, 0, 254, 70};
  const ColumnPlan plan = PlanColumns(widths, 9 * PRINT_CHAR_WIDTH_FACTOR, 0.7);
  // 140 / (5.4 + 0.7) = 22.95...
  EXPECT_EQ(22, plan.maxChars[0]);
  EXPECT_EQ(155, plan.step[0]);
  EXPECT_EQ(0, plan.maxChars[2]);  // narrower than one character
  EXPECT_EQ(16, plan.step[2]);
  EXPECT_EQ(11, plan.maxChars[3]);
  EXPECT_EQ(0, plan.maxChars[4]);
  EXPECT_EQ(11, plan.maxChars[6]);
}

TEST(PrintLayoutTest, CutToCharacters) {
  EXPECT_EQ("Item", CutToChars("Item Name", 4));
  EXPECT_EQ("Item Name", CutToChars("Item Name", 9));
  EXPECT_EQ("Item Name", CutToChars("Item Name", 50));
  EXPECT_EQ("", CutToChars("Item Name", 0));
  EXPECT_EQ("", CutToChars("Item Name", -2));
  // Characters, not bytes: "Crème brûlée" cut after the è and the û.
  EXPECT_EQ("Crè", CutToChars("Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65", 3));
  EXPECT_EQ("Crème brû", CutToChars("Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65", 9));
  EXPECT_EQ(12, CharCount("Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65"));
  EXPECT_EQ(0, CharCount(""));
}

TEST(PrintLayoutTest, FootTexts) {
  EXPECT_EQ("Page 1 of 2", PageNumberText(1, 2));
  EXPECT_EQ("Page 12 of 140", PageNumberText(12, 140));
  // Letter at 10 mm margins: the middle is at 10 + (215 - 20) / 2 = 107 mm.
  EXPECT_FLOAT_EQ(107 * 4.0f - 50, CentredX(4.0f, 215, 10, 101));
}

TEST(PrintLayoutTest, TotalsLines) {
  std::vector<TotalsLine> lines = PrintTotalsLines(10.0, 6.0);
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ("Total before tax: ", lines[0].label);
  EXPECT_EQ("$10.00", lines[0].amount);
  EXPECT_EQ("Sales tax: ", lines[1].label);
  EXPECT_EQ("$0.60", lines[1].amount);
  EXPECT_EQ("Grand total: ", lines[2].label);
  EXPECT_EQ("$10.60", lines[2].amount);

  // No tax rate: the total before tax alone.
  lines = PrintTotalsLines(0.0, 0.0);
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ("$0.00", lines[0].amount);
  EXPECT_EQ(1u, PrintTotalsLines(5.0, -1.0).size());
}

}  // namespace
