/*
 * Checks the CRC-32 functions against published values, the lookup table's corner entries, and
 * agreement between whole, byte-by-byte and extended computation.
 */
#include "dblib/types/crc32.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Check values from the CRC catalogue (CRC-32/ISO-HDLC) and zlib.
TEST(Crc32, KnownAnswers) {
  EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(Crc32("", 0), 0u);
  EXPECT_EQ(Crc32("a", 1), 0xE8B7BE43u);
  const char* fox = "The quick brown fox jumps over the lazy dog";
  EXPECT_EQ(Crc32(fox, 43), 0x414FA339u);
}

TEST(Crc32, TableIsTheStandardOne) {
  EXPECT_EQ(Crc32Table[0], 0u);
  EXPECT_EQ(Crc32Table[1], 0x77073096u);
  EXPECT_EQ(Crc32Table[128], 0xEDB88320u);
  EXPECT_EQ(Crc32Table[255], 0x2D02EF8Du);
}

TEST(Crc32, StepwiseAndExtendedMatchWhole) {
  // Seeded from the test framework's seed, so a failing run repeats with the same data.
  std::mt19937 rng(static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed()));
  for (std::size_t len : {1u, 7u, 8u, 9u, 63u, 317u, 4097u}) {
    std::vector<unsigned char> data(len);
    for (auto& b : data) b = static_cast<unsigned char>(rng());
    const std::uint32_t whole = Crc32(data.data(), len);
    // The register starts at all ones and is inverted at the end; a length-9 buffer is cut after 3
    // bytes for Crc32Extend.
    std::uint32_t reg = 0xFFFFFFFFu;
    for (unsigned char b : data) reg = Crc32Step(b, reg);
    EXPECT_EQ(reg ^ 0xFFFFFFFFu, whole) << len;
    const std::size_t cut = len / 3;
    EXPECT_EQ(Crc32Extend(Crc32(data.data(), cut), data.data() + cut, len - cut), whole)
        << len;
  }
}

}  // namespace
