// The File menu's switch to another database: New Database and Open Database.
//
// Both take the path the user chose in the file dialog. The database name is
// the path cut at the first "." of its file name; the settings key
// DBFileName is set to it only once the database has actually opened, so a
// failed switch leaves the next start where it was.

#ifndef QUILLCART_APP_OPS_SWITCH_DATABASE_H_
#define QUILLCART_APP_OPS_SWITCH_DATABASE_H_

#include <wx/string.h>

// Makes an empty database at path: removes its index and data files when
// they exist (closing the open database first when it is that one), then
// creates and opens it (failures in a message box). Returns false, after
// "Error overwriting exiting file\n", when an old file could not be removed;
// the previously open database is then open again.
bool CreateNewDatabase(const wxString& path);

// Opens the existing database at path (failures in a message box). Returns
// whether it opened.
bool OpenExistingDatabase(const wxString& path);

#endif  // QUILLCART_APP_OPS_SWITCH_DATABASE_H_
