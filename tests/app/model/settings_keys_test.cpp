// What each settings key does at start-up.
#include "app/model/settings_keys.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dblib/util/config_file.h"

namespace {

// Sets only the remember-program-settings flag, which the view keys need; the geometry keys need
// RememberingAll as well.
SettingsKeys Remembering() {
  SettingsKeys keys;
  keys.rememberProgramSettings = "TRUE";
  return keys;
}

// Both remember flags, the pair the frame geometry keys need before ApplySettingsKeys uses them.
SettingsKeys RememberingAll() {
  SettingsKeys keys = Remembering();
  keys.rememberFrameSize = "TRUE";
  return keys;
}

// With no keys the values keep their defaults: a 735 by 500 frame at x 100, the splitter at 255, a
// 6.0 tax rate, and remembering off.
TEST(ApplySettingsKeysTest, NoKeysLeaveTheDefaults) {
  SettingsValues values;
  ApplySettingsKeys(SettingsKeys(), values);
  const SettingsValues defaults;
  EXPECT_EQ(values.rememberProgramSettings, 0);
  EXPECT_EQ(values.viewStatusWindow, defaults.viewStatusWindow);
  EXPECT_EQ(values.frameWidth, 735);
  EXPECT_EQ(values.frameHeight, 500);
  EXPECT_EQ(values.frameX, 100);
  EXPECT_EQ(values.splitterPosition, 255);
  EXPECT_DOUBLE_EQ(values.salesTax, 6.0);
}

// Only the word true, in any letter case, turns a flag on. "yes", "1", a trailing space and the
// empty string all leave it at 0, so the match is exact apart from case.
TEST(ApplySettingsKeysTest, RememberFlagsTakeTrueInAnyCaseOnly) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {{"TRUE", 1}, {"true", 1}, {"True", 1}, {"yes", 0}, {"1", 0}, {"TRUE ", 0}, {"", 0}};
  for (const auto& c : cases) {
    SettingsKeys keys;
    keys.rememberProgramSettings = c.text;
    keys.rememberFrameSize = c.text;
    SettingsValues values;
    ApplySettingsKeys(keys, values);
    EXPECT_EQ(values.rememberProgramSettings, c.expected) << c.text;
    EXPECT_EQ(values.rememberFrameSize, c.expected) << c.text;
  }
}

// Without the remember flag the same view keys are ignored: the status window, column labels and
// tool bar stay shown, row labels stay hidden and the tool bar stays horizontal. They take effect
// once the flag reads true.
TEST(ApplySettingsKeysTest, ViewKeysNeedRememberProgramSettings) {
  SettingsKeys keys;
  keys.viewStatusWindow = "FALSE";
  keys.viewRowLabels = "TRUE";
  keys.viewColLabels = "FALSE";
  keys.viewToolBar = "FALSE";
  keys.toolBarOrientation = "Vertical";
  SettingsValues ignored;
  ApplySettingsKeys(keys, ignored);
  EXPECT_EQ(ignored.viewStatusWindow, 1);
  EXPECT_EQ(ignored.viewRowLabels, 0);
  EXPECT_EQ(ignored.viewColLabels, 1);
  EXPECT_EQ(ignored.viewToolBar, 1);
  EXPECT_EQ(ignored.toolBarHorizontal, 1);

  keys.rememberProgramSettings = "true";
  SettingsValues applied;
  ApplySettingsKeys(keys, applied);
  EXPECT_EQ(applied.viewStatusWindow, 0);
  EXPECT_EQ(applied.viewRowLabels, 1);
  EXPECT_EQ(applied.viewColLabels, 0);
  EXPECT_EQ(applied.viewToolBar, 0);
  EXPECT_EQ(applied.toolBarHorizontal, 0);
}

