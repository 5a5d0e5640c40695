/*
 * Tests DynString, a length-counted, NUL-terminated byte string with a separate capacity, together
 * with its free comparison, concatenation and stream operators. Tables drive positional edits,
 * cuts at a pattern and searches, each starting from a fresh string. Focused tests pin down buffer
 * reuse, the state with no buffer at all, embedded NULs, sources that lie inside the string's own
 * buffer, null sources and sizes that would wrap. A seeded random walk replays edits against
 * std::string and checks after every step.
 */
#include "dblib/util/dyn_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <sstream>
#include <string>

namespace {

// The string's text as a std::string of exactly Length() bytes.
std::string Bytes(const DynString& s) {
  // A string with no buffer has a null Text(), which std::string cannot be built from, so it reads
  // as empty.
  return s.Text() != nullptr ? std::string(s.Text(), s.Length()) : std::string();
}

DynString Make(const std::string& text) {
  // Building from a pointer and a length keeps embedded NULs.
  DynString s(text.data(), static_cast<unsigned>(text.size()));
  // Empty input is then assigned "", so an empty table entry starts in the state that assignment
  // leaves.
  if (text.empty()) s = "";
  return s;
}

void ExpectTerminated(const DynString& s) {
  if (s.Text() != nullptr) {
    // Every edit must keep a NUL right after the last counted byte, so Text() stays usable as a C
    // string.
    EXPECT_EQ(s.Text()[s.Length()], '\0');
  }
}

TEST(DynStringTest, AssigningShorterTextKeepsTheBuffer) {
  // The unsigned literal selects the capacity constructor rather than one taking text.
  DynString s(10u);
  const char* buffer = s.Text();
  // A length of 0 makes Assign take the text up to its NUL, as the resulting length of 3 shows.
  EXPECT_EQ(s.Assign("abc", 0), 1);
  EXPECT_EQ(s.Text(), buffer);
  EXPECT_EQ(s.Capacity(), 10u);
  EXPECT_EQ(s.Length(), 3u);
  EXPECT_STREQ(s.Text(), "abc");
}

TEST(DynStringTest, GrowthIsExactAndBuffersNeverShrink) {
  DynString s("");
  // Appending a character returns the count added, 1.
  for (char c : std::string("abcde")) EXPECT_EQ(s.Append(c), 1u);
  EXPECT_EQ(Bytes(s), "abcde");
  // Five one-byte appends end at capacity 5, so growth allocates exactly what is needed, with
  // nothing spare.
  EXPECT_EQ(s.Capacity(), 5u);

  s.DeleteAt(0, 4);
  s.Clear();
  s = "x";
  // Deleting, clearing and a shorter assignment all keep the 5-byte buffer.
  EXPECT_EQ(s.Capacity(), 5u);
  EXPECT_EQ(s.Length(), 1u);
}

TEST(DynStringTest, CapacityConstructorMakesAnEmptyText) {
  DynString s(20u);
  EXPECT_EQ(s.Length(), 0u);
  EXPECT_EQ(s.Capacity(), 20u);
  std::ostringstream out;
  out << s;
  EXPECT_EQ(out.str(), "");
}

TEST(DynStringTest, StringWithoutBufferReadsAsEmpty) {
  DynString s;
  // A default-constructed string has no buffer at all.
  EXPECT_EQ(s.Text(), nullptr);
  EXPECT_STREQ(s.At(5), "");
  EXPECT_EQ(s.Find("a"), -1);
  EXPECT_EQ(s.FindLast("a"), 0);
  EXPECT_EQ(s == "", 1);
  EXPECT_EQ(CompareDynStrings(s, DynString("")), 0);
  EXPECT_EQ(CompareNoCase(s, ""), 0);
  EXPECT_EQ(s.ToUpper(), 0);
  EXPECT_EQ(s.DeleteAt(0, 1), 0u);
  EXPECT_EQ(s.ReplaceAll("a", "b"), 0u);
  // Every cut on a bufferless string returns 0 and changes nothing.
  for (auto cut : {&DynString::CutAfterFirst, &DynString::CutBeforeFirst,
                   &DynString::CutFromFirst, &DynString::CutThroughFirst,
                   &DynString::CutAfterLast, &DynString::CutFromLast,
                   &DynString::CutBeforeLast, &DynString::CutThroughLast}) {
    EXPECT_EQ((s.*cut)("a"), 0);
  }
  std::ostringstream out;
  out << s;
  EXPECT_EQ(out.str(), "");

  const DynString copy(s);
  EXPECT_EQ(copy.Length(), 0u);
  DynString appended("ab");
  // Appending a bufferless string adds no bytes.
  EXPECT_EQ(appended.Append(s), 0u);
  EXPECT_EQ(Bytes(appended), "ab");
  EXPECT_EQ(Bytes(s + "cd"), "cd");
}

TEST(DynStringTest, ResizeKeepsOrDropsTheText) {
  DynString s("abc");
  EXPECT_EQ(s.Resize(2, 1), 1);  // within capacity: only the length
  EXPECT_EQ(s.Capacity(), 3u);
  EXPECT_EQ(s.Length(), 2u);

  DynString kept("abc");
  // Growing with 1 keeps the text, and the length becomes the new size; byte 3 is a NUL, since the
  // text still reads as "abc".
  EXPECT_EQ(kept.Resize(6, 1), 1);
  EXPECT_EQ(kept.Capacity(), 6u);
  EXPECT_EQ(kept.Length(), 6u);
  EXPECT_STREQ(kept.Text(), "abc");

  DynString dropped("abc");
  // Passing 0 drops the text, and the grown buffer reads as empty.
  EXPECT_EQ(dropped.Resize(6, 0), 1);
  EXPECT_STREQ(dropped.Text(), "");
}

TEST(DynStringTest, CopiesKeepEmbeddedNulsButClonesStopAtTheFirst) {
  const DynString s("a\0b", 3);
  const DynString copy(s);
  EXPECT_EQ(Bytes(copy), std::string("a\0b", 3));
  DynString assigned;
  assigned = s;
  EXPECT_EQ(Bytes(assigned), std::string("a\0b", 3));
  const auto clone = s.Clone();
  ASSERT_NE(clone, nullptr);
  // The clone's copy ends at the first NUL, giving "a", and it gets its own buffer.
  EXPECT_EQ(Bytes(*clone), "a");
  EXPECT_NE(clone->Text(), s.Text());
}

// Positional edits and edits by pattern, each on a fresh string.
struct EditCase {
  const char* name;
  std::string before;
  // Returns what the method reports, which is compared with result.
  std::function<unsigned(DynString&)> edit;
  std::string after;
  unsigned result;
};

TEST(DynStringTest, EditTable) {
  // Positions past the length clamp to the end. Positional edits report bytes and the All forms
  // report occurrences; each All search resumes after its own edit, so deleting "aa" from "aaaa"
  // counts 2, and replacing "a" with "aa" in "aXa" does not rescan the inserted text.
  const EditCase cases[] = {
      {"insert past the end appends", "abc",
       [](DynString& s) { return s.InsertAt(99, "xy"); }, "abcxy", 2},
      {"insert inside", "abc", [](DynString& s) { return s.InsertAt(1, "xy"); },
       "axybc", 2},
      {"insert with NULs", "ab",
       [](DynString& s) { return s.InsertAt(1, "\0\0", 2); },
       std::string("a\0\0b", 4), 2},
      {"delete to the end", "abcdef",
       [](DynString& s) { return s.DeleteAt(2, 100); }, "ab", 4},
      {"delete at the end", "abcdef",
       [](DynString& s) { return s.DeleteAt(6, 1); }, "abcdef", 0},
      {"delete nothing", "abc", [](DynString& s) { return s.DeleteAt(0, 0); },
       "abc", 0},
      {"replace running past the end", "abc",
       [](DynString& s) { return s.ReplaceAt(1, "XYZW", 4); }, "aXYZW", 4},
      {"replace clamps its position", "abc",
       [](DynString& s) { return s.ReplaceAt(9, "Z", 1); }, "abcZ", 1},
      {"replace inside", "abcd",
       [](DynString& s) { return s.ReplaceAt(1, "XY", 2); }, "aXYd", 2},
      {"delete all blanks", "a  b",
       [](DynString& s) { return s.DeleteAll(" ", 0); }, "ab", 2},
      {"delete all resumes at the deletion", "aaaa",
       [](DynString& s) { return s.DeleteAll("aa", 0); }, "", 2},
      {"delete all characters from start", "abcb",
       [](DynString& s) { return s.DeleteAll('b', 2); }, "abc", 1},
      {"delete all NUL characters", std::string("a\0b\0", 4),
       [](DynString& s) { return s.DeleteAll('\0', 0); }, "ab", 2},
      {"replace all resumes after the insertion", "aXa",
       [](DynString& s) { return s.ReplaceAll("a", "aa", 0); }, "aaXaa", 2},
      {"replace all with nothing", "abab",
       [](DynString& s) { return s.ReplaceAll("ab", "", 0); }, "", 2},
      {"replace all with a null replacement", "abab",
       [](DynString& s) { return s.ReplaceAll("ab", nullptr, 0); }, "", 2},
      {"replace all from start", "xxxx",
       [](DynString& s) { return s.ReplaceAll("x", "y", 2); }, "xxyy", 2},
      {"replace all of an empty pattern", "abc",
       [](DynString& s) { return s.ReplaceAll("", "y", 0); }, "abc", 0},
      {"replace characters", "aaa",
       [](DynString& s) { return s.ReplaceChar('a', 'b', 1); }, "abb", 2},
      {"trim right of blanks only", "   ",
       [](DynString& s) { return s.TrimRight(); }, "", 3},
      {"trim left", "  x ", [](DynString& s) { return s.TrimLeft(); }, "x ", 2},
      {"trim left of C white space", "\t\n\v\f\r x",
       [](DynString& s) { return s.TrimLeft(); }, "x", 6},
      {"trim keeps UTF-8 no-break space bytes", "\xC2\xA0",
       [](DynString& s) { return s.TrimRight() + s.TrimLeft(); }, "\xC2\xA0", 0},
      {"upper case leaves UTF-8 alone", "ab\xC3\xA9z",
       [](DynString& s) { return static_cast<unsigned>(s.ToUpper()); },
       "AB\xC3\xA9Z", 1},
      {"lower case", "AbC", [](DynString& s) { return static_cast<unsigned>(s.ToLower()); },
       "abc", 1},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    DynString s = Make(c.before);
    // The reported count must match before the text is compared.
    EXPECT_EQ(c.edit(s), c.result);
    EXPECT_EQ(Bytes(s), c.after);
    ExpectTerminated(s);
  }
}

struct CutCase {
  std::string before;
  // One of the Cut members, selected per case.
  int (DynString::*cut)(const char*);
  const char* pattern;
  std::string after;
  int result;
};

TEST(DynStringTest, CutTable) {
  using S = DynString;
  // After keeps the text up to and including the match, Before drops what precedes it, From drops
  // the match and what follows, Through drops everything up to and including it. "aaa" cut from
  // the last "aa" finds the overlapping match at 1 and leaves "a"; the First forms return 0 when
  // nothing matches, while the Last forms return 1.
  const CutCase cases[] = {
      {"a-b", &S::CutAfterLast, "a", "a", 1},
      {"ab-ab", &S::CutThroughLast, "ab", "", 1},
      {"abc", &S::CutFromFirst, "x", "abc", 0},
      {"a-b-c", &S::CutAfterFirst, "-", "a-", 1},
      {"a-b-c", &S::CutBeforeFirst, "-", "-b-c", 1},
      {"a-b-c", &S::CutFromFirst, "-", "a", 1},
      {"a-b-c", &S::CutThroughFirst, "-", "b-c", 1},
      {"a-b-c", &S::CutAfterLast, "-", "a-b-", 1},
      {"a-b-c", &S::CutFromLast, "-", "a-b", 1},
      {"a-b-c", &S::CutBeforeLast, "-", "-c", 1},
      {"a-b-c", &S::CutThroughLast, "-", "c", 1},
      {"abc", &S::CutAfterFirst, "x", "abc", 0},
      {"abc", &S::CutBeforeFirst, "x", "abc", 0},
      {"abc", &S::CutThroughFirst, "x", "abc", 0},
      {"abc", &S::CutAfterLast, "x", "abc", 1},
      {"abc", &S::CutFromLast, "x", "abc", 1},
      {"abc", &S::CutBeforeLast, "x", "abc", 1},
      {"abc", &S::CutThroughLast, "x", "abc", 1},
      {"aaa", &S::CutFromLast, "aa", "a", 1},      // overlapping occurrences
      {"abc", &S::CutThroughLast, "ab", "c", 1},   // the last one at 0
      {"abc", &S::CutFromFirst, "", "abc", 0},     // empty pattern
      {"abc", &S::CutFromLast, nullptr, "abc", 1},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.before + " / " + (c.pattern ? c.pattern : "(null)"));
    DynString s = Make(c.before);
    EXPECT_EQ((s.*c.cut)(c.pattern), c.result);
    EXPECT_EQ(Bytes(s), c.after);
    ExpectTerminated(s);
  }
}

