#include "app/ops/backup_database.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/model/failed_adds.h"
#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/ops/backup_leftovers.h"
#include "app/ops/chosen_file.h"
#include "app/ops/database_errors.h"
#include "app/ops/database_pair.h"
#include "app/ops/name_index_walk.h"
#include "app/ops/open_database.h"
#include "app/ops/replacing_file.h"
#include "app/ops/status_line.h"
#include "app/state/app_settings.h"
#include "app/state/file_path.h"
#include "app/state/long_operation.h"
#include "app/state/message_reporter.h"
#include "app/state/operation_feedback.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"

namespace {

constexpr int kReadWrite = 2;
constexpr char kRemovedText[] = "The backup copy was removed.\n";
constexpr char kNotRemovedText[] = "The partial backup copy could not be removed: ";
constexpr char kNoIndexText[] = "The backup copy was written without its index file: ";

void Message(const wxString& text) { messageReporter->ShowMessage(text, " ", " "); }

// One file of the backup pair, written under a temporary name in a private
// folder beside its target (each target's own folder: a link may lead the
// two elsewhere) and renamed over the target only when the whole pair is
// done.
struct StagedFile {
  std::string target;  // the file to replace, links followed
  std::string folder;  // the private folder, "" until made
  std::string path;    // the file the backup writes
  StagingClaim claim;  // held until the folder is gone

  ~StagedFile() { Remove(); }

  // False when the target cannot be replaced (kCannotReplace) or the folder
  // cannot be made (kCannotMake).
  enum class Made { kReady, kCannotReplace, kCannotMake };
  Made Make(const wxString& name, const char* fileName) {
    target = ResolvedTarget(FilePathBytes(name));
    if (!CanReplace(target)) return FactsFor(target).targetExists ? Made::kCannotReplace
                                                                   : Made::kCannotMake;
    // What killed backups left there goes first.
    RemoveBackupLeftovers(FolderOf(target));
    std::string temp = TemporaryTemplateBeside(target);
    if (mkdtemp(temp.data()) == nullptr) return Made::kCannotMake;
    folder = temp;
    // Claimed before anything is put in it: a clean-up never takes a
    // folder with content whose lock is held.
    if (!claim.Take(folder)) {
      Remove();
      return Made::kCannotMake;
    }
    path = folder + "/" + fileName;
    return Made::kReady;
  }

  // Removes the folder and what is in it; true when nothing is left.
  bool Remove() {
    if (folder.empty()) return true;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (error) return false;
    folder.clear();
    claim.Release();
    return true;
  }
};

enum class Placed { kNone, kPair, kDataAlone };

// The index is set aside before the data file is replaced, and put back if
// that fails, so that the earlier pair never becomes one file of each.
// Only a failure of the last rename leaves the new data file without an
// index (rebuilt when the backup is opened); it is never left with the
// earlier one.
Placed PlacePair(StagedFile& data, StagedFile& index) {
  if (!PrepareReplacement(data.path, data.target) ||
      !PrepareReplacement(index.path, index.target)) {
    return Placed::kNone;
  }
  const std::string aside = index.folder + "/" + SET_ASIDE_NAME;
  const bool hadIndex = ::access(index.target.c_str(), F_OK) == 0;
  if (hadIndex && std::rename(index.target.c_str(), aside.c_str()) != 0) return Placed::kNone;
  if (std::rename(data.path.c_str(), data.target.c_str()) != 0) {
    if (hadIndex) std::rename(aside.c_str(), index.target.c_str());
    return Placed::kNone;
  }
  const bool indexPlaced = std::rename(index.path.c_str(), index.target.c_str()) == 0;
  SyncFolderOf(data.target);
  SyncFolderOf(index.target);
  return indexPlaced ? Placed::kPair : Placed::kDataAlone;
}

// Closes the backup and removes the staged pair; the status line says
// whether it is gone.
void DiscardBackup(ObjectDatabase& backup, StagedFile& data, StagedFile& index) {
  backup.Close();
  if (data.folder.empty() && index.folder.empty()) return;
  const bool removed = data.Remove() & index.Remove();
  if (removed) {
    Feedback().StatusText(kRemovedText);
    return;
  }
  const std::string& left = !data.folder.empty() ? data.folder : index.folder;
  Feedback().StatusText(kNotRemovedText + FilePathFromBytes(left.c_str()) + "\n");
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
      RefuseProgramFile(pair.indexName) || RefuseHeldFile(pair.dataName) ||
      RefuseHeldFile(pair.indexName)) {
    return BackupEnd::kRefused;
  }
  if (!ConfirmReplacingPair(chosenPath, pair)) {
    Feedback().StatusText(wxString("Backup canceled.") + "\n");
    return BackupEnd::kRefused;
  }
  // The earlier pair stays untouched until the new one is whole.
  StagedFile data;
  StagedFile index;
  const StagedFile::Made dataMade = data.Make(pair.dataName, STAGED_DATA_NAME);
  const StagedFile::Made indexMade =
      dataMade == StagedFile::Made::kReady ? index.Make(pair.indexName, STAGED_INDEX_NAME)
                                           : dataMade;
  if (indexMade == StagedFile::Made::kCannotReplace) {
    Message("Error overwriting exiting file\n");
    return BackupEnd::kNotOpened;
  }
  if (indexMade == StagedFile::Made::kCannotMake) {
    Message("Error opening the backup copy!\n Exiting the backup operation");
    return BackupEnd::kNotOpened;
  }

