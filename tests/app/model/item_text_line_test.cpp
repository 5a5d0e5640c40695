#include "app/model/item_text_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/model/shopping_item.h"
#include "dblib/engine/file_env.h"

namespace {

const std::string kNames[COLUMN_COUNT] = {"Item Name", "Brand Name", "Store Name", "Price",
                                          "Quantity",  "Purchasing", "Line Total"};

ShoppingItem MakeItem(const char* name, const char* brand, const char* store, double price,
                      int32_t quantity, char flag) {
  ShoppingItem item;
  item.SetName(name);
  item.SetBrand(brand);
  item.SetStore(store);
  item.price = price;
  item.quantity = quantity;
  item.purchaseFlag = flag;
  item.lineTotal = item.ComputeLineTotal();
  return item;
}

TEST(ItemTextLineTest, HeadingLineEndsEveryNameWithATab) {
  EXPECT_EQ("Item Name\tBrand Name\tStore Name\tPrice\tQuantity\tPurchasing\tLine Total\t\r\n",
            BuildHeadingLine(kNames));
}

TEST(ItemTextLineTest, ItemLinesHoldTheStoredBytes) {
  struct Case {
    ShoppingItem item;
    std::string line;
  } cases[] = {
      {MakeItem("Milk", "Acme", "Corner", 2.5, 3, 'Y'), "Milk\tAcme\tCorner\t2.50\t3\tYES\t7.50\r\n"},
      {MakeItem("Bread", "", "", 0, 0, 'N'), "Bread\tNone\tNone\t0.00\t0\tNO\t0.00\r\n"},
      {MakeItem("Tea", "A", "B", 1.005, -2, 'n'), "Tea\tA\tB\t1.00\t-2\tNO\t-2.01\r\n"},
      {MakeItem("Jam", "A", "B", 1, 1, 'y'), "Jam\tA\tB\t1.00\t1\tYES\t1.00\r\n"},
      // A TAB inside a text is left out, with nothing in its place.
      {MakeItem("Mi\tlk", "B\trand", "\t", 1, 1, 'Y'), "Milk\tBrand\t\t1.00\t1\tYES\t1.00\r\n"},
      {MakeItem("Crème brûlée", "Café", "Ünï", 3, 2, 'Y'),
       "Crème brûlée\tCafé\tÜnï\t3.00\t2\tYES\t6.00\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.line, BuildItemLine(c.item)) << c.line;

  // Bytes that are not UTF-8 (a foreign file) are written as stored.
  ShoppingItem latin = MakeItem("x", "y", "z", 0, 0, 'N');
  std::memcpy(latin.name, "Cr\xE8me", 6);
  EXPECT_EQ("Cr\xE8me\ty\tz\t0.00\t0\tNO\t0.00\r\n", BuildItemLine(latin));
}

struct Parsed {
  ItemLineKind kind = ItemLineKind::kSkip;
  std::string name = "", brand = "", store = "";
  double price = 0;
  int32_t quantity = 0;
  char flag = 'N';
  double lineTotal = 0;
};

Parsed Parse(const std::string& line) {
  ItemLineParser parser("Item Name");
  ShoppingItem item = MakeItem("untouched", "b", "s", 9, 9, 'Y');
  const ItemLineKind kind = parser.Parse(line, &item);
  return {kind, item.name, item.brand, item.store, item.price, item.quantity, item.purchaseFlag,
          item.lineTotal};
}

TEST(ItemTextLineTest, ParseTable) {
  const ItemLineKind kItem = ItemLineKind::kItem;
  const ItemLineKind kSkip = ItemLineKind::kSkip;
  struct Case {
    std::string line;
    Parsed want;
  } cases[] = {
      {"Milk\tAcme\tCorner\t2.50\t3\tYES\t7.50", {kItem, "Milk", "Acme", "Corner", 2.5, 3, 'Y', 7.5}},
      // The heading is recognised by its exact first field only.
      {"Item Name\tBrand Name\tStore Name\tPrice\tQuantity\tPurchasing\tLine Total\t", {kSkip}},
      {"Item Name", {kSkip}},
      {"item name\tx", {kItem, "item name", "x", "", 0, 0, 'N', 0}},
      {"ITEM NAME", {kItem, "ITEM NAME", "", "", 0, 0, 'N', 0}},
      // Price: every "$" removed, then the decimal prefix.
      {"A\t\t\t$1,250.00\t1", {kItem, "A", "", "", 1.0, 1, 'N', 1.0}},
      {"A\t\t\t$$2.5$\t2", {kItem, "A", "", "", 2.5, 2, 'N', 5.0}},
      {"A\t\t\t0x1A\t1", {kItem, "A", "", "", 0, 1, 'N', 0}},
      {"A\t\t\tinf\t1", {kItem, "A", "", "", 0, 1, 'N', 0}},
      {"A\t\t\tnan\t1", {kItem, "A", "", "", 0, 1, 'N', 0}},
      {"A\t\t\tabc\t1", {kItem, "A", "", "", 0, 1, 'N', 0}},
      {"A\t\t\t1e2\t1", {kItem, "A", "", "", 100, 1, 'N', 100}},
      // Quantity: sign and digits only.
      {"A\t\t\t1\t1e3", {kItem, "A", "", "", 1, 1, 'N', 1}},
      {"A\t\t\t1\t2.9", {kItem, "A", "", "", 1, 2, 'N', 2}},
      {"A\t\t\t1\t-4", {kItem, "A", "", "", 1, -4, 'N', -4}},
      {"A\t\t\t1\t99999999999", {kItem, "A", "", "", 1, INT32_MAX, 'N', INT32_MAX}},
      // Flags.
      {"A\t\t\t\t\tno", {kItem, "A", "", "", 0, 0, 'N', 0}},
      {"A\t\t\t\t\tn", {kItem, "A", "", "", 0, 0, 'N', 0}},
      {"A\t\t\t\t\tNO", {kItem, "A", "", "", 0, 0, 'N', 0}},
      {"A\t\t\t\t\tN", {kItem, "A", "", "", 0, 0, 'N', 0}},
      {"A\t\t\t\t\tNo\t", {kItem, "A", "", "", 0, 0, 'N', 0}},
      {"A\t\t\t\t\tYES", {kItem, "A", "", "", 0, 0, 'Y', 0}},
      {"A\t\t\t\t\tX", {kItem, "A", "", "", 0, 0, 'Y', 0}},
      {"A\t\t\t\t\t0", {kItem, "A", "", "", 0, 0, 'Y', 0}},
      {"A\t\t\t\t\tnope", {kItem, "A", "", "", 0, 0, 'Y', 0}},
      {"A\t\t\t\t\t", {kItem, "A", "", "", 0, 0, 'N', 0}},
      // The line total field is ignored; fields past the seventh too.
      {"Milk\tA\tB\t2.00\t3\tNO\t99.00\textra", {kItem, "Milk", "A", "B", 2, 3, 'N', 6}},
      // One word: every other field at its default.
      {"Apple", {kItem, "Apple", "", "", 0, 0, 'N', 0}},
      // "None" is read as the text.
      {"A\tNone\tNone", {kItem, "A", "None", "None", 0, 0, 'N', 0}},
      // A leading TAB goes with the trim: the fields shift left.
      {"\tMilk\tAcme", {kItem, "Milk", "Acme", "", 0, 0, 'N', 0}},
      // The name is trimmed, brand and store are not.
      {"  Milk \t Acme \tS", {kItem, "Milk", " Acme ", "S", 0, 0, 'N', 0}},
      // Line ends: every CR and LF goes.
      {"Milk\tAc\rme\r", {kItem, "Milk", "Acme", "", 0, 0, 'N', 0}},
      {"", {kSkip}},
      {"   \t \r", {kSkip}},
      {"\tX", {kItem, "X", "", "", 0, 0, 'N', 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Parsed got = Parse(c.line);
    ASSERT_EQ(c.want.kind, got.kind);
    if (got.kind != kItem) continue;
    EXPECT_EQ(c.want.name, got.name);
    EXPECT_EQ(c.want.brand, got.brand);
    EXPECT_EQ(c.want.store, got.store);
    EXPECT_EQ(c.want.price, got.price);
    EXPECT_EQ(c.want.quantity, got.quantity);
    EXPECT_EQ(c.want.flag, got.flag);
    EXPECT_EQ(c.want.lineTotal, got.lineTotal);
  }
}

// A name cut to 63 bytes loses the blanks the cut leaves at its end, as the
// trim would: the program's own export reads back as the same names.
TEST(ItemTextLineTest, NameCutIsTrimmedAgain) {
  const std::string kept(62, 'n');
  EXPECT_EQ(kept, Parse(kept + " xyz").name);
  EXPECT_EQ(kept, Parse(kept + "\t\tBrand").name) << "a TAB at the cut ends a field first";
  EXPECT_EQ(kept + "x", Parse("  " + kept + "x yz").name);
  ShoppingItem item = MakeItem(kept.c_str(), "b", "s", 1, 1, 'N');
  EXPECT_EQ(kept, Parse(BuildItemLine(item)).name);
}

// Stored, a line total that is not finite would show and export as "inf".
TEST(ItemTextLineTest, LineTotalThatIsNotFiniteIsItsOwnKind) {
  const struct {
    std::string line;
    ItemLineKind kind;
  } cases[] = {
      {"A\t\t\t1e308\t2", ItemLineKind::kLineTotalTooLarge},
      {"A\t\t\t-1e308\t2", ItemLineKind::kLineTotalTooLarge},
      {"A\t\t\t1e400\t2", ItemLineKind::kLineTotalTooLarge},
      {"A\t\t\t1e308\t1", ItemLineKind::kItem},
      {"A\t\t\t1e308\t0", ItemLineKind::kItem},
      {"A\t\t\t1e298\t99999999999", ItemLineKind::kItem},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Parsed got = Parse(c.line);
    EXPECT_EQ(c.kind, got.kind);
    EXPECT_EQ("A", got.name) << "the name is there to report";
  }
}

TEST(ItemTextLineTest, MoreThan255FieldsIsAParseError) {
  std::string line = "A";
  for (int i = 1; i < 255; ++i) line += "\tf";
  EXPECT_EQ(ItemLineKind::kItem, Parse(line).kind);
  EXPECT_EQ(ItemLineKind::kTooManyFields, Parse(line + "\tf").kind);
  // A TAB at the end adds no field (and goes with the trim).
  EXPECT_EQ(ItemLineKind::kItem, Parse(line + "\t").kind);
}

TEST(ItemTextLineTest, LongTextsAreCutAtACharacterBoundary) {
  std::string name(62, 'n');
  name += "é";  // bytes 62 and 63: does not fit in 63
  const Parsed got = Parse(name + "\t" + std::string(100, 'b'));
  EXPECT_EQ(std::string(62, 'n'), got.name);
  EXPECT_EQ(std::string(63, 'b'), got.brand);
}

TEST(ItemTextLineTest, ExportedLinesReadBack) {
  ItemLineParser parser("Item Name");
  const ShoppingItem items[] = {MakeItem("Milk", "Acme", "Corner", 2.5, 3, 'Y'),
                                MakeItem("Bread", "", "", 0.1, -1, 'N'),
                                MakeItem("Crème", "Café", "x", 1234.5, 7, 'Y')};
  for (const ShoppingItem& item : items) {
    ShoppingItem back;
    ASSERT_EQ(ItemLineKind::kItem, parser.Parse(BuildItemLine(item), &back));
    EXPECT_STREQ(item.name, back.name);
    EXPECT_EQ(static_cast<double>(item.price), static_cast<double>(back.price));
    EXPECT_EQ(static_cast<int32_t>(item.quantity), static_cast<int32_t>(back.quantity));
    EXPECT_EQ(item.purchaseFlag, back.purchaseFlag);
  }
}

// A read-only stream over bytes, handing them out `chunk` at a time. With
// failAt, the read that reaches that many bytes fails after giving them, and
// every later one fails giving nothing, as a read error partway does.
class MemoryStream : public FileStream {
 public:
  static constexpr size_t kNever = static_cast<size_t>(-1);
  MemoryStream(std::string bytes, size_t chunk, size_t failAt = kNever)
      : bytes_(std::move(bytes)), chunk_(chunk), limit_(std::min(failAt, bytes_.size())),
        failAt_(failAt) {}
  std::size_t Read(void* buffer, std::size_t length) override {
    const size_t n = std::min({length, chunk_, limit_ - pos_});
    std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    failed_ = failAt_ != kNever && pos_ >= failAt_;
    return n;
  }
  bool LastReadFailed() const override { return failed_; }
  std::size_t Write(const void*, std::size_t) override { return 0; }
  int ReadAt(void*, std::size_t, std::int64_t) override { return -1; }
  int Seek(std::int64_t, int) override { return -1; }
  std::int64_t Tell() override { return static_cast<std::int64_t>(pos_); }
  int Flush() override { return 0; }
  int Close() override { return 0; }

 private:
  std::string bytes_;
  size_t chunk_;
  size_t limit_;
  size_t failAt_;
  size_t pos_ = 0;
  bool failed_ = false;
};

std::vector<std::string> ReadLines(const std::string& bytes, size_t chunk = 1 << 20) {
  MemoryStream stream(bytes, chunk);
  ItemLineReader reader(stream);
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(&line)) lines.push_back(line);
  return lines;
}

TEST(ItemTextLineTest, ReaderSplitsAtLineFeeds) {
  using Lines = std::vector<std::string>;
  const std::string longLine(1500, 'x');
  // 1022 bytes, then a two-byte character across the limit.
  const std::string straddling = std::string(1022, 'x') + "éy";
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a\r", "b\r"}},
      {"a\nb\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a", {"a"}},
      {"\n\n", {"", ""}},
      {"\n", {""}},
      {"\xEF\xBB\xBF" "Item Name\t\r\nA\r\n", {"Item Name\t\r", "A\r"}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB", {"\xEF\xBB"}},
      {"\xEF\xBB\n", {"\xEF\xBB"}},
      {"\xEF\n", {"\xEF"}},
      {"ab\xEF\xBB\xBF\n", {"ab\xEF\xBB\xBF"}},
      {"a\n\xEF\xBB\xBF" "b", {"a", "\xEF\xBB\xBF" "b"}},
      {longLine + "\nz", {std::string(1023, 'x'), std::string(477, 'x'), "z"}},
      {std::string(1023, 'x') + "\nz", {std::string(1023, 'x'), "z"}},
      {straddling + "\n", {std::string(1022, 'x'), "éy"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 20));
    EXPECT_EQ(c.lines, ReadLines(c.bytes));
    EXPECT_EQ(c.lines, ReadLines(c.bytes, 1));  // one byte per read
  }
}

}  // namespace

namespace {

struct CutRead {
  std::vector<std::string> lines;
  bool failed;
};

CutRead ReadCut(const std::string& bytes, size_t chunk, size_t failAt) {
  MemoryStream stream(bytes, chunk, failAt);
  ItemLineReader reader(stream);
  CutRead out;
  std::string line;
  while (reader.Next(&line)) out.lines.push_back(line);
  out.failed = reader.ReadFailed();
  return out;
}

}  // namespace

// The stream's error result, not a size, tells a read error from the end:
// the line a failing read cuts is no line of the file.
TEST(ItemTextLineTest, ReaderTellsAReadErrorFromTheEnd) {
  using Lines = std::vector<std::string>;
  const std::string file = "apple\nbanana\ncherry";
  constexpr size_t kNever = MemoryStream::kNever;
  struct Case {
    std::string bytes;
    size_t failAt;
    Lines lines;
    bool failed;
  } const cases[] = {
      {file, kNever, {"apple", "banana", "cherry"}, false},  // the end, no line feed
      {file.substr(0, 9), kNever, {"apple", "ban"}, false},  // a shorter file ends so
      {file, 9, {"apple"}, true},                            // "ban" is no line of the file
      {file, 13, {"apple", "banana"}, true},                 // cut right after a line feed
      {file, file.size(), {"apple", "banana"}, true},  // every byte, then the error
      {file, 0, {}, true},  // the first read fails: no empty file
  };
  for (const Case& c : cases) {
    for (const size_t chunk : {size_t{1}, size_t{7}, size_t{1} << 20}) {
      SCOPED_TRACE(testing::Message() << c.bytes.size() << " bytes, fail at " << c.failAt
                                      << ", chunk " << chunk);
      const CutRead read = ReadCut(c.bytes, chunk, c.failAt);
      EXPECT_EQ(c.lines, read.lines);
      EXPECT_EQ(c.failed, read.failed);
    }
  }
}
