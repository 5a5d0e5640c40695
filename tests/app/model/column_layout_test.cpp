/*
 * Checks how ColumnLayout keeps a list's title, its column widths and its column names in the
 * static area of a data file, how each field is bounded and checked, and that Repair fixes only
 * the record in memory. Fixture tests create a fresh file in a temporary folder and compare its
 * raw bytes after a flush; the check tests work on the record alone.
 */
#include "app/model/column_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dblib/engine/database_file.h"
#include "item_test_db.h"
#include "support/temp_dir.h"

namespace {

const char* const kNames[COLUMN_COUNT] = {"Item Name", "Brand Name", "Store Name", "Price",
                                          "Quantity",  "Purchasing", "Line Total"};

// Each test gets a new data file whose static area has the program's size; FileImage flushes first
// so the bytes read back include every write made so far.
class ColumnLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.File("list.qdb");
    ASSERT_EQ(DB_ERR_NONE, file_.Create(path_.c_str(), kAppStaticAreaSize, 'C'));
  }
  std::vector<unsigned char> FileImage() {
    file_.Flush();
    return ReadFileBytes(path_);
  }

  TempDir dir_;
  std::string path_;
  DatabaseFile file_;
};

TEST_F(ColumnLayoutTest, DefaultRecordInANewDataFile) {
  ColumnLayout layout;
  layout.SetDefaults("Quillcart", kNames);
  ASSERT_EQ(1, layout.Write(&file_));
  const std::vector<unsigned char> bytes = FileImage();
  // The file is 40 bytes followed by the static area, and the record fills its start: title at 0,
  // four-byte widths at 64, 27-byte names from 92, ending at byte 321 of the file.
  ASSERT_EQ(40u + kAppStaticAreaSize, bytes.size());

  std::vector<unsigned char> expected(COLUMN_LAYOUT_SIZE, 0);
  std::memcpy(expected.data(), "Quillcart", 9);
  const unsigned char widths[28] = {0x8C, 0, 0, 0, 0x8C, 0, 0, 0, 0x8C, 0, 0, 0, 0x46, 0,
                                    0,    0, 0x46, 0, 0, 0, 0x46, 0, 0, 0, 0x46, 0, 0, 0};
  std::memcpy(expected.data() + 64, widths, sizeof widths);
  for (int c = 0; c < COLUMN_COUNT; ++c) {
    std::memcpy(expected.data() + 92 + 27 * c, kNames[c], std::strlen(kNames[c]));
  }
  EXPECT_EQ(expected, std::vector<unsigned char>(bytes.begin() + 40, bytes.begin() + 321));
  // Byte 132 is 40 + 92, the first name, checked together with its ending NUL.
  EXPECT_EQ(0, std::memcmp(bytes.data() + 132, "Item Name", 10));
  // Nothing else of the static area is touched.
  for (size_t i = 321; i < bytes.size(); ++i) ASSERT_EQ(0, bytes[i]) << i;

  ColumnLayout read;
  ASSERT_EQ(1, read.Read(&file_));
  // Reading back gives a record equal byte for byte to the one written.
  EXPECT_EQ(0, std::memcmp(&read, &layout, sizeof layout));
}

TEST_F(ColumnLayoutTest, SingleFieldWrites) {
  ColumnLayout layout;
  layout.SetDefaults("Quillcart", kNames);
  ASSERT_EQ(1, layout.Write(&file_));

  const std::string thirty(30, 'q');
  // Name 4 starts at 40 + 92 + 4 × 27 in the file; thirty bytes are cut to 26 so the 27th stays
  // NUL, in memory and on disk alike.
  ASSERT_EQ(1, layout.WriteColumnName(&file_, 4, thirty.c_str()));
  std::vector<unsigned char> bytes = FileImage();
  std::vector<unsigned char> name(bytes.begin() + 40 + 92 + 108, bytes.begin() + 40 + 92 + 135);
  std::vector<unsigned char> expected(27, 0);
  std::memset(expected.data(), 'q', 26);
  EXPECT_EQ(expected, name);
  EXPECT_EQ(std::string(26, 'q'), layout.ColumnName(4));

  const std::string title63(63, 't');
  ASSERT_EQ(1, layout.WriteTitle(&file_, title63.c_str()));
  EXPECT_EQ(title63, layout.title);
  // Sixty-four characters are one too many for the 64-byte field with its NUL, so the title stays
  // the 63 already held.
  ASSERT_EQ(1, layout.WriteTitle(&file_, (title63 + "u").c_str()));
  EXPECT_EQ(title63, layout.title);
  bytes = FileImage();
  EXPECT_EQ(title63, std::string(reinterpret_cast<const char*>(bytes.data() + 40), 63));
  EXPECT_EQ(0, bytes[40 + 63]);

  // A shorter title clears the rest of the field on disk.
  ASSERT_EQ(1, layout.WriteTitle(&file_, "Mine"));
  bytes = FileImage();
  for (int i = 4; i < 64; ++i) ASSERT_EQ(0, bytes[40 + i]) << i;

  // Width 6 is the last four-byte width, so it lands at 64 + 24, little-endian as Le32 builds it.
  ASSERT_EQ(1, layout.WriteWidth(&file_, 6, 99));
  bytes = FileImage();
  EXPECT_EQ(Le32(99), std::vector<unsigned char>(bytes.begin() + 40 + 64 + 24,
                                                 bytes.begin() + 40 + 64 + 28));
}

