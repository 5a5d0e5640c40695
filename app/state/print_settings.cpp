/*
 * Holds the global print settings pointer and maps the numeric paper type kept in PrintValues onto
 * the toolkit's paper sizes and orientation in printData.
 */
#include "app/state/print_settings.h"

PrintSettings* printSettings = nullptr;

wxPaperSize PaperIdForType(int paperType) {
  switch (paperType) {
    case PRINT_PAPER_LEGAL:
      return wxPAPER_LEGAL;
    case PRINT_PAPER_TABLOID:
      return wxPAPER_TABLOID;
    case PRINT_PAPER_A3:
      return wxPAPER_A3;
    case PRINT_PAPER_A4:
      return wxPAPER_A4;
    case PRINT_PAPER_LETTER:
    default:
      return wxPAPER_LETTER;
  }
}

PrintSettings::PrintSettings() {
  ApplyPaperType();
  ApplyOrientation();
}

void PrintSettings::ApplyPaperType() { printData.SetPaperId(PaperIdForType(paperType)); }

void PrintSettings::ApplyOrientation() {
  // Any nonzero portrait counts as portrait; only zero gives landscape.
  printData.SetOrientation(portrait != 0 ? wxPORTRAIT : wxLANDSCAPE);
}
