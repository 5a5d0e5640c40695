// Fixed-size text fields as the shopping list stores them.
//
// Item names, brands, stores, the database title and the column headings are
// kept in fixed byte arrays inside records on disk. Text is UTF-8: a field is
// filled with at most size - 1 bytes of text, cut where a character ends, and
// the rest of the array (the terminating NUL included) is zero, so no stray
// byte ever reaches a file. Reading never trusts the terminator: every reader
// here stops at the end of the array. Fields written by other systems may hold
// bytes that are not UTF-8; they are shown as Latin-1 characters.

#ifndef QUILLCART_APP_MODEL_TEXT_FIELD_H_
#define QUILLCART_APP_MODEL_TEXT_FIELD_H_

#include <cstddef>
#include <string>

// Length in bytes of the longest prefix of text, at most maxBytes long, that
// ends at a character boundary. The text ends at its first NUL. A byte that
// does not start a well-formed UTF-8 sequence counts as one character.
// A null text has length 0.
size_t Utf8PrefixLength(const char* text, size_t maxBytes);

// Stores text in field[0 .. fieldSize): at most fieldSize - 1 bytes cut at a
// character boundary, then zeros up to the end. A null text stores an empty
// field. Returns the number of text bytes stored.
// REQUIRES: fieldSize >= 1.
size_t StoreTextField(char* field, size_t fieldSize, const char* text);

// Number of bytes before the first NUL, or fieldSize when there is none.
size_t TextFieldLength(const char* field, size_t fieldSize);

// The text of a field as UTF-8: well-formed UTF-8 is kept, every other byte is
// taken as a Latin-1 character. Stops at the first NUL or the end of the field.
std::string TextFieldToUtf8(const char* field, size_t fieldSize);

// Reads the character at s, with `left` bytes available (at least 1): a
// well-formed UTF-8 sequence, or else one byte taken as Latin-1. Stores its
// code point and returns the number of bytes it takes.
size_t NextTextChar(const char* s, size_t left, unsigned* codePoint);

// Case-insensitive comparison of two texts of at most maxBytes bytes each,
// with the order of the library's CompareNoCase (ASCII letters folded to lower
// case, unsigned bytes, a shorter text first). Never reads past maxBytes, so
// it is safe on key bytes read from a damaged file.
int CompareTextNoCase(const char* a, const char* b, size_t maxBytes);

#endif  // QUILLCART_APP_MODEL_TEXT_FIELD_H_
