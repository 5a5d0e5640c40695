/*
 * Reads the long-operation flag, the open database's settings and its first index, and stops at
 * the first failing check with one message.
 */
#include "app/ui/check_database_ready.h"

#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/state/message_reporter.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"

// Any nonzero needEntries or needWrite turns that check on.
int CheckDatabaseReady(int needEntries, int needWrite) {
  if (RefuseWhileLongOperation()) return 0;
  if (appSettings == nullptr || appSettings->database == nullptr) {
    messageReporter->ShowMessage("No database is currently open\n", " ", " ");
    return 0;
  }
  if (needWrite != 0 && appSettings->writeAccess == 0) {
    messageReporter->ShowMessage("You do not have write access to this database\n", " ", " ");
    return 0;
  }
  if (needEntries != 0) {
    // A missing tree at index 0 counts the same as one with no keys.
    IndexTree* tree = appSettings->database->GetIndex(0);
    if (tree == nullptr || tree->KeyCount() == 0) {
      messageReporter->ShowMessage("The database index is empty\n", " ", " ");
      return 0;
    }
  }
  return 1;
}
