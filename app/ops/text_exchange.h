// Exchanging the list with tab-delimited text files (item_text_line.h):
// export, template and import.
//
// Each runs inside a command handler on the open database and reports only
// through Feedback(): the status window, the progress monitor with its
// Cancel, the duplicate question of the import and the changed grid rows.
// The file is chosen by the caller's ChooseFile (a file dialog in the
// program, a fixed path in tests).
//
// Export and template never write the chosen file in place: they write a
// temporary file beside it and rename it over the target only when every
// write and the close succeeded, so a failure leaves an existing file as it
// was. The open database's files, the settings file and a data file another
// copy of the program has open are refused as targets.

#ifndef QUILLCART_APP_OPS_TEXT_EXCHANGE_H_
#define QUILLCART_APP_OPS_TEXT_EXCHANGE_H_

#include <functional>

#include <wx/arrstr.h>
#include <wx/string.h>

// Sets *path and returns true, or returns false when the user cancelled.
using ChooseFile = std::function<bool(wxString* path)>;

// Writes the display list's items, or every item when the list is empty
// (the list is then filled with them), to the chosen file.
void RunExport(const ChooseFile& choose);
// Writes a file holding the heading line alone.
void RunTemplate(const ChooseFile& choose);
// Adds the chosen file's items to the open database; names that exist
// already are put to the user (DuplicateChoices).
void RunImport(const ChooseFile& choose);

// Shown, and put in the status window before the totals so far, when the
// import file cannot be read to its end.
inline constexpr char READ_IMPORT_ERROR_TEXT[] = "Error reading the import file\n";

// The duplicate question of the import: caption, message and choices, in
// the order of ImportChoice.
inline constexpr char IMPORT_CHOICE_CAPTION[] = "Importing Objects";
wxString DuplicateQuestion(const wxString& name);
wxArrayString DuplicateChoices();
enum ImportChoice {
  kImportUpdate = 0,
  kImportSkip = 1,
  kImportUpdateAll = 2,
  kImportQuit = 3,
};

#endif  // QUILLCART_APP_OPS_TEXT_EXCHANGE_H_
