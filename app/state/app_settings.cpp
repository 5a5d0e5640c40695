#include "app/state/app_settings.h"

#include <string>
#include <vector>

#include "app/model/shopping_item.h"
#include "app/state/file_path.h"
#include "app/state/operation_feedback.h"
#include "dblib/engine/db_errors.h"
#include "dblib/objects/object_database.h"
#include "dblib/util/config_file.h"

AppSettings* appSettings = nullptr;

namespace {

const char* BuildPlatformName() {
#if defined(__linux__)
  return "Linux";
#elif defined(__APPLE__)
  return "macOS";
#elif defined(_WIN32)
  return "Windows";
#else
  return "Unix";
#endif
}

}  // namespace

AppSettings::AppSettings() {
  platformName = BuildPlatformName();
  SetDefaultColumnLayout();
}

AppSettings::~AppSettings() { CloseDatabase(); }

void AppSettings::OpenFailedAdds() {
  failedAdds = std::make_unique<FailedAdds>(database);
  // Only a marker this run placed is written; the rest stay in memory.
  failedAdds->onChange = [this](const std::vector<FailedBlock>& blocks) {
    openMarker.Record(blocks);
  };
}

void AppSettings::CloseDatabase() {
  if (database != nullptr) {
    // Blocks of failed adds get a last chance; one still live would come
    // back with a rebuild of the index by a run that lost this list, and
    // the user was told the item was not added.
    ShoppingItem::RemoveLeftoverBlocks(database);
    bool writeFailed = false;
    std::vector<FailedBlock> own;
    if (failedAdds != nullptr) {
      writeFailed = failedAdds->writeFailed;
      for (const FailedBlock& block : failedAdds->Blocks()) {
        if (block.removable) own.push_back(block);
      }
    }
    // Written once more, so that what the status line says is so.
    const bool listed = !own.empty() && openMarker.Record(own);
    if (!own.empty() && FeedbackInstalled()) {
      Feedback().StatusText(listed ? LEFTOVER_LISTED_TEXT : LEFTOVER_BLOCK_TEXT);
    }
    // The data file first, then the index files. Only a close that wrote
    // everything, after a run in which no write failed, takes the marker
    // away: otherwise the next open checks the index against the data file,
    // after removing the blocks the marker lists.
    if (database->Close() == DB_ERR_NONE && !writeFailed && own.empty()) {
      openMarker.Remove();
    } else {
      openMarker.Leave();
    }
    delete database;
    database = nullptr;
  }
  failedAdds.reset();
  openMarker.Leave();
  // The lock goes only once everything is written.
  dataFileLock.Release();
}

void AppSettings::SetDefaultColumnLayout() {
  std::string names[COLUMN_COUNT];
  const char* namePointers[COLUMN_COUNT];
  for (int i = 0; i < COLUMN_COUNT; ++i) {
    names[i] = columnNames[i].utf8_string();
    namePointers[i] = names[i].c_str();
  }
  columnLayout.SetDefaults(programName.utf8_string().c_str(), namePointers);
}

bool AppSettings::WriteSetting(const char* key, const wxString& value) const {
  if (!settingsWritable) return false;
  ConfigFile file(FilePathBytes(settingsPath).c_str());
  return file.SetValue(key, value.utf8_string().c_str()) > 0;
}

bool AppSettings::WriteSettingInt(const char* key, int value) const {
  return WriteSetting(key, wxString::Format("%d", value));
}

bool AppSettings::WriteSettingBool(const char* key, bool value) const {
  return WriteSetting(key, value ? "TRUE" : "FALSE");
}
