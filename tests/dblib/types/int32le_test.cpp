/*
 * Tests that Int32LE holds a 32-bit signed value as four bytes, least significant first, at any
 * offset. It also checks wrapping arithmetic, a division that skips zero divisors, and comparisons
 * done in signed 32-bit terms whatever the other operand's type.
 */
#include "dblib/types/int32le.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <random>

namespace {

// Copies the four bytes the value occupies in memory.
std::array<unsigned char, 4> Image(Int32LE v) {
  std::array<unsigned char, 4> b{};
  std::memcpy(b.data(), &v, 4);
  return b;
}

TEST(Int32LE, KnownImages) {
  struct Case {
    int value;
    std::array<unsigned char, 4> bytes;
  };
  // Least significant byte first: 0x12345678 is stored as 78 56 34 12.
  const Case cases[] = {
      {4000, {0xA0, 0x0F, 0x00, 0x00}},
      {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
      {0, {0, 0, 0, 0}},
      {INT_MIN, {0x00, 0x00, 0x00, 0x80}},
      {INT_MAX, {0xFF, 0xFF, 0xFF, 0x7F}},
      {0x12345678, {0x78, 0x56, 0x34, 0x12}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Image(Int32LE(c.value)), c.bytes) << c.value;
    Int32LE back;
    std::memcpy(&back, c.bytes.data(), 4);
    EXPECT_EQ(static_cast<int>(back), c.value);
  }
}

TEST(Int32LE, RandomRoundTripsThroughBytes) {
  std::mt19937 rng(static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed()));
  for (int i = 0; i < 1000; ++i) {
    const int v = static_cast<int>(rng());
    const auto bytes = Image(Int32LE(v));
    Int32LE copy;
    std::memcpy(&copy, bytes.data(), 4);
    EXPECT_EQ(static_cast<int>(copy), v);
    EXPECT_EQ(Image(copy), bytes);
  }
}

TEST(Int32LE, SitsAtAnyOffsetInARecord) {
  struct Record {
    char flag;
    Int32LE value;
  };
  // A size of 5 shows that no padding comes before the field, so the type needs no alignment; -2
  // then occupies bytes 1 to 4.
  static_assert(sizeof(Record) == 5);
  Record r{'x', -2};
  unsigned char raw[5];
  std::memcpy(raw, &r, 5);
  EXPECT_EQ(raw[1], 0xFE);
  EXPECT_EQ(raw[4], 0xFF);
}

TEST(Int32LE, IncrementsWrapAndReturnTheOldValue) {
  Int32LE v(INT_MAX);
  // Postfix returns the old value; INT_MAX + 1 wraps to INT_MIN.
  const Int32LE old = v++;
  EXPECT_EQ(static_cast<int>(old), INT_MAX);
  EXPECT_EQ(static_cast<int>(v), INT_MIN);
  EXPECT_EQ(static_cast<int>(v--), INT_MIN);
  EXPECT_EQ(static_cast<int>(v), INT_MAX);
  EXPECT_EQ(static_cast<int>(++v), INT_MIN);
  EXPECT_EQ(static_cast<int>(--v), INT_MAX);
  v += 1;
  EXPECT_EQ(static_cast<int>(v), INT_MIN);
  v -= 1;
  EXPECT_EQ(static_cast<int>(v), INT_MAX);
  v += Int32LE(2);
  EXPECT_EQ(static_cast<int>(v), INT_MIN + 1);
}

TEST(Int32LE, DivisionTruncatesAndIgnoresZero) {
  Int32LE v(-7);
  // Division truncates toward zero: -7 / 2 is -3, not -4.
  v /= 2;
  EXPECT_EQ(static_cast<int>(v), -3);
  // Each of the nine zero-divisor forms must leave 12 in place.
  for (int i = 0; i < 9; ++i) {
    Int32LE w(12);
    switch (i) {
      case 0: w /= 0; break;
      case 1: w /= 0u; break;
      case 2: w /= 0L; break;
      case 3: w /= static_cast<short>(0); break;
      case 4: w /= 0UL; break;
      case 5: w /= static_cast<unsigned short>(0); break;
      case 6: w /= static_cast<char>(0); break;
      case 7: w /= static_cast<unsigned char>(0); break;
      case 8: w /= Int32LE(0); break;
    }
    EXPECT_EQ(static_cast<int>(w), 12) << "divisor form " << i;
  }
}

TEST(Int32LE, MinDividedByMinusOneStaysMin) {
  Int32LE v(INT_MIN);
  // The quotient 2147483648 does not fit, and the value is left at INT_MIN.
  v /= -1;
  EXPECT_EQ(static_cast<int>(v), INT_MIN);
  Int32LE w(INT_MIN);
  w /= 0xFFFFFFFFu;  // the unsigned pattern counts as -1
  EXPECT_EQ(static_cast<int>(w), INT_MIN);
}

TEST(Int32LE, LongOperandsAreCutTo32Bits) {
  // 2^32 narrows to 0: a zero divisor, so nothing changes.
  Int32LE v(100);
  v /= 0x100000000L;
  EXPECT_EQ(static_cast<int>(v), 100);
  // After narrowing, 100 / 2 gives 50.
  v /= 0x100000002L;  // narrows to 2
  EXPECT_EQ(static_cast<int>(v), 50);
  // 0x100000005L is cut to 5 before the comparison.
  EXPECT_EQ(Int32LE(5) == 0x100000005L, 1);
  EXPECT_EQ(Int32LE(-1) == 0xFFFFFFFFUL, 1);
  EXPECT_EQ(Int32LE(0) < 0x80000000UL, 0);  // pattern 0x80000000 is INT_MIN
}

TEST(Int32LE, ComparisonsAreSigned32Bit) {
  // Unlike a plain int compared against an unsigned, -1 is not turned into 4294967295 here, so it
  // is less than 0u.
  EXPECT_EQ(Int32LE(-1) < 0u, 1);
  EXPECT_EQ(0u > Int32LE(-1), 1);
  EXPECT_EQ(Int32LE(-1) == static_cast<char>(-1), 1);
  EXPECT_EQ(Int32LE(255) == static_cast<unsigned char>(255), 1);
  EXPECT_EQ(Int32LE(-1) == static_cast<short>(-1), 1);
  EXPECT_EQ(Int32LE(65535) == static_cast<unsigned short>(65535), 1);
  // Plain char is signed 8-bit whatever the compiler's choice.
  EXPECT_EQ(Int32LE(-56) == static_cast<char>(200), 1);
  EXPECT_EQ(Int32LE(3) <= 3, 1);
  EXPECT_EQ(Int32LE(3) >= 4L, 0);
  EXPECT_EQ(Int32LE(3) != Int32LE(3), 0);
  EXPECT_EQ(2 < Int32LE(3), 1);
  // The comparison yields an int.
  const int r = (Int32LE(1) == 1);
  EXPECT_EQ(r, 1);
}

TEST(Int32LE, CharDivisorIsSigned) {
  Int32LE v(100);
  // A char -2 divides as -2, giving -50; an unsigned char 0xFE is 254, and 100 / 254 truncates to
  // 0.
  v /= static_cast<char>(-2);
  EXPECT_EQ(static_cast<int>(v), -50);
  Int32LE w(100);
  w /= static_cast<unsigned char>(0xFE);
  EXPECT_EQ(static_cast<int>(w), 0);
}

}  // namespace
