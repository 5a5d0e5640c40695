/*
 * Reads and writes numbers without the locale. ParseDecimal scans the accepted prefix itself and
 * hands exactly that span to std::from_chars. When from_chars reports the value out of range, its
 * own count of the mantissa's decimal magnitude chooses between the largest double and zero.
 * Formatting goes through std::to_chars.
 */
#include "app/model/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "app/model/integer_text.h"
#include "dblib/util/ascii.h"

namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

double ParseDecimal(const char* text) {
  if (text == nullptr) return 0.0;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  size_t p = 0;
  while (AsciiIsSpace(s[p])) ++p;
  bool negative = false;
  if (s[p] == '+' || s[p] == '-') {
    negative = (s[p] == '-');
    ++p;
  }
  const size_t start = p;
  // Decimal magnitude of the mantissa, kept to tell an overflow from an
  // underflow (from_chars reports both alike).
  long magnitude = 0;
  bool nonzeroSeen = false;
  size_t digits = 0;
  for (; IsDigit(s[p]); ++p, ++digits) {
    if (s[p] != '0') nonzeroSeen = true;
    if (nonzeroSeen) ++magnitude;
  }
  if (s[p] == '.') {
    for (++p; IsDigit(s[p]); ++p, ++digits) {
      if (nonzeroSeen) continue;
      if (s[p] != '0') nonzeroSeen = true;
      else --magnitude;
    }
  }
  // "", ".", "-" or "e5" hold no digit and read as 0.
  if (digits == 0) return 0.0;
  // An exponent counts only when digits follow it.
  if (s[p] == 'e' || s[p] == 'E') {
    size_t q = p + 1;
    bool expNegative = false;
    if (s[q] == '+' || s[q] == '-') expNegative = (s[q++] == '-');
    // In "2e" or "2e+", no digit follows, so p stays at the 'e' and from_chars sees only "2".
    if (IsDigit(s[q])) {
      long exponent = 0;
      for (; IsDigit(s[q]); ++q) {
        // Digits past this bound are still consumed but no longer added, so exponent cannot
        // overflow a long.
        if (exponent < 100000) exponent = exponent * 10 + (s[q] - '0');
      }
      magnitude += expNegative ? -exponent : exponent;
      p = q;
    }
  }
  // from_chars is locale-independent; the sign was taken off above because it
  // does not accept a '+'.
  double value = 0.0;
  const auto result = std::from_chars(text + start, text + p, value,
                                      std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    value = magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
  } else if (result.ec != std::errc() || !std::isfinite(value)) {
    value = 0.0;
  }
  return negative ? -value : value;
}

int32_t ParseQuantity(const char* text) { return ParseIntegerText(text); }

namespace {

std::string ToChars(double value, std::chars_format fmt, int precision) {
  char buf[400];  // "%.2f" of the largest double needs 312
  const auto r = std::to_chars(buf, buf + sizeof buf, value, fmt, precision);
  return std::string(buf, r.ptr);
}

}  // namespace

std::string FormatFixed2(double value) {
  return ToChars(value, std::chars_format::fixed, 2);
}

std::string FormatInteger(int64_t value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string FormatGeneral(double value) {
  return ToChars(value, std::chars_format::general, 6);
}
