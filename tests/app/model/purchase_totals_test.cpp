#include "app/model/purchase_totals.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The walk adds the stored line totals one by one, each sum a double.
double SumOf(const std::vector<double>& lineTotals) {
  double sum = 0.0;
  for (double t : lineTotals) sum += t;
  return sum;
}

TEST(PurchaseTotalsTest, LinesForKnownTotals) {
  struct Case {
    std::vector<double> marked;
    double salesTax;
    Lines lines;
  } cases[] = {
      // 6 % of 3.75 is a double just below 0.225 and the grand total one just
      // above 3.975: the lines differ by a cent from a sum of printed values.
      {{1.25 * 2, 1.25 * 1}, 6.0,
       {"TOTAL BEFORE TAX = $3.75", "SALES TAX = $0.22", "GRAND TOTAL = $3.98"}},
      {{2.50, 1.25}, 0.0, {"TOTAL BEFORE TAX = $3.75", "No sales tax value set in config file."}},
      {{}, 6.0, {"TOTAL BEFORE TAX = $0.00", "SALES TAX = $0.00", "GRAND TOTAL = $0.00"}},
      {{}, 0.0, {"TOTAL BEFORE TAX = $0.00", "No sales tax value set in config file."}},
      {{9.99}, -1.0, {"TOTAL BEFORE TAX = $9.99", "No sales tax value set in config file."}},
      {{0.1, 0.2}, 10.0,
       {"TOTAL BEFORE TAX = $0.30", "SALES TAX = $0.03", "GRAND TOTAL = $0.33"}},
      {{1234567.891}, 8.25,
       {"TOTAL BEFORE TAX = $1234567.89", "SALES TAX = $101851.85",
        "GRAND TOTAL = $1336419.74"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.lines, GrandTotalLines(SumOf(c.marked), c.salesTax))
        << "tax " << c.salesTax << ", " << c.marked.size() << " items";
  }
}

TEST(PurchaseTotalsTest, NothingIsRoundedBeforeFormatting) {
  const PurchaseTotals t = ComputePurchaseTotals(3.75, 6.0);
  EXPECT_TRUE(t.taxed);
  // Each step a double: 0.06 x 3.75 lies just below 0.225, so "%.2f" gives
  // 0.22, while the grand total rounds up to 3.98.
  EXPECT_EQ(6.0 / 100.0 * 3.75, t.tax);
  EXPECT_EQ(t.tax + 3.75, t.grand);

  const PurchaseTotals untaxed = ComputePurchaseTotals(3.75, 0.0);
  EXPECT_FALSE(untaxed.taxed);
  EXPECT_EQ(0.0, untaxed.tax);
  EXPECT_EQ(3.75, untaxed.grand);
}

// A decimal comma in the process locale must not reach the status window.
TEST(PurchaseTotalsTest, LinesIgnoreTheProcessLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* candidates[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"};
  for (const char* name : candidates) {
    if (std::setlocale(LC_ALL, name) == nullptr) continue;
    EXPECT_EQ((Lines{"TOTAL BEFORE TAX = $3.75", "SALES TAX = $0.22", "GRAND TOTAL = $3.98"}),
              GrandTotalLines(3.75, 6.0))
        << name;
  }
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(PurchaseTotalsTest, OnlyYAndLowerYMarkAnItem) {
  EXPECT_TRUE(IsMarkedForPurchase('Y'));
  EXPECT_TRUE(IsMarkedForPurchase('y'));
  for (char c : {'N', 'n', '1', '\0', ' '}) EXPECT_FALSE(IsMarkedForPurchase(c)) << int(c);
}

}  // namespace
