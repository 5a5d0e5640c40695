// Slicing-by-8: eight derived tables let the loop fold eight bytes per step.
// Table 0 is the standard byte table; table k advances an entry of table
// k - 1 by one more zero byte.

#include "dblib/types/crc32.h"

#include <array>
#include <cstring>

namespace {

using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables MakeTables() {
  Tables t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    t[0][i] = c;
  }
  for (std::uint32_t i = 0; i < 256; ++i) {
    for (int k = 1; k < 8; ++k) {
      t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
    }
  }
  return t;
}

constexpr Tables kTables = MakeTables();

std::uint32_t LoadLE32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) |
         (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) |
         (static_cast<std::uint32_t>(p[3]) << 24);
}

// Runs the raw register (no preset, no inversion) over the bytes.
std::uint32_t Update(std::uint32_t crc, const unsigned char* p, std::size_t n) {
  while (n >= 8) {
    const std::uint32_t lo = LoadLE32(p) ^ crc;
    const std::uint32_t hi = LoadLE32(p + 4);
    crc = kTables[7][lo & 0xFFu] ^ kTables[6][(lo >> 8) & 0xFFu] ^
          kTables[5][(lo >> 16) & 0xFFu] ^ kTables[4][lo >> 24] ^
          kTables[3][hi & 0xFFu] ^ kTables[2][(hi >> 8) & 0xFFu] ^
          kTables[1][(hi >> 16) & 0xFFu] ^ kTables[0][hi >> 24];
    p += 8;
    n -= 8;
  }
  while (n-- > 0) crc = kTables[0][(crc ^ *p++) & 0xFFu] ^ (crc >> 8);
  return crc;
}

}  // namespace

// The exported table is a plain copy of table 0, so its layout is the
// standard one whatever std::array does.
const std::uint32_t Crc32Table[256] = {
#define E(i) kTables[0][i]
#define E4(i) E(i), E(i + 1), E(i + 2), E(i + 3)
#define E16(i) E4(i), E4(i + 4), E4(i + 8), E4(i + 12)
#define E64(i) E16(i), E16(i + 16), E16(i + 32), E16(i + 48)
    E64(0), E64(64), E64(128), E64(192)
#undef E64
#undef E16
#undef E4
#undef E
};

std::uint32_t Crc32(const void* data, std::size_t length) noexcept {
  if (length == 0) return 0;
  return Update(0xFFFFFFFFu, static_cast<const unsigned char*>(data), length) ^
         0xFFFFFFFFu;
}

std::uint32_t Crc32Extend(std::uint32_t crc, const void* data,
                          std::size_t length) noexcept {
  if (length == 0) return crc;
  return Update(crc ^ 0xFFFFFFFFu, static_cast<const unsigned char*>(data),
                length) ^
         0xFFFFFFFFu;
}
