// The database title (the column layout's title, shown on the status bar and
// every printed page), written by the preferences and the page setup.

#ifndef QUILLCART_APP_OPS_DATABASE_TITLE_H_
#define QUILLCART_APP_OPS_DATABASE_TITLE_H_

#include <wx/string.h>

// Status line of a title the data file did not take (the library's error
// lines follow).
inline constexpr char TITLE_NOT_WRITTEN_TEXT[] = "Could not write the database title\n";

// The stored title as text (bytes that are not UTF-8 read as Latin-1); empty
// before the settings exist.
wxString StoredDatabaseTitle();
// What the status bar's title field shows: the stored title while a
// database is open, else nothing (a title there would say one is).
wxString StatusBarTitle();

// Writes title (63 bytes kept) into the open database's data file and the
// record in memory. When the write fails, memory keeps what the file holds,
// and the status window gets TITLE_NOT_WRITTEN_TEXT and the error lines;
// returns false then. The caller has checked that the database may be written.
bool WriteDatabaseTitle(const wxString& title);

#endif  // QUILLCART_APP_OPS_DATABASE_TITLE_H_
