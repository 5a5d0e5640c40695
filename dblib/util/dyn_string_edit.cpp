// DynString: edits by pattern, case and white space, and the cuts.

#include <cstring>

#include "dblib/util/ascii.h"
#include "dblib/util/dyn_string.h"

unsigned DynString::ReplaceAll(const char* find, const char* replacement,
                               unsigned start) {
  if (data_ == nullptr || find == nullptr || *find == '\0') return 0;
  // Private copies: either text may lie in this string's own buffer.
  const DynString pattern(find);
  const DynString with(replacement != nullptr ? replacement : "");
  // If either copy runs out of memory, nothing is replaced.
  if (pattern.data_ == nullptr || with.data_ == nullptr) return 0;
  const unsigned findLength = pattern.length_;
  const unsigned withLength = with.length_;

  unsigned replaced = 0;
  unsigned from = start;
  for (;;) {
    // Find returns -1 once from reaches the length, which ends the loop.
    const int p = Find(pattern.data_, findLength, from);
    if (p < 0) break;
    if (withLength > findLength) {
      // Make room first, so that running out of memory never leaves an
      // occurrence deleted without its replacement.
      const unsigned growth = withLength - findLength;
      // Stopping here keeps the replacements already made and reports their count.
      if (growth > kMaxLength - length_ || !Reserve(length_ + growth)) break;
    }
    // When the replacement is not longer, InsertAt needs no more than the room DeleteAt just
    // freed, so it cannot run out of memory.
    const auto at = static_cast<unsigned>(p);
    DeleteAt(at, findLength);
    InsertAt(at, with.data_, withLength);
    ++replaced;
    // Resuming after the inserted text means a replacement containing find is never rescanned:
    // replacing "a" with "aa" in "aa" gives "aaaa" and returns 2.
    from = at + withLength;
  }
  return replaced;
}

unsigned DynString::DeleteAll(const char* find, unsigned start) {
  if (data_ == nullptr || find == nullptr || *find == '\0') return 0;
  const DynString pattern(find);
  if (pattern.data_ == nullptr) return 0;
  unsigned deleted = 0;
  unsigned from = start;
  for (;;) {
    const int p = Find(pattern.data_, pattern.length_, from);
    if (p < 0) break;
    // The search resumes at p itself, because the text after the deletion has shifted there.
    from = static_cast<unsigned>(p);
    DeleteAt(from, pattern.length_);
    ++deleted;
  }
  return deleted;
}

unsigned DynString::DeleteAll(char c, unsigned start) {
  unsigned deleted = 0;
  unsigned from = start;
  for (;;) {
    const int p = Find(&c, 1u, from);
    if (p < 0) break;
    from = static_cast<unsigned>(p);
    DeleteAt(from, 1);
    ++deleted;
  }
  return deleted;
}

unsigned DynString::ReplaceChar(char from, char to, unsigned start) {
  unsigned replaced = 0;
  // A string without a buffer has length 0, so data_ is never read; a start at or past the length
  // replaces nothing.
  for (unsigned i = start; i < length_; ++i) {
    if (data_[i] == from) {
      data_[i] = to;
      ++replaced;
    }
  }
  return replaced;
}

int DynString::ToUpper() {
  if (data_ == nullptr) return 0;
  for (unsigned i = 0; i < length_; ++i) {
    // The unsigned char cast keeps bytes above 0x7F from reaching the helper as negative values.
    data_[i] = static_cast<char>(AsciiToUpper(static_cast<unsigned char>(data_[i])));
  }
  return 1;
}

int DynString::ToLower() {
  if (data_ == nullptr) return 0;
  for (unsigned i = 0; i < length_; ++i) {
    data_[i] = static_cast<char>(AsciiToLower(static_cast<unsigned char>(data_[i])));
  }
  return 1;
}

unsigned DynString::TrimLeft() {
  // Counts the leading white space and removes it with one DeleteAt, so an all-blank string
  // becomes empty.
  unsigned n = 0;
  while (n < length_ && AsciiIsSpace(static_cast<unsigned char>(data_[n]))) ++n;
  return DeleteAt(0, n);
}

unsigned DynString::TrimRight() {
  unsigned n = length_;
  while (n > 0 && AsciiIsSpace(static_cast<unsigned char>(data_[n - 1]))) --n;
  const unsigned removed = length_ - n;
  // Truncate also writes the terminator; without a buffer it returns at once, and removed is 0
  // because length is 0.
  Truncate(n);
  return removed;
}

// In the cuts, p + the pattern's length never exceeds length_, because a
// match lies wholly inside the text.

int DynString::CutAfterFirst(const char* pattern) {
  if (data_ == nullptr) return 0;
  // A null or empty pattern makes Find return -1, so strlen never sees null; for "key=val=x" and
  // "=", this keeps "key=", CutFromFirst keeps "key", CutBeforeFirst "=val=x" and CutThroughFirst
  // "val=x".
  const int p = FirstOccurrence(pattern);
  if (p < 0) return 0;
  Truncate(static_cast<unsigned>(p) + static_cast<unsigned>(std::strlen(pattern)));
  return 1;
}

int DynString::CutBeforeFirst(const char* pattern) {
  if (data_ == nullptr) return 0;
  const int p = FirstOccurrence(pattern);
  if (p < 0) return 0;
  DeleteAt(0, static_cast<unsigned>(p));
  return 1;
}

int DynString::CutFromFirst(const char* pattern) {
  if (data_ == nullptr) return 0;
  const int p = FirstOccurrence(pattern);
  if (p < 0) return 0;
  Truncate(static_cast<unsigned>(p));
  return 1;
}

int DynString::CutThroughFirst(const char* pattern) {
  if (data_ == nullptr) return 0;
  const int p = FirstOccurrence(pattern);
  if (p < 0) return 0;
  DeleteAt(0, static_cast<unsigned>(p) + static_cast<unsigned>(std::strlen(pattern)));
  return 1;
}

int DynString::CutAfterLast(const char* pattern) {
  if (data_ == nullptr) return 0;
  // LastOccurrence gives the match's own position, not FindLast's position + 1: "a/b/c" with "/"
  // finds 3, so CutFromLast keeps "a/b" and CutThroughLast keeps "c".
  const int p = LastOccurrence(pattern);
  if (p >= 0) {
    Truncate(static_cast<unsigned>(p) + static_cast<unsigned>(std::strlen(pattern)));
  }
  return 1;
}

int DynString::CutFromLast(const char* pattern) {
  if (data_ == nullptr) return 0;
  const int p = LastOccurrence(pattern);
  if (p >= 0) Truncate(static_cast<unsigned>(p));
  return 1;
}

int DynString::CutBeforeLast(const char* pattern) {
  if (data_ == nullptr) return 0;
  const int p = LastOccurrence(pattern);
  if (p >= 0) DeleteAt(0, static_cast<unsigned>(p));
  return 1;
}

int DynString::CutThroughLast(const char* pattern) {
  if (data_ == nullptr) return 0;
  const int p = LastOccurrence(pattern);
  if (p >= 0) {
    DeleteAt(0, static_cast<unsigned>(p) + static_cast<unsigned>(std::strlen(pattern)));
  }
  return 1;
}
