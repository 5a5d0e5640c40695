// How lists are printed: the values of the page setup, without the toolkit.
//
// PrintSettings (app/state/print_settings.h) derives from this and adds the
// toolkit's print data, to which it applies paperType and portrait. The
// values live here so that the settings keys that set them at start-up can be
// interpreted and tested without the toolkit.

#ifndef QUILLCART_APP_MODEL_PRINT_VALUES_H_
#define QUILLCART_APP_MODEL_PRINT_VALUES_H_

// Font families, in the order of the page setup's choice and the settings file.
enum PrintFontFamily {
  PRINT_FONT_SWISS = 0,
  PRINT_FONT_ROMAN = 1,
  PRINT_FONT_DECORATIVE = 2,
  PRINT_FONT_MODERN = 3,
  PRINT_FONT_SCRIPT = 4,
  PRINT_FONT_SYSTEM = 5,
};
constexpr int PRINT_FONT_FAMILY_COUNT = 6;

// Paper types, in the same order.
enum PrintPaperType {
  PRINT_PAPER_LETTER = 0,
  PRINT_PAPER_LEGAL = 1,
  PRINT_PAPER_TABLOID = 2,
  PRINT_PAPER_A3 = 3,
  PRINT_PAPER_A4 = 4,
};
constexpr int PRINT_PAPER_TYPE_COUNT = 5;

struct PrintValues {
  // 1: the printout takes the display list as it is.
  int printDisplayList = 0;
  // Without the display list: 1 every item, 0 the items marked for purchase.
  int printAll = 1;
  // Item lines on a page; the printout works it out before each run.
  int linesPerPage = 39;
  // Point size of the printer font.
  int fontSize = 9;
  // 1 portrait, 0 landscape.
  int portrait = 1;
  // Millimetres.
  float leftMargin = 10.0f;
  float topMargin = 20.0f;
  // Added to the character width when column names are fitted.
  double lineFactor = 0.7;
  int fontFamily = PRINT_FONT_SWISS;
  int paperType = PRINT_PAPER_LETTER;
};

#endif  // QUILLCART_APP_MODEL_PRINT_VALUES_H_
