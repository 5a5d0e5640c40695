#include "dblib/util/string_routines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(CompareNoCaseTest, FoldsAsciiToLowerAndComparesUnsignedBytes) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } const cases[] = {
      {"abc", "ABC", 0},
      {"Milk", "milk", 0},
      {"a", "B", -1},
      {"abc", "ab", 1},
      {"", "", 0},
      // Folding to lower case puts '_' (0x5F) before the letters; folding to
      // upper case would put it after them.
      {"_", "a", -1},
      {"_", "A", -1},
      {"[", "a", -1},
      // Bytes are unsigned: a UTF-8 lead byte sorts after every ASCII letter.
      {"\xC3\xA9", "z", 1},
      {"\xC3\x89", "\xC3\xA9", -1},  // É and é are different letters here
      {nullptr, "", 0},
      {nullptr, "a", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(CompareNoCase(c.a, c.b)), c.sign)
        << (c.a ? c.a : "(null)") << " / " << c.b;
    EXPECT_EQ(Sign(CompareNoCase(c.b, c.a)), -c.sign);
  }
}

TEST(FindSubstringTest, Table) {
  struct Case {
    const char* text;
    const char* pattern;
    unsigned start;
    bool noCase;
    int expected;
  } const cases[] = {
      {"abcbc", "bc", 0, false, 1},
      {"abcbc", "bc", 2, false, 3},
      {"abc", "b", 3, false, -1},
      {"abc", "b", 9, false, -1},
      {"abc", "", 0, false, -1},
      {"ab", "abc", 0, false, -1},
      {"ab", "b\0", 0, false, 1},  // a plain pattern ends at its NUL
      {"abc", "B", 0, false, -1},
      {"Milk Chocolate", "CHOC", 0, true, 5},
      {"Milk Chocolate", "choc", 6, true, -1},
      {"caf\xC3\xA9", "\xC3\x89", 0, true, -1},
      {nullptr, "a", 0, false, -1},
      {"a", nullptr, 0, true, -1},
  };
  for (const Case& c : cases) {
    const int found = c.noCase ? FindSubstringNoCase(c.text, c.pattern, c.start)
                               : FindSubstring(c.text, c.pattern, c.start);
    EXPECT_EQ(found, c.expected)
        << (c.text ? c.text : "(null)") << " / " << (c.pattern ? c.pattern : "(null)");
  }
}

TEST(ConcatStringsTest, JoinsThreeTexts) {
  EXPECT_STREQ(ConcatStrings("ab", "c", "def").get(), "abcdef");
  EXPECT_STREQ(ConcatStrings("", "", "").get(), "");
  EXPECT_STREQ(ConcatStrings(nullptr, "x", nullptr).get(), "x");
}

}  // namespace
