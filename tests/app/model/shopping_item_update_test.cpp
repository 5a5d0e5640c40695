// In-place rewrites of single fields, renames and ApplyChanges.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "dblib/engine/database_file.h"
#include "dblib/index/index_tree.h"
#include "item_test_db.h"
#include "support/faulty_file.h"
#include "support/temp_dir.h"

namespace {

// SetUp writes Milk (2.5 × 4) and Eggs (3 × 1); tests find them by name or read them at milk_ and
// eggs_.
class ItemUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(DB_ERR_NONE, OpenItemDatabase(db_, dir_.File("u.qdb"), dir_.File("u.qix")));
    milk_ = Add("Milk", "2.5", "4");
    eggs_ = Add("Eggs", "3", "1");
    ASSERT_NE(0, milk_);
    ASSERT_NE(0, eggs_);
  }
  int Add(const char* name, const char* price, const char* quantity) {
    ShoppingItem item(&db_);
    item.SetFromText(name, "Acme", "Corner", price, quantity, "N");
    return item.Write() == DB_ERR_NONE ? static_cast<int>(item.GetAddress()) : 0;
  }
  Bytes DataBytes() {
    db_.GetDataFile()->Flush();
    return ReadFileBytes(dir_.File("u.qdb"));
  }
  Bytes IndexBytes() {
    db_.GetIndex(0)->Flush();
    return ReadFileBytes(dir_.File("u.qix"));
  }
  // Asserts that before and after differ at most in [from, from + n) ranges.
  static void ExpectOnlyChanged(const Bytes& before, const Bytes& after,
                                std::vector<std::pair<int, int>> ranges) {
    // In-place rewrites must never change the file size.
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
      bool inside = false;
      // Each pair is a half-open range [from, from + n); a byte outside all ranges must be
      // unchanged.
      for (auto [from, n] : ranges) inside |= (i >= size_t(from) && i < size_t(from + n));
      if (!inside) {
        ASSERT_EQ(before[i], after[i]) << "byte " << i;
      }
    }
  }
  // Reading a fresh item checks what is on disk, not what the updating item holds in memory.
  ShoppingItem Stored(int at) {
    ShoppingItem item(&db_);
    EXPECT_EQ(DB_ERR_NONE, item.Read(at));
    return item;
  }

  TempDir dir_;
  ObjectDatabase db_;
  int milk_ = 0;
  int eggs_ = 0;
};

// Price sits at object offset 200 (8 bytes) and line total at 213. 1.5 is stored big-endian as 3F
// F8 00..., and the new total is 1.5 × 4 = 6.
TEST_F(ItemUpdateTest, UpdatePriceTouchesOnlyPriceAndLineTotal) {
  const Bytes before = DataBytes();
  ShoppingItem item(&db_);
  item.SetName("milk");
  ASSERT_EQ(1, item.UpdatePrice(1.5, 1));
  const Bytes after = DataBytes();
  ExpectOnlyChanged(before, after, {{milk_ + 200, 8}, {milk_ + 213, 8}});
  EXPECT_EQ((Bytes{0x3F, 0xF8, 0, 0, 0, 0, 0, 0}), Bytes(after.begin() + milk_ + 200,
                                                         after.begin() + milk_ + 208));
  EXPECT_EQ(6.0, Stored(milk_).lineTotal);
  // The item was given "milk", so its name shows the update's find loaded the stored record.
  EXPECT_STREQ("Milk", item.name);  // the find re-read the stored item
}

// Quantity sits at offset 208 (4 bytes). " 3 bottles" parses to 3, and the total becomes 2.5 × 3 =
// 7.5.
TEST_F(ItemUpdateTest, UpdateQuantityTouchesOnlyQuantityAndLineTotal) {
  const Bytes before = DataBytes();
  ShoppingItem item(&db_);
  item.SetName("Milk");
  ASSERT_EQ(1, item.SetQuantityText(" 3 bottles", 1));
  ExpectOnlyChanged(before, DataBytes(), {{milk_ + 208, 4}, {milk_ + 213, 8}});
  EXPECT_EQ(3, Stored(milk_).quantity);
  EXPECT_EQ(7.5, Stored(milk_).lineTotal);
}

