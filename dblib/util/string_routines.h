// Routines on plain (NUL-terminated) strings that the application calls
// directly: joining, case-insensitive comparison and substring search.
// A null argument counts as the empty text.

#ifndef QUILLCART_DBLIB_UTIL_STRING_ROUTINES_H_
#define QUILLCART_DBLIB_UTIL_STRING_ROUTINES_H_

#include <memory>

// a, b and c joined in a new heap array; null when out of memory.
std::unique_ptr<char[]> ConcatStrings(const char* a, const char* b,
                                      const char* c);

// Compares with ASCII letters folded to lower case and bytes taken as
// unsigned: negative, 0 or positive. The B-tree orders item names by this,
// so it never depends on the process locale.
int CompareNoCase(const char* a, const char* b);

// Position of the first occurrence of pattern beginning at or after start
// and before strlen(text); -1 when absent, when start >= strlen(text), or
// for an empty pattern. Texts are searched within their first INT_MAX
// bytes.
int FindSubstring(const char* text, const char* pattern, unsigned start);
// The same with ASCII letters matching either case.
int FindSubstringNoCase(const char* text, const char* pattern, unsigned start);

#endif  // QUILLCART_DBLIB_UTIL_STRING_ROUTINES_H_