struct FindCase {
  const char* name;
  std::string text;
  std::string pattern;
  bool explicitLength;  // pass the pattern's length (it may hold NULs)
  bool noCase;
  // Index where the search begins.
  unsigned start;
  // Index of the match, or -1.
  int expected;
};

TEST(DynStringTest, FindTable) {
  // A start at or past the length finds nothing. A pattern whose NUL would fall past the end of
  // the text does not match, while one inside the text, "\0b" in "a\0b", is found at 1.
  const FindCase cases[] = {
      {"empty pattern", "abc", "", false, false, 0, -1},
      {"start past the end", "abc", "b", false, false, 5, -1},
      {"start at the length", "abc", "c", false, false, 3, -1},
      {"first of two", "abcbc", "bc", false, false, 0, 1},
      {"from start", "abcbc", "bc", false, false, 2, 3},
      {"at the very end", "abcbc", "c", false, false, 4, 4},
      {"longer than the text", "ab", "abc", false, false, 0, -1},
      {"case matters", "abc", "B", false, false, 0, -1},
      {"ignoring case", "abcbc", "BC", false, true, 0, 1},
      {"ignoring case is ASCII only", "\xC3\xA9", "\xC3\x89", false, true, 0, -1},
      {"NUL at the end of the text", "ab", std::string("b\0", 2), true, false, 0, -1},
      {"NUL at the end, ignoring case", "aB", std::string("b\0", 2), true, true, 0, -1},
      {"NUL inside the text", std::string("a\0b", 3), std::string("\0b", 2), true,
       false, 0, 1},
      {"pattern length 0", "abc", "", true, false, 0, -1},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DynString s = Make(c.text);
    int found;
    if (c.explicitLength) {
      const auto n = static_cast<unsigned>(c.pattern.size());
      found = c.noCase ? s.FindNoCase(c.pattern.data(), n, c.start)
                       : s.Find(c.pattern.data(), n, c.start);
    } else {
      // Without a length, the pattern is read up to its NUL.
      found = c.noCase ? s.FindNoCase(c.pattern.c_str(), c.start)
                       : s.Find(c.pattern.c_str(), c.start);
    }
    EXPECT_EQ(found, c.expected);
  }
  EXPECT_EQ(DynString("abc").Find(DynString("bc")), 1);
  // A bufferless string or a null pointer as the pattern finds nothing.
  EXPECT_EQ(DynString("abc").Find(DynString()), -1);
  EXPECT_EQ(DynString("abc").Find(nullptr), -1);
}

