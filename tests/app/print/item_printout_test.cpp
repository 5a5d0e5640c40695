// The printout drawn page by page on a memory context, as a print job would
// drive it: what each page says, how the entries spread over the pages, and
// that what is drawn was fixed when the printout was made.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/model/print_layout.h"
#include "app/ops/display_list.h"
#include "app/print/item_printout.h"
#include "app/state/print_settings.h"
#include "app/state/app_settings.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/program.h"

namespace {

using harness::AddItem;

// Records every text the printout draws, page by page.
class RecordingPrintout : public ItemPrintout {
 public:
  using ItemPrintout::ItemPrintout;
  std::vector<wxString> texts;
  std::vector<wxCoord> deviceX;  // where each text starts on the device

 protected:
  void PutText(wxDC& dc, const wxString& text, wxCoord x, wxCoord y) override {
    texts.push_back(text);
    deviceX.push_back(dc.LogicalToDeviceX(x));
    ItemPrintout::PutText(dc, text, x, y);
  }
};

// A Letter page of a 150 PPI printer, drawn at full size.
constexpr int kPpi = 150;
constexpr int kPageWidthPx = 1275;
constexpr int kPageHeightPx = 1650;

class PrintoutTest : public harness::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteDefaultSettings();
    Start();
  }
  void TearDown() override {
    displayList.Clear();
    displayList.ResetCursor();
    ProgramTest::TearDown();
  }

  void Add(const std::string& name, const std::string& price, const std::string& quantity,
           const std::string& flag = "N") {
    ASSERT_EQ(0, AddItem(appSettings->database, name, "brand", "store", price, quantity, flag))
        << name;
  }

  // Prepares the printout on a page-sized context, as a job does, then
  // draws the pages in the given order (every page once when empty).
  std::vector<std::vector<wxString>> Draw(RecordingPrintout& p, std::vector<int> order = {}) {
    wxBitmap bitmap(kPageWidthPx, kPageHeightPx);
    wxMemoryDC dc(bitmap);
    p.SetPPIScreen(96, 96);
    p.SetPPIPrinter(kPpi, kPpi);
    p.SetPageSizePixels(kPageWidthPx, kPageHeightPx);
    p.SetPageSizeMM(216, 279);
    p.SetDC(&dc);
    p.OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    p.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(1, minPage);
    EXPECT_EQ(maxPage, to);
    if (order.empty()) {
      for (int page = 1; page <= maxPage; ++page) order.push_back(page);
    }
    std::vector<std::vector<wxString>> pages(static_cast<size_t>(maxPage) + 1);
    for (int page : order) {
      EXPECT_TRUE(p.HasPage(page));
      p.texts.clear();
      EXPECT_TRUE(p.OnPrintPage(page));
      pages[static_cast<size_t>(page)] = p.texts;
    }
    p.SetDC(nullptr);
    return pages;
  }

  static bool Has(const std::vector<wxString>& texts, const wxString& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // The texts that follow `label` on the page (the totals' amounts).
  static wxString After(const std::vector<wxString>& texts, const wxString& label) {
    auto it = std::find(texts.begin(), texts.end(), label);
    return it != texts.end() && it + 1 != texts.end() ? *(it + 1) : wxString("<none>");
  }
};

// An empty list: one item page with the headings and no line, then the
// totals page; with the default tax of 6 the program lines follow.
TEST_F(PrintoutTest, AnEmptyListPrintsAHeadedPageAndTheTotals) {
  RecordingPrintout p("Quillcart");
  ASSERT_TRUE(p.IsComplete());
  const auto pages = Draw(p);
  ASSERT_EQ(3u, pages.size());
  const std::vector<wxString>& first = pages[1];
  for (const char* heading : {"Item Name", "Brand Name", "Store Name", "Price", "Quantity",
                              "Line Total"}) {
    EXPECT_TRUE(Has(first, heading)) << heading;
  }
  EXPECT_FALSE(Has(first, "Purchasing"));
  EXPECT_TRUE(Has(first, "Page 1 of 2"));
  EXPECT_TRUE(Has(first, "Quillcart"));  // the database title heads every page

  const std::vector<wxString>& last = pages[2];
  EXPECT_TRUE(Has(last, "Page 2 of 2"));
  EXPECT_FALSE(Has(last, "Item Name"));
  EXPECT_EQ("$0.00", After(last, "Total before tax: "));
  EXPECT_EQ("$0.00", After(last, "Sales tax: "));
  EXPECT_EQ("$0.00", After(last, "Grand total: "));
  EXPECT_TRUE(Has(last, "Quillcart version 4.0 for Linux"));
  EXPECT_TRUE(Has(last, "Copyright (c) 2001 the Quillcart developers"));
  EXPECT_TRUE(Has(last, appSettings->homePageUrl));
}