TEST_F(ColumnLayoutTest, BadColumnChangesNothing) {
  ColumnLayout layout;
  layout.SetDefaults("Quillcart", kNames);
  ASSERT_EQ(1, layout.Write(&file_));
  const std::vector<unsigned char> before = FileImage();
  const ColumnLayout saved = layout;
  // Columns run from 0 to 6; 7 and -1 make each call return 0 or null with neither the record nor
  // the file changed.
  EXPECT_EQ(0, layout.WriteWidth(&file_, 7, 50));
  EXPECT_EQ(0, layout.WriteWidth(&file_, -1, 50));
  EXPECT_EQ(0, layout.WriteColumnName(&file_, 7, "x"));
  EXPECT_EQ(nullptr, layout.SetColumnName(7, "x"));
  EXPECT_EQ(nullptr, layout.SetColumnName(-1, "x"));
  EXPECT_EQ(nullptr, layout.ColumnName(7));
  EXPECT_EQ(0, std::memcmp(&saved, &layout, sizeof layout));
  EXPECT_EQ(before, FileImage());
}

TEST_F(ColumnLayoutTest, WidthIsStoredWithinTheRangeTheOpenAccepts) {
  ColumnLayout layout;
  layout.SetDefaults("Quillcart", kNames);
  ASSERT_EQ(1, layout.Write(&file_));
  struct Case {
    int width, stored;
  } cases[] = {{300, 254}, {255, 254}, {254, 254}, {1, 1}, {0, 1}, {-5, 1}};
  for (const Case& c : cases) {
    ASSERT_EQ(1, layout.WriteWidth(&file_, 2, c.width));
    EXPECT_EQ(c.stored, layout.widths[2]) << c.width;
    ColumnLayout reopened;
    ASSERT_EQ(1, reopened.Read(&file_));
    EXPECT_EQ(c.stored, reopened.widths[2]);
    EXPECT_EQ(0, reopened.Repair("Quillcart", kNames)) << c.width;
  }
}

TEST_F(ColumnLayoutTest, TooSmallStaticAreaIsNotTouched) {
  const std::string small = dir_.File("small.qdb");
  DatabaseFile file;
  // A static area one byte smaller than the record makes every call here, IsPresent included,
  // return 0 and leaves record and file as they were.
  ASSERT_EQ(DB_ERR_NONE, file.Create(small.c_str(), COLUMN_LAYOUT_SIZE - 1, 'C'));
  file.Flush();
  const std::vector<unsigned char> before = ReadFileBytes(small);
  ColumnLayout layout;
  layout.SetDefaults("Quillcart", kNames);
  const ColumnLayout saved = layout;
  EXPECT_EQ(0, layout.IsPresent(&file));
  EXPECT_EQ(0, layout.Write(&file));
  EXPECT_EQ(0, layout.Read(&file));
  EXPECT_EQ(0, layout.WriteTitle(&file, "x"));
  EXPECT_EQ(0, layout.WriteWidth(&file, 0, 5));
  EXPECT_EQ(0, layout.WriteColumnName(&file, 0, "x"));
  EXPECT_EQ(0, std::memcmp(&saved, &layout, sizeof layout));
  file.Flush();
  EXPECT_EQ(before, ReadFileBytes(small));
  EXPECT_EQ(0, layout.IsPresent(nullptr));

  // Exactly large enough is enough.
  const std::string exact = dir_.File("exact.qdb");
  DatabaseFile exactFile;
  ASSERT_EQ(DB_ERR_NONE, exactFile.Create(exact.c_str(), COLUMN_LAYOUT_SIZE, 'C'));
  EXPECT_EQ(1, layout.Write(&exactFile));
}

