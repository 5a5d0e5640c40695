// Bounded searches and comparisons over byte ranges, shared by DynString
// and the plain-string routines. Every function is told the length of each
// range and never looks past it, so a pattern may hold NUL bytes and a
// text need not be terminated.

#ifndef QUILLCART_DBLIB_UTIL_BYTE_SEARCH_H_
#define QUILLCART_DBLIB_UTIL_BYTE_SEARCH_H_

#include <cstddef>

// Position of the first occurrence of pattern that begins at or after
// start; -1 when there is none, when start >= textLength or when the
// pattern is empty. With foldCase, ASCII letters match either case.
std::ptrdiff_t FindBytes(const char* text, std::size_t textLength,
                         const char* pattern, std::size_t patternLength,
                         std::size_t start, bool foldCase);

// Position of the last occurrence of pattern (the greatest start position
// of a match, overlapping matches included); -1 when none or empty.
std::ptrdiff_t FindLastBytes(const char* text, std::size_t textLength,
                             const char* pattern, std::size_t patternLength);

// Compares two ranges byte by byte with ASCII letters folded to lower case
// and bytes taken as unsigned; the end of the shorter range compares as a
// NUL. Returns the difference of the first unequal folded bytes, 0 when
// equal.
int CompareBytesNoCase(const char* a, std::size_t aLength, const char* b,
                       std::size_t bLength);

#endif  // QUILLCART_DBLIB_UTIL_BYTE_SEARCH_H_
