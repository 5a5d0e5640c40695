// Behaviour that must not change when the GUI toolkit switches the process
// to the user's locale: here a German Latin-1 one, with a decimal comma and
// case mappings for bytes above 0x7F.

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <sstream>
#include <string>

#include "dblib/util/c_numbers.h"
#include "dblib/util/config_file.h"
#include "dblib/util/dyn_string.h"
#include "dblib/util/field_writer.h"
#include "dblib/util/string_routines.h"
#include "foreign_locale.h"
#include "support/temp_dir.h"
#include "text_files.h"

namespace {

// One test, because making the locale is the slow part: under it, case
// folding, number text and the settings file must behave as in "C".
TEST(UserLocaleTest, LibraryIgnoresTheProcessLocale) {
  ForeignLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no German Latin-1 locale can be made here";
  // The locale really differs from "C" in the ways tested.
  char printed[16];
  std::snprintf(printed, sizeof printed, "%g", 6.5);
  ASSERT_STREQ(printed, "6,5");
  ASSERT_EQ(std::tolower(0xC9), 0xE9);

  {
    SCOPED_TRACE("case folding stays ASCII");
    EXPECT_LT(CompareNoCase("\xC9", "\xE9"), 0);
    EXPECT_GT(CompareNoCase("\xC9", "z"), 0);
    EXPECT_EQ(CompareNoCase("ABC", "abc"), 0);
    EXPECT_EQ(FindSubstringNoCase("caf\xC9", "\xE9", 0), -1);
    EXPECT_EQ(FindSubstringNoCase("CAF\xC9", "af", 0), 1);
    EXPECT_NE(CompareNoCase(DynString("\xC9"), "\xE9"), 0);
    EXPECT_EQ(DynString("caf\xC9").FindNoCase("\xE9"), -1);
    DynString upper("\xE9t\xE9");
    upper.ToUpper();
    EXPECT_STREQ(upper.Text(), "\xE9T\xE9");
  }
  {
    SCOPED_TRACE("numbers keep the decimal point");
    char text[kCNumberTextSize];
    FormatGeneralC(6.5, text);
    EXPECT_STREQ(text, "6.5");
    EXPECT_DOUBLE_EQ(ParseDoubleC("6.5"), 6.5);
    std::ostringstream out;
    WriteDoubleField(6.5, out, 3, 0, ' ');
    EXPECT_EQ(out.str(), "6.5");
  }
  {
    SCOPED_TRACE("settings file numbers keep the decimal point");
    TempDir dir;
    const std::string path = dir.File("qcarts.ini");
    WriteText(path, "SalesTax = 6\r\n");
    ConfigFile writer(path.c_str());
    EXPECT_EQ(writer.SetDouble("SalesTax", 6.5), 1);
    EXPECT_EQ(writer.SetFloat("Margin", 0.75f), 1);
    EXPECT_EQ(ReadText(path), "SalesTax=6.5\r\nMargin=0.75\r\n");
    ConfigFile reader;
    ASSERT_EQ(reader.Load(path.c_str()), 1);
    EXPECT_DOUBLE_EQ(reader.GetDouble("SalesTax"), 6.5);
    EXPECT_DOUBLE_EQ(reader.GetDouble(DynString("Margin")), 0.75);
  }
}

}  // namespace
