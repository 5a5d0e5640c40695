// The compiled-in pictures: every toolbar bitmap and the icon render, at the
// sizes asked for, as real drawings (not blank or one flat colour).

#include <wx/bitmap.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <set>

#include "resources/resource_art.h"

namespace {

const char* const kToolNames[] = {"newfile", "open",   "print",  "preview", "page",
                                  "add",     "find",   "remove", "yes2b",   "import",
                                  "export",  "config", "help"};

// Opaque pixels and distinct colours among them.
struct Ink {
  int opaque = 0;
  size_t colours = 0;
};

Ink InkOf(const wxBitmap& bitmap) {
  wxImage image = bitmap.ConvertToImage();
  Ink ink;
  std::set<unsigned long> colours;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (image.HasAlpha() && image.GetAlpha(x, y) < 128) continue;
      ++ink.opaque;
      colours.insert((static_cast<unsigned long>(image.GetRed(x, y)) << 16) |
                     (image.GetGreen(x, y) << 8) | image.GetBlue(x, y));
    }
  }
  ink.colours = colours.size();
  return ink;
}

TEST(ResourceArtTest, EveryToolBitmapRendersAtToolSize) {
  for (const char* name : kToolNames) {
    ASSERT_NE(nullptr, ResourceSvgText(name)) << name;
    const wxBitmapBundle bundle = LoadResourceBitmap(name);
    ASSERT_TRUE(bundle.IsOk()) << name;
    EXPECT_EQ(wxSize(TOOL_BITMAP_SIZE, TOOL_BITMAP_SIZE), bundle.GetDefaultSize()) << name;
    const wxBitmap bitmap = bundle.GetBitmap(bundle.GetDefaultSize());
    ASSERT_TRUE(bitmap.IsOk()) << name;
    EXPECT_EQ(TOOL_BITMAP_SIZE, bitmap.GetWidth()) << name;
    const Ink ink = InkOf(bitmap);
    EXPECT_GT(ink.opaque, TOOL_BITMAP_SIZE * TOOL_BITMAP_SIZE / 6) << name;
    EXPECT_GE(ink.colours, 3u) << name;
    // Scales for a denser screen too.
    EXPECT_EQ(2 * TOOL_BITMAP_SIZE, bundle.GetBitmap(bundle.GetDefaultSize() * 2).GetWidth())
        << name;
  }
}

TEST(ResourceArtTest, DrawingsDifferFromEachOther) {
  std::set<std::string> seen;
  for (const char* name : kToolNames) seen.insert(ResourceSvgText(name));
  EXPECT_EQ(std::size(kToolNames), seen.size());
}

TEST(ResourceArtTest, ApplicationIconAtEverySize) {
  const wxIconBundle icons = LoadResourceIcon("wxshell");
  ASSERT_EQ(std::size(APP_ICON_SIZES), icons.GetIconCount());
  for (int side : APP_ICON_SIZES) {
    const wxIcon icon = icons.GetIcon(wxSize(side, side), wxIconBundle::FALLBACK_NONE);
    ASSERT_TRUE(icon.IsOk()) << side;
    EXPECT_EQ(side, icon.GetWidth());
  }
}

TEST(ResourceArtTest, UnknownNamesGiveNothing) {
  EXPECT_EQ(nullptr, ResourceSvgText("bogus"));
  EXPECT_EQ(nullptr, ResourceSvgText(nullptr));
  EXPECT_FALSE(LoadResourceBitmap("bogus").IsOk());
  EXPECT_TRUE(LoadResourceIcon("bogus").IsEmpty());
  // The icon is not a tool name and the tools are not icons by accident.
  EXPECT_EQ(nullptr, ResourceSvgText("wxShell"));
}

}  // namespace
