#include "app/ops/database_errors.h"

#include "app/state/operation_feedback.h"
#include "dblib/objects/object_database.h"

void WriteDatabaseErrors(const ObjectDatabase* db) {
  if (db == nullptr) return;
  // Error texts are ASCII; the conversion cannot fail.
  Feedback().StatusText(wxString("(1) ") + wxString::FromUTF8(db->DataFileErrorText()) + "\n");
  Feedback().StatusText(wxString("(2) ") + wxString::FromUTF8(db->IndexErrorText(0)) + "\n");
}
