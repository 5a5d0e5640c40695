/*
 * Tests that Float64BE stores a double as a fixed 8-byte image that survives byte copies, and
 * checks its arithmetic and comparison operators.
 */
#include "dblib/types/float64be.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Copies the raw 8 bytes the value occupies in memory.
std::array<unsigned char, 8> Image(Float64BE v) {
  std::array<unsigned char, 8> b{};
  std::memcpy(b.data(), &v, 8);
  return b;
}

TEST(Float64BE, KnownImages) {
  EXPECT_EQ(Image(1.0), (std::array<unsigned char, 8>{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Image(2.5), (std::array<unsigned char, 8>{0x40, 0x04, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Image(-2.0), (std::array<unsigned char, 8>{0xC0, 0x00, 0, 0, 0, 0, 0, 0}));
  const unsigned char raw[8] = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
  Float64BE back;
  std::memcpy(&back, raw, 8);
  EXPECT_EQ(static_cast<double>(back), 1.0);
}

TEST(Float64BE, RandomRoundTripsThroughBytes) {
  std::mt19937_64 rng(static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed()));
  for (int i = 0; i < 1000; ++i) {
    const std::uint64_t bits = rng();
    double d;
    std::memcpy(&d, &bits, 8);
    // NaN patterns are skipped; every other 64-bit pattern must survive the trip bit for bit.
    if (std::isnan(d)) continue;
    const auto image = Image(d);
    Float64BE copy;
    std::memcpy(&copy, image.data(), 8);
    const double back = copy;
    // Uses memcmp rather than == so that -0.0 and +0.0 are told apart.
    EXPECT_EQ(std::memcmp(&back, &bits, 8), 0);
    EXPECT_EQ(Image(copy), image);
  }
}

TEST(Float64BE, PostfixAndDivision) {
  Float64BE v(1.5);
  EXPECT_EQ(static_cast<double>(v++), 1.5);
  EXPECT_EQ(static_cast<double>(v), 2.5);
  EXPECT_EQ(static_cast<double>(v--), 2.5);
  // No zero divisor of any form changes the value, so it is still 1.5 after the five divisions.
  v /= 0.0;
  v /= -0.0;
  v /= Float64BE(0.0);
  v /= 0;
  v /= 0x100000000L;  // narrows to 0
  EXPECT_EQ(static_cast<double>(v), 1.5);
  v /= static_cast<unsigned char>(3);
  EXPECT_EQ(static_cast<double>(v), 0.5);
  // A char divisor is taken as signed: 0.5 / -1 gives -0.5.
  v /= static_cast<char>(-1);
  EXPECT_EQ(static_cast<double>(v), -0.5);
}

TEST(Float64BE, ComparisonsConvertOperandsExactly) {
  // 0xFFFFFFFFu is compared as 4294967295, not as -1; each comparison yields int 1 or 0.
  EXPECT_EQ(Float64BE(4294967295.0) == 0xFFFFFFFFu, 1);
  EXPECT_EQ(Float64BE(-1.0) == -1, 1);
  EXPECT_EQ(Float64BE(-1.0) == static_cast<char>(-1), 1);
  EXPECT_EQ(Float64BE(65535.0) == static_cast<unsigned short>(65535), 1);
  EXPECT_EQ(Float64BE(0.5) < 1, 1);
  EXPECT_EQ(1.0 <= Float64BE(1.0), 1);
  EXPECT_EQ(Float64BE(2.0) > Float64BE(1.0), 1);
}

TEST(Float64BE, NaNComparesUnequalToEverything) {
  const Float64BE nan(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(nan == nan, 0);
  EXPECT_EQ(nan != nan, 1);
  EXPECT_EQ(nan < 1.0, 0);
  EXPECT_EQ(nan >= 1, 0);
}

}  // namespace
