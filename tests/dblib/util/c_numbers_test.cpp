/*
 * Tests the locale-independent number helpers: %g-style formatting checked against snprintf,
 * integer formatting at the type limits, and atol/atof-style parsing with saturation and null
 * handling.
 */
#include "dblib/util/c_numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

// Also checks that the returned length matches the text actually written.
std::string General(double v) {
  char text[kCNumberTextSize];
  const std::size_t n = FormatGeneralC(v, text);
  EXPECT_EQ(n, std::strlen(text));
  return text;
}

std::string Printf(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The process runs in the "C" locale here, where printf is the reference.
TEST(CNumbersTest, GeneralFormatMatchesPrintf) {
  // Covers signed zero, the 1e-5 and 1e6 points where %g changes style, 999999.5 as a rounding tie
  // next to that switch, subnormals, the extremes and the infinities.
  const double values[] = {0.0,    -0.0,    6.5,         1e-5,    100000.0, 1e6,
                           123456.7, 0.0001, 1.0 / 3.0,  -2.5e-300, DBL_MAX, DBL_MIN,
                           5e-324, 999999.5, 0.1 + 0.2, INFINITY, -INFINITY};
  for (double v : values) EXPECT_EQ(General(v), Printf(v)) << v;

  std::mt19937_64 rng(::testing::UnitTest::GetInstance()->random_seed());
  for (int i = 0; i < 2000; ++i) {
    double v;
    const std::uint64_t bits = rng();
    std::memcpy(&v, &bits, sizeof v);
    // NaN is skipped; ASSERT stops at the first mismatch instead of reporting up to 2000 of them.
    if (std::isnan(v)) continue;
    ASSERT_EQ(General(v), Printf(v)) << "bits " << bits;
  }
}

TEST(CNumbersTest, IntegerFormats) {
  char text[kCNumberTextSize];
  FormatIntC(INT_MIN, text);
  EXPECT_STREQ(text, "-2147483648");
  FormatUnsignedC(UINT_MAX, text);
  EXPECT_STREQ(text, "4294967295");
  FormatLongC(LONG_MIN, text);
  EXPECT_STREQ(text, "-9223372036854775808");
}

TEST(CNumbersTest, ParseLikeAtolAndAtof) {
  // A blank after the sign stops parsing, values beyond long saturate to LONG_MAX or LONG_MIN, and
  // null gives 0.
  const struct {
    const char* text;
    long value;
  } longs[] = {{"  42abc", 42},
               {"-17", -17},
               {"+5", 5},
               {"", 0},
               {"x1", 0},
               {"\t\n 8", 8},
               {"- 1", 0},
               {"99999999999999999999", LONG_MAX},
               {"-99999999999999999999", LONG_MIN},
               {"-9223372036854775808", LONG_MIN},
               {nullptr, 0}};
  for (const auto& c : longs) EXPECT_EQ(ParseLongC(c.text), c.value) << (c.text ? c.text : "null");
  // ParseIntC saturates at the int limits the same way.
  EXPECT_EQ(ParseIntC("99999999999"), INT_MAX);
  EXPECT_EQ(ParseIntC("-99999999999"), INT_MIN);
  EXPECT_EQ(ParseIntC("-12"), -12);

  EXPECT_DOUBLE_EQ(ParseDoubleC("6.5"), 6.5);
  EXPECT_DOUBLE_EQ(ParseDoubleC(" -1e3x"), -1000.0);
  EXPECT_DOUBLE_EQ(ParseDoubleC("+.5"), 0.5);
  // Only '.' marks a fraction, so parsing stops at the comma.
  EXPECT_DOUBLE_EQ(ParseDoubleC("6,5"), 6.0);
  EXPECT_EQ(ParseDoubleC("abc"), 0.0);
  EXPECT_EQ(ParseDoubleC(nullptr), 0.0);
}

}  // namespace
