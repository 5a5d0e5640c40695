#include "app/model/text_field.h"

#include <cstring>

namespace {

// Length of the well-formed UTF-8 sequence that starts at s (at most `left`
// bytes available), or 0 when none does: overlong forms, surrogates and code
// points above U+10FFFF are not well-formed.
size_t SequenceLength(const unsigned char* s, size_t left) {
  const unsigned char c = s[0];
  if (c < 0x80) return 1;
  size_t n;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (left < n) return 0;
  if (s[1] < lo || s[1] > hi) return 0;
  for (size_t i = 2; i < n; ++i) {
    if (s[i] < 0x80 || s[i] > 0xBF) return 0;
  }
  return n;
}

unsigned char FoldLower(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

size_t Utf8PrefixLength(const char* text, size_t maxBytes) {
  if (text == nullptr) return 0;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  size_t pos = 0;
  while (pos < maxBytes && s[pos] != 0) {
    // Judge the character by the text's own bytes, so that one which runs
    // past the limit is left out whole instead of being cut.
    size_t n = SequenceLength(s + pos, strnlen(text + pos, 4));
    if (n == 0) n = 1;  // a stray byte is a character of its own
    if (pos + n > maxBytes) break;
    pos += n;
  }
  return pos;
}

size_t StoreTextField(char* field, size_t fieldSize, const char* text) {
  const size_t n = Utf8PrefixLength(text, fieldSize - 1);
  if (n > 0) std::memcpy(field, text, n);
  std::memset(field + n, 0, fieldSize - n);
  return n;
}

size_t TextFieldLength(const char* field, size_t fieldSize) {
  return strnlen(field, fieldSize);
}

std::string TextFieldToUtf8(const char* field, size_t fieldSize) {
  const size_t len = TextFieldLength(field, fieldSize);
  const auto* s = reinterpret_cast<const unsigned char*>(field);
  std::string out;
  out.reserve(len);
  size_t pos = 0;
  while (pos < len) {
    const size_t n = SequenceLength(s + pos, len - pos);
    if (n > 0) {
      out.append(field + pos, n);
      pos += n;
    } else {
      // Latin-1: the byte is the code point, always two bytes in UTF-8.
      const unsigned char c = s[pos++];
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

size_t NextTextChar(const char* s, size_t left, unsigned* codePoint) {
  const auto* u = reinterpret_cast<const unsigned char*>(s);
  const size_t n = SequenceLength(u, left);
  if (n <= 1) {
    *codePoint = u[0];
    return 1;
  }
  unsigned cp = u[0] & (0x7Fu >> n);
  for (size_t i = 1; i < n; ++i) cp = (cp << 6) | (u[i] & 0x3Fu);
  *codePoint = cp;
  return n;
}

int CompareTextNoCase(const char* a, const char* b, size_t maxBytes) {
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  for (size_t i = 0; i < maxBytes; ++i) {
    const int cx = FoldLower(x[i]);
    const int cy = FoldLower(y[i]);
    if (cx != cy) return cx - cy;
    if (cx == 0) return 0;
  }
  return 0;
}
