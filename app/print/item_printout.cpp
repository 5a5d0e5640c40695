/*
 * Draws the shopping list as printed pages on whatever drawing context the print job supplies. The
 * constructor takes a copy of the page setup, the list content and the date text, then builds the
 * fonts and a provisional page count. OnPreparePrinting measures the job's context once to fix
 * lines per page and the page count, and writes the line count back to printSettings. Each
 * OnPrintPage call sets the scale again and draws one page on its own: column headings, the item
 * rows with rules, the header and the page number, plus the totals on the last page. Every text is
 * drawn through the virtual PutText.
 */
#include "app/print/item_printout.h"

#include <algorithm>
#include <vector>

#include <wx/arrstr.h>
#include <wx/dc.h>

#include "app/model/banner.h"
#include "app/model/number_text.h"
#include "app/model/text_field.h"
#include "app/state/print_settings.h"
#include "app/state/app_settings.h"
#include "dblib/util/date_time_text.h"

namespace {

// The texts measured for the line count: the same fonts' heights as the
// drawn texts.
constexpr char kItemBarSample[] = "Item Bar Font";
constexpr char kPageNumberSample[] = "Page Number Font";
constexpr char kPrinterSample[] = "Printer Font";

// Maps the stored PRINT_FONT_ index to a toolkit family; Swiss and any value not listed give the
// Swiss family.
wxFontFamily FamilyOf(int fontFamily) {
  switch (fontFamily) {
    case PRINT_FONT_ROMAN:
      return wxFONTFAMILY_ROMAN;
    case PRINT_FONT_DECORATIVE:
      return wxFONTFAMILY_DECORATIVE;
    case PRINT_FONT_MODERN:
      return wxFONTFAMILY_MODERN;
    case PRINT_FONT_SCRIPT:
      return wxFONTFAMILY_SCRIPT;
    case PRINT_FONT_SYSTEM:
      return wxFONTFAMILY_DEFAULT;
    case PRINT_FONT_SWISS:
    default:
      return wxFONTFAMILY_SWISS;
  }
}

// With no print settings loaded the printout uses default values; otherwise it keeps a copy, so
// later edits to printSettings do not reach a printout already made.
PrintValues CurrentSetup() { return printSettings != nullptr ? *printSettings : PrintValues(); }

std::string ColumnName(const ColumnLayout& layout, int column) {
  // The name is a fixed-size text field, so the conversion is bounded by COLUMN_NAME_SIZE.
  return TextFieldToUtf8(layout.names[column], COLUMN_NAME_SIZE);
}

// Converts by byte length rather than by looking for a terminator.
wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

// The name-and-version and copyright lines of the program's banner, then
// its home page.
std::vector<wxString> ProgramLines() {
  std::vector<wxString> lines;
  // Without application settings there are no program lines, so DrawTotals prints nothing after
  // the totals.
  if (appSettings == nullptr) return lines;
  BannerFacts facts;
  facts.programName = appSettings->programName.utf8_string();
  facts.programVersion = appSettings->programVersion.utf8_string();
  facts.platformName = appSettings->platformName.utf8_string();
  facts.copyrightYear = appSettings->copyrightYear;
  facts.makerName = appSettings->makerName.utf8_string();
  // The banner is split at newlines and only its first two lines are kept; a banner with fewer
  // lines gives fewer, and the home page is still appended.
  const wxArrayString banner = wxSplit(FromUtf8(BannerText(facts)), '\n', '\0');
  for (size_t n = 0; n < 2 && n < banner.size(); ++n) lines.push_back(banner[n]);
  lines.push_back(appSettings->homePageUrl);
  return lines;
}

}  // namespace

// Members are all initialised before the body runs, so setup is already copied when
// CollectPrintContent reads it.
ItemPrintout::ItemPrintout(const wxString& title) : wxPrintout(title), setup(CurrentSetup()) {
  content = CollectPrintContent(setup);
  DateTimeText clock;
  // The date is taken once here, so every page and every redraw shows the same stamp.
  dateText = FromUtf8(clock.GetDateTime(0));
  // Runs after content is filled because the provisional page count depends on EntryCount.
  SetUpFonts();
}

