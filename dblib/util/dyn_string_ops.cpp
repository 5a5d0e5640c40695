// DynString: comparison, concatenation and stream input and output.

#include <cstring>
#include <istream>
#include <ostream>

#include "dblib/util/ascii.h"
#include "dblib/util/byte_search.h"
#include "dblib/util/dyn_string.h"

namespace {

// The text up to its first NUL, never past its length.
std::size_t TextLength(const DynString& s) {
  // The no-case comparisons use this, so there an embedded NUL ends the text, while the byte-wise
  // operators compare the full length.
  return s.Text() != nullptr ? strnlen(s.Text(), s.Length()) : 0;
}

// The empty literal pairs with the length 0 of a string without a buffer.
const char* TextOf(const DynString& s) {
  return s.Text() != nullptr ? s.Text() : "";
}

int Compare(const char* a, std::size_t aLength, const char* b,
            std::size_t bLength) {
  const std::size_t n = aLength < bLength ? aLength : bLength;
  // Only the shorter length is compared; on a tie the shorter string is smaller, so "ab" against
  // "abc" gives -1.
  const int c = n == 0 ? 0 : std::memcmp(a, b, n);  // memcmp is unsigned
  if (c != 0) return c < 0 ? -1 : 1;
  if (aLength == bLength) return 0;
  return aLength < bLength ? -1 : 1;
}

int Compare(const char* a, const DynString& b) {
  const char* text = a != nullptr ? a : "";
  // A plain operand ends at its NUL while the DynString counts its full length, so "ab" does not
  // equal a DynString of length 3 holding "ab" and a NUL.
  return Compare(text, std::strlen(text), TextOf(b), b.Length());
}

int Compare(const DynString& a, const char* b) {
  const char* text = b != nullptr ? b : "";
  return Compare(TextOf(a), a.Length(), text, std::strlen(text));
}

}  // namespace

int CompareDynStrings(const DynString& a, const DynString& b) {
  return Compare(TextOf(a), a.Length(), TextOf(b), b.Length());
}

// Each use defines the three overloads of one operator, turning the sign of the comparison into 1
// or 0.
#define QUILLCART_DYNSTRING_COMPARE(OP)                        \
  int operator OP(const DynString& a, const DynString& b) {    \
    return CompareDynStrings(a, b) OP 0 ? 1 : 0;               \
  }                                                            \
  int operator OP(const char* a, const DynString& b) {         \
    return Compare(a, b) OP 0 ? 1 : 0;                         \
  }                                                            \
  int operator OP(const DynString& a, const char* b) {         \
    return Compare(a, b) OP 0 ? 1 : 0;                         \
  }

QUILLCART_DYNSTRING_COMPARE(==)
QUILLCART_DYNSTRING_COMPARE(!=)
QUILLCART_DYNSTRING_COMPARE(<)
QUILLCART_DYNSTRING_COMPARE(>)
QUILLCART_DYNSTRING_COMPARE(<=)
QUILLCART_DYNSTRING_COMPARE(>=)
#undef QUILLCART_DYNSTRING_COMPARE

int CompareNoCase(const DynString& a, const DynString& b) {
  return CompareBytesNoCase(TextOf(a), TextLength(a), TextOf(b), TextLength(b));
}

int CompareNoCase(const DynString& a, const char* b) {
  const char* text = b != nullptr ? b : "";
  return CompareBytesNoCase(TextOf(a), TextLength(a), text, std::strlen(text));
}

int CompareNoCase(const char* a, const DynString& b) {
  const char* text = a != nullptr ? a : "";
  return CompareBytesNoCase(text, std::strlen(text), TextOf(b), TextLength(b));
}

DynString operator+(const DynString& a, const DynString& b) {
  // a is copied whole and b appended up to its first NUL; if memory runs out, the result holds
  // whatever part succeeded.
  DynString result(a);
  result.Append(b);
  return result;
}

DynString operator+(const char* a, const DynString& b) {
  DynString result(a);
  result.Append(b);
  return result;
}

DynString operator+(const DynString& a, const char* b) {
  DynString result(a);
  result.Append(b);
  return result;
}

std::ostream& operator<<(std::ostream& out, const DynString& s) {
  if (s.Text() != nullptr && s.Length() > 0) {
    // Writes by length, so embedded NULs reach the stream.
    out.write(s.Text(), static_cast<std::streamsize>(s.Length()));
  }
  return out;
}

std::istream& operator>>(std::istream& in, DynString& s) {
  // Moving in a fresh buffer gives a string without one room for kStreamInputCapacity - 1
  // characters.
  if (s.data_ == nullptr) {
    DynString fresh(DynString::kStreamInputCapacity);
    if (fresh.data_ == nullptr) {
      in.setstate(std::ios::failbit);
      return in;
    }
    s = std::move(fresh);
  }
  // Below capacity 2, the limit of capacity - 1 would be 0 or would wrap around, so the read is
  // refused.
  if (s.capacity_ < 2) {
    in.setstate(std::ios::failbit);
    return in;
  }
  // White space is the C locale's whatever the stream's locale says.
  const std::istream::sentry ok(in, /*noskipws=*/true);
  if (!ok) return in;
  std::streambuf* buffer = in.rdbuf();
  // The sentry skips nothing, so leading white space is skipped here by AsciiIsSpace; sgetc only
  // peeks, so the white space that ends a word stays in the stream.
  int c = buffer->sgetc();
  while (c != std::char_traits<char>::eof() &&
         AsciiIsSpace(static_cast<unsigned char>(c))) {
    c = buffer->snextc();
  }
  const unsigned limit = s.capacity_ - 1;
  unsigned n = 0;
  // A word longer than the limit stops after limit characters, 80 with the default capacity 81,
  // and its rest is left for the next read.
  while (n < limit && c != std::char_traits<char>::eof() &&
         !AsciiIsSpace(static_cast<unsigned char>(c))) {
    s.data_[n++] = static_cast<char>(c);
    c = buffer->snextc();
  }
  if (c == std::char_traits<char>::eof()) in.setstate(std::ios::eofbit);
  s.data_[n] = '\0';
  // strnlen makes a NUL byte read from the stream end the text.
  s.length_ = static_cast<unsigned>(strnlen(s.data_, n));
  // Reading no word sets failbit, and width is reset, as the standard extractors do.
  if (n == 0) in.setstate(std::ios::failbit);
  in.width(0);
  return in;
}