// Brand sits at offset 72, store at 136 and the flag at 212. With 1 the update finds the item by
// name first; with 0 it uses the address the item already holds.
TEST_F(ItemUpdateTest, TextAndFlagRewrites) {
  const Bytes before = DataBytes();
  ShoppingItem item(&db_);
  item.SetName("Milk");
  ASSERT_EQ(1, item.UpdateBrand("Dairy Co", 1));
  ASSERT_EQ(1, item.UpdateStore("Market", 0));  // the item holds the address now
  ASSERT_EQ(1, item.UpdateFlag('y', 0));
  ExpectOnlyChanged(before, DataBytes(), {{milk_ + 72, 64}, {milk_ + 136, 64}, {milk_ + 212, 1}});
  ShoppingItem stored = Stored(milk_);
  EXPECT_STREQ("Dairy Co", stored.brand);
  EXPECT_STREQ("Market", stored.store);
  // 'y' is stored as 'Y', and '1' below as 'N', as with the flag text rules.
  EXPECT_EQ('Y', stored.purchaseFlag);
  ASSERT_EQ(1, item.UpdateFlag('1', 0));
  EXPECT_EQ('N', Stored(milk_).purchaseFlag);
  // "$3" has no leading number, so price and line total both become 0.
  ASSERT_EQ(1, item.SetPriceText("$3", 0));  // no leading number: 0
  EXPECT_EQ(0.0, Stored(milk_).price);
  EXPECT_EQ(0.0, Stored(milk_).lineTotal);
}

// When the name is not stored, both updates return 0 and no byte of the data file changes.
TEST_F(ItemUpdateTest, RewriteOfAMissingItemFails) {
  const Bytes before = DataBytes();
  ShoppingItem item(&db_);
  item.SetName("Jam");
  EXPECT_EQ(0, item.UpdatePrice(1.0, 1));
  EXPECT_EQ(0, item.UpdateName("Bread", 1));
  EXPECT_EQ(before, DataBytes());
}

// A rename rewrites the record and moves its key. In key order "Eggs" comes before "Oat milk", so
// the moved key is second and still points to milk_.
TEST_F(ItemUpdateTest, RenameMovesTheKey) {
  ShoppingItem item(&db_);
  item.SetName("Milk");
  ASSERT_EQ(1, item.UpdateName("Oat milk", 1));
  EXPECT_STREQ("Oat milk", item.name);
  EXPECT_STREQ("Oat milk", Stored(milk_).name);
  EXPECT_EQ("", CheckItemsAndKeys(db_));
  const auto keys = IndexKeys(db_);
  ASSERT_EQ(2u, keys.size());
  EXPECT_EQ("Oat milk", keys[1].first);
  EXPECT_EQ(milk_, keys[1].second);
}

// The clash is found before any write: both files stay byte for byte the same, the item keeps
// "Milk", and DB_ERR_DUPLICATE is recorded as the index error.
TEST_F(ItemUpdateTest, RenameToAnotherItemsNameIsRefusedBeforeAnythingChanges) {
  const Bytes data = DataBytes();
  const Bytes index = IndexBytes();
  ShoppingItem item(&db_);
  item.SetName("Milk");
  EXPECT_EQ(0, item.UpdateName("EGGS", 1));
  EXPECT_EQ(DB_ERR_DUPLICATE, db_.GetIndexError(0));
  EXPECT_STREQ("Milk", item.name);
  EXPECT_EQ(data, DataBytes());
  EXPECT_EQ(index, IndexBytes());
  EXPECT_EQ("", CheckItemsAndKeys(db_));
}

// A name equal to its own ignoring case is not a duplicate; both the record and the key take the
// new case.
TEST_F(ItemUpdateTest, RenameToADifferentCaseOfItsOwnName) {
  ShoppingItem item(&db_);
  item.SetName("milk");
  ASSERT_EQ(1, item.UpdateName("MILK", 1));
  EXPECT_STREQ("MILK", Stored(milk_).name);
  const auto keys = IndexKeys(db_);
  ASSERT_EQ(2u, keys.size());
  EXPECT_EQ("MILK", keys[1].first);
  EXPECT_EQ("", CheckItemsAndKeys(db_));
}

// ApplyChanges compares texts ignoring case, so case-only edits write nothing to either file.
TEST_F(ItemUpdateTest, ApplyChangesIgnoresCaseOnlyTextChanges) {
  const Bytes data = DataBytes();
  const Bytes index = IndexBytes();
  ShoppingItem stored = Stored(milk_);
  ShoppingItem edited(stored);
  edited.SetName("MILK");
  edited.SetBrand("ACME");
  edited.SetStore("corner");
  ASSERT_EQ(1, stored.ApplyChanges(edited));
  EXPECT_EQ(data, DataBytes());
  EXPECT_EQ(index, IndexBytes());
}