// The content stays empty here, so the page count comes from zero entries.
ItemPrintout::ItemPrintout() : wxPrintout("Printout"), setup(CurrentSetup()) { SetUpFonts(); }

ItemPrintout::~ItemPrintout() = default;

void ItemPrintout::SetUpFonts() {
  const wxFontFamily family = FamilyOf(setup.fontFamily);
  // The item bar uses the same size and family in bold italic, while the page number font has a
  // fixed size and is always Swiss bold, whatever the setting.
  printerFont = wxFont(wxFontInfo(setup.fontSize).Family(family));
  itemBarFont = wxFont(wxFontInfo(setup.fontSize).Family(family).Italic().Bold());
  pageNumberFont = wxFont(wxFontInfo(PRINT_PAGE_NUMBER_FONT_SIZE).Family(wxFONTFAMILY_SWISS).Bold());
  charWidth = static_cast<float>(setup.fontSize) * PRINT_CHAR_WIDTH_FACTOR;
  // A stored zero or negative line count is raised to 1 before it is used for the page count.
  linesPerPage = std::max(1, setup.linesPerPage);
  // This count is provisional until OnPreparePrinting replaces it from the job's context.
  pageCount = PrintPageCount(EntryCount(), linesPerPage);
}

bool ItemPrintout::OnBeginDocument(int startPage, int endPage) {
  return wxPrintout::OnBeginDocument(startPage, endPage);
}

// Reads the page size, resolutions and pixel sizes, and lets ComputePageScale derive the scale
// from the horizontal figures; every later coordinate is in the user units it sets.
bool ItemPrintout::MeasurePage(wxDC& dc) {
  GetPageSizeMM(&pageWidthMM, &pageHeightMM);
  int screenX = 0, screenY = 0, printerX = 0, printerY = 0;
  GetPPIScreen(&screenX, &screenY);
  GetPPIPrinter(&printerX, &printerY);
  int pageWidthPx = 0, pageHeightPx = 0;
  GetPageSizePixels(&pageWidthPx, &pageHeightPx);
  int dcWidth = 0, dcHeight = 0;
  dc.GetSize(&dcWidth, &dcHeight);
  // A zero resolution or page height makes the measurement meaningless, and callers then measure
  // or draw nothing.
  if (screenY <= 0 || printerY <= 0 || pageHeightMM <= 0) return false;
  if (!ComputePageScale(screenX, printerX, dcWidth, pageWidthPx, &scale)) return false;
  dc.SetUserScale(scale.userScale, scale.userScale);
  return true;
}

// The font is passed explicitly, so the context's current font does not affect the result.
int ItemPrintout::TextHeight(wxDC& dc, const wxFont& font, const wxString& text) const {
  wxCoord width = 0, height = 0;
  dc.GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
  return height;
}

void ItemPrintout::OnPreparePrinting() {
  wxDC* dc = GetDC();
  // Without a usable context the line count and page count from SetUpFonts stay in force.
  if (dc == nullptr || !dc->IsOk()) return;
  // Same font and scale as DrawPage sets first, so the heights measured here match the ones drawn.
  dc->SetFont(itemBarFont);
  if (!MeasurePage(*dc)) return;
  LineHeights heights;
  heights.itemBar = TextHeight(*dc, itemBarFont, kItemBarSample);
  heights.pageNumber = TextHeight(*dc, pageNumberFont, kPageNumberSample);
  heights.line = TextHeight(*dc, printerFont, kPrinterSample);
  linesPerPage = LinesPerPage(scale.unitsPerMM, setup.topMargin, pageHeightMM, heights);
  // Stored back so the next printout's SetUpFonts starts from the measured value.
  if (printSettings != nullptr) printSettings->linesPerPage = linesPerPage;
  pageCount = PrintPageCount(EntryCount(), linesPerPage);
}

void ItemPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
  *minPage = 1;
  *maxPage = pageCount;
  *selPageFrom = 1;
  *selPageTo = pageCount;
}

