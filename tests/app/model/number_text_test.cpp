/*
 * Pins down the text-to-number and number-to-text helpers. ParseDecimal reads the longest plain
 * decimal prefix after leading whitespace, and ParseQuantity reads a signed integer prefix clamped
 * to the int32_t range. The Format functions match printf's "%.2f", "%d" and "%g" in the C locale.
 * The last test switches LC_NUMERIC to a decimal-comma locale and expects the same results, so
 * none of these helpers may follow the process locale.
 */
#include "app/model/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>

namespace {

TEST(NumberTextTest, ParseDecimalTakesTheLongestDecimalPrefix) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"2.5", 2.5},       {"  2.50 each", 2.5}, {"\t-3", -3.0},
      {"+4.25", 4.25},    {"$2.50", 0.0},       {"abc", 0.0},
      {"", 0.0},          {"1e3", 1000.0},      {"1E+2x", 100.0},
      {"2.5e-1", 0.25},   {"1e", 1.0},          {"1e+", 1.0},
      {"0x10", 0.0},      {"nan", 0.0},         {"inf", 0.0},
      {"-infinity", 0.0}, {".5", 0.5},          {"5.", 5.0},
      {".", 0.0},         {"-", 0.0},           {"1.2.3", 1.2},
      {"1,5", 1.0},       {"- 1", 0.0},         {"1e400", std::numeric_limits<double>::max()},
      {"-1e400", -std::numeric_limits<double>::max()},
      {"1e-400", 0.0},    {"0.000e999999999", 0.0},
  };
  for (const auto& c : cases) {
    // Out-of-range values clamp rather than become infinity: 1e400 gives the largest double and
    // 1e-400 gives 0. Hex, nan and inf spellings read as nothing and give 0.
    EXPECT_EQ(c.value, ParseDecimal(c.text)) << '"' << c.text << '"';
  }
  EXPECT_EQ(0.0, ParseDecimal(nullptr));
}

TEST(NumberTextTest, ParseQuantityReadsAnIntegerAndSaturates) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"4", 4},           {" 12 pcs", 12},      {"2.9", 2},
      {"-2.9", -2},       {"abc", 0},           {"1e3", 1},
      {"0x10", 0},        {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX}, {"99999999999", INT32_MAX},
      {"-2147483648", INT32_MIN}, {"-99999999999", INT32_MIN},
      {"1e400", 1},       {"+7", 7},            {"- 3", 0},
      {".5", 0},          {"\t\n 08", 8},        {"", 0},
      {"000000000000000000042", 42},            {"-2147483649", INT32_MIN},
  };
  for (const auto& c : cases) {
    // Reading stops at the first non-digit, so "2.9" gives 2 and "1e3" gives 1, and values beyond
    // the int32_t range saturate instead of wrapping.
    EXPECT_EQ(c.value, ParseQuantity(c.text)) << '"' << c.text << '"';
  }
  EXPECT_EQ(0, ParseQuantity(nullptr));
}

TEST(NumberTextTest, FormatsLikePrintfInTheCLocale) {
  EXPECT_EQ("2.50", FormatFixed2(2.5));
  EXPECT_EQ("10.00", FormatFixed2(10.0));
  EXPECT_EQ("0.01", FormatFixed2(0.005000001));
  EXPECT_EQ("-1.25", FormatFixed2(-1.25));
  EXPECT_EQ("1234567.89", FormatFixed2(1234567.891));
  EXPECT_EQ("4", FormatInteger(4));
  EXPECT_EQ("-2147483648", FormatInteger(INT32_MIN));
  EXPECT_EQ("2.5", FormatGeneral(2.5));
  EXPECT_EQ("1e+06", FormatGeneral(1e6));
  // %g keeps six significant digits, so 123456.7 rounds to 123457.
  EXPECT_EQ("123457", FormatGeneral(123456.7));
  EXPECT_EQ("0.0001", FormatGeneral(0.0001));
  EXPECT_EQ("1e-05", FormatGeneral(0.00001));
}

TEST(NumberTextTest, ProcessLocaleChangesNothing) {
  // A locale with a decimal comma, when the machine has one.
  const char* old = std::setlocale(LC_ALL, nullptr);
  // The name is copied because a later setlocale call may overwrite the string it returned. If
  // both calls below fail, the locale is unchanged, so skipping without restoring is harmless.
  std::string saved = old ? old : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  EXPECT_EQ(2.5, ParseDecimal("2.5"));
  EXPECT_EQ(1.0, ParseDecimal("1,5"));
  EXPECT_EQ("2.50", FormatFixed2(2.5));
  EXPECT_EQ("2.5", FormatGeneral(2.5));
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
