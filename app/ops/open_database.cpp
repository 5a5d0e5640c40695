#include "app/ops/open_database.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include <cstdint>
#include <filesystem>
#include <new>
#include <string>

#include "app/model/database_name.h"
#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/ops/compare_index.h"
#include "app/ops/display_list.h"
#include "app/ops/index_leftovers.h"
#include "app/ops/rebuild_index.h"
#include "app/ops/status_line.h"
#include "app/state/app_settings.h"
#include "app/state/data_file_lock.h"
#include "app/state/file_path.h"
#include "app/state/message_reporter.h"
#include "app/state/operation_feedback.h"
#include "dblib/engine/database_file.h"
#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"

namespace {

constexpr int kReadWrite = 2;
constexpr int kReadOnly = 0;

// Every failure is shown, at start-up too: a database that cannot be opened
// must not look like an empty list.
void ReportFailure(int error) {
  messageReporter->ShowMessage(wxString(DatabaseErrorText(error)) + "\n",
                               appSettings->dataFileName, "");
}

ObjectDatabase* OpenFiles(const AppSettings& settings, const std::string& dataName,
                          const std::string& indexName, int mode, int* error) {
  auto* database = new (std::nothrow) ObjectDatabase;
  if (database == nullptr) {
    *error = DB_ERR_NO_MEMORY;
    return nullptr;
  }
  *error = mode == kReadWrite
               ? database->Open(dataName.c_str(), indexName.c_str(), ItemKeyPrototype(),
                                ITEM_INDEX_ORDER, kReadWrite, 1, settings.staticAreaSize,
                                settings.indexTreeCount)
               : database->Open(dataName.c_str(), indexName.c_str(), ItemKeyPrototype(),
                                ITEM_INDEX_ORDER, kReadOnly, 1, 0, 1);
  if (*error != DB_ERR_NONE) {
    // Closes whatever the attempt left half open.
    delete database;
    return nullptr;
  }
  return database;
}

// The index file opens as an index and holds all its header promises: a
// file cut short keeps a header whose end of file lies past the real end.
bool IndexFileUsable(const std::string& indexName) {
  IndexTree tree(ItemKeyPrototype(), ITEM_INDEX_ORDER, -1);
  if (tree.Open(indexName.c_str(), kReadOnly) != DB_ERR_NONE) return false;
  std::error_code error;
  const auto size = std::filesystem::file_size(indexName, error);
  return !error && static_cast<std::uintmax_t>(static_cast<int>(tree.GetFile()->GetEndOfFile())) <= size;
}

bool DataFileOpensAlone(const std::string& dataName) {
  ObjectDatabase probe;
  return probe.OpenMany(dataName.c_str(), nullptr, 0, nullptr, ITEM_INDEX_ORDER, kReadWrite, 0) ==
         DB_ERR_NONE;
}

// A name beside the index file that no file has: the database opens with a
// new, empty index there, which the rebuild then replaces by renaming its
// result over the damaged file. Until that rename the damaged file is kept.
wxString PlaceholderIndexName(const wxString& indexFileName) {
  const wxString name = FilePathFromBytes(
      MakeTemporaryIndexFile(FilePathBytes(indexFileName), INDEX_PLACEHOLDER_PART).c_str());
  if (!name.empty()) RemoveQuietly(name);
  return name;
}

// Removes a file that did not exist before an attempt and exists now.
void RemoveIfCreated(bool existedBefore, const wxString& path) {
  wxLogNull quiet;
  if (!existedBefore && wxFileExists(path)) wxRemoveFile(path);
}

// The list opened read-only after all, as a second copy opens it: the
// marker stays for the next start. False (after the message) when even
// that fails.
bool ReopenReadOnly(AppSettings& settings, const std::string& dataName,
                    const std::string& indexName) {
  settings.openMarker.Leave();
  settings.CloseDatabase();
  settings.writeAccess = 0;
  int error = DB_ERR_NONE;
  settings.database = OpenFiles(settings, dataName, indexName, kReadOnly, &error);
  if (settings.database == nullptr) {
    ReportFailure(error);
    return false;
  }
  settings.OpenFailedAdds();
  settings.failedAdds->Adopt(OpenMarker::Recorded(dataName), false);
  return true;
}

// The last run ended with the database open: its index may have lost keys
// that the data file still holds (a split whose parent was never written).
// A differing index is rebuilt through the temporary file and renamed over
// the old one. False when the database was closed on the way.
bool CheckIndexAfterCrash(const std::string& dataName, const std::string& indexName) {
  AppSettings& settings = *appSettings;
  ObjectDatabase* database = settings.database;
  // The blocks of failed adds go first (the comparison passes over any
  // that stay).
  ShoppingItem::RemoveLeftoverBlocks(database);
  IndexComparison result = CompareNameIndex(database);
  if (result == IndexComparison::kMatches) return true;
  // An index that cannot be read is rebuilt as one that differs; only a
  // data file that cannot be read leaves nothing to rebuild from.
  if (result == IndexComparison::kReadFailed && database->GetDataFileError() == DB_ERR_NONE) {
    result = IndexComparison::kDiffers;
  }
  if (result == IndexComparison::kReadFailed) {
    // Nothing to rebuild from; the next open checks again.
    StatusLine(CompareIndexResultText(result));
    settings.openMarker.Leave();
    return true;
  }
  ShoppingItem::RebuildFailure failure;
  if (RebuildIndexFile(0, 0, &failure) == 0) {
    // Its own message box and status line said why; the next open tries
    // again. Two items of one name the user can mend here; after any
    // other failure the index that lost keys must not take writes (an add
    // of a lost name would store it twice).
    if (settings.database == nullptr) return false;
    if (!failure.duplicateName.empty()) {
      settings.openMarker.Leave();
      return true;
    }
    if (!ReopenReadOnly(settings, dataName, indexName)) return false;
    StatusLine(INDEX_NOT_REBUILT_READ_ONLY_TEXT);
    return true;
  }
  StatusLine(INDEX_REBUILT_AFTER_CRASH_TEXT);
  return true;
}

// The marker beside a data file this run holds (or made) is its own: one
// an earlier run left is taken over, and its list with it unless the data
// file is new. A marker found while the lock could not be taken is not
// checked: it is the only trace of that run, and it stays.
void PlaceOpenMarker(AppSettings& settings, const std::string& dataName, bool own,
                     bool newDataFile) {
  if (!own) return;
  if (!settings.openMarker.Place(dataName)) {
    StatusLine(OPEN_MARKER_NOT_MADE_TEXT);
    return;
  }
  // A list written for a data file this run replaced is no list of its.
  if (newDataFile) settings.openMarker.Record({});
}

void ReadColumnLayout(AppSettings& settings) {
  ColumnLayout& layout = settings.columnLayout;
  if (layout.Read(settings.database->GetDataFile()) != 1) {
    settings.SetDefaultColumnLayout();
    return;
  }
  std::string names[COLUMN_COUNT];
  const char* namePointers[COLUMN_COUNT];
  for (int i = 0; i < COLUMN_COUNT; ++i) {
    names[i] = settings.columnNames[i].utf8_string();
    namePointers[i] = names[i].c_str();
  }
  layout.Repair(settings.programName.utf8_string().c_str(), namePointers);
}

}  // namespace