// Each view key is compared with one word. The status window and column labels turn off only on
// false, so "no" keeps column labels shown. Row labels turn on only on true, so "yes" leaves them
// off. VERTICAL matches in any case.
TEST(ApplySettingsKeysTest, ViewWordsAreCompared) {
  SettingsKeys keys = Remembering();
  keys.viewStatusWindow = "false";
  keys.viewRowLabels = "yes";
  keys.viewColLabels = "no";
  keys.toolBarOrientation = "VERTICAL";
  SettingsValues values;
  ApplySettingsKeys(keys, values);
  EXPECT_EQ(values.viewStatusWindow, 0);
  EXPECT_EQ(values.viewRowLabels, 0);
  EXPECT_EQ(values.viewColLabels, 1);
  EXPECT_EQ(values.toolBarHorizontal, 0);
}

// rememberFrameSize alone is not enough: without rememberProgramSettings the width and position
// keys are dropped and the defaults stay.
TEST(ApplySettingsKeysTest, GeometryNeedsBothFlags) {
  SettingsKeys keys;
  keys.rememberFrameSize = "TRUE";
  keys.mainFrameWidth = 900;
  keys.mainFrameX = 40;
  SettingsValues values;
  ApplySettingsKeys(keys, values);
  EXPECT_EQ(values.frameWidth, 735);
  EXPECT_EQ(values.frameX, 100);
}

TEST(ApplySettingsKeysTest, GeometryLimits) {
  struct Case {
    int width, height, splitter;
    int expectedWidth, expectedHeight, expectedSplitter;
  };
  // Width and height below 100, and a splitter below 50, fall back to the defaults 735, 500 and
  // 255, while 100 and 50 themselves are accepted. Zero and negative values take the same
  // fallback.
  const Case cases[] = {
      {99, 99, 49, 735, 500, 255},
      {100, 100, 50, 100, 100, 50},
      {1200, 800, 300, 1200, 800, 300},
      {-5, 0, -1, 735, 500, 255},
  };
  for (const Case& c : cases) {
    SettingsKeys keys = RememberingAll();
    keys.mainFrameWidth = c.width;
    keys.mainFrameHeight = c.height;
    keys.splitterPosition = c.splitter;
    SettingsValues values;
    ApplySettingsKeys(keys, values);
    EXPECT_EQ(values.frameWidth, c.expectedWidth) << c.width;
    EXPECT_EQ(values.frameHeight, c.expectedHeight) << c.height;
    EXPECT_EQ(values.splitterPosition, c.expectedSplitter) << c.splitter;
  }
}

TEST(ApplySettingsKeysTest, AbsentPositionsPlaceTheFrameAtTheOrigin) {
  SettingsValues values;
  // Once both flags are on, the position is taken even when its keys are absent, so the frame
  // lands at 0, 0 instead of the default x of 100. Positions have no limits, as -20 and 3000 show,
  // and the second call reuses values and overwrites both fields.
  ApplySettingsKeys(RememberingAll(), values);
  EXPECT_EQ(values.frameX, 0);
  EXPECT_EQ(values.frameY, 0);
  SettingsKeys keys = RememberingAll();
  keys.mainFrameX = -20;
  keys.mainFrameY = 3000;
  ApplySettingsKeys(keys, values);
  EXPECT_EQ(values.frameX, -20);
  EXPECT_EQ(values.frameY, 3000);
}

TEST(ApplyPrintKeysTest, NumbersOnlyAboveZero) {
  SettingsKeys keys;
  keys.printFontSize = 0;
  keys.printLeftMargin = -3;
  PrintValues values;
  // Print numbers are taken only when above zero, so 0 and -3 leave the font size at 9 and the
  // left margin at 10. With no words set, neither orientation nor paper type is flagged for
  // applying.
  PrintKeyEffects effects = ApplyPrintKeys(keys, values);
  EXPECT_EQ(values.fontSize, 9);
  EXPECT_FLOAT_EQ(values.leftMargin, 10.0f);
  EXPECT_FALSE(effects.applyOrientation);
  EXPECT_FALSE(effects.applyPaperType);

  keys.printFontSize = 12;
  keys.printLeftMargin = 15;
  ApplyPrintKeys(keys, values);
  EXPECT_EQ(values.fontSize, 12);
  EXPECT_FLOAT_EQ(values.leftMargin, 15.0f);
}

