/*
 * Checks the fixed-width field writers against one table, where each case pairs a name with a
 * lambda that writes one field and the exact bytes expected. The cases show a field as lead fill
 * characters, then the text, then fill up to the width. Text longer than the width keeps width - 1
 * bytes plus one fill, cut back to a UTF-8 character boundary. Integers and doubles are printed
 * first and then follow the same rule.
 */
#include "dblib/util/field_writer.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>
#include <string>

namespace {

struct Case {
  const char* name;
  // Writes the field under test into the stream it is given; the loop passes a fresh
  // std::ostringstream for each case.
  std::function<void(std::ostream&)> write;
  std::string expected;
};

TEST(FieldWriterTest, Table) {
  // Example, "cut back to a UTF-8 boundary": width 2 leaves room for 1 text byte, which would
  // split the two-byte é, so no text byte is kept and two dots fill the width.
  const Case cases[] = {
      {"padded", [](std::ostream& o) { WriteField("abc", o, 5, 2, '.'); }, "..abc.."},
      {"cut to width - 1", [](std::ostream& o) { WriteField("abcdef", o, 4, 0, '.'); }, "abc."},
      {"exactly the width", [](std::ostream& o) { WriteField("abcd", o, 4, 0, ' '); }, "abcd"},
      {"empty text, width 0", [](std::ostream& o) { WriteField("", o, 0, 0, '.'); }, ""},
      {"text, width 0", [](std::ostream& o) { WriteField("abc", o, 0, 0, '.'); }, "."},
      {"negative width", [](std::ostream& o) { WriteField("abc", o, -3, 1, '.'); }, ".."},
      {"negative lead", [](std::ostream& o) { WriteField("ab", o, 2, -4, '.'); }, "ab"},
      {"null text", [](std::ostream& o) { WriteField(nullptr, o, 2, 0, '.'); }, ".."},
      {"cut back to a UTF-8 boundary", [](std::ostream& o) { WriteField("\xC3\xA9" "a", o, 2, 0, '.'); },
       ".."},
      {"UTF-8 that fits", [](std::ostream& o) { WriteField("a\xC3\xA9", o, 3, 0, '.'); },
       "a\xC3\xA9"},
      {"omit, export width", [](std::ostream& o) { WriteFieldExcept("a\tb", '\t', o, 3, 0, ' '); },
       "ab"},
      {"omit, wider", [](std::ostream& o) { WriteFieldExcept("a\tb", '\t', o, 5, 0, ' '); },
       "ab  "},
      {"omit, cut", [](std::ostream& o) { WriteFieldExcept("\ta\tbc", '\t', o, 4, 1, '.'); },
       ".a."},
      {"character", [](std::ostream& o) { WriteCharField('x', o, 3, 0, '.'); }, "x.."},
      {"NUL character", [](std::ostream& o) { WriteCharField('\0', o, 2, 0, '.'); }, ".."},
      {"int cut", [](std::ostream& o) { WriteIntField(987, o, 2, 0, '.'); }, "9."},
      {"negative int", [](std::ostream& o) { WriteIntField(-42, o, 4, 1, ' '); }, " -42 "},
      {"int minimum", [](std::ostream& o) { WriteIntField(INT_MIN, o, 11, 0, ' '); },
       "-2147483648"},
      {"long in full", [](std::ostream& o) { WriteIntField(5000000000L, o, 10, 0, ' '); },
       "5000000000"},
      {"long minimum", [](std::ostream& o) { WriteIntField(LONG_MIN, o, 20, 0, ' '); },
       "-9223372036854775808"},
      {"double", [](std::ostream& o) { WriteDoubleField(6.5, o, 3, 0, ' '); }, "6.5"},
      {"small double", [](std::ostream& o) { WriteDoubleField(1e-5, o, 6, 0, '_'); }, "1e-05_"},
      {"double sum", [](std::ostream& o) { WriteDoubleField(0.1 + 0.2, o, 3, 0, ' '); }, "0.3"},
  };
  for (const Case& c : cases) {
    // Names the case in any failure message, since every case shares the one EXPECT_EQ below.
    SCOPED_TRACE(c.name);
    std::ostringstream out;
    c.write(out);
    EXPECT_EQ(out.str(), c.expected);
  }
}

}  // namespace
