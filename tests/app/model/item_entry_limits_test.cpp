/*
 * Covers two limits. Item names are cut to 63 bytes, dropping a multi-byte character that crosses
 * the limit and any blanks the cut leaves at the end. A price times a quantity must stay a finite
 * line total.
 */
#include "app/model/item_entry_limits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

TEST(ItemEntryLimitsTest, CutNameLosesTheBlanksAtTheCut) {
  const std::string n62(62, 'n');
  const struct {
    std::string name;
    std::string cut;
  } cases[] = {
      {"Milk", "Milk"},
      {"Milk  ", "Milk  "},  // fits: left as it is
      {n62 + "x", n62 + "x"},
      {n62 + " xyz", n62},
      {n62.substr(0, 60) + " \t yz", n62.substr(0, 60)},
      {n62 + "xyz", n62 + "x"},
      // A two-byte character across the 63rd byte goes whole.
      {n62 + "\xC3\xA9z", n62},
      {n62.substr(0, 61) + "\xC3\xA9z", n62.substr(0, 61) + "\xC3\xA9"},
      {std::string(70, ' '), ""},
  };
  // Trace: 62 'n' then " xyz" keeps 63 bytes ending in a blank, which is dropped, leaving n62. A
  // name that already fits keeps its trailing blanks.
  for (const auto& c : cases) EXPECT_EQ(c.cut, CutItemName(c.name)) << c.name;
}

TEST(ItemEntryLimitsTest, LineTotalMustBeFinite) {
  const double max = std::numeric_limits<double>::max();
  const struct {
    double price;
    int32_t quantity;
    bool finite;
  } cases[] = {
      {1.5, 2, true},       {1e308, 1, true},  {1e308, 0, true},    {1e308, 2, false},
      {-1e308, 2, false},   {max, -1, true},   {1e298, INT32_MAX, true},
      {1e300, INT32_MAX, false},
  };
  for (const auto& c : cases) {
    // 1e308 x 2 overflows to infinity, but the largest double x -1 stays finite, and 1e298 x
    // INT32_MAX (about 2.1e307) still fits.
    EXPECT_EQ(c.finite, LineTotalIsFinite(c.price, c.quantity)) << c.price << " x " << c.quantity;
  }
}

}  // namespace
