// Byte classes of UTF-8, for code that cuts text at a character boundary.

#ifndef QUILLCART_DBLIB_UTIL_UTF8_BYTES_H_
#define QUILLCART_DBLIB_UTIL_UTF8_BYTES_H_

// A byte that continues a character (10xxxxxx): a cut before it would split
// the character.
inline bool IsUtf8Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

#endif  // QUILLCART_DBLIB_UTIL_UTF8_BYTES_H_
