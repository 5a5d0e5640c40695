/*
 * Covers the sales tax text field. ReadSalesTaxText drops every percent sign and reads what
 * remains as a decimal. SalesTaxFieldText shows a stored rate with at least two decimals, but with
 * as many as it needs to read back exactly. SalesTaxTextChanged compares the typed text with the
 * stored rate as numbers.
 */
#include "app/model/sales_tax_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SalesTaxTextTest, ReadsThePercentageWithoutItsSigns) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"7.5%", 7.5},  {"%7.5", 7.5}, {" 7%.%25", 7.25}, {"abc", 0.0},
               {"", 0.0},      {"-2", -2.0},  {"-0", 0.0},       {"6,5", 6.0},
               {"1e1%", 10.0}, {"0.001", 0.001}};
  // " 7%.%25" reads as 7.25, so percent signs are removed anywhere before parsing, while "6,5"
  // stops at the comma. signbit confirms that "-0" yields positive zero.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReadSalesTaxText(c.text), c.value) << c.text;
  EXPECT_FALSE(std::signbit(ReadSalesTaxText("-0")));
}

// The field reads back as the stored number: two decimals, more only where
// the stored value needs them.
TEST(SalesTaxTextTest, FieldReadsBackAsTheStoredValue) {
  const struct {
    double stored;
    const char* shown;
  } cases[] = {{6.0, "6.00"},       {7.5, "7.50"},     {7.125, "7.125"}, {7.126, "7.126"},
               {8.88, "8.88"},      {0.0, "0.00"},     {-2.5, "-2.50"},  {0.1 + 0.2, "0.30000000000000004"},
               {1e-7, "0.0000001"}, {120.0, "120.00"}};
  for (const auto& c : cases) {
    EXPECT_EQ(SalesTaxFieldText(c.stored), c.shown) << c.stored;
    // Each shown text must parse back to the exact stored double and count as unchanged, which is
    // why 0.1 + 0.2 keeps all seventeen digits.
    EXPECT_EQ(ReadSalesTaxText(SalesTaxFieldText(c.stored)), c.stored) << c.stored;
    EXPECT_FALSE(SalesTaxTextChanged(SalesTaxFieldText(c.stored), c.stored)) << c.stored;
  }
  for (double extreme : {1.7976931348623157e308, 4.9406564584124654e-324, 2.2250738585072014e-308}) {
    EXPECT_EQ(ReadSalesTaxText(SalesTaxFieldText(extreme)), extreme);
  }
}

// Typed and stored are compared as numbers: a change of less than a cent is one.
TEST(SalesTaxTextTest, ChangedWhenTheNumberDiffers) {
  const struct {
    const char* text;
    double stored;
    bool changed;
  } cases[] = {{"8.875", 8.88, true}, {"7.12", 7.125, true}, {"7.125", 7.125, false},
               {"7.1250%", 7.125, false}, {"6.00", 6.0, false}, {"6", 6.0, false},
               {"6%", 6.0, false},    {"6.01", 6.0, true},   {"x", 0.0, false},
               {"x", 6.0, true},      {"7.5", 7.0, true},    {"-0", 0.0, false},
               {"0", -0.0, false}};
  for (const auto& c : cases) {
    // Unreadable text reads as 0, so "x" is unchanged against 0 but changed against 6.
    EXPECT_EQ(SalesTaxTextChanged(c.text, c.stored), c.changed) << c.text << " vs " << c.stored;
  }
}

}  // namespace
