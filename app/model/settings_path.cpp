/*
 * Picks the settings file from the arguments, the environment or a default name, and makes that
 * path absolute. It also decides whether the program may write to that file after start-up.
 */
#include "app/model/settings_path.h"

#include <filesystem>
#include <system_error>

std::string ResolveSettingsPath(const std::vector<std::string>& args,
                                const char* environmentValue,
                                const std::string& workingDirectory,
                                const std::string& fileName) {
  std::filesystem::path chosen;
  if (args.size() == 2) {
    chosen = args[1];
  } else if (environmentValue != nullptr && environmentValue[0] != '\0') {
    chosen = environmentValue;
  } else {
    chosen = fileName;
  }
  if (chosen.is_absolute()) return chosen.string();
  return (std::filesystem::path(workingDirectory) / chosen).string();
}

bool SettingsMayBeWritten(bool loaded, const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  // With the error code, status does not throw. A missing path reads as not_found, and other
  // failures read as none, so in the unread case only a missing path passes.
  std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::directory) return false;
  if (loaded) return true;
  // Not read: only a path where nothing exists yet may be written.
  return status.type() == std::filesystem::file_type::not_found;
}
