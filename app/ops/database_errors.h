// WriteDatabaseErrors: the two lines with which a failed operation on a
// database names what went wrong, appended to the status window:
//   "(1) " + the data file's error text + "\n"
//   "(2) " + index slot 0's error text + "\n"
// Both lines always, also for code 0 ("Database exception: No exception
// reported"). A null database writes nothing.

#ifndef QUILLCART_APP_OPS_DATABASE_ERRORS_H_
#define QUILLCART_APP_OPS_DATABASE_ERRORS_H_

class ObjectDatabase;

void WriteDatabaseErrors(const ObjectDatabase* db);

#endif  // QUILLCART_APP_OPS_DATABASE_ERRORS_H_
