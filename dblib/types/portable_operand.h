// Plain integer operands that the portable value types compare with and
// divide by, and how each is brought to the 32-bit width the file format
// was designed around.
//
// The stored values come from a host where int and long were both 32 bits.
// To keep results identical here, every operand is first reduced to a 32-bit
// pattern: long and unsigned long are cut to their low 32 bits (modulo 2^32),
// short and char are sign-extended, and plain char always counts as a signed
// 8-bit value whatever the compiler's choice for char.

#ifndef QUILLCART_DBLIB_TYPES_PORTABLE_OPERAND_H_
#define QUILLCART_DBLIB_TYPES_PORTABLE_OPERAND_H_

#include <concepts>
#include <cstdint>

namespace portable_operand {

// The eight operand types, in the order the comparison families list them.
template <class X>
concept Integer = std::same_as<X, int> || std::same_as<X, unsigned int> ||
                  std::same_as<X, long> || std::same_as<X, short> ||
                  std::same_as<X, unsigned long> ||
                  std::same_as<X, unsigned short> || std::same_as<X, char> ||
                  std::same_as<X, unsigned char>;

// True for the operands whose 32-bit pattern is read as a signed number
// when it is converted to double (char counts as signed).
template <Integer X>
inline constexpr bool kSigned = std::same_as<X, int> || std::same_as<X, long> ||
                                std::same_as<X, short> || std::same_as<X, char>;

// The operand's 32-bit pattern: sign-extended for the signed kinds,
// zero-extended for the unsigned ones, long kinds taken modulo 2^32.
template <Integer X>
constexpr std::uint32_t Bits32(X x) noexcept {
  if constexpr (std::same_as<X, char>) {
    return static_cast<std::uint32_t>(
        static_cast<std::int32_t>(static_cast<signed char>(x)));
  } else if constexpr (kSigned<X>) {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(x));
  } else {
    return static_cast<std::uint32_t>(x);
  }
}

// The operand as a double, after the same narrowing.
template <Integer X>
constexpr double ToDouble(X x) noexcept {
  if constexpr (kSigned<X>) {
    return static_cast<double>(static_cast<std::int32_t>(Bits32(x)));
  } else {
    return static_cast<double>(Bits32(x));
  }
}

}  // namespace portable_operand

#endif  // QUILLCART_DBLIB_TYPES_PORTABLE_OPERAND_H_
