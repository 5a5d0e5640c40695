#include "dblib/util/c_numbers.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "dblib/util/ascii.h"

namespace {

template <class T>
std::size_t FormatWith(T value, char (&out)[kCNumberTextSize]) {
  const auto result = std::to_chars(out, out + kCNumberTextSize - 1, value);
  *result.ptr = '\0';
  return static_cast<std::size_t>(result.ptr - out);
}

// The "C" locale as an object, for the one conversion the standard library
// offers no locale-free form of with atof's exact rules.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

}  // namespace

std::size_t FormatIntC(int value, char (&out)[kCNumberTextSize]) {
  return FormatWith(value, out);
}

std::size_t FormatUnsignedC(unsigned value, char (&out)[kCNumberTextSize]) {
  return FormatWith(value, out);
}

std::size_t FormatLongC(long value, char (&out)[kCNumberTextSize]) {
  return FormatWith(value, out);
}

std::size_t FormatGeneralC(double value, char (&out)[kCNumberTextSize]) {
  // printf's %g: six significant digits, trailing zeros dropped.
  const auto result = std::to_chars(out, out + kCNumberTextSize - 1, value,
                                    std::chars_format::general, 6);
  *result.ptr = '\0';
  return static_cast<std::size_t>(result.ptr - out);
}

long ParseLongC(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (AsciiIsSpace(static_cast<unsigned char>(*p))) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  // Accumulate toward the sign so that LONG_MIN itself is reachable.
  long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    const int digit = *p - '0';
    if (negative) {
      value = value < (LONG_MIN + digit) / 10 ? LONG_MIN : value * 10 - digit;
    } else {
      value = value > (LONG_MAX - digit) / 10 ? LONG_MAX : value * 10 + digit;
    }
  }
  return value;
}

int ParseIntC(const char* text) {
  const long value = ParseLongC(text);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double ParseDoubleC(const char* text) {
  if (text == nullptr) return 0.0;
  const locale_t c = CLocale();
  if (c != static_cast<locale_t>(0)) return strtod_l(text, nullptr, c);
  // Without a locale object, from_chars is locale-free as well; it lacks
  // only atof's leading '+' and hexadecimal forms.
  const char* p = text;
  while (AsciiIsSpace(static_cast<unsigned char>(*p))) ++p;
  if (*p == '+') ++p;
  double value = 0.0;
  std::from_chars(p, p + std::strlen(p), value);
  return value;
}
