// Backup: copies every item of the open database, in name order, into a new
// database pair named after the chosen file (DatabasePair).
//
// Before anything is written, the chosen file and both derived files are
// checked: none may be a file the program has open (the database, the
// settings file), nor a file of a list another copy of the program holds. An
// earlier pair there is replaced only after the question of
// ConfirmReplacingPair. The copy is written under temporary names beside the
// targets and renamed over them only once both files are complete, synced
// and closed, so Cancel or a failure leaves an earlier backup whole; the
// partial copy is removed ("The backup copy was removed.\n" once it is
// gone). What killed backups left in a target folder is removed first
// (RemoveBackupLeftovers). The column layout is not copied: a backup opens with the default
// title, headings and widths.
//
// Progress, cancel and results go through Feedback().

#ifndef QUILLCART_APP_OPS_BACKUP_DATABASE_H_
#define QUILLCART_APP_OPS_BACKUP_DATABASE_H_

#include <wx/string.h>

enum class BackupEnd {
  kComplete,
  kRefused,    // a program file, another copy's, or replacing the pair was declined
  kNotOpened,  // an earlier file cannot be replaced, or the pair not created
  kCancelled,  // Cancel in the progress monitor, confirmed
  kFailed,     // a read or write failed part way, or the renames at the end
};

// Backs the open database (which must be open) up into the pair named by
// chosenPath. copied, when given, receives the number of items copied.
BackupEnd BackupDatabaseTo(const wxString& chosenPath, int* copied = nullptr);

#endif  // QUILLCART_APP_OPS_BACKUP_DATABASE_H_
