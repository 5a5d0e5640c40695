// Opening the shopping-list database named by appSettings.
//
// SelectDatabase derives the two file names from a database name (cut at the
// first "." of its file-name part, then ".qdb" and ".qix" appended) and opens
// them. OpenDatabase closes the open database and opens the files named by
// appSettings->dataFileName and indexFileName:
//   - for reading and writing, creating missing files (a new data file gets
//     the default column layout; a new index file beside an existing data
//     file is rebuilt from it, silently);
//   - an index file that cannot be opened as an index (damaged, cut short,
//     not an index) beside a data file that opens is rebuilt from the data
//     file the same way: the database opens with a new index at a
//     placeholder name, `<index file name>.damaged-` and six characters, and
//     the rebuilt file is renamed over the damaged one (a failed rebuild
//     keeps it), with the status line INDEX_REBUILT_TEXT;
//   - read-only straight away when another process holds the data file's
//     lock (see DataFileLock), saying so in a message box; the lock is held
//     from here on while the files are open for writing. A data file that
//     cannot be locked for another reason (no flock) opens for writing with
//     the status line DATABASE_UNPROTECTED_TEXT;
//   - while open for writing an OpenMarker stands beside the data file; one
//     found at open whose holder is gone means the last run did not close
//     the database: the index is compared with the data file and, when they
//     differ, rebuilt as a damaged one is, with the status line
//     INDEX_REBUILT_AFTER_CRASH_TEXT (a matching index is kept silently).
//     When that rebuild fails for another reason than two items of one
//     name, the list is reopened read-only with the cause and
//     INDEX_NOT_REBUILT_READ_ONLY_TEXT in the status window, and the marker
//     stays for the next start. A marker found while the lock could not be
//     taken is not checked and stays at the close, for an open that can
//     check it; one beside a data file this open made is taken over with
//     an empty list. A marker that cannot be made (its name a link or no
//     regular file, a folder the program cannot write) gives the status
//     line OPEN_MARKER_NOT_MADE_TEXT;
//   - the blocks of failed adds the marker lists are left out of every
//     comparison and rebuild while they still give their print
//     (FailedAdds); only a run that owns the marker removes them;
//   - with the lock taken, the temporary index files a killed rebuild left
//     beside the index file (`.rebuild-` or `.damaged-` names) are removed
//     (RemoveIndexLeftovers);
//   - when that fails, read-only, but only when both files exist: the
//     fall-back never creates a file, and files the first attempt created
//     are removed before it. appSettings->writeAccess is 0 afterwards.
// The column layout of an existing file is read and invalid fields are
// repaired in memory. A failure is shown in a message box (the library's
// error text and the data file's name) whatever report is, at start-up too:
// a database that cannot be opened must not pass for an empty list.
// appSettings->database is null when no database could be opened.

#ifndef QUILLCART_APP_OPS_OPEN_DATABASE_H_
#define QUILLCART_APP_OPS_OPEN_DATABASE_H_

#include <wx/string.h>

class ItemKey;

// The notice, followed by the data file's name, when another copy of the
// program has the database open for writing.
inline constexpr char DATABASE_IN_USE_TEXT[] =
    "The database is in use by another program and was opened read-only:\n";

// The status line after a damaged index file was rebuilt.
inline constexpr char INDEX_REBUILT_TEXT[] =
    "The index file was damaged and has been rebuilt from the data file.\n";

// The status line after the index of a database that was not closed the
// last time differed from its data file and was rebuilt.
inline constexpr char INDEX_REBUILT_AFTER_CRASH_TEXT[] =
    "The database was not closed the last time; its index has been rebuilt from the data "
    "file.\n";

// The status line when the data file cannot be locked (a file system
// without flock): the database is open for writing all the same.
inline constexpr char DATABASE_UNPROTECTED_TEXT[] =
    "The data file cannot be locked on this file system: this list is not protected against "
    "a second copy of the program.\n";

// The status line when the marker cannot be made beside the data file (a
// folder the program cannot write): the database is open for writing all
// the same.
inline constexpr char OPEN_MARKER_NOT_MADE_TEXT[] =
    "The open-database marker could not be made beside the data file: if the program ends "
    "without closing this list, the next start cannot tell.\n";

// The status line when the index of a list the last run did not close could
// not be rebuilt for another reason than two items of one name (after the
// library's error text): the list is open read-only, and the next start
// tries again.
inline constexpr char INDEX_NOT_REBUILT_READ_ONLY_TEXT[] =
    "The index could not be rebuilt from the data file: this list has been opened "
    "read-only.\n";

void SelectDatabase(const wxString& name, int report);
void OpenDatabase(int report);

// The key prototype of the name index: lives as long as the program, so that
// every index opened with it can keep using it.
ItemKey* ItemKeyPrototype();

#endif  // QUILLCART_APP_OPS_OPEN_DATABASE_H_
