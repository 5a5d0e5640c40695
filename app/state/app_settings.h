// AppSettings: the running program's settings, file names and open database.
//
// One AppSettings exists from start-up (LoadSettings, app/ops/load_settings.h)
// to the main frame's destructor, reached through the global appSettings.
// It owns the open ObjectDatabase (null while none is open); deleting it
// closes the database. The numeric values and their defaults are the
// toolkit-free SettingsValues; the texts, the column layout and the database
// are added here.
//
// Settings are written back one key at a time, always through WriteSetting*:
// they go only to the settings file found at start, and only when that file
// was read or did not exist yet (a folder or an unreadable file at that path
// is never written).

#ifndef QUILLCART_APP_STATE_APP_SETTINGS_H_
#define QUILLCART_APP_STATE_APP_SETTINGS_H_

#include <wx/string.h>

#include <memory>

#include "app/model/column_layout.h"
#include "app/model/failed_adds.h"
#include "app/model/settings_values.h"
#include "app/state/data_file_lock.h"
#include "app/state/open_marker.h"

class ObjectDatabase;

class AppSettings : public SettingsValues {
 public:
  AppSettings();
  ~AppSettings();
  AppSettings(const AppSettings&) = delete;
  AppSettings& operator=(const AppSettings&) = delete;

  // Writes one key to the settings file (changed in place or appended).
  // Returns false, writing nothing, when the file may not be written or the
  // write failed.
  bool WriteSetting(const char* key, const wxString& value) const;
  // "%d".
  bool WriteSettingInt(const char* key, int value) const;
  // "TRUE" or "FALSE".
  bool WriteSettingBool(const char* key, bool value) const;

  // Closes the open database, if any, and gives up the claim on its data file.
  void CloseDatabase();
  // Makes the list of failed adds of the database just opened; its changes
  // go into the marker while this run owns it.
  void OpenFailedAdds();

  bool SettingsWritable() const { return settingsWritable; }
  void SetSettingsWritable(bool writable) { settingsWritable = writable; }

  // The defaults of the column layout: the first 63 bytes of programName, the
  // default widths and columnNames. Memory only.
  void SetDefaultColumnLayout();

  wxString programName = "Quillcart";
  wxString programVersion = "4.0";
  wxString homeDirectory;
  wxString defaultHomeDirectory;
  wxString startDirectory;
  // Absolute path of the settings file in use.
  wxString settingsPath = "qcarts.ini";
  wxString settingsFileName = "qcarts.ini";
  wxString settingsVariable = "QUILLCART";
  wxString columnNames[COLUMN_COUNT] = {"Item Name", "Brand Name", "Store Name", "Price",
                                        "Quantity",  "Purchasing", "Line Total"};
  ColumnLayout columnLayout;
  ObjectDatabase* database = nullptr;
  // Held while database is open for writing.
  DataFileLock dataFileLock;
  // Placed while database is open for writing; removed by a clean close.
  OpenMarker openMarker;
  // The blocks of failed adds in database: made with it (OpenFailedAdds),
  // written into the marker whenever they change, gone with it.
  std::unique_ptr<FailedAdds> failedAdds;
  // Status-window text from before the main frame existed (the start-up
  // open); the frame shows it once its status window is there.
  wxString startupStatus;
  wxString dataExtension = ".qdb";
  wxString indexExtension = ".qix";
  wxString dataFileName = "qcarts.qdb";
  wxString indexFileName = "qcarts.qix";
  wxString homePageUrl = "https://quillcart.example.org/";
  wxString contactUrl = "mailto:quillcart@example.org";
  wxString makerName = "the Quillcart developers";
  // The platform the program was built for.
  wxString platformName = "Linux";
  wxString helpFileBase = "qcarts";

 private:
  bool settingsWritable = false;
};

extern AppSettings* appSettings;

#endif  // QUILLCART_APP_STATE_APP_SETTINGS_H_
