#include "dblib/util/split_line.h"

#include <cstring>

#include "dblib/util/utf8_bytes.h"

int SplitLine(const char* line, char (*rows)[kSplitRowSize], int& count,
              char delimiter) {
  count = 0;
  if (line == nullptr) return 0;
  const char* p = line;
  while (*p == ' ') ++p;
  if (*p == '\0') return 0;

  for (;;) {
    if (count == kSplitMaxRows) return 1;
    const char* word = p;
    while (*p != '\0' && *p != delimiter) ++p;
    std::size_t length = static_cast<std::size_t>(p - word);
    if (length > static_cast<std::size_t>(kSplitWordLimit)) {
      length = kSplitWordLimit;
      // Never end a row inside a multi-byte character (a UTF-8 sequence
      // has at most three continuation bytes).
      for (int back = 0; back < 3 && IsUtf8Continuation(word[length]); ++back) {
        --length;
      }
    }
    std::memcpy(rows[count], word, length);
    rows[count][length] = '\0';
    ++count;
    if (*p == '\0') return 0;
    ++p;  // over the delimiter
    if (*p == '\0') return 0;
  }
}