// Every field but the store differs; the line total is recomputed as 4 × 2 = 8, and 'y' is stored
// as 'Y'.
TEST_F(ItemUpdateTest, ApplyChangesRewritesWhatDiffers) {
  ShoppingItem stored = Stored(milk_);
  ShoppingItem edited(stored);
  edited.SetName("Cream");
  edited.SetBrand("Dairy");
  edited.price = 4.0;
  edited.quantity = 2;
  edited.purchaseFlag = 'y';
  ASSERT_EQ(1, stored.ApplyChanges(edited));
  ShoppingItem now = Stored(milk_);
  EXPECT_STREQ("Cream", now.name);
  EXPECT_STREQ("Dairy", now.brand);
  EXPECT_STREQ("Corner", now.store);
  EXPECT_EQ(4.0, now.price);
  EXPECT_EQ(2, now.quantity);
  EXPECT_EQ(8.0, now.lineTotal);
  EXPECT_EQ('Y', now.purchaseFlag);
  EXPECT_EQ("", CheckItemsAndKeys(db_));
}

// The rename is refused as a duplicate, and the price stays 2.5, so no later field was written
// after the refusal.
TEST_F(ItemUpdateTest, ApplyChangesStopsAtTheFirstFailure) {
  ShoppingItem stored = Stored(milk_);
  ShoppingItem edited(stored);
  edited.SetName("Eggs");  // taken: refused
  edited.price = 9.0;
  EXPECT_EQ(0, stored.ApplyChanges(edited));
  EXPECT_EQ(2.5, Stored(milk_).price);
}

// Items "a" to "h" with these fields, enough for a rename to move its key
// across nodes.
bool AddAToH(ObjectDatabase& db, const char* brand, const char* store, const char* price,
             const char* quantity) {
  // Returns false instead of asserting, so the caller decides how to fail.
  for (const char* n : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
    ShoppingItem item(&db);
    item.SetFromText(n, brand, store, price, quantity, "N");
    if (item.Write() != DB_ERR_NONE) return false;
  }
  return true;
}

// Fails each write of a rename in turn, in the data file or in the index
// file: afterwards the item has exactly one key, under the name its record
// holds.
void SweepRename(const char* suffix) {
  // Each run fails the k-th write of renaming "c" to "zz". Afterwards exactly one of the two names
  // is found: "zz" when the rename reported success, "c" when it did not.
  for (int k = 1;; ++k) {
    FaultyItemDatabase run(suffix);
    ASSERT_EQ(DB_ERR_NONE, run.OpenError());
    ObjectDatabase& db = run.db;
    FaultyFileEnv& faulty = run.faulty;
    ASSERT_TRUE(AddAToH(db, "x", "y", "1", "1"));
    const int before = faulty.Count(FileOp::kWrite);
    faulty.FailAt(FileOp::kWrite, k);
    ShoppingItem item(&db);
    item.SetName("c");
    const int result = item.UpdateName("zz", 1);
    const int writes = faulty.Count(FileOp::kWrite) - before;
    faulty.Heal();
    SCOPED_TRACE(std::string("rename, ") + suffix + " write " + std::to_string(k) + " of " +
                 std::to_string(writes) + " failing");
    EXPECT_EQ("", CheckItemsAndKeys(db));
    ShoppingItem probe(&db);
    probe.SetName(result ? "zz" : "c");
    EXPECT_EQ(1, probe.Find());
    probe.SetName(result ? "c" : "zz");
    EXPECT_EQ(0, probe.Find());
    if (k > writes) break;
    ASSERT_LT(k, 200);
  }
}

// Fails each write of an update in turn (once, or for good) in either file,
// then reads the item back: it is the old item whole or the new one whole,
// its line total agrees with its price and quantity, and a reported success
// means the new one.
struct UpdateCase {
  const char* what;
  const char* newName;  // the name afterwards
  // The operation under test; it returns nonzero on success.
  int (*update)(ShoppingItem& stored);
  // Fields of the new item: brand, store, price, quantity, flag.
  const char* brand;
  const char* store;
  double price;
  int quantity;
  char flag;
};

// The edited item of a change: every field new; with a new name or not.
int ChangeFields(ShoppingItem& stored, bool rename) {
  // Price stays 36.12, the value AddAToH stores, so among the numbers only quantity (4 to 1) and
  // line total change.
  ShoppingItem edited(stored);
  if (rename) edited.SetName("zz");
  edited.SetBrand("New brand");
  edited.SetStore("New store");
  edited.price = 36.12;
  edited.quantity = 1;
  edited.purchaseFlag = 'Y';
  return stored.ApplyChanges(edited);
}

