#include "app/state/app_settings.h"

#include <string>

#include "app/state/file_path.h"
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

void AppSettings::CloseDatabase() {
  // Closes the data file first, then the index files; the lock goes only
  // once everything is written.
  delete database;
  database = nullptr;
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
