// Guards for files the user chooses to write (export, template, backup).
//
// A chosen file must never be one of the program's own files: the open
// database's data and index files or the settings file. Paths are compared
// by what they name (device and inode), so another spelling of the same file
// (a relative path, a link) is caught too. A path that does not exist yet
// cannot be one of them.
//
// Nor may it be any file of a list another copy of the program has open for
// writing (its data file, its index file, its marker): that copy holds the
// data file's lock (DataFileLock); a data file replaced under it would take
// its later adds with it, an index file would be rebuilt over what was
// written there. A file is known as a list's by its name's ending, matched
// without regard to case in a folder that ignores case (FolderIgnoresCase),
// and a file held locked is refused whatever its name.

#ifndef QUILLCART_APP_OPS_CHOSEN_FILE_H_
#define QUILLCART_APP_OPS_CHOSEN_FILE_H_

#include <wx/string.h>

// The message shown before the path when a chosen file is refused.
constexpr char FILE_IN_USE_TEXT[] = "This file is in use by the program:\n";

// True when path names the open database's data or index file or the
// settings file.
bool IsProgramFile(const wxString& path);

// When IsProgramFile(path): shows FILE_IN_USE_TEXT and the path in the
// program's message box and returns true; the caller then writes nothing.
bool RefuseProgramFile(const wxString& path);

// The message shown before the path when a chosen file belongs to a list
// another copy has open.
constexpr char DATABASE_HELD_TEXT[] = "The database is in use by another program:\n";

// True when path (or the file a link there names) is held locked by
// another process or is a file of a list whose data file is. Only for
// files this process does not hold itself (IsProgramFile first).
bool HeldByAnotherProgram(const wxString& path);

// When HeldByAnotherProgram(path): shows DATABASE_HELD_TEXT and the path in
// the program's message box and returns true; the caller writes nothing.
bool RefuseHeldFile(const wxString& path);

#endif  // QUILLCART_APP_OPS_CHOSEN_FILE_H_
