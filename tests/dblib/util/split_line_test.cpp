/*
 * Tests SplitLine, which splits a line at a delimiter into the rows of a fixed array and reports
 * through its result whether fields were left over. SplitOf wraps one call and turns the filled
 * rows into strings. The cases show that blanks before the first field are skipped, empty fields
 * are kept, and a final delimiter does not start a new field. They also show at most 255 fields,
 * and words cut to 254 bytes at a UTF-8 boundary.
 */
#include "dblib/util/split_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Split {
  int result;
  std::vector<std::string> words;
};

Split SplitOf(const std::string& line, char delimiter = '\t') {
  // The rows go on the heap rather than the stack because the array is kSplitMaxRows rows of
  // kSplitRowSize bytes.
  std::unique_ptr<char[][kSplitRowSize]> rows(new char[kSplitMaxRows][kSplitRowSize]);
  // Starting at -1 means a call that never sets count yields no words, because the loop below then
  // does not run.
  int count = -1;
  Split split;
  split.result = SplitLine(line.c_str(), rows.get(), count, delimiter);
  for (int i = 0; i < count; ++i) split.words.emplace_back(rows[i]);
  return split;
}

std::string Fields(int n) {
  std::string line;
  for (int i = 0; i < n; ++i) {
    if (i > 0) line += '\t';
    line += "f" + std::to_string(i);
  }
  return line;
}

TEST(SplitLineTest, Table) {
  struct Case {
    const char* name;
    std::string line;
    int result;
    std::vector<std::string> words;
  } const cases[] = {
      {"empty fields and a final delimiter", "  a\t\tb\t", 0, {"a", "", "b"}},
      {"blanks only", "   ", 0, {}},
      {"empty line", "", 0, {}},
      {"leading delimiter", "\ta", 0, {"", "a"}},
      {"leading blanks then a delimiter", "  \ta", 0, {"", "a"}},
      {"tabs are not skipped as blanks", "\t", 0, {""}},
      {"blanks inside and after words stay", "a b \t c", 0, {"a b ", " c"}},
      {"two delimiters at the end", "a\t\t", 0, {"a", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Split split = SplitOf(c.line);
    EXPECT_EQ(split.result, c.result);
    EXPECT_EQ(split.words, c.words);
  }
}

TEST(SplitLineTest, OtherDelimiter) {
  const Split split = SplitOf("a,b\tc", ',');
  EXPECT_EQ(split.words, (std::vector<std::string>{"a", "b\tc"}));
}

TEST(SplitLineTest, At255FieldsTheRestIsReported) {
  const Split exact = SplitOf(Fields(255));
  EXPECT_EQ(exact.result, 0);
  ASSERT_EQ(exact.words.size(), 255u);
  EXPECT_EQ(exact.words.back(), "f254");

  // A delimiter after the 255th field does not count as a 256th field, so the result stays 0.
  const Split ended = SplitOf(Fields(255) + "\t");
  EXPECT_EQ(ended.result, 0);
  EXPECT_EQ(ended.words.size(), 255u);

  const Split over = SplitOf(Fields(256));
  EXPECT_EQ(over.result, 1);
  EXPECT_EQ(over.words.size(), 255u);
  EXPECT_EQ(over.words.back(), "f254");
}

TEST(SplitLineTest, LongWordIsCutAndLaterFieldsKeepTheirColumns) {
  const std::string word(300, 'w');
  // The 300-byte word keeps 254 bytes, and its other bytes are skipped up to the next tab, so
  // "store" and "1.5" stay in columns 2 and 3.
  const Split split = SplitOf("name\t" + word + "\tstore\t1.5");
  EXPECT_EQ(split.result, 0);
  ASSERT_EQ(split.words.size(), 4u);
  EXPECT_EQ(split.words[1], std::string(254, 'w'));
  EXPECT_EQ(split.words[2], "store");
  EXPECT_EQ(split.words[3], "1.5");

  const Split last = SplitOf(word);
  EXPECT_EQ(last.result, 0);
  ASSERT_EQ(last.words.size(), 1u);
  EXPECT_EQ(last.words[0].size(), 254u);

  const Split fits = SplitOf(std::string(254, 'x') + "\ty");
  EXPECT_EQ(fits.words, (std::vector<std::string>{std::string(254, 'x'), "y"}));
}

TEST(SplitLineTest, CutNeverSplitsAUtf8Character) {
  // 253 ASCII bytes, then é (C3 A9) across bytes 253-254: the cut at 254
  // would keep only its first byte.
  const std::string word = std::string(253, 'a') + "\xC3\xA9" + "zz";
  const Split split = SplitOf(word + "\tnext");
  ASSERT_EQ(split.words.size(), 2u);
  EXPECT_EQ(split.words[0], std::string(253, 'a'));
  EXPECT_EQ(split.words[1], "next");

  // A four-byte character (U+1F34E) ending exactly at byte 254 is kept.
  const std::string apple = std::string(250, 'a') + "\xF0\x9F\x8D\x8E" + "b";
  EXPECT_EQ(SplitOf(apple).words[0], std::string(250, 'a') + "\xF0\x9F\x8D\x8E");
  // The same character one byte later is dropped whole.
  const std::string later = std::string(251, 'a') + "\xF0\x9F\x8D\x8E";
  // 251 + 4 bytes would end at byte 255, past the 254 that fit, so the whole character goes.
  EXPECT_EQ(SplitOf(later).words[0], std::string(251, 'a'));
}

}  // namespace
