// ItemPrintout: the shopping list as printed pages, for the toolkit's
// printer and preview.
//
// Each item page has a header (database title, date and time), a bar of
// column headings, one line per item with a rule under it, and "Page k of N"
// at its foot; the last page holds the totals and, with a sales tax, three
// lines about the program. Fonts, margins and paper come from printSettings.
//
// The printout works from its own copy of the list (PrintContent), taken
// when it is made, and sums the total then, so pages can be drawn in any
// order and any number of times. Lines per page are worked out once, in
// OnPreparePrinting, from the job's own drawing context (the printer's, or
// the preview's), and the page count is fixed from then on: GTK fixes it
// when the job starts.
//
// To print one, use PrintListedItems / PreviewListedItems
// (app/print/print_commands.h), which check the paper, refuse an incomplete
// list and report the toolkit's errors.

#ifndef QUILLCART_APP_PRINT_ITEM_PRINTOUT_H_
#define QUILLCART_APP_PRINT_ITEM_PRINTOUT_H_

#include <string>

#include <wx/font.h>
#include <wx/prntbase.h>

#include "app/model/print_layout.h"
#include "app/model/print_values.h"
#include "app/ops/print_content.h"

class wxDC;

class ItemPrintout : public wxPrintout {
 public:
  // Takes the list as printSettings say (printDisplayList, printAll: see
  // CollectPrintContent) with the date and time of now, and makes the fonts.
  explicit ItemPrintout(const wxString& title);
  // Title "Printout", an empty list: only the fonts.
  ItemPrintout();
  ~ItemPrintout() override;

  bool OnBeginDocument(int startPage, int endPage) override;
  // Lines per page and page count from the job's context (also kept in
  // printSettings->linesPerPage).
  void OnPreparePrinting() override;
  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

  // False when the list could not be read whole: such a printout is not to
  // be printed (it would show a wrong total).
  bool IsComplete() const { return content.complete; }
  // The line totals of every entry, counted once.
  double Total() const { return content.total; }
  int EntryCount() const { return static_cast<int>(content.entries.size()); }
  int LinesPerPageUsed() const { return linesPerPage; }
  int PageCount() const { return pageCount; }

 protected:
  // Every text goes through here, at its position truncated to whole units.
  virtual void PutText(wxDC& dc, const wxString& text, wxCoord x, wxCoord y);

 private:
  void SetUpFonts();
  // Page size, pixels per inch and the user scale of the context; false
  // when the context reports no size or resolution.
  bool MeasurePage(wxDC& dc);
  int TextHeight(wxDC& dc, const wxFont& font, const wxString& text) const;
  void DrawPage(wxDC& dc, int page);
  void DrawPageHeader(wxDC& dc, const wxString& title, const wxString& dateText);
  void DrawPageNumber(wxDC& dc, int page);
  void DrawTotals(wxDC& dc);
  // The first maxChars characters of text; nothing for maxChars below 1.
  void DrawCell(wxDC& dc, const std::string& text, int maxChars, float x, float y);

  PrintContent content;
  // The page setup of the moment the printout was made.
  PrintValues setup;
  wxString dateText;
  wxFont printerFont;
  wxFont itemBarFont;
  wxFont pageNumberFont;
  float charWidth = 0.0f;
  int pageWidthMM = 0;
  int pageHeightMM = 0;
  int linesPerPage = 1;
  int pageCount = 2;
  float leftX = 0.0f;
  float topY = 0.0f;
  PageScale scale;
};

#endif  // QUILLCART_APP_PRINT_ITEM_PRINTOUT_H_
