#include "app/model/text_field.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A field pre-filled with junk, so the test sees that every byte is written.
struct Field {
  char bytes[8];
  Field() { std::memset(bytes, 'x', sizeof bytes); }
};

TEST(TextFieldTest, StoreCutsAtCharacterBoundaryAndZeroFills) {
  struct Case {
    const char* text;
    size_t stored;  // bytes of text kept in an 8-byte field (7 at most)
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"abcdefg", 7},
      {"abcdefgh", 7},
      {"abcde\xC3\xA9", 7},           // "é" fits exactly
      {"abcdef\xC3\xA9", 6},          // "é" would need bytes 6 and 7
      {"abcd\xE2\x82\xAC", 7},        // "€" fits exactly
      {"abcde\xE2\x82\xAC", 5},       // "€" left out whole
      {"abc\xF0\x9F\x9B\x92x", 7},    // a 4-byte character, then one more
      {"abcd\xF0\x9F\x9B\x92", 4},
      {"abcdef\xE9zz", 7},            // Latin-1 "é": one byte, kept
      {"abcdef\xC3", 7},              // a stray lead byte counts as one
      {"ab\xC0\xAF" "cdefg", 7},      // overlong form: two stray bytes
  };
  for (const Case& c : cases) {
    Field f;
    EXPECT_EQ(c.stored, StoreTextField(f.bytes, sizeof f.bytes, c.text)) << c.text;
    EXPECT_EQ(0, std::memcmp(f.bytes, c.text, c.stored)) << c.text;
    for (size_t i = c.stored; i < sizeof f.bytes; ++i) {
      EXPECT_EQ(0, f.bytes[i]) << c.text << " byte " << i;
    }
  }
}

TEST(TextFieldTest, NullTextStoresEmptyField) {
  Field f;
  EXPECT_EQ(0u, StoreTextField(f.bytes, sizeof f.bytes, nullptr));
  for (char c : f.bytes) EXPECT_EQ(0, c);
}

TEST(TextFieldTest, DecodeKeepsUtf8AndFallsBackToLatin1) {
  struct Case {
    std::string field;
    std::string utf8;
  } cases[] = {
      {"Milk", "Milk"},
      {"Caf\xC3\xA9", "Caf\xC3\xA9"},
      {"Caf\xE9", "Caf\xC3\xA9"},                 // Latin-1 é
      {"\xA3" "5", "\xC2\xA3" "5"},               // Latin-1 £
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},  // a surrogate is not UTF-8
      {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},  // past U+10FFFF
  };
  for (const Case& c : cases) {
    char field[16] = {};
    std::memcpy(field, c.field.data(), c.field.size());
    EXPECT_EQ(c.utf8, TextFieldToUtf8(field, sizeof field)) << c.field;
  }
}

TEST(TextFieldTest, DecodeNeverReadsPastTheField) {
  // No NUL in the field: the decoder stops at its end (the sanitizer build
  // would catch a read beyond it).
  char* field = new char[4];
  std::memcpy(field, "abc\xC3", 4);
  EXPECT_EQ("abc\xC3\x83", TextFieldToUtf8(field, 4));
  EXPECT_EQ(4u, TextFieldLength(field, 4));
  delete[] field;
}

TEST(TextFieldTest, CompareFoldsAsciiOnlyAndStopsAtTheLimit) {
  EXPECT_EQ(0, CompareTextNoCase("Milk", "mILK", 64));
  EXPECT_LT(CompareTextNoCase("[y", "_x", 64), 0);
  EXPECT_LT(CompareTextNoCase("_x", "apple", 64), 0);
  EXPECT_LT(CompareTextNoCase("apple", "Banana", 64), 0);
  EXPECT_LT(CompareTextNoCase("Banana", "Zed", 64), 0);
  EXPECT_LT(CompareTextNoCase("Zed", "Zeds", 64), 0);
  EXPECT_NE(0, CompareTextNoCase("\xC3\xA9", "\xC3\x89", 64));  // é vs É: bytes
  EXPECT_GT(CompareTextNoCase("\xE9", "z", 64), 0);  // unsigned bytes
  // Equal within the limit, different after it.
  char a[4] = {'a', 'b', 'c', 'd'};
  char b[4] = {'A', 'B', 'C', 'e'};
  EXPECT_EQ(0, CompareTextNoCase(a, b, 3));
  EXPECT_LT(CompareTextNoCase(a, b, 4), 0);
}

}  // namespace