// The left margin lands at the same place on the device whichever way the
// page turns: A4 at 150 PPI, portrait and landscape, margin 20 mm (the
// layout's 25.1 mm to the inch: 119.5 pixels, some 57.4 pt). A landscape
// print that starts further right is shifted after the printout has drawn.
TEST_F(PrintoutTest, TheLeftMarginIsTheSameInPortraitAndLandscape) {
  printSettings->leftMargin = 20;
  struct Page {
    int widthPx, heightPx, widthMM, heightMM;
  } const pages[] = {{1240, 1754, 210, 297}, {1754, 1240, 297, 210}};
  for (const Page& page : pages) {
    SCOPED_TRACE(page.widthMM);
    RecordingPrintout p("Quillcart");
    wxBitmap bitmap(page.widthPx, page.heightPx);
    wxMemoryDC dc(bitmap);
    p.SetPPIScreen(96, 96);
    p.SetPPIPrinter(150, 150);
    p.SetPageSizePixels(page.widthPx, page.heightPx);
    p.SetPageSizeMM(page.widthMM, page.heightMM);
    p.SetDC(&dc);
    p.OnPreparePrinting();
    ASSERT_TRUE(p.OnPrintPage(2));  // the totals page
    p.SetDC(nullptr);
    for (const wxString text : {"Quillcart", "Total before tax: "}) {
      const auto at = std::find(p.texts.begin(), p.texts.end(), text);
      ASSERT_NE(p.texts.end(), at) << text;
      EXPECT_NEAR(20 / 25.1 * 150, p.deviceX[static_cast<size_t>(at - p.texts.begin())], 1.0)
          << text;
    }
  }
}

TEST_F(PrintoutTest, TotalsWithAndWithoutSalesTax) {
  Add("apples", "2.50", "2", "Y");
  Add("bread", "5", "1", "N");
  printSettings->printAll = 1;
  {
    RecordingPrintout p("Quillcart");
    EXPECT_DOUBLE_EQ(10.0, p.Total());
    const auto pages = Draw(p);
    const std::vector<wxString>& last = pages.back();
    EXPECT_EQ("$10.00", After(last, "Total before tax: "));
    EXPECT_EQ("$0.60", After(last, "Sales tax: "));
    EXPECT_EQ("$10.60", After(last, "Grand total: "));
  }
  // No tax: the total alone, without the program lines.
  appSettings->salesTax = 0.0;
  RecordingPrintout p("Quillcart");
  const auto pages = Draw(p);
  const std::vector<wxString>& last = pages.back();
  EXPECT_EQ("$10.00", After(last, "Total before tax: "));
  EXPECT_FALSE(Has(last, "Sales tax: "));
  EXPECT_FALSE(Has(last, "Grand total: "));
  EXPECT_FALSE(Has(last, "Quillcart version 4.0 for Linux"));
  EXPECT_TRUE(Has(last, "Page 2 of 2"));
}

// The purchase list holds the marked items only, in name order; an item
// line is name, brand, store, price, quantity and line total, no flag.
TEST_F(PrintoutTest, ThePurchaseListPrintsTheMarkedItems) {
  Add("cherries", "3", "1", "Y");
  Add("apples", "2.5", "2", "y");
  Add("bread", "5", "1", "N");
  printSettings->printAll = 0;
  RecordingPrintout p("Quillcart");
  ASSERT_EQ(2, p.EntryCount());
  EXPECT_DOUBLE_EQ(8.0, p.Total());
  const auto pages = Draw(p);
  ASSERT_EQ(3u, pages.size());
  const std::vector<wxString>& first = pages[1];
  const std::vector<wxString> line = {"apples", "brand", "store", "2.50", "2", "5.00"};
  auto at = std::search(first.begin(), first.end(), line.begin(), line.end());
  EXPECT_NE(first.end(), at) << "the apples line";
  EXPECT_TRUE(Has(first, "cherries"));
  EXPECT_FALSE(Has(first, "bread"));
  EXPECT_FALSE(Has(first, "Y"));
  EXPECT_LT(std::find(first.begin(), first.end(), "apples"),
            std::find(first.begin(), first.end(), "cherries"));
  EXPECT_EQ("$8.00", After(pages[2], "Total before tax: "));
}