// Page 1 is always reported as present; other pages only from 1 to pageCount.
bool ItemPrintout::HasPage(int page) { return page == 1 || (page >= 1 && page <= pageCount); }

// A missing context returns false, which tells the toolkit to stop the job.
bool ItemPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (dc == nullptr) return false;
  DrawPage(*dc, page);
  return true;
}

void ItemPrintout::PutText(wxDC& dc, const wxString& text, wxCoord x, wxCoord y) {
  dc.DrawText(text, x, y);
}

// CutToChars bounds the text to the column's character budget; an empty result draws nothing.
void ItemPrintout::DrawCell(wxDC& dc, const std::string& text, int maxChars, float x, float y) {
  const std::string cut = CutToChars(text, maxChars);
  if (cut.empty()) return;
  PutText(dc, FromUtf8(cut), static_cast<wxCoord>(x), static_cast<wxCoord>(y));
}

// Everything is measured again on each call, so pages can be drawn in any order or repeated.
void ItemPrintout::DrawPage(wxDC& dc, int page) {
  dc.SetFont(itemBarFont);
  if (!MeasurePage(dc)) return;
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(*wxBLACK);
  dc.SetPen(*wxBLACK_PEN);
  const float unitsPerMM = scale.unitsPerMM;
  leftX = unitsPerMM * setup.leftMargin;
  topY = unitsPerMM * setup.topMargin;
  const ColumnLayout& layout = content.layout;
  // PlanColumns gives, for each column, the horizontal step to the next column and the most
  // characters it may show.
  const ColumnPlan plan = PlanColumns(layout.widths, charWidth, setup.lineFactor);
  // The table ends the width of the last heading (and one character) after
  // the last column's start.
  const float tableTail = static_cast<float>(
      static_cast<int>((CharCount(ColumnName(layout, LAST_PRINTED_COLUMN)) + 1) * charWidth));

  float x = leftX;
  float y = topY;
  // Item rows go only on pages before the last; with pageCount 3, pages 1 and 2 list items and
  // page 3 carries the header, page number and totals.
  if (page < pageCount) {
    const int h1 = TextHeight(dc, itemBarFont, FromUtf8(ColumnName(layout, 0)));
    for (int c : PRINTED_COLUMNS) {
      DrawCell(dc, ColumnName(layout, c), plan.maxChars[c], x, y);
      // The last column does not step; tableTail is added after the loop instead, and the rule
      // then ends there.
      if (c != LAST_PRINTED_COLUMN) x += static_cast<float>(plan.step[c]);
    }
    x += tableTail;
    y += static_cast<float>(h1);
    dc.DrawLine(static_cast<wxCoord>(leftX), static_cast<wxCoord>(y), static_cast<wxCoord>(x),
                static_cast<wxCoord>(y));
    y += PRINT_LINE_PAD;

    dc.SetFont(printerFont);
    // Uses the same sample text as OnPreparePrinting, so the rows drawn match the counted line
    // height.
    const int lineHeight = TextHeight(dc, printerFont, kPrinterSample);
    int first = 0, count = 0;
    // PageEntries picks this page's slice of the entries as a first index and a count.
    PageEntries(page, pageCount, linesPerPage, EntryCount(), &first, &count);
    for (int i = first; i < first + count; ++i) {
      const PrintEntry& e = content.entries[static_cast<size_t>(i)];
      x = leftX;
      y += PRINT_LINE_PAD;
      // The cells are read by k in step with PRINTED_COLUMNS, so their order must follow that
      // column order.
      const std::string cells[] = {e.name,
                                   e.brand,
                                   e.store,
                                   FormatFixed2(e.price),
                                   FormatInteger(e.quantity),
                                   FormatFixed2(e.lineTotal)};
      int k = 0;
      for (int c : PRINTED_COLUMNS) {
        DrawCell(dc, cells[k++], plan.maxChars[c], x, y);
        if (c != LAST_PRINTED_COLUMN) x += static_cast<float>(plan.step[c]);
      }
      x += tableTail;
      // Each row takes lineHeight plus three pads: one before the text, one with its height, and
      // one after the rule. With a line height of 20 and a pad of p, that is 20 + 3p units.
      y += static_cast<float>(lineHeight + PRINT_LINE_PAD);
      dc.DrawLine(static_cast<wxCoord>(leftX), static_cast<wxCoord>(y),
                  static_cast<wxCoord>(x), static_cast<wxCoord>(y));
      y += PRINT_LINE_PAD;
    }
  }

  DrawPageHeader(dc, FromUtf8(TextFieldToUtf8(layout.title, COLUMN_TITLE_SIZE)), dateText);
  DrawPageNumber(dc, page);
  // The totals start at topY, where the table would begin, which is why the last page holds no
  // item rows.
  if (page == pageCount) DrawTotals(dc);
}

