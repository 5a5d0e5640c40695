// Opening the shopping-list database named by appSettings.
//
// SelectDatabase derives the two file names from a database name (cut at the
// first "." of its file-name part, then ".qdb" and ".qix" appended) and opens
// them. OpenDatabase closes the open database and opens the files named by
// appSettings->dataFileName and indexFileName:
//   - for reading and writing, creating missing files (a new data file gets
//     the default column layout; a new index file beside an existing data
//     file is rebuilt from it, silently);
//   - read-only straight away when another process holds the data file's
//     lock (see DataFileLock), saying so in a message box whatever report
//     is; the lock is held from here on while the files are open for
//     writing;
//   - when that fails, read-only, but only when both files exist: the
//     fall-back never creates a file, and files the first attempt created
//     are removed before it. appSettings->writeAccess is 0 afterwards.
// The column layout of an existing file is read and invalid fields are
// repaired in memory. With report 1 failures are shown in a message box;
// with 0 (start-up) they are silent. appSettings->database is null when no
// database could be opened.

#ifndef QUILLCART_APP_OPS_OPEN_DATABASE_H_
#define QUILLCART_APP_OPS_OPEN_DATABASE_H_

#include <wx/string.h>

class ItemKey;

// The notice, followed by the data file's name, when another copy of the
// program has the database open for writing.
inline constexpr char DATABASE_IN_USE_TEXT[] =
    "The database is in use by another program and was opened read-only:\n";

void SelectDatabase(const wxString& name, int report);
void OpenDatabase(int report);

// The key prototype of the name index: lives as long as the program, so that
// every index opened with it can keep using it.
ItemKey* ItemKeyPrototype();

#endif  // QUILLCART_APP_OPS_OPEN_DATABASE_H_
