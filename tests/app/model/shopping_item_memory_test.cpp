// The item's in-memory operations: setters, text input, copies, comparisons.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/model/shopping_item.h"
#include "dblib/engine/db_errors.h"

namespace {

// A default item has empty texts, zero numbers, flag 'N' and address 0. StoredSize 277 is the sum
// of the stored fields: three 64-byte texts (192), price 8, quantity 4, flag 1, line total 8 and
// 64 reserved bytes.
TEST(ShoppingItemMemoryTest, ConstructedValues) {
  ShoppingItem item;
  EXPECT_STREQ("", item.name);
  EXPECT_STREQ("", item.brand);
  EXPECT_STREQ("", item.store);
  EXPECT_EQ(0.0, item.price);
  EXPECT_EQ(0, item.quantity);
  EXPECT_EQ('N', item.purchaseFlag);
  EXPECT_EQ(0.0, item.lineTotal);
  EXPECT_EQ(0, item.GetAddress());
  EXPECT_EQ(277, item.StoredSize());
  // 1024 is the class id that the data file holds as the little-endian bytes 00 04 00 00 at the
  // start of each item object.
  EXPECT_EQ(1024, item.ClassId());
  EXPECT_STREQ("Class Quillcart", item.ClassName());
}

// Price and quantity take only a leading number: "$2.50" and "0x10" give 0, "1e3" is 1000 as a
// price but 1 as a quantity, "2.9" is quantity 2, and an oversized quantity clamps to INT32_MAX.
// The flag becomes 'Y' only for "y" or "yes" in any case, and 'N' otherwise, including for empty
// or null. A name keeps at most 63 bytes, and a two-byte character that would end at byte 64 is
// dropped whole.
TEST(ShoppingItemMemoryTest, SetFromTextTable) {
  const std::string name70(70, 'n');
  // 62 ASCII bytes, then a two-byte character that does not fit in 63.
  const std::string multi = std::string(62, 'm') + "\xC3\xA9" + "x";
  struct Case {
    const char* name;
    const char* price;
    const char* quantity;
    const char* flag;
    std::string wantName;
    double wantPrice;
    int wantQuantity;
    char wantFlag;
  } cases[] = {
      {"Milk", "2.5", "4", "Y", "Milk", 2.5, 4, 'Y'},
      {"Milk", "$2.50", "4", "yes", "Milk", 0.0, 4, 'Y'},
      {"Milk", "abc", "abc", "yEs", "Milk", 0.0, 0, 'Y'},
      {"Milk", "1e3", "1e3", "y", "Milk", 1000.0, 1, 'Y'},
      {"Milk", "2.5", "2.9", "y", "Milk", 2.5, 2, 'Y'},
      {"Milk", "0x10", "0x10", "1", "Milk", 0.0, 0, 'N'},
      {"Milk", "nan", "nan", "TRUE", "Milk", 0.0, 0, 'N'},
      {"Milk", " 3.25kg", " 7 pcs", "YE S", "Milk", 3.25, 7, 'N'},
      {"Milk", "2.5", "99999999999", "", "Milk", 2.5, INT32_MAX, 'N'},
      {"Milk", "-1.5", "-2", nullptr, "Milk", -1.5, -2, 'N'},
      {name70.c_str(), "1", "1", "N", std::string(63, 'n'), 1.0, 1, 'N'},
      {multi.c_str(), "1", "1", "YESS", std::string(62, 'm'), 1.0, 1, 'N'},
  };
  for (const Case& c : cases) {
    ShoppingItem item;
    // Filling the name with 'z' first lets the loop below prove that every byte after the text is
    // zeroed, not just the terminator.
    std::memset(item.name, 'z', sizeof item.name);
    item.SetFromText(c.name, "Acme", "Corner", c.price, c.quantity, c.flag);
    EXPECT_EQ(c.wantName, item.name) << c.name;
    for (size_t i = c.wantName.size(); i < sizeof item.name; ++i) {
      ASSERT_EQ(0, item.name[i]) << c.name << " byte " << i;
    }
    EXPECT_EQ(c.wantPrice, item.price) << c.price;
    EXPECT_EQ(c.wantQuantity, item.quantity) << c.quantity;
    EXPECT_EQ(c.wantFlag, item.purchaseFlag) << (c.flag ? c.flag : "(null)");
    // In every case the line total must be quantity times price, e.g. 4 × 2.5 = 10.
    EXPECT_EQ(static_cast<double>(c.wantQuantity) * c.wantPrice, item.lineTotal);
  }
}

TEST(ShoppingItemMemoryTest, LineTotalIsPriceTimesQuantity) {
  ShoppingItem item;
  item.SetFromText("Milk", "Acme", "Corner", "2.5", "4", "Y");
  EXPECT_EQ(10.0, item.lineTotal);
  EXPECT_EQ("Acme", std::string(item.brand));
  EXPECT_EQ("Corner", std::string(item.store));
}

// Texts compare ignoring case, but the flag is compared as a raw character, so 'y' differs from
// 'Y'. Setting lineTotal alone to 10.5 also breaks equality, so the stored total is compared
// itself.
TEST(ShoppingItemMemoryTest, EqualityIgnoresTextCaseButNotTheFlag) {
  ShoppingItem a;
  a.SetFromText("Milk", "Acme", "Corner", "2.5", "4", "Y");
  ShoppingItem b;
  b.SetFromText("MILK", "acme", "CORNER", "2.5", "4", "Y");
  EXPECT_EQ(1, a == b);
  EXPECT_EQ(0, a != b);
  b.purchaseFlag = 'y';
  EXPECT_EQ(0, a == b);
  EXPECT_EQ(1, a != b);
  b.purchaseFlag = 'Y';
  b.quantity = 5;
  EXPECT_EQ(0, a == b);
  b.quantity = 4;
  b.lineTotal = 10.5;
  EXPECT_EQ(0, a == b);
}

// Ordering uses the name alone, ignoring case: "apple" sorts before "Banana", and "APPLE" ties
// with "apple".
TEST(ShoppingItemMemoryTest, OrderingComparesNamesIgnoringCase) {
  ShoppingItem a;
  a.SetName("apple");
  ShoppingItem b;
  b.SetName("Banana");
  EXPECT_EQ(1, a < b);
  EXPECT_EQ(1, a <= b);
  EXPECT_EQ(0, a > b);
  EXPECT_EQ(1, b >= a);
  b.SetName("APPLE");
  EXPECT_EQ(1, a <= b);
  EXPECT_EQ(1, a >= b);
  EXPECT_EQ(0, a < b);
}

// CopyFrom with 0 copies the fields but keeps the target's address (99); with 1 it takes the
// source's (1234). Plain assignment copies the address as well.
TEST(ShoppingItemMemoryTest, CopyFromWithAndWithoutAddress) {
  ShoppingItem a;
  a.SetFromText("Milk", "Acme", "Corner", "2.5", "4", "Y");
  a.SetAddress(1234);
  ShoppingItem b;
  b.SetAddress(99);
  b.CopyFrom(a, 0);
  EXPECT_EQ(1, a == b);
  EXPECT_EQ(99, b.GetAddress());
  b.CopyFrom(a, 1);
  EXPECT_EQ(1234, b.GetAddress());
  ShoppingItem c;
  c = a;
  EXPECT_EQ(1234, c.GetAddress());
  EXPECT_EQ(1, a == c);
}

// An item made without a database fails every file operation: Write and Read report
// DB_ERR_NO_DATABASE, and the rest return 0.
TEST(ShoppingItemMemoryTest, UnboundItemTouchesNoFile) {
  ShoppingItem item;
  item.SetName("Milk");
  EXPECT_EQ(DB_ERR_NO_DATABASE, item.Write());
  EXPECT_EQ(DB_ERR_NO_DATABASE, item.Read(100));
  EXPECT_EQ(0, item.Find());
  EXPECT_EQ(0, item.Delete());
  EXPECT_EQ(0, item.UpdatePrice(1.0, 0));
  EXPECT_EQ(0, item.UpdateName("x", 1));
  EXPECT_EQ(0, item.CompareIndex(0));
  EXPECT_EQ(0, item.RebuildIndex("never.qix", 1));
  EXPECT_EQ(0, item.ReadFlagAt(100));
}

}  // namespace