TEST(ApplyPrintKeysTest, WordsIgnoringCase) {
  const struct {
    const char* paper;
    int paperType;
  } papers[] = {{"LETTER", 0}, {"legal", 1}, {"Tabloid", 2}, {"a3", 3}, {"A4", 4}, {"A5", 0},
                {"", 0}};
  for (const auto& p : papers) {
    SettingsKeys keys;
    keys.printPaperSize = p.paper;
    PrintValues values;
    // The paper words match in any case. An unknown or empty word gives type 0, yet applyPaperType
    // is still set because the key was present.
    const PrintKeyEffects effects = ApplyPrintKeys(keys, values);
    EXPECT_EQ(values.paperType, p.paperType) << p.paper;
    // Applied also when the word was not understood.
    EXPECT_TRUE(effects.applyPaperType) << p.paper;
  }
  const struct {
    const char* font;
    int family;
  } fonts[] = {{"SWISS", 0}, {"roman", 1}, {"Decorative", 2}, {"MODERN", 3},
               {"script", 4}, {"System", 5}, {"Gothic", 0}};
  for (const auto& f : fonts) {
    SettingsKeys keys;
    keys.printFont = f.font;
    PrintValues values;
    // Unknown font names such as Gothic give family 0, the same as SWISS.
    ApplyPrintKeys(keys, values);
    EXPECT_EQ(values.fontFamily, f.family) << f.font;
  }
}

TEST(ApplyPrintKeysTest, OrientationAppliedWheneverPresent) {
  SettingsKeys keys;
  keys.printOrientation = "landscape";
  PrintValues values;
  EXPECT_TRUE(ApplyPrintKeys(keys, values).applyOrientation);
  EXPECT_EQ(values.portrait, 0);
  keys.printOrientation = "Portrait";
  ApplyPrintKeys(keys, values);
  EXPECT_EQ(values.portrait, 1);
  values.portrait = 0;
  keys.printOrientation = "sideways";
  // An unrecognised word still sets applyOrientation. Portrait was reset to 0 just before, so the
  // check holds whether the word clears portrait or leaves it alone.
  EXPECT_TRUE(ApplyPrintKeys(keys, values).applyOrientation);
  EXPECT_EQ(values.portrait, 0);
}

TEST(EqualsIgnoringCaseTest, AsciiOnly) {
  EXPECT_TRUE(EqualsIgnoringCase("tRuE", "TRUE"));
  EXPECT_FALSE(EqualsIgnoringCase("TRU", "TRUE"));
  // Bytes above 0x7F are compared as they are (no locale folding).
  EXPECT_FALSE(EqualsIgnoringCase("\xc3\xa9", "\xc3\x89"));
  EXPECT_TRUE(EqualsIgnoringCase("\xc3\xa9", "\xc3\xa9"));
}

