// UInt32LE is an unsigned 32-bit integer held as its four-byte file image,
// least significant byte first, on every host. Like Int32LE it is only
// those bytes (size 4, alignment 1, trivially copyable) and wraps modulo
// 2^32.
//
//   OFFSET SIZE DESCRIPTION
//   0      1    bits 0-7
//   1      1    bits 8-15
//   2      1    bits 16-23
//   3      1    bits 24-31
//
// Comparisons return 1 or 0. Besides (UInt32LE, UInt32LE) there is a form
// for each side with the eight plain integer types of portable_operand.h;
// the operand is brought to a 32-bit pattern (a negative short or char
// becomes a large value) and both sides are compared as unsigned numbers.

#ifndef QUILLCART_DBLIB_TYPES_UINT32LE_H_
#define QUILLCART_DBLIB_TYPES_UINT32LE_H_

#include <cstdint>
#include <type_traits>

#include "dblib/types/portable_operand.h"

class UInt32LE {
 public:
  constexpr UInt32LE() noexcept : bytes_{0, 0, 0, 0} {}
  constexpr UInt32LE(unsigned v) noexcept : bytes_{0, 0, 0, 0} { Pack(v); }  // NOLINT: implicit by design
  UInt32LE(const UInt32LE&) = default;
  UInt32LE& operator=(const UInt32LE&) = default;
  ~UInt32LE() = default;

  constexpr UInt32LE& operator=(unsigned v) noexcept {
    Pack(v);
    return *this;
  }
  constexpr operator unsigned() const noexcept { return Unpack(); }  // NOLINT

  constexpr void Pack(unsigned v) noexcept {
    const auto u = static_cast<std::uint32_t>(v);
    bytes_[0] = static_cast<unsigned char>(u & 0xFFu);
    bytes_[1] = static_cast<unsigned char>((u >> 8) & 0xFFu);
    bytes_[2] = static_cast<unsigned char>((u >> 16) & 0xFFu);
    bytes_[3] = static_cast<unsigned char>((u >> 24) & 0xFFu);
  }
  constexpr unsigned Unpack() const noexcept {
    return static_cast<std::uint32_t>(bytes_[0]) |
           (static_cast<std::uint32_t>(bytes_[1]) << 8) |
           (static_cast<std::uint32_t>(bytes_[2]) << 16) |
           (static_cast<std::uint32_t>(bytes_[3]) << 24);
  }
  constexpr std::uint32_t Bits() const noexcept { return Unpack(); }

  constexpr UInt32LE operator++(int) noexcept {
    UInt32LE old = *this;
    Pack(Unpack() + 1u);
    return old;
  }
  constexpr UInt32LE operator--(int) noexcept {
    UInt32LE old = *this;
    Pack(Unpack() - 1u);
    return old;
  }

  // Unsigned division; a zero divisor leaves the value unchanged.
  constexpr UInt32LE& operator/=(UInt32LE d) noexcept {
    DivideBy(d.Unpack());
    return *this;
  }
  template <portable_operand::Integer X>
  constexpr UInt32LE& operator/=(X d) noexcept {
    DivideBy(portable_operand::Bits32(d));
    return *this;
  }

 private:
  constexpr void DivideBy(std::uint32_t d) noexcept {
    if (d != 0) Pack(Unpack() / d);
  }

  unsigned char bytes_[4];
};

static_assert(sizeof(UInt32LE) == 4);
static_assert(alignof(UInt32LE) == 1);
static_assert(std::is_trivially_copyable_v<UInt32LE>);

#define QUILLCART_UINT32LE_COMPARE(OP)                                        \
  constexpr int operator OP(UInt32LE a, UInt32LE b) noexcept {                \
    return a.Bits() OP b.Bits() ? 1 : 0;                                      \
  }                                                                           \
  template <portable_operand::Integer X>                                      \
  constexpr int operator OP(UInt32LE a, X x) noexcept {                       \
    return a.Bits() OP portable_operand::Bits32(x) ? 1 : 0;                   \
  }                                                                           \
  template <portable_operand::Integer X>                                      \
  constexpr int operator OP(X x, UInt32LE a) noexcept {                       \
    return portable_operand::Bits32(x) OP a.Bits() ? 1 : 0;                   \
  }

QUILLCART_UINT32LE_COMPARE(==)
QUILLCART_UINT32LE_COMPARE(!=)
QUILLCART_UINT32LE_COMPARE(<)
QUILLCART_UINT32LE_COMPARE(>)
QUILLCART_UINT32LE_COMPARE(<=)
QUILLCART_UINT32LE_COMPARE(>=)
#undef QUILLCART_UINT32LE_COMPARE

#endif  // QUILLCART_DBLIB_TYPES_UINT32LE_H_
