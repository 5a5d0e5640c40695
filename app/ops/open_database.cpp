#include "app/ops/open_database.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include <new>
#include <string>

#include "app/model/database_name.h"
#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/ops/display_list.h"
#include "app/ops/rebuild_index.h"
#include "app/state/app_settings.h"
#include "app/state/file_path.h"
#include "app/state/message_reporter.h"
#include "app/state/operation_feedback.h"
#include "dblib/engine/db_errors.h"
#include "dblib/objects/object_database.h"

namespace {

constexpr int kReadWrite = 2;
constexpr int kReadOnly = 0;

void Report(int report, int error) {
  if (report != 0) messageReporter->ShowMessage(DatabaseErrorText(error), " ", " ");
}

// Removes a file that did not exist before an attempt and exists now.
void RemoveIfCreated(bool existedBefore, const wxString& path) {
  wxLogNull quiet;
  if (!existedBefore && wxFileExists(path)) wxRemoveFile(path);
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

void OpenDatabase(int report) {
  AppSettings& settings = *appSettings;
  // The display list's addresses belong to the files being closed.
  displayList.Clear();
  Feedback().DisplayListEmptied();
  delete settings.database;
  settings.database = nullptr;

  const std::string dataName = FilePathBytes(settings.dataFileName);
  const std::string indexName = FilePathBytes(settings.indexFileName);
  const bool dataExisted = wxFileExists(settings.dataFileName);
  const bool indexExisted = wxFileExists(settings.indexFileName);

  ObjectDatabase* database = new (std::nothrow) ObjectDatabase;
  if (database == nullptr) {
    Report(report, DB_ERR_NO_MEMORY);
    return;
  }
  int error = database->Open(dataName.c_str(), indexName.c_str(), ItemKeyPrototype(),
                             ITEM_INDEX_ORDER, kReadWrite, 1, settings.staticAreaSize,
                             settings.indexTreeCount);
  settings.writeAccess = 1;
  if (error != 0) {
    // Closes whatever the attempt left half open before its files go.
    delete database;
    database = nullptr;
    RemoveIfCreated(dataExisted, settings.dataFileName);
    RemoveIfCreated(indexExisted, settings.indexFileName);
    settings.writeAccess = 0;
    if (dataExisted && indexExisted) {
      database = new (std::nothrow) ObjectDatabase;
      if (database == nullptr) {
        Report(report, DB_ERR_NO_MEMORY);
        return;
      }
      error = database->Open(dataName.c_str(), indexName.c_str(), ItemKeyPrototype(),
                             ITEM_INDEX_ORDER, kReadOnly, 1, 0, 1);
      if (error != 0) {
        delete database;
        database = nullptr;
      }
    }
    if (database == nullptr) {
      Report(report, error);
      return;
    }
  }
  settings.database = database;

  if (database->IndexCreated(0)) {
    // Rebuild failures come as their own message boxes.
    if (RebuildIndexFile(0, 0) == 0) {
      delete settings.database;
      settings.database = nullptr;
      return;
    }
  }

  if (!database->DataFileExisted()) {
    // A new database starts from the default layout, not from the layout of
    // the database open before it.
    settings.SetDefaultColumnLayout();
    settings.columnLayout.Write(database->GetDataFile());
  } else {
    ReadColumnLayout(settings);
  }
}
