// The File menu's switch to another database: New Database and Open Database.
//
// Both take the path the user chose in the file dialog. The database name is
// the path cut at the first "." of its file name; the settings key
// DBFileName is set to it only once the database has actually opened, so a
// failed switch leaves the next start where it was; a write of the key that
// fails is reported in the status window.

#ifndef QUILLCART_APP_OPS_SWITCH_DATABASE_H_
#define QUILLCART_APP_OPS_SWITCH_DATABASE_H_

#include <wx/string.h>

// The question before New Database replaces an existing database: the text,
// the data file's name, the second text.
inline constexpr char REPLACE_DATABASE_TEXT[] = "This database already exists and will be replaced:\n";
inline constexpr char REPLACE_DATABASE_TEXT2[] = "\nDo you want to replace it?";

// The notice, followed by the data file's name, when Open Database is given
// a name whose data file does not exist.
inline constexpr char NO_SUCH_DATABASE_TEXT[] = "The database file does not exist:\n";

// The data files of the pair derived from path (cut at the first "." of its
// file name, ".qdb" and ".qix" appended).
wxString DerivedDataFile(const wxString& path);

// Makes an empty database at path (the caller has asked about replacing the
// derived pair, ConfirmReplacingPair in database_pair.h): removes its index and data files when
// they exist (closing the open database first when it is that one), then
// creates and opens it (failures in a message box). Returns false, after
// "Error overwriting exiting file\n", when an old file could not be removed;
// the previously open database is then open again.
bool CreateNewDatabase(const wxString& path);

enum class OpenResult {
  kOpened,
  kRefused,  // the derived data file does not exist: nothing was changed
  kFailed,   // the open failed (message shown); no database is open
};

// Opens the existing database at path (failures in a message box). The
// derived data file must exist, so that a name such as "a.b.qdb" never
// creates an empty "a.qdb" in place of the file the user picked; otherwise
// NO_SUCH_DATABASE_TEXT and its name are shown and the open database stays.
OpenResult OpenExistingDatabase(const wxString& path);

#endif  // QUILLCART_APP_OPS_SWITCH_DATABASE_H_
