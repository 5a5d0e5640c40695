// The arithmetic of the printed list: scale, lines per page, pages, columns
// and the texts of the foot and the totals page. No toolkit: the printout
// (app/print/item_printout.h) measures text on its drawing context and hands
// the numbers to these functions.
//
// Units. The printout draws in layout units: the drawing context's user
// scale is set so that one unit is one screen pixel at the printer's size,
// whatever the device. Millimetres become units through unitsPerMM, which
// takes an inch as 25.1 mm (the printed layout has always used that value).
//
// Pages. Item pages hold linesPerPage entries each; one further page, the
// last, holds the totals. An empty list still has one (empty) item page:
//
//   entries  lines/page  pages
//   0        39          2
//   39       39          2
//   40       39          3

#ifndef QUILLCART_APP_MODEL_PRINT_LAYOUT_H_
#define QUILLCART_APP_MODEL_PRINT_LAYOUT_H_

#include <string>
#include <vector>

#include "app/model/column_layout.h"

// Millimetres per inch as the layout counts them.
constexpr float PRINT_MM_PER_INCH = 25.1f;
// Estimated character width per point of font size.
constexpr float PRINT_CHAR_WIDTH_FACTOR = 0.6f;
// Point size of the header, foot and totals font.
constexpr int PRINT_PAGE_NUMBER_FONT_SIZE = 15;
// Room added to a column's width before the next column starts.
constexpr int PRINT_COLUMN_GAP = 15;
// Space above and below an item line's text and after the rule under it:
// one line takes its text height plus PRINT_LINE_SPACING.
constexpr int PRINT_LINE_PAD = 2;
constexpr int PRINT_LINE_SPACING = 3 * PRINT_LINE_PAD;

// The printed columns, left to right. Column 5 (the purchase flag) is
// neither printed nor given room.
inline constexpr int PRINTED_COLUMNS[] = {0, 1, 2, 3, 4, 6};
constexpr int LAST_PRINTED_COLUMN = 6;

struct PageScale {
  // Printer pixels per inch / screen pixels per inch (horizontal).
  float ppiRatio = 0.0f;
  // Layout units per millimetre.
  float unitsPerMM = 0.0f;
  // The drawing context's user scale (both axes).
  float userScale = 0.0f;
};

// From the pixels per inch of the screen and the printer (horizontal), the
// drawing context's width and the page's width in pixels. False, leaving
// *scale alone, when any of them is not positive.
bool ComputePageScale(int screenPPIX, int printerPPIX, int dcWidthPx, int pageWidthPx,
                      PageScale* scale);

// The text heights (in layout units) that decide how many item lines fit.
struct LineHeights {
  int itemBar = 0;     // the column headings' font
  int pageNumber = 0;  // the foot's font
  int line = 0;        // the item lines' font
};

// Item lines that fit between the headings (below the top margin) and the
// page number (above the bottom margin): the number of lines after which the
// next line would start at or below the foot. At least 1.
int LinesPerPage(float unitsPerMM, float topMarginMM, int pageHeightMM, const LineHeights& h);

// max(1, ceil(entryCount / linesPerPage)) + 1; a linesPerPage below 1
// counts as 1.
int PrintPageCount(int entryCount, int linesPerPage);

// The entries an item page shows: from index *first, *count of them (0 on
// the totals page and past it).
void PageEntries(int page, int pageCount, int linesPerPage, int entryCount, int* first,
                 int* count);

// Where the item lines of a page run out: the foot, in layout units.
float PageFootY(float unitsPerMM, float topMarginMM, int pageHeightMM);

struct ColumnPlan {
  // Units from a column's left edge to the next one's (width + gap).
  int step[COLUMN_COUNT] = {};
  // Characters of a cell that fit: width / (charWidth + lineFactor).
  int maxChars[COLUMN_COUNT] = {};
};

ColumnPlan PlanColumns(const Int32LE widths[COLUMN_COUNT], float charWidth, double lineFactor);

// The first maxChars characters of UTF-8 text (all of it when shorter);
// empty when maxChars is not above 0.
std::string CutToChars(const std::string& text, int maxChars);

// Number of characters of UTF-8 text.
int CharCount(const std::string& text);

// "Page %d of %d".
std::string PageNumberText(int page, int pageCount);

// x (layout units) at which a text of textWidth units stands centred
// between the whole-millimetre margin m and the same margin on the right.
float CentredX(float unitsPerMM, int pageWidthMM, int marginMM, int textWidth);

// One line of the totals page: its label and its amount ("$%.2f").
struct TotalsLine {
  std::string label;
  std::string amount;
};

// "Total before tax: "; with a sales tax above 0 also "Sales tax: " and
// "Grand total: ". salesTax is a percentage.
std::vector<TotalsLine> PrintTotalsLines(double totalBeforeTax, double salesTax);

#endif  // QUILLCART_APP_MODEL_PRINT_LAYOUT_H_
