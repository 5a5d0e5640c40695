/*
 * Turns the stored preferences into dialog texts, tells whether the dialog's texts differ from
 * them, and applies them. StoredPreferences and DefaultPreferences fill PreferenceTexts from
 * appSettings. PreferencesChanged and ApplyPreferences both make the home text absolute against
 * the start directory before comparing, so a relative text naming the stored folder counts as
 * unchanged. SavePreferences passes one written flag through ApplyPreferences and shows the
 * settings-write message once, after whichever step ended the save.
 */
#include "app/ops/preferences.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <string>

#include "app/model/number_text.h"
#include "app/model/sales_tax_text.h"
#include "app/model/settings_keys.h"
#include "app/ops/database_title.h"
#include "app/state/app_settings.h"
#include "app/state/message_reporter.h"

namespace {

// Creates the folder when needed; false when it cannot be.
bool MakeHomeDirectory(const wxString& folder) {
  if (wxDirExists(folder)) return true;
  wxLogNull quiet;  // our own message says it
  // An empty name is refused without trying wxMkdir; on POSIX the 0777 mode is further narrowed by
  // the process umask.
  return !folder.empty() && wxMkdir(folder, 0777);
}

}  // namespace

PreferenceTexts StoredPreferences() {
  PreferenceTexts texts;
  texts.title = StoredDatabaseTitle();
  texts.homeDirectory = appSettings->homeDirectory;
  texts.salesTax = SalesTaxFieldText(appSettings->salesTax);
  texts.remember = appSettings->rememberProgramSettings == 1;
  return texts;
}

PreferenceTexts DefaultPreferences() {
  PreferenceTexts texts = StoredPreferences();
  texts.salesTax = SalesTaxFieldText(appSettings->defaultSalesTax);
  texts.homeDirectory = appSettings->defaultHomeDirectory;
  return texts;
}

wxString AbsoluteHomeDirectory(const wxString& text) {
  if (text.empty()) return text;
  wxFileName name(text);
  // A relative text is resolved against the start directory: "lists" with start directory
  // "/home/u" becomes "/home/u/lists".
  name.MakeAbsolute(appSettings->startDirectory);
  return name.GetFullPath();
}

bool PreferencesChanged(const PreferenceTexts& fields) {
  return fields.title != StoredDatabaseTitle() ||
         AbsoluteHomeDirectory(fields.homeDirectory) != appSettings->homeDirectory ||
         SalesTaxTextChanged(fields.salesTax.utf8_string(), appSettings->salesTax) ||
         fields.remember != (appSettings->rememberProgramSettings == 1);
}

namespace {

// The steps of the table in preferences.h; written stays true while every
// key reached the settings file.
PreferencesSaved ApplyPreferences(const PreferenceTexts& fields,
                                  const std::function<bool()>& allowTitle, bool& written) {
  appSettings->rememberProgramSettings = fields.remember ? 1 : 0;
  // The write stands before "&& written" so it runs even after an earlier key failed; with the
  // operands swapped, one failed key would skip every later write.
  written =
      appSettings->WriteSettingBool(KEY_REMEMBER_PROGRAM_SETTINGS, fields.remember) && written;

  if (fields.title != StoredDatabaseTitle()) {
    // Stopped here, the remember flag is already saved, but the tax and home directory stay as
    // they were.
    if (!allowTitle()) return PreferencesSaved::kTitleRefused;
    WriteDatabaseTitle(fields.title);  // a failure is put back and reported
  }

  const std::string taxText = fields.salesTax.utf8_string();
  if (SalesTaxTextChanged(taxText, appSettings->salesTax)) {
    const double tax = ReadSalesTaxText(taxText);
    written = appSettings->WriteSetting(KEY_SALES_TAX, wxString::FromUTF8(FormatGeneral(tax))) &&
              written;
    // Kept in memory even when the key could not be written, so the value holds for this run.
    appSettings->salesTax = tax;
  }

  const wxString home = AbsoluteHomeDirectory(fields.homeDirectory);
  if (home != appSettings->homeDirectory) {
    if (!MakeHomeDirectory(home)) {
      messageReporter->ShowMessage("Could not change your home directory", " ", " ");
      // The stored home directory is left unchanged when the folder cannot be made.
      return PreferencesSaved::kHomeRefused;
    }
    appSettings->homeDirectory = home;
    written = appSettings->WriteSetting(KEY_HOME_DIRECTORY, home) && written;
  }
  return PreferencesSaved::kAll;
}

}  // namespace

PreferencesSaved SavePreferences(const PreferenceTexts& fields,
                                 const std::function<bool()>& allowTitle) {
  bool written = true;
  const PreferencesSaved saved = ApplyPreferences(fields, allowTitle, written);
  // The values hold for this run; the user must know they will not last.
  if (!written) {
    messageReporter->ShowMessage(SETTINGS_WRITE_ERROR_TEXT, appSettings->settingsPath, " ");
  }
  return saved;
}
