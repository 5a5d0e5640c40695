#include "app/ops/backup_database.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/ops/chosen_file.h"
#include "app/ops/database_errors.h"
#include "app/ops/database_pair.h"
#include "app/ops/name_index_walk.h"
#include "app/ops/open_database.h"
#include "app/state/app_settings.h"
#include "app/state/file_path.h"
#include "app/state/long_operation.h"
#include "app/state/message_reporter.h"
#include "app/state/operation_feedback.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"

namespace {

constexpr int kReadWrite = 2;
constexpr int kEndPauseMs = 1000;
constexpr char kRemovedText[] = "The backup copy was removed.\n";

void Message(const wxString& text) { messageReporter->ShowMessage(text, " ", " "); }

bool Present(const wxString& path) { return wxFileExists(path) || wxDirExists(path); }

bool RemoveIfPresent(const wxString& path) {
  if (!Present(path)) return true;
  wxLogNull quiet;  // our own message says it
  return wxRemoveFile(path);
}

// Closes the backup and removes what it made of the pair (the earlier pair
// was removed before it was made).
void DiscardBackup(ObjectDatabase& backup, const DatabasePair& pair) {
  backup.Close();
  const bool made = Present(pair.dataName) || Present(pair.indexName);
  RemoveIfPresent(pair.dataName);
  RemoveIfPresent(pair.indexName);
  if (made) Feedback().StatusText(kRemovedText);
}

// Copies every item in name order; the end says how it stopped.
BackupEnd CopyItems(ObjectDatabase& backup, int total, int* copiedOut) {
  ObjectDatabase* database = appSettings->database;
  ShoppingItem source(database);
  ShoppingItem target(&backup);
  // "Backed up" lines come every step items (from the second on).
  const int step = total / 10;
  int copied = 0;
  int sinceLine = 0;
  int reported = 0;
  BackupEnd end = BackupEnd::kComplete;
  const WalkResult walk = WalkNameIndex(database, [&](const ItemKey& key) {
    if (!source.ReadAt(key.ObjectAddress())) {
      Message("Error reading database object\n");
      WriteDatabaseErrors(database);
      end = BackupEnd::kFailed;
      return false;
    }
    target.CopyFrom(source, 0);
    if (!target.Store(0)) {
      Message("Error writing to the backup copy\n");
      WriteDatabaseErrors(&backup);
      end = BackupEnd::kFailed;
      return false;
    }
    Feedback().Yield();
    ++sinceLine;
    ++copied;
    *copiedOut = copied;
    Feedback().SetProgress(copied);
    if (copied > 1 && sinceLine >= step) {
      reported += sinceLine;
      Feedback().ProgressLine(
          wxString::Format("Backed up %d out of a %d objects", reported, total));
      sinceLine = 0;
    }
    if (Feedback().CancelConfirmed()) {
      end = BackupEnd::kCancelled;
      return false;
    }
    return true;
  });
  if (walk == WalkResult::kIndexError && end == BackupEnd::kComplete) {
    // The index could not be read on: not the end of the list.
    Message("Error reading database object\n");
    WriteDatabaseErrors(database);
    end = BackupEnd::kFailed;
  }
  return end;
}

}  // namespace

BackupEnd BackupDatabaseTo(const wxString& chosenPath, int* copiedOut) {
  int copiedCount = 0;
  int* copied = copiedOut != nullptr ? copiedOut : &copiedCount;
  *copied = 0;
  if (appSettings == nullptr || appSettings->database == nullptr) return BackupEnd::kNotOpened;
  const DatabasePair pair = DerivedDatabasePair(chosenPath);
  if (RefuseProgramFile(chosenPath) || RefuseProgramFile(pair.dataName) ||
      RefuseProgramFile(pair.indexName)) {
    return BackupEnd::kRefused;
  }
  if (!ConfirmReplacingPair(chosenPath, pair)) {
    Feedback().StatusText(wxString("Backup canceled.") + "\n");
    return BackupEnd::kRefused;
  }
  // The index goes first: a data file left alone still opens (its index is
  // rebuilt), an index left alone never passes for a database.
  if (!RemoveIfPresent(pair.indexName) || !RemoveIfPresent(pair.dataName)) {
    Message("Error overwriting exiting file\n");
    return BackupEnd::kNotOpened;
  }

  LongOperation busy;
  ObjectDatabase backup;
  if (backup.Open(FilePathBytes(pair.dataName).c_str(), FilePathBytes(pair.indexName).c_str(),
                  ItemKeyPrototype(), ITEM_INDEX_ORDER, kReadWrite, 1,
                  appSettings->staticAreaSize, appSettings->indexTreeCount) != 0) {
    Message("Error opening the backup copy!\n Exiting the backup operation");
    WriteDatabaseErrors(&backup);
    DiscardBackup(backup, pair);
    return BackupEnd::kNotOpened;
  }

  IndexTree* names = appSettings->database->GetIndex(0);
  if (names != nullptr) names->HeaderChanged(1);
  const int total = names != nullptr ? static_cast<int>(names->KeyCount()) : 0;
  Feedback().BeginProgress(total);
  Feedback().ProgressLine("Backing up the database...");
  Feedback().ProgressLine("Loading the database entries...");

  BackupEnd end = CopyItems(backup, total, copied);
  if (end == BackupEnd::kComplete && backup.Close() != 0) {
    // The headers written at close are part of the copy.
    Message("Error writing to the backup copy\n");
    WriteDatabaseErrors(&backup);
    end = BackupEnd::kFailed;
  }
  if (end != BackupEnd::kComplete) {
    Feedback().EndProgress();
    DiscardBackup(backup, pair);
    return end;
  }
  Feedback().StatusText(wxString::Format("Backed up %d objects to ", *copied) + pair.dataName +
                        "\n");
  Feedback().Pause(kEndPauseMs);
  Feedback().ProgressLine("Backup complete");
  Feedback().ProgressLine("Closing event monitor...");
  Feedback().EndProgress();
  return BackupEnd::kComplete;
}
