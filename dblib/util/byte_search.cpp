/*
 * Linear searches and case-folded comparison over ranges whose lengths are passed in. MatchesAt
 * tests one candidate position; FindBytes walks positions forward from start, FindLastBytes walks
 * them backward from the end, and CompareBytesNoCase folds case with the same ASCII-only rule.
 */
#include "dblib/util/byte_search.h"

#include <cstring>

#include "dblib/util/ascii.h"

namespace {

bool MatchesAt(const char* text, const char* pattern, std::size_t length,
               bool foldCase) {
  if (!foldCase) return std::memcmp(text, pattern, length) == 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (AsciiToLower(static_cast<unsigned char>(text[i])) !=
        AsciiToLower(static_cast<unsigned char>(pattern[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::ptrdiff_t FindBytes(const char* text, std::size_t textLength,
                         const char* pattern, std::size_t patternLength,
                         std::size_t start, bool foldCase) {
  // Since start < textLength is checked first, textLength - start cannot wrap. The length check
  // keeps last from underflowing below.
  if (text == nullptr || pattern == nullptr || patternLength == 0 ||
      start >= textLength || patternLength > textLength - start) {
    return -1;
  }
  // For a text of 10 bytes and a pattern of 3, last is 7, so positions 0 through 7 are tried.
  const std::size_t last = textLength - patternLength;
  for (std::size_t p = start; p <= last; ++p) {
    if (MatchesAt(text + p, pattern, patternLength, foldCase)) {
      return static_cast<std::ptrdiff_t>(p);
    }
  }
  return -1;
}

std::ptrdiff_t FindLastBytes(const char* text, std::size_t textLength,
                             const char* pattern, std::size_t patternLength) {
  if (text == nullptr || pattern == nullptr || patternLength == 0 ||
      patternLength > textLength) {
    return -1;
  }
  // Post-decrement lets the unsigned index test textLength - patternLength down to 0 without
  // wrapping; this search is always case-sensitive.
  for (std::size_t p = textLength - patternLength + 1; p-- > 0;) {
    if (MatchesAt(text + p, pattern, patternLength, false)) {
      return static_cast<std::ptrdiff_t>(p);
    }
  }
  return -1;
}

int CompareBytesNoCase(const char* a, std::size_t aLength, const char* b,
                       std::size_t bLength) {
  // "ab" against "abc" reaches i = 2, where the shorter side gives 0 and the result is 0 - 'c' =
  // -99.
  const std::size_t n = aLength > bLength ? aLength : bLength;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ca =
        i < aLength ? AsciiToLower(static_cast<unsigned char>(a[i])) : 0;
    const unsigned char cb =
        i < bLength ? AsciiToLower(static_cast<unsigned char>(b[i])) : 0;
    if (ca != cb) return static_cast<int>(ca) - static_cast<int>(cb);
  }
  return 0;
}
