// Byte images of the first item written into a new application database.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "item_test_db.h"
#include "support/temp_dir.h"

namespace {

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(ShoppingItemGoldenTest, FirstItemInANewDatabase) {
  TempDir dir;
  const std::string data = dir.File("list.qdb");
  const std::string index = dir.File("list.qix");
  {
    ObjectDatabase db;
    ASSERT_EQ(DB_ERR_NONE, OpenItemDatabase(db, data, index));
    ShoppingItem item(&db);
    item.SetFromText("Milk", "Acme", "Corner", "2.5", "4", "Y");
    ASSERT_EQ(DB_ERR_NONE, item.Write());
    EXPECT_EQ(65065 + 28, item.GetAddress());
    ASSERT_EQ(DB_ERR_NONE, db.Close());
  }
  const Bytes d = ReadFileBytes(data);
  ASSERT_EQ(65382u, d.size());
  // File header: empty deleted list, end of file, dynamic start, last block.
  EXPECT_EQ(Cat({Le32(0), Le32(65382), Le32(65065), Le32(65065)}), Slice(d, 0, 16));

  const size_t block = 65065;
  const Bytes expectedBlock = Cat({
      Bytes{0xFE, 0xFE, 0x00, 0x00}, Le32(317), Le32('N'), Le32(0),  // block header
      Bytes(12, 0),                                                  // record lock header
      Bytes{0x00, 0x04, 0x00, 0x00, 0x45, 0xFE, 0x00, 0x00},         // object header
      TextField("Milk", 64), TextField("Acme", 64), TextField("Corner", 64),
      Bytes{0x40, 0x04, 0, 0, 0, 0, 0, 0},                           // price 2.5
      Bytes{0x04, 0, 0, 0},                                          // quantity 4
      Bytes{'Y'},
      Be64(10.0),                                                    // line total
      Bytes(64, 0),                                                  // reserved
      Bytes(4, 0),                                                   // CRC slot
  });
  ASSERT_EQ(317u, expectedBlock.size());
  EXPECT_EQ(expectedBlock, Slice(d, block, 317));

  // The key in the root node of the index (the root of a new 255-tree
  // index file lies at 7208).
  const Bytes x = ReadFileBytes(index);
  ASSERT_EQ(7676u, x.size());
  const Bytes expectedRoot = Cat({
      Le32(1), Le32(0),                                  // count, leftChild
      Le32(0),                                           // entry's child
      TextField("Milk", 64), Le32(65093), Le32(ITEM_CLASS_ID)  // the 72-byte key
  });
  EXPECT_EQ(expectedRoot, Slice(x, 7208, expectedRoot.size()));
  // Tree header: order 7, entry 76, one key, one node, height 1, root 7208.
  EXPECT_EQ(Cat({Le32(7), Le32(76), Le32(1), Le32(1), Le32(1), Le32(7208), Le32(-1)}),
            Slice(x, 40, 28));
}

TEST(ShoppingItemGoldenTest, ReadBackAndPriceBytes) {
  TempDir dir;
  ObjectDatabase db;
  ASSERT_EQ(DB_ERR_NONE, OpenItemDatabase(db, dir.File("a.qdb"), dir.File("a.qix")));
  ShoppingItem item(&db);
  item.SetFromText("Bread", "Baker", "Corner", "1.5", "2", "n");
  ASSERT_EQ(DB_ERR_NONE, item.Write());
  ShoppingItem read(&db);
  ASSERT_EQ(1, read.ReadAt(item.GetAddress()));
  EXPECT_EQ(1, read == item);
  EXPECT_EQ(item.GetAddress(), read.GetAddress());
  db.GetDataFile()->Flush();
  const Bytes d = ReadFileBytes(dir.File("a.qdb"));
  EXPECT_EQ((Bytes{0x3F, 0xF8, 0, 0, 0, 0, 0, 0}),
            Slice(d, item.GetAddress() + ITEM_OFFSET_PRICE, 8));
  EXPECT_EQ(Be64(3.0), Slice(d, item.GetAddress() + ITEM_OFFSET_LINE_TOTAL, 8));
  EXPECT_EQ('N', d[item.GetAddress() + ITEM_OFFSET_FLAG]);
}

}  // namespace