ItemKey* ItemKeyPrototype() {
  static ItemKey prototype;
  return &prototype;
}

void SelectDatabase(const wxString& name, int report) {
  const wxString base = wxString::FromUTF8(DatabaseBaseName(name.utf8_string()));
  appSettings->dataFileName = base + appSettings->dataExtension;
  appSettings->indexFileName = base + appSettings->indexExtension;
  OpenDatabase(report);
}

void OpenDatabase(int) {
  AppSettings& settings = *appSettings;
  // The display list's addresses belong to the files being closed.
  displayList.Clear();
  settings.CloseDatabase();
  Feedback().DisplayListEmptied();

  const std::string dataName = FilePathBytes(settings.dataFileName);
  const std::string indexName = FilePathBytes(settings.indexFileName);
  const bool dataExisted = wxFileExists(settings.dataFileName);
  const bool indexExisted = wxFileExists(settings.indexFileName);

  // Another copy of the program writing this file: reading is all that is
  // safe, and the user should know why nothing can be changed.
  DataFileLock::Result lock = dataExisted ? settings.dataFileLock.Take(dataName)
                                          : DataFileLock::Result::kUnavailable;
  bool inUse = lock == DataFileLock::Result::kInUse;
  // A marker whose holder is gone (the lock was free): the last run did not
  // close the database. Without a lock a live holder cannot be told from a
  // gone one, and a second copy's index is not to be replaced.
  const bool markerFound = OpenMarker::Present(dataName);
  const bool leftOpen = lock == DataFileLock::Result::kTaken && markerFound;
  // No other copy holds the list: what a killed rebuild left is ours.
  if (lock == DataFileLock::Result::kTaken) RemoveIndexLeftovers(indexName);
  int error = DB_ERR_FILE_IN_USE;
  ObjectDatabase* database = nullptr;
  wxString placeholder;
  if (!inUse) {
    database = OpenFiles(settings, dataName, indexName, kReadWrite, &error);
    if (database == nullptr) {
      RemoveIfCreated(dataExisted, settings.dataFileName);
      RemoveIfCreated(indexExisted, settings.indexFileName);
    } else if (!dataExisted) {
      lock = settings.dataFileLock.Take(dataName);
      if (lock == DataFileLock::Result::kInUse) {
        // Another copy created the same file at the same moment and holds
        // it: the files are its own now.
        delete database;
        database = nullptr;
        inUse = true;
        error = DB_ERR_FILE_IN_USE;
      }
    }
    // An index that is damaged, cut short or no index at all, beside a data
    // file that opens, is rebuilt from the data file as a missing one is.
    if (dataExisted && indexExisted && !IndexFileUsable(indexName) &&
        (database != nullptr || DataFileOpensAlone(dataName))) {
      delete database;
      database = nullptr;
      placeholder = PlaceholderIndexName(settings.indexFileName);
      if (!placeholder.empty()) {
        database = OpenFiles(settings, dataName, FilePathBytes(placeholder), kReadWrite, &error);
      }
      if (database == nullptr) RemoveQuietly(placeholder);
    }
  }
  settings.writeAccess = 1;
  if (database == nullptr) {
    settings.dataFileLock.Release();
    settings.writeAccess = 0;
    // The read-only fall-back never creates a file.
    if (dataExisted && indexExisted) {
      database = OpenFiles(settings, dataName, indexName, kReadOnly, &error);
    }
    if (database == nullptr) {
      ReportFailure(error);
      return;
    }
    if (inUse) messageReporter->ShowMessage(DATABASE_IN_USE_TEXT, settings.dataFileName, "");
  }
  settings.database = database;
  settings.OpenFailedAdds();
  // A data file this run has just made, and holds, has no earlier run: a
  // marker beside it is left from a list that is gone.
  const bool newDataFile = !dataExisted && settings.writeAccess == 1;
  const bool ownMarker = settings.writeAccess == 1 && (!markerFound || leftOpen || newDataFile);
  if (settings.writeAccess == 1) {
    if (lock != DataFileLock::Result::kTaken) StatusLine(DATABASE_UNPROTECTED_TEXT);
    PlaceOpenMarker(settings, dataName, ownMarker, newDataFile);
  }
  // Blocks of failed adds that an earlier run listed and could not remove
  // are no items while they still give their print: every rebuild and
  // check of this run passes over them. Only the run that owns the marker
  // removes them.
  if (markerFound && !newDataFile) {
    settings.failedAdds->Adopt(OpenMarker::Recorded(dataName),
                               ownMarker && settings.openMarker.Placed());
  }

  if (database->IndexCreated(0)) {
    // Rebuild failures come as their own message boxes; a damaged index
    // file stays as it was until the rebuilt one replaces it.
    const bool rebuilt = RebuildIndexFile(0, 0) != 0;
    RemoveQuietly(placeholder);
    if (!rebuilt) {
      // The empty index this open made must not pass for the list's at the
      // next start, which rebuilds again; a marker an earlier run left stays
      // for it too, with its list.
      if (leftOpen) settings.openMarker.Leave();
      settings.CloseDatabase();
      RemoveIfCreated(indexExisted, settings.indexFileName);
      return;
    }
    if (!placeholder.empty()) StatusLine(INDEX_REBUILT_TEXT);
  } else if (leftOpen && settings.writeAccess == 1 && !CheckIndexAfterCrash(dataName, indexName)) {
    return;
  }
  database = settings.database;

  if (!database->DataFileExisted()) {
    // A new database starts from the default layout, not from the layout of
    // the database open before it.
    settings.SetDefaultColumnLayout();
    settings.columnLayout.Write(database->GetDataFile());
  } else {
    ReadColumnLayout(settings);
  }
}
