/*
 * Wraps the length-based byte routines so that they take NUL-terminated strings, with a null
 * pointer treated as "". Each wrapper measures its strings and passes explicit lengths. Both
 * searches share Search, which differs only in the case-folding flag.
 */
#include "dblib/util/string_routines.h"

#include <climits>
#include <cstring>
#include <new>

#include "dblib/util/byte_search.h"

namespace {

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// Positions are reported as int, so the searched text is capped there.
std::size_t SearchLength(const char* text) {
  // Capping at INT_MAX means any position found fits in the int that the public functions return.
  return strnlen(text, static_cast<std::size_t>(INT_MAX));
}

int Search(const char* text, const char* pattern, unsigned start,
           bool foldCase) {
  text = OrEmpty(text);
  pattern = OrEmpty(pattern);
  // Only the text is capped; the pattern is measured in full with strlen.
  return static_cast<int>(FindBytes(text, SearchLength(text), pattern,
                                    std::strlen(pattern), start, foldCase));
}

}  // namespace

std::unique_ptr<char[]> ConcatStrings(const char* a, const char* b,
                                      const char* c) {
  a = OrEmpty(a);
  b = OrEmpty(b);
  c = OrEmpty(c);
  const std::size_t la = std::strlen(a);
  const std::size_t lb = std::strlen(b);
  const std::size_t lc = std::strlen(c);
  // Example: ("ab", null, "c") allocates 2 + 0 + 1 + 1 = 4 bytes, holding "abc" and its NUL.
  std::unique_ptr<char[]> joined(new (std::nothrow) char[la + lb + lc + 1]);
  if (!joined) return nullptr;
  std::memcpy(joined.get(), a, la);
  std::memcpy(joined.get() + la, b, lb);
  std::memcpy(joined.get() + la + lb, c, lc);
  joined[la + lb + lc] = '\0';
  return joined;
}

int CompareNoCase(const char* a, const char* b) {
  a = OrEmpty(a);
  b = OrEmpty(b);
  // The lengths are passed so the comparison never relies on finding a terminator.
  return CompareBytesNoCase(a, std::strlen(a), b, std::strlen(b));
}

int FindSubstring(const char* text, const char* pattern, unsigned start) {
  return Search(text, pattern, start, false);
}

int FindSubstringNoCase(const char* text, const char* pattern,
                        unsigned start) {
  return Search(text, pattern, start, true);
}
