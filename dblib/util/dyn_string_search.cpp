// DynString: forward and backward search.

#include <cstring>

#include "dblib/util/byte_search.h"
#include "dblib/util/dyn_string.h"

int DynString::Find(const char* pattern, unsigned start) const {
  if (pattern == nullptr) return -1;
  // A null pattern gives -1 before FindBytes is reached; otherwise the pattern is measured with
  // strlen.
  return static_cast<int>(FindBytes(data_, length_, pattern,
                                    std::strlen(pattern), start, false));
}

int DynString::Find(const char* pattern, unsigned patternLength,
                    unsigned start) const {
  // The counted form takes patternLength as given, so NUL bytes inside the pattern are part of it.
  return static_cast<int>(
      FindBytes(data_, length_, pattern, patternLength, start, false));
}

int DynString::Find(const DynString& pattern, unsigned start) const {
  return Find(pattern.data_, pattern.length_, start);
}

int DynString::FindNoCase(const char* pattern, unsigned start) const {
  if (pattern == nullptr) return -1;
  return static_cast<int>(FindBytes(data_, length_, pattern,
                                    std::strlen(pattern), start, true));
}

int DynString::FindNoCase(const char* pattern, unsigned patternLength,
                          unsigned start) const {
  return static_cast<int>(
      FindBytes(data_, length_, pattern, patternLength, start, true));
}

int DynString::FindLast(const char* pattern) const {
  if (data_ == nullptr) return 0;
  if (pattern == nullptr) return -1;
  const std::ptrdiff_t p =
      FindLastBytes(data_, length_, pattern, std::strlen(pattern));
  // The + 1 keeps 0 for a string without a buffer: "a/b/c" with "/" finds 3 and returns 4, and a
  // match at 0 returns 1.
  return p < 0 ? -1 : static_cast<int>(p) + 1;
}

int DynString::FirstOccurrence(const char* pattern) const {
  return Find(pattern, 0u);
}

int DynString::LastOccurrence(const char* pattern) const {
  if (data_ == nullptr || pattern == nullptr) return -1;
  // Unlike FindLast, this gives the position itself, and -1 without a buffer, which is what the
  // Last cuts need.
  return static_cast<int>(
      FindLastBytes(data_, length_, pattern, std::strlen(pattern)));
}