TEST(DynStringTest, FindLastReturnsPositionPlusOne) {
  // The result is the match position plus one: the last "bc" in "abcbc" starts at 3, giving 4.
  EXPECT_EQ(DynString("abcbc").FindLast("bc"), 4);
  EXPECT_EQ(DynString("bcc").FindLast("bc"), 1);
  EXPECT_EQ(DynString("aaa").FindLast("aa"), 2);
  EXPECT_EQ(DynString("abc").FindLast("x"), -1);
  EXPECT_EQ(DynString("abc").FindLast(""), -1);
  EXPECT_EQ(DynString("ab").FindLast("abc"), -1);
}

// Edits whose source lies in the string's own buffer, both when the buffer
// must grow (it is replaced) and when it has room (text moves in place).
TEST(DynStringTest, EditsFromTheStringsOwnBuffer) {
  DynString grow("abc");
  // The 3-byte buffer must grow, so the source is the old buffer that the growth replaces, yet the
  // result is still "abcabc".
  EXPECT_EQ(grow.Append(grow), 3u);
  EXPECT_EQ(Bytes(grow), "abcabc");

  DynString roomy(10u);
  roomy = "abc";
  // With room to spare, the append writes into the same buffer it reads from.
  EXPECT_EQ(roomy.Append(roomy), 3u);
  EXPECT_EQ(Bytes(roomy), "abcabc");

  DynString slice("abcd");
  EXPECT_EQ(slice.InsertAt(1, slice.Text() + 1, 2), 2u);
  EXPECT_EQ(Bytes(slice), "abcbcd");

  DynString shifted(10u);
  shifted = "abcd";
  EXPECT_EQ(shifted.InsertAt(0, shifted.Text() + 2, 2), 2u);
  EXPECT_EQ(Bytes(shifted), "cdabcd");

  DynString straddle(10u);
  straddle = "abcd";
  EXPECT_EQ(straddle.InsertAt(2, straddle.Text() + 1, 2), 2u);  // "bc" around 2
  // The inserted text is the original "bc", even though inserting at 2 moves that 'c' right: "ab"
  // + "bc" + "cd".
  EXPECT_EQ(Bytes(straddle), "abbccd");

  DynString replaced("abcd");
  EXPECT_EQ(replaced.ReplaceAt(2, replaced.Text(), 4), 4u);
  // The source's first bytes lie before the replaced range, and the result runs past the old end:
  // "ab" + "abcd" gives "ababcd", and 4 is reported.
  EXPECT_EQ(Bytes(replaced), "ababcd");

  DynString assigned("abcd");
  EXPECT_EQ(assigned.Assign(assigned.Text() + 1, 2), 1);
  EXPECT_EQ(Bytes(assigned), "bc");

  DynString self("ab");
  // Self-assignment must keep the text.
  self = self;
  EXPECT_EQ(Bytes(self), "ab");
  self = self + self;
  EXPECT_EQ(Bytes(self), "abab");

  DynString find("ab");
  // The pattern is the whole text, so one replacement leaves "x".
  EXPECT_EQ(find.ReplaceAll(find.Text(), "x"), 1u);
  EXPECT_EQ(Bytes(find), "x");

  DynString with("ab");
  // The replacement "ab" is read from the buffer being edited: "a" becomes "ab", giving "abb".
  EXPECT_EQ(with.ReplaceAll("a", with.Text()), 1u);
  EXPECT_EQ(Bytes(with), "abb");

  DynString deleted("abab");
  // The pattern is the string's own tail, "bab", which is deleted once to leave "a".
  EXPECT_EQ(deleted.DeleteAll(deleted.Text() + 1), 1u);
  EXPECT_EQ(Bytes(deleted), "a");

  DynString inserted("xy");
  // Inserting the string into itself: "x" + "xy" + "y".
  EXPECT_EQ(inserted.InsertAt(1, inserted), 2u);
  EXPECT_EQ(Bytes(inserted), "xxyy");
}