// Every entry on exactly one page, in order, each page numbered against the
// count fixed before the first page was drawn.
TEST_F(PrintoutTest, EntriesSpreadOverThePagesOnce) {
  const int count = 95;
  for (int i = 0; i < count; ++i) Add(wxString::Format("item %03d", i).ToStdString(), "1", "1");
  RecordingPrintout p("Quillcart");
  const auto pages = Draw(p);
  const int lines = p.LinesPerPageUsed();
  ASSERT_GT(lines, 5);
  EXPECT_EQ(lines, printSettings->linesPerPage);
  const int pageCount = PrintPageCount(count, lines);
  ASSERT_EQ(static_cast<size_t>(pageCount) + 1, pages.size());
  ASSERT_GE(pageCount, 3) << "the test needs several item pages";
  int next = 0;
  for (int page = 1; page <= pageCount; ++page) {
    const std::vector<wxString>& texts = pages[static_cast<size_t>(page)];
    EXPECT_TRUE(Has(texts, wxString::Format("Page %d of %d", page, pageCount))) << page;
    for (const wxString& t : texts) {
      if (!t.StartsWith("item ")) continue;
      EXPECT_EQ(wxString::Format("item %03d", next), t) << "page " << page;
      ++next;
    }
    if (page < pageCount - 1) {
      EXPECT_EQ(page * lines, next) << "page " << page << " is full";
    }
  }
  EXPECT_EQ(count, next);
  EXPECT_EQ(wxString::Format("$%d.00", count), After(pages.back(), "Total before tax: "));
}

// Pages drawn backwards and again, after the database changed under the
// printout, show what the list was when the printout was made.
TEST_F(PrintoutTest, WhatIsDrawnWasFixedWhenThePrintoutWasMade) {
  Add("apples", "1", "3");
  Add("bread", "2", "1");
  RecordingPrintout p("Quillcart");
  const auto inOrder = Draw(p);

  Add("cheese", "100", "1");
  appSettings->columnLayout.SetColumnName(0, "Changed");
  displayList.Clear();
  const auto backwards = Draw(p, {2, 1, 2, 1});
  EXPECT_EQ(inOrder[1], backwards[1]);
  EXPECT_EQ(inOrder[2], backwards[2]);
  EXPECT_EQ("$5.00", After(backwards[2], "Total before tax: "));
  EXPECT_DOUBLE_EQ(5.0, p.Total());
}

// The display list as it stands: the cursor is left at its first entry.
TEST_F(PrintoutTest, TheDisplayListPrintsUnchanged) {
  Add("apples", "1", "1");
  Add("bread", "2", "1");
  Add("cheese", "4", "1");
  printSettings->printAll = 1;
  { RecordingPrintout fill("Quillcart"); }  // fills the list with all three
  ASSERT_TRUE(displayList.MoveFirst());
  ASSERT_TRUE(displayList.MoveNext());
  ASSERT_TRUE(displayList.RemoveAtCursor());  // bread is gone from the list
  printSettings->printDisplayList = 1;
  RecordingPrintout p("Quillcart");
  EXPECT_EQ(2, p.EntryCount());
  EXPECT_DOUBLE_EQ(5.0, p.Total());
  ASSERT_TRUE(displayList.AtEntry());
  EXPECT_EQ(displayList.Head(), displayList.CursorEntry());
  const auto pages = Draw(p);
  EXPECT_FALSE(Has(pages[1], "bread"));
  EXPECT_TRUE(Has(pages[1], "cheese"));
  EXPECT_EQ(displayList.Head(), displayList.CursorEntry()) << "drawing moved the cursor";
}

// Headings cut to what their width holds; a width below one character
// leaves the heading out.
TEST_F(PrintoutTest, HeadingsAreCutToTheirColumns) {
  appSettings->columnLayout.widths[1] = 20;  // 20 / (5.4 + 0.7): 3 characters
  appSettings->columnLayout.widths[2] = 5;   // none
  appSettings->columnLayout.widths[5] = 254;  // the flag's column takes no room
  RecordingPrintout p("Quillcart");
  const auto pages = Draw(p);
  EXPECT_TRUE(Has(pages[1], "Bra"));
  EXPECT_FALSE(Has(pages[1], "Brand Name"));
  EXPECT_FALSE(Has(pages[1], "Store Name"));
  EXPECT_FALSE(Has(pages[1], "Sto"));
  EXPECT_FALSE(Has(pages[1], "Purchasing"));
}

// A page so small that no line fits still gets one line per page.
TEST_F(PrintoutTest, ALargeFontStillGivesOneLinePerPage) {
  printSettings->fontSize = 400;
  Add("apples", "1", "1");
  Add("bread", "1", "1");
  RecordingPrintout p("Quillcart");
  const auto pages = Draw(p);
  EXPECT_EQ(1, p.LinesPerPageUsed());
  EXPECT_EQ(4u, pages.size());
  EXPECT_TRUE(Has(pages[3], "Page 3 of 3"));
}

}  // namespace
