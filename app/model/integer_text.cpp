#include "app/model/integer_text.h"

#include <limits>

int32_t ParseIntegerText(const char* text) {
  if (text == nullptr) return 0;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\v' || *s == '\f' || *s == '\r') ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = (*s++ == '-');
  // Accumulated as a magnitude that stops growing once past the range, so
  // any number of digits is read without overflow.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; *s >= '0' && *s <= '9'; ++s) {
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (*s - '0');
  }
  if (negative) return magnitude >= kLimit ? std::numeric_limits<int32_t>::min()
                                           : static_cast<int32_t>(-magnitude);
  return magnitude >= kLimit ? std::numeric_limits<int32_t>::max()
                             : static_cast<int32_t>(magnitude);
}
