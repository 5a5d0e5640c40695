/*
 * Derives a database's base name from a path, and picks the name to open at start-up from the
 * arguments and the settings.
 */
#include "app/model/database_name.h"

std::string DatabaseBaseName(const std::string& name) {
  const size_t slash = name.rfind('/');
  const size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
  // The search starts after the last "/": "/home/a/my.lists/shop.qdb" gives
  // "/home/a/my.lists/shop".
  const size_t dot = name.find('.', fileStart);
  return dot == std::string::npos ? name : name.substr(0, dot);
}

DatabaseChoice ChooseDatabaseName(int argumentCount, const std::string& firstArgument,
                                  bool settingsLoaded, const char* dbFileName,
                                  const std::string& defaultName) {
  // This test comes first, so the no-settings default applies only when no argument was given; a
  // single argument wins over any setting.
  if (!settingsLoaded && argumentCount == 0) {
    return {defaultName, DatabaseNameSource::kNoSettings};
  }
  if (argumentCount == 1) return {firstArgument, DatabaseNameSource::kArgument};
  // An empty value names no file: treated as absent.
  if (dbFileName != nullptr && dbFileName[0] != '\0') return {dbFileName, DatabaseNameSource::kSetting};
  return {defaultName, DatabaseNameSource::kSettingMissing};
}
