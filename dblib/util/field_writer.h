// Fixed-width field writers: a text, a character or a number put into a
// field of an output stream, padded with a fill character and cut when too
// long. The export writes each field with width = the text's own length,
// lead 0 and a blank as fill, so the field is exactly its text.
//
// WriteField(text, out, width, lead, fill):
//   1. n = the text's length; when n > width, n = width - 1.
//   2. lead fill characters.
//   3. the first n characters of the text.
//   4. when n < width, width - n fill characters.
// A negative count in a step writes nothing. A text longer than width is
// cut to width - 1 bytes, then back to a UTF-8 character boundary (the fill
// of step 4 makes up the difference).

#ifndef QUILLCART_DBLIB_UTIL_FIELD_WRITER_H_
#define QUILLCART_DBLIB_UTIL_FIELD_WRITER_H_

#include <iosfwd>

void WriteField(const char* text, std::ostream& out, int width, int lead,
                char fill);
// As WriteField, but occurrences of omit among the characters to write are
// left out, while step 4 still counts them as written.
void WriteFieldExcept(const char* text, char omit, std::ostream& out,
                      int width, int lead, char fill);
// The one-character text (the empty text for NUL).
void WriteCharField(char c, std::ostream& out, int width, int lead, char fill);
// The number in full ("%d", "%ld", "%g" in the C conventions), then
// WriteField of that text.
void WriteIntField(int value, std::ostream& out, int width, int lead,
                   char fill);
void WriteIntField(long value, std::ostream& out, int width, int lead,
                   char fill);
void WriteDoubleField(double value, std::ostream& out, int width, int lead,
                      char fill);

#endif  // QUILLCART_DBLIB_UTIL_FIELD_WRITER_H_
