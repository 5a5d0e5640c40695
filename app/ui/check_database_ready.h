// CheckDatabaseReady: the guard nearly every command runs first.
//
// Returns 1 when the command may go on; otherwise shows why and returns 0.
// In this order: a long operation is running; no database is open
// ("No database is currently open\n"); needWrite and the database was opened
// read-only ("You do not have write access to this database\n"); needEntries
// and the name index holds no key ("The database index is empty\n", from the
// key count held in memory). It never changes anything.

#ifndef QUILLCART_APP_UI_CHECK_DATABASE_READY_H_
#define QUILLCART_APP_UI_CHECK_DATABASE_READY_H_

int CheckDatabaseReady(int needEntries, int needWrite);

#endif  // QUILLCART_APP_UI_CHECK_DATABASE_READY_H_
