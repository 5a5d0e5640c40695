#include "app/model/item_key.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/model/text_field.h"
#include "dblib/util/string_routines.h"

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(ItemKeyTest, ConstructedKeys) {
  ItemKey empty;
  EXPECT_EQ(ITEM_KEY_SIZE, empty.KeySize());
  EXPECT_EQ(ITEM_KEY_SIZE + 4, empty.EntrySize());
  EXPECT_EQ("", empty.Name());
  EXPECT_EQ(0, empty.ObjectAddress());
  EXPECT_EQ(0, empty.ClassId());
  EXPECT_EQ(0, empty.child);
  EXPECT_EQ(reinterpret_cast<unsigned char*>(&empty.keyData), empty.data);

  ItemKey key("Milk", 65093, ITEM_CLASS_ID);
  std::vector<unsigned char> expected(ITEM_KEY_SIZE, 0);
  std::memcpy(expected.data(), "Milk", 4);
  const unsigned char tail[8] = {0x45, 0xFE, 0, 0, 0x00, 0x04, 0, 0};
  std::memcpy(expected.data() + 64, tail, 8);
  EXPECT_EQ(0, std::memcmp(expected.data(), key.data, ITEM_KEY_SIZE));
}

TEST(ItemKeyTest, NamesAreCutAt63BytesOnACharacter) {
  const std::string name70(70, 'a');
  ItemKey key(name70.c_str(), 1, 2);
  EXPECT_EQ(std::string(63, 'a'), key.Name());
  EXPECT_EQ(0, key.keyData.name[63]);
  // A three-byte character at bytes 62-64 does not fit and is left out.
  const std::string multi = std::string(62, 'b') + "\xE2\x82\xAC";
  key.SetName(multi.c_str());
  EXPECT_EQ(std::string(62, 'b'), key.Name());
  EXPECT_EQ(0, key.keyData.name[62]);
  EXPECT_EQ(1, key.ObjectAddress());  // the rest of the key is untouched
  EXPECT_EQ(2, key.ClassId());
}

TEST(ItemKeyTest, OrderIgnoresCaseAndFoldsToLowerCase) {
  // '[' and '_' lie between the upper- and lower-case letters: folding to
  // lower case puts them first.
  const char* const order[] = {"[y", "_x", "apple", "Banana", "Zed"};
  const int n = 5;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      ItemKey a(order[i], 0, 0);
      ItemKey b(order[j], 0, 0);
      EXPECT_EQ(i > j ? 1 : 0, a.IsGreater(b)) << order[i] << " vs " << order[j];
      EXPECT_EQ(i == j ? 1 : 0, a.IsEqual(b)) << order[i] << " vs " << order[j];
    }
  }
  ItemKey upper("MILK", 1, ITEM_CLASS_ID);
  ItemKey lower("milk", 2, 0);
  EXPECT_EQ(1, upper.IsEqual(lower));
  EXPECT_EQ(0, upper.IsGreater(lower));
  EXPECT_EQ(0, lower.IsGreater(upper));
}

TEST(ItemKeyTest, OrderAgreesWithTheLibraryComparison) {
  // The tree on disk is ordered by this comparison; it must be the
  // library's CompareNoCase exactly.
  std::mt19937 rng(::testing::UnitTest::GetInstance()->random_seed());
  const std::string alphabet = "aAbBzZ[]_`@{|}~ 09\x7F\xC3\xA9\xE9";
  for (int round = 0; round < 2000; ++round) {
    std::string s[2];
    for (auto& t : s) {
      const int len = static_cast<int>(rng() % 5);
      for (int k = 0; k < len; ++k) t.push_back(alphabet[rng() % alphabet.size()]);
    }
    ItemKey a(s[0].c_str(), 0, 0);
    ItemKey b(s[1].c_str(), 0, 0);
    const int lib = Sign(CompareNoCase(a.keyData.name, b.keyData.name));
    EXPECT_EQ(lib > 0 ? 1 : 0, a.IsGreater(b)) << s[0] << " / " << s[1];
    EXPECT_EQ(lib == 0 ? 1 : 0, a.IsEqual(b)) << s[0] << " / " << s[1];
  }
}

TEST(ItemKeyTest, DamagedKeyWithoutTerminatorIsComparedWithinItsName) {
  // Key bytes as they could come from a damaged index file: 64 name bytes
  // with no NUL. The comparison must stop at the name's end.
  ItemKey damaged;
  std::memset(damaged.keyData.name, 'm', sizeof damaged.keyData.name);
  damaged.keyData.address = 0x6D6D6D6D;
  ItemKey probe(std::string(63, 'm').c_str(), 0, 0);
  EXPECT_EQ(0, probe.IsEqual(damaged));
  EXPECT_EQ(0, probe.IsGreater(damaged));
  EXPECT_EQ(1, damaged.IsGreater(probe));
  EXPECT_EQ(std::string(64, 'm'), damaged.Name());
}

TEST(ItemKeyTest, CopiesOwnTheirBytes) {
  ItemKey a("Milk", 10, ITEM_CLASS_ID);
  a.child = 77;
  ItemKey b(a);
  EXPECT_EQ(reinterpret_cast<unsigned char*>(&b.keyData), b.data);
  EXPECT_EQ("Milk", b.Name());
  EXPECT_EQ(77, b.child);
  a.SetName("Eggs");
  EXPECT_EQ("Milk", b.Name());
  ItemKey c;
  c = a;
  EXPECT_EQ("Eggs", c.Name());
  EXPECT_EQ(reinterpret_cast<unsigned char*>(&c.keyData), c.data);
}

}  // namespace
