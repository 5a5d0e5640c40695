/*
 * Writes one value to a stream as a fixed-width column: lead fill characters, then the text, then
 * fill up to width. Text longer than width is cut to width - 1 bytes and backed off any UTF-8
 * continuation byte so no character is split, and the fill makes up the rest. The char, int, long
 * and double writers render their value into a local buffer and go through WriteField.
 * WriteFieldExcept drops every byte equal to omit as it writes.
 */
#include "dblib/util/field_writer.h"

#include <cstring>
#include <ostream>

#include "dblib/util/c_numbers.h"
#include "dblib/util/utf8_bytes.h"

namespace {

void WriteFill(std::ostream& out, long long count, char fill) {
  for (; count > 0; --count) out.put(fill);
}

void Write(const char* text, bool omitting, char omit, std::ostream& out,
           int width, int lead, char fill) {
  if (text == nullptr) text = "";
  const auto length = static_cast<long long>(std::strlen(text));
  long long n = length;
  if (n > width) {
    // Width 5 and "abcdefg" write "abcd" and one fill byte, so the column stays width wide after
    // the lead.
    n = static_cast<long long>(width) - 1;
    // Never end inside a multi-byte character (at most three
    // continuation bytes); the fill below makes up for what is dropped.
    for (int back = 0; back < 3 && n > 0 && IsUtf8Continuation(text[n]); ++back) {
      --n;
    }
  }
  // The lead fill is not counted in width.
  WriteFill(out, lead, fill);
  for (long long i = 0; i < n; ++i) {
    if (!omitting || text[i] != omit) out.put(text[i]);
  }
  if (n < width) WriteFill(out, width - n, fill);
}

}  // namespace

void WriteField(const char* text, std::ostream& out, int width, int lead,
                char fill) {
  Write(text, false, '\0', out, width, lead, fill);
}

void WriteFieldExcept(const char* text, char omit, std::ostream& out,
                      int width, int lead, char fill) {
  Write(text, true, omit, out, width, lead, fill);
}

void WriteCharField(char c, std::ostream& out, int width, int lead,
                    char fill) {
  // A two-byte string lets a single character share the string path.
  const char text[] = {c, '\0'};
  WriteField(text, out, width, lead, fill);
}

void WriteIntField(int value, std::ostream& out, int width, int lead,
                   char fill) {
  char text[kCNumberTextSize];
  FormatIntC(value, text);
  WriteField(text, out, width, lead, fill);
}

void WriteIntField(long value, std::ostream& out, int width, int lead,
                   char fill) {
  char text[kCNumberTextSize];
  FormatLongC(value, text);
  WriteField(text, out, width, lead, fill);
}

void WriteDoubleField(double value, std::ostream& out, int width, int lead,
                      char fill) {
  char text[kCNumberTextSize];
  FormatGeneralC(value, text);
  WriteField(text, out, width, lead, fill);
}