TEST(DynStringTest, NullSourceIsTheEmptyText) {
  DynString s("abc");
  // The cast selects the C-string overload of Append.
  EXPECT_EQ(s.Append(static_cast<const char*>(nullptr)), 0u);
  EXPECT_EQ(s.InsertAt(0, nullptr, 5), 0u);
  EXPECT_EQ(s.ReplaceAt(0, nullptr, 3), 0u);
  EXPECT_EQ(s.DeleteAll(static_cast<const char*>(nullptr)), 0u);
  EXPECT_EQ(Bytes(s), "abc");
  // Assign with a null source still succeeds and empties the string.
  EXPECT_EQ(s.Assign(nullptr, 3), 1);
  EXPECT_EQ(Bytes(s), "");
  EXPECT_EQ(Bytes(DynString(nullptr)), "");
}

TEST(DynStringTest, SizesThatWouldWrapAreRefused) {
  DynString s("abc");
  // A UINT_MAX length for an insert, and position 2 plus a count of kMaxLength for a replace, are
  // both refused with 0.
  EXPECT_EQ(s.InsertAt(0, "ab", UINT_MAX), 0u);
  EXPECT_EQ(s.ReplaceAt(2, "x", DynString::kMaxLength), 0u);
  EXPECT_EQ(s.Resize(UINT_MAX, 1), 0);
  EXPECT_EQ(Bytes(s), "abc");
  // Refused edits leave both the text and the capacity unchanged.
  EXPECT_EQ(s.Capacity(), 3u);
}

