// The file dialog of the commands that take a database file (Merge, Backup):
// it opens in the home directory with the data-file filter, and the working
// directory is back at the start directory afterwards, whatever the dialog
// did there.

#ifndef QUILLCART_APP_UI_DATABASE_FILE_DIALOG_H_
#define QUILLCART_APP_UI_DATABASE_FILE_DIALOG_H_

#include <wx/string.h>

class wxWindow;

// The chosen path, or "" when the dialog was not confirmed.
wxString ChooseDatabaseFile(wxWindow* parent, const wxString& message, long style);

#endif  // QUILLCART_APP_UI_DATABASE_FILE_DIALOG_H_
