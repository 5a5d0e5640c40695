// SplitLine cuts one line of delimited text (the import's TAB-separated
// fields) into words, one word per row of a caller-provided table.
//
// Rules: blanks (the space character only) at the start of the line are
// skipped; words are stored in order, empty words between adjacent
// delimiters included; a delimiter that ends the line adds no empty word;
// blanks inside and after words stay. A word keeps at most
// kSplitWordLimit bytes, cut back to a UTF-8 character boundary; the rest
// of it up to the next delimiter is dropped, so later words keep their
// columns.

#ifndef QUILLCART_DBLIB_UTIL_SPLIT_LINE_H_
#define QUILLCART_DBLIB_UTIL_SPLIT_LINE_H_

inline constexpr int kSplitMaxRows = 255;
inline constexpr int kSplitRowSize = 255;
inline constexpr int kSplitWordLimit = kSplitRowSize - 1;

// REQUIRES: rows has kSplitMaxRows rows.
// Returns 1 when kSplitMaxRows words are stored and text remains, else 0;
// count receives the number of words stored.
int SplitLine(const char* line, char (*rows)[kSplitRowSize], int& count,
              char delimiter);

#endif  // QUILLCART_DBLIB_UTIL_SPLIT_LINE_H_
