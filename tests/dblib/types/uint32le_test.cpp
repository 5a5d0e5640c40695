/*
 * Tests that UInt32LE stores its value least significant byte first, and that divisors and
 * comparison operands are first converted to an unsigned 32-bit pattern.
 */
#include "dblib/types/uint32le.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(UInt32LE, KnownImage) {
  const UInt32LE v(0xFEFEu);
  unsigned char b[4];
  std::memcpy(b, &v, 4);
  EXPECT_EQ(b[0], 0xFE);
  EXPECT_EQ(b[1], 0xFE);
  EXPECT_EQ(b[2], 0x00);
  EXPECT_EQ(b[3], 0x00);
  const unsigned char raw[4] = {0x01, 0x02, 0x03, 0xF4};
  UInt32LE back;
  std::memcpy(&back, raw, 4);
  EXPECT_EQ(static_cast<unsigned>(back), 0xF4030201u);
}

TEST(UInt32LE, DivisorsWidenToTheirPattern) {
  UInt32LE v(10u);
  // -1 widens to 0xFFFFFFFF, so 10 / 4294967295 is 0 and 0xFFFFFFFF divided by itself is 1.
  v /= static_cast<short>(-1);  // 0xFFFFFFFF
  EXPECT_EQ(static_cast<unsigned>(v), 0u);
  UInt32LE w(0xFFFFFFFFu);
  w /= static_cast<char>(-1);
  EXPECT_EQ(static_cast<unsigned>(w), 1u);
  UInt32LE x(12u);
  // Zero divisors, including 2^32 cut to 0, leave 12 unchanged; 12 / 4 then gives 3.
  x /= 0;
  x /= UInt32LE(0u);
  x /= 0x100000000UL;  // narrows to 0
  EXPECT_EQ(static_cast<unsigned>(x), 12u);
  x /= 4;
  EXPECT_EQ(static_cast<unsigned>(x), 3u);
}

TEST(UInt32LE, ComparisonsAreUnsigned32Bit) {
  EXPECT_EQ(UInt32LE(0xFFFFFFFFu) == static_cast<short>(-1), 1);
  EXPECT_EQ(UInt32LE(1u) > static_cast<char>(-1), 0);
  // -1 is taken as 0xFFFFFFFF, so 1 is below it in both operand orders.
  EXPECT_EQ(UInt32LE(1u) < -1, 1);
  EXPECT_EQ(-1 > UInt32LE(1u), 1);
  EXPECT_EQ(UInt32LE(7u) == 0x100000007L, 1);
  EXPECT_EQ(UInt32LE(7u) >= UInt32LE(7u), 1);
  EXPECT_EQ(UInt32LE(7u) != static_cast<unsigned char>(7), 0);
}

TEST(UInt32LE, PostfixWraps) {
  UInt32LE v(0xFFFFFFFFu);
  EXPECT_EQ(static_cast<unsigned>(v++), 0xFFFFFFFFu);
  EXPECT_EQ(static_cast<unsigned>(v), 0u);
  EXPECT_EQ(static_cast<unsigned>(v--), 0u);
  EXPECT_EQ(static_cast<unsigned>(v), 0xFFFFFFFFu);
}

}  // namespace
