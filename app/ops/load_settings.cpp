/*
 * Rebuilds appSettings at start-up, finds the settings file from the arguments, an environment
 * variable and the working directory, and reads it unless that path is a folder. With no file and
 * no argument it opens the default database and records its name; otherwise the file's keys set
 * the home folder, the settings and the print options before the chosen database is opened.
 */
#include "app/ops/load_settings.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "app/model/database_name.h"
#include "app/model/settings_keys.h"
#include "app/model/settings_path.h"
#include "app/ops/open_database.h"
#include "app/ops/preferences.h"
#include "app/state/print_settings.h"
#include "app/state/app_settings.h"
#include "app/state/file_path.h"
#include "app/state/message_reporter.h"
#include "dblib/util/config_file.h"

namespace {

// The folder of the file dialogs; created when it does not exist. A folder
// that cannot be created falls back to the start directory, silently. Kept
// absolute, as the preferences store it, so that a relative setting is not
// taken for a change there.
wxString ChooseHomeDirectory(const SettingsKeys& keys, const wxString& startDirectory) {
  // No HomeDirectory key, or one that gives an empty absolute path, keeps the start directory.
  if (!keys.homeDirectory.has_value()) return startDirectory;
  const wxString folder = AbsoluteHomeDirectory(wxString::FromUTF8(*keys.homeDirectory));
  if (folder.empty()) return startDirectory;
  if (wxDirExists(folder)) return folder;
  // wxLogNull silences wx logging while it lives, so a failed wxMkdir shows no error box before
  // falling back.
  wxLogNull quiet;
  return wxMkdir(folder, 0777) ? folder : startDirectory;
}

void ApplyPrintSettings(const SettingsKeys& keys) {
  // With no print settings object the print keys are skipped.
  if (printSettings == nullptr) return;
  const PrintKeyEffects effects = ApplyPrintKeys(keys, *printSettings);
  // Orientation and paper type are pushed out only when ApplyPrintKeys reports that their keys
  // changed them.
  if (effects.applyOrientation) printSettings->ApplyOrientation();
  if (effects.applyPaperType) printSettings->ApplyPaperType();
}

}  // namespace

void LoadSettings(const wxArrayString& args) {
  // Any earlier appSettings is discarded, so every field starts from AppSettings's defaults.
  delete appSettings;
  appSettings = new AppSettings;
  AppSettings& settings = *appSettings;

  const wxString workingDirectory = wxGetCwd();
  settings.startDirectory = workingDirectory;
  settings.defaultHomeDirectory = workingDirectory;

  std::vector<std::string> arguments;
  // Index 0 is the program's name: "prog shop.qdb" gives one argument.
  for (size_t i = 1; i < args.size(); ++i) arguments.push_back(FilePathBytes(args[i]));
  wxString variableValue;
  // An unset variable passes null below, which keeps it apart from one set to an empty value.
  const bool variableSet = wxGetEnv(settings.settingsVariable, &variableValue);
  const std::string variableBytes = FilePathBytes(variableValue);
  const std::string settingsPath =
      ResolveSettingsPath(arguments, variableSet ? variableBytes.c_str() : nullptr,
                          FilePathBytes(workingDirectory), FilePathBytes(settings.settingsFileName));
  settings.settingsPath = FilePathFromBytes(settingsPath.c_str());

  ConfigFile file;
  // Reading a folder as a file would look like an empty settings file.
  const bool loaded = !wxDirExists(settings.settingsPath) && file.Load(settingsPath.c_str()) == 1;
  settings.SetSettingsWritable(SettingsMayBeWritten(loaded, settingsPath));

  const int argumentCount = static_cast<int>(arguments.size());
  // The first argument is taken from args[1] as UTF-8 for the name choice.
  const std::string firstArgument = argumentCount > 0 ? args[1].utf8_string() : std::string();
  const std::string defaultName = settings.dataFileName.utf8_string();

  if (!loaded && argumentCount == 0) {
    messageReporter->ShowMessage("Cannot locate the previous database file!\n", "Defaulting to: ",
                                 settings.dataFileName);
    SelectDatabase(settings.dataFileName, 0);
    // Remembered as New and Open Database do, so the notice comes once, not
    // at every start.
    if (settings.database != nullptr) {
      // Only a database that actually opened is recorded, as its base name without extension.
      settings.WriteSetting(KEY_DB_FILE_NAME,
                            wxString::FromUTF8(DatabaseBaseName(defaultName)));
    }
    return;
  }

  const SettingsKeys keys = ReadSettingsKeys(file);
  const DatabaseChoice choice =
      ChooseDatabaseName(argumentCount, firstArgument, loaded,
                         keys.dbFileName ? keys.dbFileName->c_str() : nullptr, defaultName);
  // The file loaded but had no DBFileName key: the user is told the default is used.
  if (choice.source == DatabaseNameSource::kSettingMissing) {
    messageReporter->ShowMessage("DBFileName section missing in config file:\n",
                                 settings.settingsPath,
                                 "\nDefaulting to: " + settings.dataFileName);
  }

  settings.homeDirectory = ChooseHomeDirectory(keys, settings.startDirectory);
  ApplySettingsKeys(keys, settings);
  ApplyPrintSettings(keys);

  // For an argument the original wxString goes to SelectDatabase rather than the chosen name's
  // bytes.
  SelectDatabase(choice.source == DatabaseNameSource::kArgument ? args[1]
                                                                 : wxString::FromUTF8(choice.name),
                 0);
}
