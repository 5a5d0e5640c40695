// DynString is the library's growable character string: a heap buffer the
// string owns, the number of characters that buffer can hold (capacity, the
// terminator not counted) and the number in use (length).
//
// Invariants:
//   - With a buffer, it holds capacity + 1 bytes, length <= capacity, and
//     data[length] is NUL after every operation except Resize, which leaves
//     the characters past the old length for its caller to fill.
//   - Without a buffer (default-constructed, or after Assign ran out of
//     memory) capacity and length are 0 and the string reads as the empty
//     text everywhere.
//   - Growth is exact (the new buffer holds exactly the needed length + 1
//     bytes) and a buffer never shrinks.
//   - length never exceeds kMaxLength, so every position and every
//     position + 1 fits an int; a larger request fails like an allocation.
//
// The text may hold NUL bytes below length. Operations given a count
// respect them; operations that measure a plain string stop at its NUL.
//
// A source given to an edit may lie inside the string's own buffer
// (s.Append(s), inserting a slice of s into s); a null source is the empty
// text. Nothing here throws: failures are reported through the results.

#ifndef QUILLCART_DBLIB_UTIL_DYN_STRING_H_
#define QUILLCART_DBLIB_UTIL_DYN_STRING_H_

#include <iosfwd>
#include <memory>

static_assert(sizeof(unsigned) == 4, "positions and counts are 32-bit");

class DynString {
 public:
  static constexpr unsigned kMaxLength = 0x7FFFFFFEu;
  // Capacity given to a string without a buffer before stream input.
  static constexpr unsigned kStreamInputCapacity = 81;

  DynString() noexcept = default;
  // As Assign: count characters, or with count 0 the whole plain string.
  explicit DynString(const char* chars, unsigned count = 0);
  // An empty text in a buffer of the given capacity.
  explicit DynString(unsigned capacity);
  DynString(const DynString& other);
  DynString(DynString&& other) noexcept;
  ~DynString();

  DynString& operator=(const char* text);  // Assign(text, 0)
  DynString& operator=(const DynString& other);
  DynString& operator=(DynString&& other) noexcept;

  // Count 0 takes the plain string up to its NUL. Reuses the buffer when it
  // is large enough; otherwise replaces it. Returns 1, or 0 when out of
  // memory, which leaves the string without a buffer.
  int Assign(const char* chars, unsigned count);

  // Sets the length to newLength. Within the capacity nothing else changes;
  // beyond it a new buffer of exactly newLength + 1 bytes replaces the old,
  // keeping the old text when keep is 1. Returns 1, or 0 when out of memory
  // (string unchanged).
  int Resize(unsigned newLength, int keep);

  void Clear();  // length 0, buffer kept

  // A heap copy of the text up to its first NUL; null when out of memory.
  std::unique_ptr<DynString> Clone() const;

  unsigned Length() const { return length_; }
  unsigned Capacity() const { return capacity_; }
  // The buffer; null for a string without one.
  char* Text() { return data_; }
  const char* Text() const { return data_; }
  // The character at min(index, length): past the end, the terminator.
  const char* At(unsigned index) const;

  // Editing. Each returns the count of characters inserted, written or
  // removed; 0 when there was nothing to do or memory ran out (string
  // unchanged). A position past the end means the end.
  unsigned InsertAt(unsigned position, const char* chars, unsigned count);
  unsigned InsertAt(unsigned position, const char* text);
  unsigned InsertAt(unsigned position, const DynString& other);
  unsigned Append(const char* chars, unsigned count);
  unsigned Append(char c);
  unsigned Append(const char* text);
  unsigned Append(const DynString& other);  // up to other's first NUL
  unsigned ReplaceAt(unsigned position, const char* chars, unsigned count);
  unsigned DeleteAt(unsigned position, unsigned count);

  // Replaces every occurrence of find from start on, resuming after each
  // inserted replacement. Returns the number replaced.
  unsigned ReplaceAll(const char* find, const char* replacement,
                      unsigned start = 0);
  // Deletes every occurrence from start on. Returns the number deleted.
  unsigned DeleteAll(const char* find, unsigned start = 0);
  unsigned DeleteAll(char c, unsigned start = 0);
  unsigned ReplaceChar(char from, char to, unsigned start = 0);

