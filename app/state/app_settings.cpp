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

// Blocks of failed adds in the open database are written into its marker,
// where the run after a crash finds them.
void RecordLeftovers(ObjectDatabase* db, const std::vector<Int32LE>& blocks) {
  if (appSettings == nullptr || db != appSettings->database) return;
  appSettings->openMarker.Record(blocks);
}

}  // namespace

AppSettings::AppSettings() {
  platformName = BuildPlatformName();
  SetDefaultColumnLayout();
  ShoppingItem::SetLeftoverRecorder(&RecordLeftovers);
}

AppSettings::~AppSettings() { CloseDatabase(); }

void AppSettings::CloseDatabase() {
  if (database != nullptr) {
    // Blocks of failed adds get a last chance; one still live would come
    // back with the next rebuild of the index, and the user was told the
    // item was not added.
    bool writeFailed = false;
    const std::vector<Int32LE> left = ShoppingItem::ForgetWriteTrouble(database, &writeFailed);
    // Written once more, so that what the status line says is so.
    const bool listed = !left.empty() && openMarker.Record(left);
    if (!left.empty() && FeedbackInstalled()) {
      Feedback().StatusText(listed ? LEFTOVER_LISTED_TEXT : LEFTOVER_BLOCK_TEXT);
    }
    // The data file first, then the index files. Only a close that wrote
    // everything, after a run in which no write failed, takes the marker
    // away: otherwise the next open checks the index against the data file,
    // after removing the blocks the marker lists.
    if (database->Close() == DB_ERR_NONE && !writeFailed && left.empty()) {
      openMarker.Remove();
    } else {
      openMarker.Leave();
    }
    delete database;
    database = nullptr;
  }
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
