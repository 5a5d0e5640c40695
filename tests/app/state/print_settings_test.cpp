// The print settings' paper and orientation in the toolkit's print data.
#include "app/state/print_settings.h"

#include <gtest/gtest.h>

namespace {

// A fresh PrintSettings already has its toolkit print data set to letter and portrait, matching
// its paperType and portrait fields.
TEST(PrintSettingsTest, DefaultsAreLetterPortrait) {
  PrintSettings settings;
  EXPECT_EQ(settings.printDisplayList, 0);
  EXPECT_EQ(settings.printAll, 1);
  EXPECT_EQ(settings.linesPerPage, 39);
  EXPECT_EQ(settings.fontSize, 9);
  EXPECT_EQ(settings.portrait, 1);
  EXPECT_FLOAT_EQ(settings.leftMargin, 10.0f);
  EXPECT_FLOAT_EQ(settings.topMargin, 20.0f);
  EXPECT_DOUBLE_EQ(settings.lineFactor, 0.7);
  EXPECT_EQ(settings.fontFamily, PRINT_FONT_SWISS);
  EXPECT_EQ(settings.paperType, PRINT_PAPER_LETTER);
  EXPECT_EQ(settings.printData.GetPaperId(), wxPAPER_LETTER);
  EXPECT_EQ(settings.printData.GetOrientation(), wxPORTRAIT);
}

// Types 0 to 4 each map to their own paper. Any other type, such as 5 or -1, falls back to letter.
// The id column also checks PaperIdForType's numeric result against the enum.
TEST(PrintSettingsTest, PaperTypes) {
  const struct {
    int type;
    wxPaperSize paper;
    int id;
  } cases[] = {
      {0, wxPAPER_LETTER, 1}, {1, wxPAPER_LEGAL, 2}, {2, wxPAPER_TABLOID, 8},
      {3, wxPAPER_A3, 12},    {4, wxPAPER_A4, 3},    {5, wxPAPER_LETTER, 1},
      {-1, wxPAPER_LETTER, 1},
  };
  PrintSettings settings;
  for (const auto& c : cases) {
    settings.paperType = c.type;
    settings.ApplyPaperType();
    EXPECT_EQ(settings.printData.GetPaperId(), c.paper) << c.type;
    EXPECT_EQ(static_cast<int>(PaperIdForType(c.type)), c.id) << c.type;
  }
}

// Only 0 selects landscape; any other value, 7 here, gives portrait. The casts pin the numeric
// orientation values to 2 and 1.
TEST(PrintSettingsTest, Orientation) {
  PrintSettings settings;
  settings.portrait = 0;
  settings.ApplyOrientation();
  EXPECT_EQ(settings.printData.GetOrientation(), wxLANDSCAPE);
  EXPECT_EQ(static_cast<int>(settings.printData.GetOrientation()), 2);
  settings.portrait = 7;
  settings.ApplyOrientation();
  EXPECT_EQ(settings.printData.GetOrientation(), wxPORTRAIT);
  EXPECT_EQ(static_cast<int>(settings.printData.GetOrientation()), 1);
}

}  // namespace
