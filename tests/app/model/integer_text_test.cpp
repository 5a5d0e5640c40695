/*
 * Checks how integer text is read: leading whitespace and one sign, then decimal digits up to the
 * first other character, clamped to the int32 range. No digits, or a null pointer, give 0.
 */
#include "app/model/integer_text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(IntegerTextTest, ReadsSignAndDigitsOnly) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"4", 4},          {"  12 pcs", 12},   {"\t-3", -3},       {"+7", 7},
      {"1e3", 1},        {"2.9", 2},         {"-2.9", -2},       {"abc", 0},
      {"", 0},           {"-", 0},           {"- 1", 0},         {"0x10", 0},
      {"1,000", 1},      {"007", 7},         {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},             {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MIN},            {"99999999999999999999999", INT32_MAX},
      {"\n\v\f\r5", 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value, ParseIntegerText(c.text)) << '"' << c.text << '"';
  }
  EXPECT_EQ(0, ParseIntegerText(nullptr));
}

}  // namespace