TEST(DynStringTest, CompareDynStringsTable) {
  struct Case {
    std::string a, b;
    int expected;
  } const cases[] = {
      {"ab", "abc", -1}, {"b", "abc", 1},          {"abc", "abc", 0},
      {"\xE9", "z", 1},  {"", "", 0},              {"", "a", -1},
      {std::string("a\0b", 3), std::string("a\0c", 3), -1},
      {std::string("a\0", 2), "a", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareDynStrings(Make(c.a), Make(c.b)), c.expected) << c.a << " / " << c.b;
  }
}

TEST(DynStringTest, ComparisonOperatorsInAllThreeForms) {
  const DynString ab("ab");
  const DynString abc("abc");
  // Each operator returns an int, 1 or 0, and accepts a C string on either side.
  EXPECT_EQ(ab == DynString("ab"), 1);
  EXPECT_EQ("ab" == ab, 1);
  EXPECT_EQ(ab == "ab", 1);
  EXPECT_EQ(ab != abc, 1);
  EXPECT_EQ("ab" != abc, 1);
  EXPECT_EQ(abc != "abc", 0);
  EXPECT_EQ(ab < abc, 1);
  EXPECT_EQ("abc" < ab, 0);
  EXPECT_EQ(ab < "abc", 1);
  EXPECT_EQ(abc > ab, 1);
  EXPECT_EQ("b" > abc, 1);
  EXPECT_EQ(ab > "abc", 0);
  EXPECT_EQ(ab <= ab, 1);
  EXPECT_EQ("abd" <= abc, 0);
  EXPECT_EQ(ab <= "ab", 1);
  EXPECT_EQ(ab >= abc, 0);
  EXPECT_EQ("ab" >= ab, 1);
  EXPECT_EQ(abc >= "ab", 1);
}