  // ASCII letters only, so UTF-8 text is never altered. 0 without a buffer.
  int ToUpper();
  int ToLower();
  // Remove leading / trailing ASCII white space; return the count removed.
  unsigned TrimLeft();
  unsigned TrimRight();

  // Cuts at the first or last occurrence of a plain string (found from
  // position 0; overlapping occurrences count for the last one). The First
  // forms return 0 when there is no occurrence, the Last forms 1; all
  // return 1 after a cut and 0 on a string without a buffer.
  int CutAfterFirst(const char* pattern);    // keeps up to and including it
  int CutBeforeFirst(const char* pattern);   // keeps from it on
  int CutFromFirst(const char* pattern);     // keeps what precedes it
  int CutThroughFirst(const char* pattern);  // keeps what follows it
  int CutAfterLast(const char* pattern);
  int CutFromLast(const char* pattern);
  int CutBeforeLast(const char* pattern);
  int CutThroughLast(const char* pattern);

  // Searching: the position of the first occurrence beginning at or after
  // start; -1 when absent, when start >= length, or for an empty pattern.
  // A match always lies wholly below length.
  int Find(const char* pattern, unsigned start = 0) const;
  int Find(const char* pattern, unsigned patternLength, unsigned start) const;
  int Find(const DynString& pattern, unsigned start = 0) const;
  int FindNoCase(const char* pattern, unsigned start = 0) const;
  int FindNoCase(const char* pattern, unsigned patternLength,
                 unsigned start) const;
  // The position of the last occurrence plus one; -1 when absent or for an
  // empty pattern; 0 on a string without a buffer.
  int FindLast(const char* pattern) const;

 private:
  friend std::istream& operator>>(std::istream& in, DynString& s);

  int AssignExact(const char* chars, unsigned count);
  // Grows the buffer to hold at least `needed` characters, keeping the
  // text and length.
  bool Reserve(unsigned needed);
  int FirstOccurrence(const char* pattern) const;
  int LastOccurrence(const char* pattern) const;
  void Truncate(unsigned newLength);

  char* data_ = nullptr;
  unsigned capacity_ = 0;
  unsigned length_ = 0;
};

// Byte-wise comparison over length characters (unsigned bytes): -1, 0 or 1;
// with no difference the shorter string is the smaller.
int CompareDynStrings(const DynString& a, const DynString& b);

// A plain-string operand is taken up to its NUL. Each returns 1 or 0.
int operator==(const DynString& a, const DynString& b);
int operator==(const char* a, const DynString& b);
int operator==(const DynString& a, const char* b);
int operator!=(const DynString& a, const DynString& b);
int operator!=(const char* a, const DynString& b);
int operator!=(const DynString& a, const char* b);
int operator<(const DynString& a, const DynString& b);
int operator<(const char* a, const DynString& b);
int operator<(const DynString& a, const char* b);
int operator>(const DynString& a, const DynString& b);
int operator>(const char* a, const DynString& b);
int operator>(const DynString& a, const char* b);
int operator<=(const DynString& a, const DynString& b);
int operator<=(const char* a, const DynString& b);
int operator<=(const DynString& a, const char* b);
int operator>=(const DynString& a, const DynString& b);
int operator>=(const char* a, const DynString& b);
int operator>=(const DynString& a, const char* b);

// Case-insensitive comparison of the texts up to their first NUL (ASCII
// letters folded to lower case, bytes unsigned): negative, 0 or positive.
int CompareNoCase(const DynString& a, const DynString& b);
int CompareNoCase(const DynString& a, const char* b);
int CompareNoCase(const char* a, const DynString& b);

// a's text followed by b's; a DynString on the right is taken up to its
// first NUL.
DynString operator+(const DynString& a, const DynString& b);
DynString operator+(const char* a, const DynString& b);
DynString operator+(const DynString& a, const char* b);

// Writes exactly length characters (nothing without a buffer).
std::ostream& operator<<(std::ostream& out, const DynString& s);
// Reads one white-space-delimited word into the existing buffer, at most
// capacity - 1 characters; a string without a buffer first gets an empty
// one of kStreamInputCapacity. Input never grows the buffer.
std::istream& operator>>(std::istream& in, DynString& s);

#endif  // QUILLCART_DBLIB_UTIL_DYN_STRING_H_