// Keys are read from a real settings file by their exact names.
class ReadSettingsKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qc-keys-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX in place, so it needs the writable buffer from data().
    // A failed ASSERT here stops the test before dir_ is set.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "qcarts.ini").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  SettingsKeys Read(const std::string& text) {
    // The file is truncated and written in binary mode, so the \r\n endings reach ConfigFile
    // unchanged and each call replaces whatever the last one wrote.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
    ConfigFile file;
    // Load is expected to return 1 for a file it could read; the keys are then taken from the
    // loaded file by name.
    EXPECT_EQ(file.Load(path_.c_str()), 1);
    return ReadSettingsKeys(file);
  }

  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(ReadSettingsKeysTest, EveryKeyByItsExactName) {
  const SettingsKeys keys = Read(
      "# Quillcart\r\n"
      "HomeDirectory = /home/ann/lists\r\n"
      "DBFileName=/home/ann/my.lists/shop\r\n"
      "SalesTax=7.5\n"
      "RememberProgramSettings=TRUE\n"
      "RememberFrameSize=true\n"
      "ViewStatusWindow=FALSE\n"
      "ViewRowLabels=TRUE\n"
      "ViewColLabels=FALSE\n"
      "ViewToolBar=FALSE\n"
      "ToolBarOrientation=Vertical\n"
      "MainFrameWidth=800\n"
      "MainFrameHeight=600\n"
      "MainFrameXPosition=-4\n"
      "MainFrameYPosition=33\n"
      "SplitterPosition=120\n"
      "mswpFontSize=11\n"
      "mswpLeftMargin=12\n"
      "mswpOrientation=LANDSCAPE\n"
      "mswpFont=Modern\n"
      "mswpPaperSize=A4\n");
  // The spaces around the equals sign and the trailing carriage return do not reach the value, and
  // the dots inside a value are kept.
  EXPECT_EQ(keys.homeDirectory.value_or("?"), "/home/ann/lists");
  EXPECT_EQ(keys.dbFileName.value_or("?"), "/home/ann/my.lists/shop");
  EXPECT_DOUBLE_EQ(keys.salesTax.value_or(-1), 7.5);
  // Words keep the letter case they were written with; ApplySettingsKeys does the case-insensitive
  // comparing later.
  EXPECT_EQ(keys.rememberFrameSize.value_or("?"), "true");
  EXPECT_EQ(keys.mainFrameX, -4);
  EXPECT_EQ(keys.splitterPosition, 120);
  EXPECT_EQ(keys.printLeftMargin, 12);
  EXPECT_EQ(keys.printFont.value_or("?"), "Modern");

  SettingsValues values;
  ApplySettingsKeys(keys, values);
  EXPECT_EQ(values.frameWidth, 800);
  EXPECT_EQ(values.frameHeight, 600);
  EXPECT_EQ(values.frameY, 33);
  EXPECT_EQ(values.toolBarHorizontal, 0);
  PrintValues print;
  ApplyPrintKeys(keys, print);
  EXPECT_EQ(print.paperType, PRINT_PAPER_A4);
  EXPECT_EQ(print.fontFamily, PRINT_FONT_MODERN);
  EXPECT_EQ(print.portrait, 0);
  EXPECT_EQ(print.fontSize, 11);
}

TEST_F(ReadSettingsKeysTest, NamesAreCaseSensitiveAndAbsentKeysAreEmpty) {
  const SettingsKeys keys = Read("salestax=9\ndbfilename=x\nSalesTax=abc\n");
  // Lower-case names do not match, so dbfilename and salestax are absent. SalesTax=abc leaves
  // salesTax empty rather than 0, which is why the default 6.0 survives.
  EXPECT_FALSE(keys.dbFileName.has_value());
  EXPECT_FALSE(keys.homeDirectory.has_value());
  EXPECT_FALSE(keys.salesTax.has_value());
  EXPECT_EQ(keys.mainFrameWidth, 0);
  SettingsValues values;
  ApplySettingsKeys(keys, values);
  EXPECT_DOUBLE_EQ(values.salesTax, 6.0);
}

// A tax of 0 set in the preferences stays 0 after a restart; a negative or
// unreadable value keeps the default.
TEST_F(ReadSettingsKeysTest, SalesTaxZeroOrAboveIsTaken) {
  const struct {
    const char* line;
    double expected;
  } cases[] = {{"SalesTax=0\n", 0.0},     {"SalesTax=0.00\n", 0.0},  {"SalesTax=-2.5\n", 6.0},
               {"SalesTax=0.01\n", 0.01}, {"SalesTax=7.25\n", 7.25}, {"SalesTax=abc\n", 6.0},
               {"SalesTax=\n", 6.0},      {"SalesTax= .5%\n", 0.5},  {"SalesTax=-0\n", 0.0},
               {"SalesTax=.\n", 6.0},     {"", 6.0}};
  for (const auto& c : cases) {
    SettingsValues values;
    // A tax of zero or more is taken, including -0 read as 0 and " .5%" read as 0.5. Negative,
    // empty or unreadable values and a missing line keep 6.0, and defaultSalesTax stays 6.0 in
    // every case.
    ApplySettingsKeys(Read(c.line), values);
    EXPECT_DOUBLE_EQ(values.salesTax, c.expected) << c.line;
    EXPECT_DOUBLE_EQ(values.defaultSalesTax, 6.0);
  }
}

}  // namespace