  LongOperation busy;
  ObjectDatabase backup;
  // The copy's blocks of failed adds, for as long as it is open.
  FailedAdds backupFailedAdds(&backup);
  if (backup.Open(data.path.c_str(), index.path.c_str(), ItemKeyPrototype(), ITEM_INDEX_ORDER,
                  kReadWrite, 1, appSettings->staticAreaSize, appSettings->indexTreeCount) != 0) {
    Message("Error opening the backup copy!\n Exiting the backup operation");
    WriteDatabaseErrors(&backup);
    DiscardBackup(backup, data, index);
    return BackupEnd::kNotOpened;
  }

  IndexTree* names = appSettings->database->GetIndex(0);
  if (names != nullptr) names->HeaderChanged(1);
  const int total = names != nullptr ? static_cast<int>(names->KeyCount()) : 0;
  Feedback().BeginProgress(total);
  Feedback().ProgressLine("Backing up the database...");
  Feedback().ProgressLine("Loading the database entries...");

  BackupEnd end = CopyItems(backup, total, copied);
  // The copy's own kept blocks of failed adds get their last try.
  ShoppingItem::RemoveLeftoverBlocks(&backup);
  if (end == BackupEnd::kComplete && backup.Close() != 0) {
    // The headers written at close are part of the copy.
    Message("Error writing to the backup copy\n");
    WriteDatabaseErrors(&backup);
    end = BackupEnd::kFailed;
  }
  const Placed placed = end == BackupEnd::kComplete ? PlacePair(data, index) : Placed::kNone;
  if (end == BackupEnd::kComplete && placed != Placed::kPair) {
    Message("Error overwriting exiting file\n");
    end = BackupEnd::kFailed;
  }
  if (placed == Placed::kDataAlone) {
    // Not removed: the copy is in place, its index is made when it is opened.
    Feedback().EndProgress();
    data.Remove();
    index.Remove();
    Feedback().StatusText(kNoIndexText + pair.indexName + "\n");
    return end;
  }
  if (end != BackupEnd::kComplete) {
    Feedback().EndProgress();
    if (end == BackupEnd::kCancelled) Feedback().StatusText("Backup operation canceled\n");
    DiscardBackup(backup, data, index);
    return end;
  }
  data.Remove();
  index.Remove();
  Feedback().StatusText(wxString::Format("Backed up %d objects to ", *copied) + pair.dataName +
                        "\n");
  Feedback().Pause(END_PAUSE_MS);
  Feedback().ProgressLine("Backup complete");
  Feedback().ProgressLine("Closing event monitor...");
  Feedback().EndProgress();
  return BackupEnd::kComplete;
}
