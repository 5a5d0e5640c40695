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
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReadSalesTaxText(c.text), c.value) << c.text;
  EXPECT_FALSE(std::signbit(ReadSalesTaxText("-0")));
}

TEST(SalesTaxTextTest, ChangedOnlyWhenTheShownValueDiffers) {
  EXPECT_EQ(SalesTaxFieldText(7.126), "7.13");
  EXPECT_EQ(SalesTaxFieldText(6.0), "6.00");
  const struct {
    const char* text;
    double stored;
    bool changed;
  } cases[] = {{"7.13", 7.126, false}, {"6.00", 6.0, false}, {"6", 6.0, false},
               {"6%", 6.0, false},     {"6.01", 6.0, true},  {"x", 0.0, false},
               {"x", 6.0, true},       {"7.5", 7.0, true},   {"-0", 0.0, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(SalesTaxTextChanged(c.text, c.stored), c.changed) << c.text << " vs " << c.stored;
  }
}

}  // namespace
