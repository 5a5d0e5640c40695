// CRC-32 as in ISO 3309 / ITU-T V.42 (the one zlib and PNG use): reflected
// polynomial 0xEDB88320, register preset to 0xFFFFFFFF, result inverted.
// The database file checks every verified write with it and keeps an
// optional checksum of each stored object.
//
// Known answer: Crc32("123456789", 9) == 0xCBF43926.

#ifndef QUILLCART_DBLIB_TYPES_CRC32_H_
#define QUILLCART_DBLIB_TYPES_CRC32_H_

#include <cstddef>
#include <cstdint>

// The standard 256-entry table of the polynomial: entry i is the register
// after eight shifts of i.
extern const std::uint32_t Crc32Table[256];

// The CRC-32 of `length` bytes at `data`; 0 for no bytes.
std::uint32_t Crc32(const void* data, std::size_t length) noexcept;

// Continues a finished CRC-32 over more bytes:
// Crc32Extend(Crc32(a, n), b, m) == Crc32 of the n + m bytes a then b.
std::uint32_t Crc32Extend(std::uint32_t crc, const void* data,
                          std::size_t length) noexcept;

// Exactly one table step: Crc32Table[(crc ^ byte) & 0xFF] ^ (crc >> 8).
// No preset, no inversion; a byte-at-a-time caller starts the register at
// 0xFFFFFFFF and inverts it at the end.
inline std::uint32_t Crc32Step(unsigned char byte, std::uint32_t crc) noexcept {
  return Crc32Table[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
}

#endif  // QUILLCART_DBLIB_TYPES_CRC32_H_
