// PrintSettings: how lists are printed, with the toolkit's print data.
//
// One object exists while the program runs, reached through printSettings.
// It is made by the program's start (StartProgram) rather than during static
// initialisation: the toolkit's print system does not exist before the
// application does. Start-up loads the values from the settings file; the
// page setup changes them; the printout reads them. It lives with the
// program's state, below the operations, because start-up applies the
// settings keys to it.

#ifndef QUILLCART_APP_STATE_PRINT_SETTINGS_H_
#define QUILLCART_APP_STATE_PRINT_SETTINGS_H_

#include <wx/cmndata.h>

#include "app/model/print_values.h"

class PrintSettings : public PrintValues {
 public:
  // The defaults, with the paper type and then the orientation applied.
  PrintSettings();

  // printData's paper := the paper of paperType (Letter for an unknown type).
  void ApplyPaperType();
  // printData's orientation := portrait or landscape.
  void ApplyOrientation();

  wxPrintData printData;
};

// The toolkit's paper for a paper type: Letter, Legal, Tabloid, A3, A4;
// Letter for any other value.
wxPaperSize PaperIdForType(int paperType);

extern PrintSettings* printSettings;

#endif  // QUILLCART_APP_STATE_PRINT_SETTINGS_H_