void ItemPrintout::DrawPageHeader(wxDC& dc, const wxString& title, const wxString& date) {
  dc.SetFont(pageNumberFont);
  const float unitsPerMM = scale.unitsPerMM;
  // The header sits halfway into the top margin, cut to whole millimetres: a 15 mm margin places
  // it at 7 mm.
  const float y = unitsPerMM * static_cast<float>(static_cast<int>(setup.topMargin / 2));
  PutText(dc, title, static_cast<wxCoord>(leftX), static_cast<wxCoord>(y));
  wxCoord width = 0, height = 0;
  dc.GetTextExtent(date, &width, &height);
  // The right edge mirrors the left margin plus 5 mm. On a 210 mm page with a 10 mm margin the
  // date ends at 195 mm.
  const float right = unitsPerMM * static_cast<float>(pageWidthMM) -
                      unitsPerMM * (setup.leftMargin + 5.0f);
  PutText(dc, date, static_cast<wxCoord>(right - static_cast<float>(width)),
          static_cast<wxCoord>(y));
}

void ItemPrintout::DrawPageNumber(wxDC& dc, int page) {
  dc.SetFont(pageNumberFont);
  const wxString text = FromUtf8(PageNumberText(page, pageCount));
  wxCoord width = 0, height = 0;
  dc.GetTextExtent(text, &width, &height);
  // CentredX centres the text between the margins, with the left margin truncated to whole
  // millimetres.
  const float x =
      CentredX(scale.unitsPerMM, pageWidthMM, static_cast<int>(setup.leftMargin), width);
  const float y = PageFootY(scale.unitsPerMM, setup.topMargin, pageHeightMM);
  PutText(dc, text, static_cast<wxCoord>(x), static_cast<wxCoord>(y));
}

void ItemPrintout::DrawTotals(wxDC& dc) {
  dc.SetFont(pageNumberFont);
  const float x = leftX;
  float y = topY;
  const std::vector<TotalsLine> lines = PrintTotalsLines(content.total, content.salesTax);
  wxCoord w = 0, h2 = 0;
  // The first label's width becomes the start of the amount column, and its height becomes the
  // step between lines.
  dc.GetTextExtent(FromUtf8(lines[0].label), &w, &h2);
  for (const TotalsLine& line : lines) {
    // y moves down before each line, so the first total sits one line below topY.
    y += static_cast<float>(h2);
    PutText(dc, FromUtf8(line.label), static_cast<wxCoord>(x), static_cast<wxCoord>(y));
    PutText(dc, FromUtf8(line.amount), static_cast<wxCoord>(x + static_cast<float>(w)),
            static_cast<wxCoord>(y));
  }
  // The program lines follow only a taxed total (as they always have).
  if (lines.size() == 1) return;
  // Leaves two lines of space before the program lines.
  y += static_cast<float>(2 * h2);
  dc.SetFont(printerFont);
  for (const wxString& line : ProgramLines()) {
    PutText(dc, line, static_cast<wxCoord>(x), static_cast<wxCoord>(y));
    // Each program line moves down by its own measured height.
    y += static_cast<float>(TextHeight(dc, printerFont, line));
  }
}