int ChangeEverything(ShoppingItem& stored) { return ChangeFields(stored, true); }
int ChangeAllButTheName(ShoppingItem& stored) { return ChangeFields(stored, false); }
// Price 2.5 with the stored quantity 4 makes a line total of 10.
int ChangePrice(ShoppingItem& stored) { return stored.UpdatePrice(2.5, 1); }
// Quantity 1 with the stored price 36.12 makes a line total of 36.12.
int ChangeQuantity(ShoppingItem& stored) { return stored.UpdateQuantity(1, 1); }

// sticky false fails only the k-th write; true fails it and every later write until Heal.
void SweepUpdate(const UpdateCase& c, const char* suffix, bool sticky) {
  for (int k = 1;; ++k) {
    FaultyItemDatabase run(suffix);
    ASSERT_EQ(DB_ERR_NONE, run.OpenError());
    ObjectDatabase& db = run.db;
    FaultyFileEnv& faulty = run.faulty;
    ASSERT_TRUE(AddAToH(db, "Old brand", "Old store", "36.12", "4"));
    ShoppingItem stored(&db);
    stored.SetName("c");
    // Find sets the address and Reread loads the fields, so stored holds the whole record before
    // any write is made to fail.
    ASSERT_TRUE(stored.Find() && stored.Reread());
    const int at = static_cast<int>(stored.GetAddress());
    const int before = faulty.Count(FileOp::kWrite);
    faulty.FailAt(FileOp::kWrite, k, sticky);
    const int result = c.update(stored);
    const int writes = faulty.Count(FileOp::kWrite) - before;
    faulty.Heal();
    SCOPED_TRACE(std::string(c.what) + ", " + suffix + " write " + std::to_string(k) + " of " +
                 std::to_string(writes) + (sticky ? " failing for good" : " failing once"));
    ShoppingItem now(&db);
    ASSERT_EQ(DB_ERR_NONE, now.Read(at));
    // Whichever item is stored, its line total must match: 36.12 × 4 for the old one, 36.12 × 1 or
    // 2.5 × 4 for the new ones.
    EXPECT_EQ(static_cast<double>(now.price) * static_cast<int>(now.quantity),
              static_cast<double>(now.lineTotal));
    // Every field is compared, so a record mixing old and new fields matches neither.
    const bool isNew = std::string(now.name) == c.newName && std::string(now.brand) == c.brand &&
                       std::string(now.store) == c.store && now.price == c.price &&
                       now.quantity == c.quantity && now.purchaseFlag == c.flag;
    const bool isOld = std::string(now.name) == "c" && std::string(now.brand) == "Old brand" &&
                       std::string(now.store) == "Old store" && now.price == 36.12 &&
                       now.quantity == 4 && now.purchaseFlag == 'N';
    EXPECT_TRUE(isNew || isOld) << now.name << ", " << now.brand << ", " << now.store << ", "
                                << now.price << " x " << now.quantity << " = " << now.lineTotal;
    if (result) {
      EXPECT_TRUE(isNew);
    }
    // A disk that stays full can keep a key move from being rolled back:
    // the check at the next open is for that.
    if (!sticky) {
      EXPECT_EQ("", CheckItemsAndKeys(db));
    }
    // When k passes the write count, no write failed in this run, so the sweep ends; 200 bounds
    // the loop.
    if (k > writes) break;
    ASSERT_LT(k, 200);
  }
}

TEST(ItemUpdateFaultTest, AnUpdateLandsWholeOrLeavesTheOldItemWhole) {
  // Four updates, each swept over both files and with a single or a lasting failure: sixteen
  // sweeps in all.
  const UpdateCase cases[] = {
      {"change with a new name", "zz", ChangeEverything, "New brand", "New store", 36.12, 1, 'Y'},
      {"change", "c", ChangeAllButTheName, "New brand", "New store", 36.12, 1, 'Y'},
      {"price", "c", ChangePrice, "Old brand", "Old store", 2.5, 4, 'N'},
      {"quantity", "c", ChangeQuantity, "Old brand", "Old store", 36.12, 1, 'N'},
  };
  for (const UpdateCase& c : cases) {
    for (const char* suffix : {".qdb", ".qix"}) {
      SweepUpdate(c, suffix, false);
      SweepUpdate(c, suffix, true);
    }
  }
}

// Failing each data-file write of a rename in turn.
TEST(ItemRenameFaultTest, RenameKeepsExactlyOneKeyWhateverDataWriteFails) {
  SweepRename(".qdb");
}

// Moving the key deletes from the tree, which may merge nodes.
TEST(ItemRenameFaultTest, RenameKeepsExactlyOneKeyWhateverIndexWriteFails) {
  // Failing each index-file write of a rename in turn.
  SweepRename(".qix");
}

}  // namespace