// A field is valid only when a NUL inside it ends a non-empty text with no control byte, whether
// ASCII, U+0085 in UTF-8 or its Latin-1 byte; the accented UTF-8 and Latin-1 texts pass.
TEST(ColumnLayoutCheckTest, ValidTextTable) {
  struct Case {
    std::vector<unsigned char> field;  // 8 bytes
    int valid;
  } cases[] = {
      {{'Q', 'c', 0, 0, 0, 0, 0, 0}, 1},
      {{' ', ' ', 0, 0, 0, 0, 0, 0}, 1},                  // all blanks stay
      {{0, 'x', 0, 0, 0, 0, 0, 0}, 0},                    // empty
      {{'a', '\t', 'b', 0, 0, 0, 0, 0}, 0},               // tab
      {{'a', 0x7F, 0, 0, 0, 0, 0, 0}, 0},                 // DEL
      {{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}, 0},      // no NUL in the field
      {{'a', 'b', 'c', 'd', 'e', 'f', 'g', 0}, 1},        // NUL in the last byte
      {{'C', 'a', 'f', 0xC3, 0xA9, 0, 0, 0}, 1},          // UTF-8 text
      {{'C', 'a', 'f', 0xE9, 0, 0, 0, 0}, 1},             // Latin-1 text
      {{'a', 0xC2, 0x85, 0, 0, 0, 0, 0}, 0},              // U+0085, a control
      {{'a', 0x85, 0, 0, 0, 0, 0, 0}, 0},                 // Latin-1 control
  };
  for (const Case& c : cases) {
    // A heap copy of exactly 8 bytes: the sanitizer build catches any read
    // past the field.
    std::unique_ptr<char[]> field(new char[8]);
    std::memcpy(field.get(), c.field.data(), 8);
    EXPECT_EQ(c.valid, ColumnLayout::IsValidText(field.get(), 8))
        << std::string(field.get(), 8);
  }
}

TEST(ColumnLayoutCheckTest, RepairReplacesOnlyInvalidFields) {
  ColumnLayout layout;
  layout.SetDefaults("Quillcart", kNames);
  std::memset(layout.title, 'x', sizeof layout.title);  // no NUL at all
  layout.widths[0] = 0;
  layout.widths[1] = 255;
  layout.widths[3] = 254;
  layout.widths[4] = -7;
  layout.widths[5] = 1;
  std::memset(layout.names[2], 'n', COLUMN_NAME_SIZE);  // no NUL
  layout.names[6][0] = '\0';                           // empty
  std::strcpy(layout.names[1], "Br\tand");
  std::strcpy(layout.names[0], "Article");

  // Seven fields are invalid: the title without NUL, widths 0, 255 and -7, the name without NUL,
  // the one with a tab and the empty one. Each takes its default, so 255 becomes 140 rather than
  // 254; widths 254 and 1 and the name Article are in range and kept.
  EXPECT_EQ(7, layout.Repair("Quillcart", kNames));
  EXPECT_STREQ("Quillcart", layout.title);
  const int widths[COLUMN_COUNT] = {140, 140, 140, 254, 70, 1, 70};
  for (int c = 0; c < COLUMN_COUNT; ++c) EXPECT_EQ(widths[c], layout.widths[c]) << c;
  EXPECT_STREQ("Article", layout.names[0]);
  EXPECT_STREQ("Brand Name", layout.names[1]);
  EXPECT_STREQ("Store Name", layout.names[2]);
  EXPECT_STREQ("Line Total", layout.names[6]);
  // Repaired fields are zero-filled to their end.
  for (int i = 10; i < COLUMN_NAME_SIZE; ++i) EXPECT_EQ(0, layout.names[2][i]);
  // A second pass finds nothing left to replace.
  EXPECT_EQ(0, layout.Repair("Quillcart", kNames));
}

TEST_F(ColumnLayoutTest, RepairIsNeverWrittenBack) {
  ColumnLayout layout;
  layout.SetDefaults("Quillcart", kNames);
  layout.widths[3] = 0;
  std::strcpy(layout.title, "Tab\there");
  ASSERT_EQ(1, layout.Write(&file_));
  const std::vector<unsigned char> before = FileImage();
  ColumnLayout read;
  ASSERT_EQ(1, read.Read(&file_));
  // The zero width and the tabbed title count as two repairs, made only in memory, so the file
  // bytes stay as written.
  EXPECT_EQ(2, read.Repair("Quillcart", kNames));
  EXPECT_EQ(before, FileImage());
}

TEST(ColumnLayoutCheckTest, ConstructedIsAllZero) {
  ColumnLayout layout;
  const std::vector<unsigned char> zeros(sizeof layout, 0);
  // A new layout is all zero bytes, which whole-record memcmp checks elsewhere rely on.
  EXPECT_EQ(0, std::memcmp(&layout, zeros.data(), sizeof layout));
}

TEST(ColumnLayoutCheckTest, NamesAreCutAtACharacter) {
  ColumnLayout layout;
  // 25 ASCII bytes and a two-byte character: 27 bytes, one too many.
  const std::string name = std::string(25, 'a') + "\xC3\xA9";
  // Cutting at 26 bytes would split the two-byte character, so the name ends after the 25 ASCII
  // bytes.
  ASSERT_NE(nullptr, layout.SetColumnName(0, name.c_str()));
  EXPECT_EQ(std::string(25, 'a'), layout.names[0]);
  EXPECT_EQ(0, layout.names[0][25]);
}

}  // namespace
