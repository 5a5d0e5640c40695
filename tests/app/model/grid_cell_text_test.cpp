/*
 * Pins the text the grid shows for money, quantities and the purchase flag, and how a flag cell's
 * text turns back into a flag.
 */
#include "app/model/grid_cell_text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(GridCellTextTest, MoneyHasTwoDecimalsAndNoSign) {
  EXPECT_EQ("2.50", MoneyCellText(2.5));
  EXPECT_EQ("0.00", MoneyCellText(0.0));
  // Rounding to two places can carry into the integer part: 9.999 shows as "10.00".
  EXPECT_EQ("10.00", MoneyCellText(9.999));
  EXPECT_EQ("-1.25", MoneyCellText(-1.25));
  EXPECT_EQ("1234567.89", MoneyCellText(1234567.891));
  // A zero never shows a minus sign (-1 times a price of 0 is -0.0).
  EXPECT_EQ("0.00", MoneyCellText(-0.0));
  EXPECT_EQ("0.00", MoneyCellText(-1.0 * 0.0));
  // -0.004 rounds to a zero, which must drop its sign, while -0.006 rounds away from zero to
  // "-0.01".
  EXPECT_EQ("0.00", MoneyCellText(-0.004));
  EXPECT_EQ("-0.01", MoneyCellText(-0.006));
}

TEST(GridCellTextTest, QuantityIsPlainInteger) {
  EXPECT_EQ("0", QuantityCellText(0));
  EXPECT_EQ("3", QuantityCellText(3));
  EXPECT_EQ("-7", QuantityCellText(-7));
  // Both int32 limits print in full, INT32_MIN included.
  EXPECT_EQ("2147483647", QuantityCellText(INT32_MAX));
  EXPECT_EQ("-2147483648", QuantityCellText(INT32_MIN));
}

TEST(GridCellTextTest, PurchaseFlagRoundTrip) {
  struct Case {
    char flag;
    const char* cell;
    char back;
  } cases[] = {
      {'Y', "1", 'Y'}, {'y', "1", 'Y'}, {'N', "", 'N'}, {'n', "", 'N'}, {'\0', "", 'N'}, {'1', "", 'N'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.cell, PurchaseCellText(c.flag)) << "flag " << int(c.flag);
    // Only 'Y' and 'y' give the cell "1". Any other flag, even '1' or NUL, gives an empty cell,
    // which reads back as 'N'. So the round trip normalises the flag to upper case.
    EXPECT_EQ(c.back, PurchaseFlagFromCell(PurchaseCellText(c.flag))) << "flag " << int(c.flag);
  }
  // Whatever non-empty text an editor leaves means "purchase".
  EXPECT_EQ('Y', PurchaseFlagFromCell("0"));
  EXPECT_EQ('Y', PurchaseFlagFromCell(" "));
}

}  // namespace