TEST(DynStringTest, CompareNoCaseFormsStopAtTheFirstNul) {
  EXPECT_EQ(CompareNoCase(DynString("ABC"), DynString("abc")), 0);
  // The NoCase forms stop at the first NUL, so "a\0x" equals "A".
  EXPECT_EQ(CompareNoCase(DynString("a\0x", 3), "A"), 0);
  EXPECT_LT(CompareNoCase("a", DynString("B")), 0);
  EXPECT_GT(CompareNoCase(DynString("abc"), "AB"), 0);
}

TEST(DynStringTest, Concatenation) {
  EXPECT_EQ(Bytes(DynString("ab") + "cd"), "abcd");
  EXPECT_EQ(Bytes("ab" + DynString("cd")), "abcd");
  EXPECT_EQ(Bytes(DynString("ab") + DynString("cd")), "abcd");
  // A DynString on the right is taken up to its first NUL.
  EXPECT_EQ(Bytes(DynString("ab") + DynString("c\0d", 3)), "abc");
}

TEST(DynStringTest, StreamOutputWritesExactlyLengthCharacters) {
  std::ostringstream out;
  // All three bytes are written, including the embedded NUL.
  out << DynString("a\0b", 3);
  EXPECT_EQ(out.str(), std::string("a\0b", 3));
}

