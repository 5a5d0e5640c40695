// Int32LE is a signed 32-bit integer held as its four-byte file image,
// least significant byte first, on every host. The object is nothing but
// those bytes (size 4, alignment 1, trivially copyable), so records built
// from it can be copied to and from a file byte for byte at any offset.
//
// The value is decoded on every read and encoded on every store. Arithmetic
// is done on the unsigned 32-bit pattern and converted back, so it wraps
// modulo 2^32 without undefined behaviour.
//
//   OFFSET SIZE DESCRIPTION
//   0      1    bits 0-7 of the two's-complement value
//   1      1    bits 8-15
//   2      1    bits 16-23
//   3      1    bits 24-31
//
// Comparisons return 1 or 0. Besides (Int32LE, Int32LE) there is a form for
// each side with int, unsigned, long, short, unsigned long, unsigned short,
// char and unsigned char; the operand is brought to 32 bits (see
// portable_operand.h) and both sides are compared as signed 32-bit numbers.

#ifndef QUILLCART_DBLIB_TYPES_INT32LE_H_
#define QUILLCART_DBLIB_TYPES_INT32LE_H_

#include <cstdint>
#include <type_traits>

#include "dblib/types/portable_operand.h"

class Int32LE {
 public:
  constexpr Int32LE() noexcept : bytes_{0, 0, 0, 0} {}
  constexpr Int32LE(int v) noexcept : bytes_{0, 0, 0, 0} { Pack(v); }  // NOLINT: implicit by design
  Int32LE(const Int32LE&) = default;
  Int32LE& operator=(const Int32LE&) = default;
  ~Int32LE() = default;

  constexpr Int32LE& operator=(int v) noexcept {
    Pack(v);
    return *this;
  }
  constexpr operator int() const noexcept { return Unpack(); }  // NOLINT

  // Stores v as bytes v, v >> 8, v >> 16, v >> 24.
  constexpr void Pack(int v) noexcept { PackBits(static_cast<std::uint32_t>(v)); }
  // Assembles the four bytes back into an int.
  constexpr int Unpack() const noexcept { return static_cast<int>(Bits()); }

  // The raw 32-bit pattern.
  constexpr std::uint32_t Bits() const noexcept {
    return static_cast<std::uint32_t>(bytes_[0]) |
           (static_cast<std::uint32_t>(bytes_[1]) << 8) |
           (static_cast<std::uint32_t>(bytes_[2]) << 16) |
           (static_cast<std::uint32_t>(bytes_[3]) << 24);
  }
  constexpr void PackBits(std::uint32_t u) noexcept {
    bytes_[0] = static_cast<unsigned char>(u & 0xFFu);
    bytes_[1] = static_cast<unsigned char>((u >> 8) & 0xFFu);
    bytes_[2] = static_cast<unsigned char>((u >> 16) & 0xFFu);
    bytes_[3] = static_cast<unsigned char>((u >> 24) & 0xFFu);
  }

  constexpr Int32LE& operator++() noexcept {
    PackBits(Bits() + 1u);
    return *this;
  }
  constexpr Int32LE& operator--() noexcept {
    PackBits(Bits() - 1u);
    return *this;
  }
  constexpr Int32LE operator++(int) noexcept {
    Int32LE old = *this;
    PackBits(Bits() + 1u);
    return old;
  }
  constexpr Int32LE operator--(int) noexcept {
    Int32LE old = *this;
    PackBits(Bits() - 1u);
    return old;
  }
  constexpr Int32LE& operator+=(Int32LE x) noexcept {
    PackBits(Bits() + x.Bits());
    return *this;
  }
  constexpr Int32LE& operator+=(int x) noexcept {
    PackBits(Bits() + static_cast<std::uint32_t>(x));
    return *this;
  }
  constexpr Int32LE& operator-=(int x) noexcept {
    PackBits(Bits() - static_cast<std::uint32_t>(x));
    return *this;
  }

  // Signed division truncating toward zero. A zero divisor leaves the value
  // unchanged; INT_MIN / -1 stays INT_MIN instead of trapping.
  constexpr Int32LE& operator/=(Int32LE d) noexcept {
    DivideBy(d.Bits());
    return *this;
  }
  template <portable_operand::Integer X>
  constexpr Int32LE& operator/=(X d) noexcept {
    DivideBy(portable_operand::Bits32(d));
    return *this;
  }

 private:
  constexpr void DivideBy(std::uint32_t divisor) noexcept {
    const auto d = static_cast<std::int32_t>(divisor);
    const auto v = static_cast<std::int32_t>(Bits());
    if (d == 0) return;
    if (d == -1) {
      PackBits(0u - Bits());  // negation in unsigned: INT_MIN maps to itself
      return;
    }
    PackBits(static_cast<std::uint32_t>(v / d));
  }

  unsigned char bytes_[4];
};

static_assert(sizeof(Int32LE) == 4);
static_assert(alignof(Int32LE) == 1);
static_assert(std::is_trivially_copyable_v<Int32LE>);

namespace portable_operand {
constexpr std::int32_t Signed(Int32LE a) noexcept {
  return static_cast<std::int32_t>(a.Bits());
}
template <Integer X>
constexpr std::int32_t Signed(X x) noexcept {
  return static_cast<std::int32_t>(Bits32(x));
}
}  // namespace portable_operand

#define QUILLCART_INT32LE_COMPARE(OP)                                        \
  constexpr int operator OP(Int32LE a, Int32LE b) noexcept {                 \
    return portable_operand::Signed(a) OP portable_operand::Signed(b) ? 1    \
                                                                      : 0;   \
  }                                                                          \
  template <portable_operand::Integer X>                                     \
  constexpr int operator OP(Int32LE a, X x) noexcept {                       \
    return portable_operand::Signed(a) OP portable_operand::Signed(x) ? 1    \
                                                                      : 0;   \
  }                                                                          \
  template <portable_operand::Integer X>                                     \
  constexpr int operator OP(X x, Int32LE a) noexcept {                       \
    return portable_operand::Signed(x) OP portable_operand::Signed(a) ? 1    \
                                                                      : 0;   \
  }

QUILLCART_INT32LE_COMPARE(==)
QUILLCART_INT32LE_COMPARE(!=)
QUILLCART_INT32LE_COMPARE(<)
QUILLCART_INT32LE_COMPARE(>)
QUILLCART_INT32LE_COMPARE(<=)
QUILLCART_INT32LE_COMPARE(>=)
#undef QUILLCART_INT32LE_COMPARE

#endif  // QUILLCART_DBLIB_TYPES_INT32LE_H_
