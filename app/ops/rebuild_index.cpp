#include "app/ops/rebuild_index.h"

#include <wx/filefn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/ops/display_list.h"
#include "app/ops/index_leftovers.h"
#include "app/ops/open_database.h"
#include "app/ops/status_line.h"
#include "app/state/app_settings.h"
#include "app/state/file_path.h"
#include "app/state/message_reporter.h"
#include "app/state/operation_feedback.h"
#include "dblib/engine/db_errors.h"
#include "dblib/objects/object_database.h"

namespace {

constexpr int kReadWrite = 2;
constexpr char kOldIndexKept[] = "The old index file is still in use.";
constexpr char kDatabaseClosed[] = "The database was closed.";
constexpr char kDuplicateName[] = "Two stored items have the name: ";


// A new, empty file beside the index file, named after it; "" when none can
// be made there.
wxString MakeTemporaryIndexName(const wxString& indexFileName) {
  return FilePathFromBytes(
      MakeTemporaryIndexFile(FilePathBytes(indexFileName), INDEX_REBUILD_PART).c_str());
}

// The rebuilt file gets the permissions of the file it replaces (a
// temporary file is made readable by its owner only).
void CopyPermissions(const std::string& from, const std::string& to) {
  std::error_code error;
  const auto status = std::filesystem::status(from, error);
  if (error) return;
  std::filesystem::permissions(to, status.permissions(), error);
}

// Without slot 0 every lookup would fail: the database is closed, and the
// readiness check refuses later commands. The list's addresses and the
// windows go with it, so nothing shows the database as still open.
void CloseUnusableDatabase(AppSettings& settings) {
  displayList.Clear();
  settings.CloseDatabase();
  Feedback().DatabaseClosed();
}

}  // namespace

int RebuildIndexFile(int report, int reload, ShoppingItem::RebuildFailure* failure) {
  if (appSettings == nullptr || appSettings->database == nullptr) return 0;
  AppSettings& settings = *appSettings;
  ObjectDatabase* database = settings.database;

  if (report != 0) StatusLine("\nRebuilting the index file...\n");
  // From the menu the database stays open on its old index after a failure;
  // the opening path closes it instead, so there is nothing to add then.
  const wxString oldIndexKept = report != 0 ? wxString(kOldIndexKept) : wxString(" ");

  // The user was told these items were not added: their blocks go before
  // the scan, and any that cannot be removed is left out of the index.
  if (ShoppingItem::RemoveLeftoverBlocks(database) > 0) StatusLine(LEFTOVER_LEFT_OUT_TEXT);

  const wxString temporary = MakeTemporaryIndexName(settings.indexFileName);
  const std::string temporaryName = FilePathBytes(temporary);
  const std::string indexName = FilePathBytes(settings.indexFileName);
  ShoppingItem item(database);
  ShoppingItem::RebuildFailure ignored;
  ShoppingItem::RebuildFailure& why = failure != nullptr ? *failure : ignored;
  why = ShoppingItem::RebuildFailure();
  if (temporary.empty()) why.error = DB_ERR_CREATE;
  if (temporary.empty() ||
      item.RebuildIndex(temporaryName.c_str(), settings.indexTreeCount, &why) == 0) {
    if (!temporary.empty()) RemoveQuietly(temporary);
    // The one cause the user can mend: say which name to change; any other
    // cause in the library's words.
    if (!why.duplicateName.empty()) {
      StatusLine(kDuplicateName + wxString::FromUTF8(why.duplicateName) + "\n");
    } else if (why.error != DB_ERR_NONE) {
      StatusLine(wxString(DatabaseErrorText(why.error)) + "\n");
    }
    if (report != 0) {
      StatusLine("The index file was not rebuilt!\n");
      StatusLine(oldIndexKept + "\n");
    } else {
      messageReporter->ShowMessage("Error rebuilding the index file\n", " ", " ");
    }
    return 0;
  }

  // Closing writes the old tree's header; when that fails the tree stays open
  // and in use.
  if (database->CloseIndex(0) != 0) {
    RemoveQuietly(temporary);
    messageReporter->ShowMessage("Error overwriting exiting file\n", oldIndexKept, " ");
    return 0;
  }

  CopyPermissions(indexName, temporaryName);
  if (std::rename(temporaryName.c_str(), indexName.c_str()) != 0) {
    RemoveQuietly(temporary);
    if (database->OpenIndex(indexName.c_str(), 0, ItemKeyPrototype(), ITEM_INDEX_ORDER,
                            kReadWrite) == 0) {
      messageReporter->ShowMessage("Error overwriting exiting file\n", oldIndexKept, " ");
    } else {
      CloseUnusableDatabase(settings);
      messageReporter->ShowMessage("Error overwriting exiting file\n", kDatabaseClosed, " ");
    }
    return 0;
  }

  if (database->OpenIndex(indexName.c_str(), 0, ItemKeyPrototype(), ITEM_INDEX_ORDER,
                          kReadWrite) != 0) {
    CloseUnusableDatabase(settings);
    messageReporter->ShowMessage("Error re-opeing index file\n", kDatabaseClosed, " ");
    return 0;
  }

  if (report != 0) StatusLine("The index file was rebuilt and loaded.\n");
  if (reload != 0) {
    StatusLine("Reloading the database grid...\n");
    Feedback().ReloadItems();
  }
  return 1;
}