TEST(DynStringTest, StreamInputFillsTheExistingBufferOnly) {
  std::istringstream in("  " + std::string(100, 'w') + " next");
  // A string without a buffer is given one of kStreamInputCapacity, and the 100-letter word is cut
  // to 80 characters.
  DynString fresh;
  in >> fresh;
  EXPECT_EQ(fresh.Length(), 80u);
  EXPECT_EQ(fresh.Capacity(), DynString::kStreamInputCapacity);

  std::istringstream words("\t one two");
  DynString small(5u);
  // Leading blanks are skipped and one word is read per extraction, always into the existing
  // 5-byte buffer.
  words >> small;
  EXPECT_EQ(Bytes(small), "one");
  words >> small;
  EXPECT_EQ(Bytes(small), "two");
  EXPECT_EQ(small.Capacity(), 5u);

  std::istringstream longWord("abcdefgh");
  DynString four(5u);
  longWord >> four;
  // With capacity 5, an 8-letter word is cut to 4 characters.
  EXPECT_EQ(Bytes(four), "abcd");

  std::istringstream tiny("abc");
  DynString one(1u);
  tiny >> one;
  // Capacity 1 leaves no room for a character, so the stream's failbit is set and the length stays
  // 0.
  EXPECT_TRUE(tiny.fail());
  EXPECT_EQ(one.Length(), 0u);
}

// A replayable random walk of edits and searches, checked against
// std::string after every step. Sources are drawn from the string itself as
// often as from outside.
TEST(DynStringTest, RandomEditsMatchStdString) {
  std::mt19937 rng(::testing::UnitTest::GetInstance()->random_seed());
  auto pick = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
  for (int round = 0; round < 20; ++round) {
    DynString s;
    std::string model;
    for (int step = 0; step < 300; ++step) {
      // The source: a slice of the string itself, or a fresh text.
      std::string external(pick(6), static_cast<char>('a' + pick(3)));
      // A slice needs a non-empty string, because pick needs a non-zero bound.
      const bool fromSelf = s.Length() > 0 && pick(2) == 0;
      unsigned offset = 0;
      unsigned count = static_cast<unsigned>(external.size());
      const char* source = external.data();
      if (fromSelf) {
        offset = pick(s.Length());
        // The count runs from 0 to the bytes remaining, so the slice stays within the text.
        count = pick(s.Length() - offset + 1);
        source = s.Text() + offset;
      }
      // The source text is copied from the model before the edit, because the edit may move or
      // replace the buffer the source points into.
      const std::string sourceText =
          fromSelf ? model.substr(offset, count) : external;
      // The position can run up to 2 past the end, which exercises clamping.
      const unsigned position = pick(static_cast<unsigned>(model.size()) + 3);
      const std::size_t clamped = std::min<std::size_t>(position, model.size());
      SCOPED_TRACE("round " + std::to_string(round) + " step " + std::to_string(step));
      switch (pick(6)) {
        case 0:
          EXPECT_EQ(s.InsertAt(position, source, count), count);
          model.insert(clamped, sourceText);
          break;
        case 1:
          EXPECT_EQ(s.Append(source, count), count);
          model += sourceText;
          break;
        case 2:
          EXPECT_EQ(s.ReplaceAt(position, source, count), count);
          if (count > 0) model.replace(clamped, count, sourceText);
          break;
        case 3: {
          const unsigned n = pick(4);
          s.DeleteAt(position, n);
          // std::string::erase throws for a position past the size, so the model is only touched
          // when the position is inside it.
          if (position < model.size()) model.erase(position, n);
          break;
        }
        case 4: {
          const std::size_t at = model.find(sourceText, position);
          // Find gives -1 for an empty pattern or a start at or past the length, whereas
          // std::string::find would find an empty pattern at the start.
          const int expected =
              (count == 0 || position >= model.size() || at == std::string::npos)
                  ? -1
                  : static_cast<int>(at);
          EXPECT_EQ(s.Find(source, count, position), expected);
          break;
        }
        default:
          // Empty patterns are skipped; ReplaceAll leaves the text alone for them.
          if (count > 0) {
            s.ReplaceAll(sourceText.c_str(), "b");
            std::size_t at = 0;
            while ((at = model.find(sourceText, at)) != std::string::npos) {
              model.replace(at, sourceText.size(), "b");
              // The model resumes one past each inserted "b", as ReplaceAll does, so a pattern of
              // "b" does not loop forever.
              at += 1;
            }
          }
          break;
      }
      // A mismatch ends the test, since every later step would build on the wrong text.
      ASSERT_EQ(Bytes(s), model);
      ExpectTerminated(s);
    }
  }
}

}  // namespace
