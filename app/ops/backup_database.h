// Backup: copies every item of the open database, in name order, into a new
// database pair named after the chosen file (DatabasePair).
//
// Before anything is removed or written, the chosen file and both derived
// files are checked: none may be a file the program has open (the database,
// the settings file). An earlier pair there is replaced only after the
// question of ConfirmReplacingPair, and both of its files are removed first.
// A backup that is cancelled or fails part way removes the pair it made
// ("The backup copy was removed.\n"), so a half-written backup never stays
// under the chosen name. The column layout is not copied: a backup opens
// with the default title, headings and widths.
//
// Progress, cancel and results go through Feedback().

#ifndef QUILLCART_APP_OPS_BACKUP_DATABASE_H_
#define QUILLCART_APP_OPS_BACKUP_DATABASE_H_

#include <wx/string.h>

enum class BackupEnd {
  kComplete,
  kRefused,    // a program file, or replacing the earlier pair was declined
  kNotOpened,  // an earlier file could not be removed, or the pair not created
  kCancelled,  // Cancel in the progress monitor, confirmed
  kFailed,     // a read or write failed part way
};

// Backs the open database (which must be open) up into the pair named by
// chosenPath. copied, when given, receives the number of items copied.
BackupEnd BackupDatabaseTo(const wxString& chosenPath, int* copied = nullptr);

#endif  // QUILLCART_APP_OPS_BACKUP_DATABASE_H_
