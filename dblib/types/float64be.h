// Float64BE is an IEEE-754 binary64 double held as its eight-byte file
// image, most significant byte first, on every host. It is only those bytes
// (size 8, alignment 1, trivially copyable), so it may follow a one-byte
// field directly inside a stored record.
//
//   OFFSET SIZE DESCRIPTION
//   0      1    sign bit and top seven exponent bits
//   1      1    low four exponent bits and top four mantissa bits
//   2..7   6    the rest of the mantissa, lowest bits in byte 7
//
// Comparisons return 1 or 0, with the usual IEEE meaning for NaN (every
// comparison but != is 0). Besides (Float64BE, Float64BE) there is a form
// for each side with double and with the eight plain integer types of
// portable_operand.h, which are converted to double exactly after being
// brought to 32 bits (unsigned kinds as unsigned values).

#ifndef QUILLCART_DBLIB_TYPES_FLOAT64BE_H_
#define QUILLCART_DBLIB_TYPES_FLOAT64BE_H_

#include <bit>
#include <cstdint>
#include <type_traits>

#include "dblib/types/portable_operand.h"

class Float64BE {
 public:
  constexpr Float64BE() noexcept : bytes_{0, 0, 0, 0, 0, 0, 0, 0} {}
  constexpr Float64BE(double v) noexcept : bytes_{0, 0, 0, 0, 0, 0, 0, 0} { Pack(v); }  // NOLINT
  Float64BE(const Float64BE&) = default;
  Float64BE& operator=(const Float64BE&) = default;
  ~Float64BE() = default;

  constexpr Float64BE& operator=(double v) noexcept {
    Pack(v);
    return *this;
  }
  constexpr operator double() const noexcept { return Unpack(); }  // NOLINT

  constexpr void Pack(double v) noexcept {
    const auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) {
      bytes_[i] = static_cast<unsigned char>((u >> (56 - 8 * i)) & 0xFFu);
    }
  }
  constexpr double Unpack() const noexcept {
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u = (u << 8) | bytes_[i];
    return std::bit_cast<double>(u);
  }

  constexpr Float64BE operator++(int) noexcept {
    Float64BE old = *this;
    Pack(Unpack() + 1.0);
    return old;
  }
  constexpr Float64BE operator--(int) noexcept {
    Float64BE old = *this;
    Pack(Unpack() - 1.0);
    return old;
  }

  // A divisor equal to zero (either sign) leaves the value unchanged.
  constexpr Float64BE& operator/=(Float64BE d) noexcept { return DivideBy(d.Unpack()); }
  constexpr Float64BE& operator/=(double d) noexcept { return DivideBy(d); }
  template <portable_operand::Integer X>
  constexpr Float64BE& operator/=(X d) noexcept {
    return DivideBy(portable_operand::ToDouble(d));
  }

 private:
  constexpr Float64BE& DivideBy(double d) noexcept {
    if (d != 0.0) Pack(Unpack() / d);
    return *this;
  }

  unsigned char bytes_[8];
};

static_assert(sizeof(Float64BE) == 8);
static_assert(alignof(Float64BE) == 1);
static_assert(std::is_trivially_copyable_v<Float64BE>);

#define QUILLCART_FLOAT64BE_COMPARE(OP)                                       \
  constexpr int operator OP(Float64BE a, Float64BE b) noexcept {              \
    return a.Unpack() OP b.Unpack() ? 1 : 0;                                  \
  }                                                                           \
  constexpr int operator OP(Float64BE a, double x) noexcept {                 \
    return a.Unpack() OP x ? 1 : 0;                                           \
  }                                                                           \
  constexpr int operator OP(double x, Float64BE a) noexcept {                 \
    return x OP a.Unpack() ? 1 : 0;                                           \
  }                                                                           \
  template <portable_operand::Integer X>                                      \
  constexpr int operator OP(Float64BE a, X x) noexcept {                      \
    return a.Unpack() OP portable_operand::ToDouble(x) ? 1 : 0;               \
  }                                                                           \
  template <portable_operand::Integer X>                                      \
  constexpr int operator OP(X x, Float64BE a) noexcept {                      \
    return portable_operand::ToDouble(x) OP a.Unpack() ? 1 : 0;               \
  }

QUILLCART_FLOAT64BE_COMPARE(==)
QUILLCART_FLOAT64BE_COMPARE(!=)
QUILLCART_FLOAT64BE_COMPARE(<)
QUILLCART_FLOAT64BE_COMPARE(>)
QUILLCART_FLOAT64BE_COMPARE(<=)
QUILLCART_FLOAT64BE_COMPARE(>=)
#undef QUILLCART_FLOAT64BE_COMPARE

#endif  // QUILLCART_DBLIB_TYPES_FLOAT64BE_H_
