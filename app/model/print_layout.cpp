/*
 * Does the printout's layout arithmetic from numbers it is given. The unitsPerMM of
 * ComputePageScale feeds LinesPerPage, PageFootY and CentredX. The result of LinesPerPage feeds
 * PrintPageCount and PageEntries, which agree that page pageCount is the totals page and shows no
 * entries.
 */
#include "app/model/print_layout.h"

#include <algorithm>

#include "app/model/number_text.h"
#include "app/model/purchase_totals.h"
#include "app/model/text_field.h"

bool ComputePageScale(int screenPPIX, int printerPPIX, int dcWidthPx, int pageWidthPx,
                      PageScale* scale) {
  if (screenPPIX <= 0 || printerPPIX <= 0 || dcWidthPx <= 0 || pageWidthPx <= 0) return false;
  PageScale s;
  s.ppiRatio = static_cast<float>(printerPPIX) / static_cast<float>(screenPPIX);
  // printerPPIX / ppiRatio is screenPPIX, so a unit is a screen pixel: with 96 and 600 ppi,
  // ppiRatio is 6.25 and unitsPerMM is 96 / 25.1, about 3.82.
  s.unitsPerMM = static_cast<float>(printerPPIX) / (s.ppiRatio * PRINT_MM_PER_INCH);
  s.userScale =
      static_cast<float>(dcWidthPx) / static_cast<float>(pageWidthPx) * s.ppiRatio;
  *scale = s;
  return true;
}

float PageFootY(float unitsPerMM, float topMarginMM, int pageHeightMM) {
  return static_cast<float>(pageHeightMM - static_cast<int>(topMarginMM)) * unitsPerMM;
}

int LinesPerPage(float unitsPerMM, float topMarginMM, int pageHeightMM, const LineHeights& h) {
  float y = unitsPerMM * topMarginMM + static_cast<float>(h.itemBar + PRINT_LINE_PAD);
  const float limit =
      PageFootY(unitsPerMM, topMarginMM, pageHeightMM) - static_cast<float>(h.pageNumber);
  // A negative line height counts as 0, so each step is at least PRINT_LINE_SPACING and the loop
  // ends.
  const float step = static_cast<float>(std::max(0, h.line) + PRINT_LINE_SPACING);
  // Counted rather than divided, so the count is the drawing's own: each
  // line adds exactly this step to the same float position.
  int lines = 0;
  while (y < limit) {
    y += step;
    ++lines;
  }
  return std::max(1, lines);
}

int PrintPageCount(int entryCount, int linesPerPage) {
  const int lines = std::max(1, linesPerPage);
  const int entries = std::max(0, entryCount);
  // Example: 40 entries at 39 lines give one full page, plus one for the remainder, plus the
  // totals page: 3.
  const int itemPages = std::max(1, entries / lines + (entries % lines != 0 ? 1 : 0));
  return itemPages + 1;
}

void PageEntries(int page, int pageCount, int linesPerPage, int entryCount, int* first,
                 int* count) {
  const int lines = std::max(1, linesPerPage);
  *first = 0;
  *count = 0;
  // Pages count from 1; page pageCount and any later page hold no entries.
  if (page < 1 || page >= pageCount) return;
  *first = (page - 1) * lines;
  *count = std::clamp(entryCount - *first, 0, lines);
}

ColumnPlan PlanColumns(const Int32LE widths[COLUMN_COUNT], float charWidth, double lineFactor) {
  ColumnPlan plan;
  const double divisor = static_cast<double>(charWidth) + lineFactor;
  for (int c = 0; c < COLUMN_COUNT; ++c) {
    const int width = widths[c];
    plan.step[c] = width + PRINT_COLUMN_GAP;
    plan.maxChars[c] = divisor > 0.0 ? static_cast<int>(width / divisor) : 0;
  }
  return plan;
}

std::string CutToChars(const std::string& text, int maxChars) {
  if (maxChars <= 0) return std::string();
  size_t at = 0;
  for (int n = 0; n < maxChars && at < text.size(); ++n) {
    unsigned codePoint = 0;
    at += NextTextChar(text.data() + at, text.size() - at, &codePoint);
  }
  return text.substr(0, at);
}

int CharCount(const std::string& text) {
  int n = 0;
  for (size_t at = 0; at < text.size(); ++n) {
    unsigned codePoint = 0;
    at += NextTextChar(text.data() + at, text.size() - at, &codePoint);
  }
  return n;
}

std::string PageNumberText(int page, int pageCount) {
  return "Page " + FormatInteger(page) + " of " + FormatInteger(pageCount);
}

float CentredX(float unitsPerMM, int pageWidthMM, int marginMM, int textWidth) {
  // Whole-millimetre division: a 210 mm page with 10 mm margins centres at 10 + 95 = 105 mm.
  const int middleMM = marginMM + (pageWidthMM - 2 * marginMM) / 2;
  return static_cast<float>(middleMM) * unitsPerMM - static_cast<float>(textWidth / 2);
}

std::vector<TotalsLine> PrintTotalsLines(double totalBeforeTax, double salesTax) {
  const PurchaseTotals t = ComputePurchaseTotals(totalBeforeTax, salesTax);
  std::vector<TotalsLine> lines;
  lines.push_back({"Total before tax: ", "$" + FormatFixed2(t.beforeTax)});
  // Only a taxed total adds the tax and grand-total lines.
  if (!t.taxed) return lines;
  lines.push_back({"Sales tax: ", "$" + FormatFixed2(t.tax)});
  lines.push_back({"Grand total: ", "$" + FormatFixed2(t.grand)});
  return lines;
}
