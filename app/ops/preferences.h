// The user preferences: database title, home directory, sales tax and
// whether program settings are remembered.
//
// The preferences dialog shows PreferenceTexts and hands back what the user
// left in its fields; everything it does with them is here. SavePreferences
// applies the fields in a fixed order, and each step writes its settings
// key on its own:
//
//   step  field          applied when                     key written
//   1     remember       always                           RememberProgramSettings
//   2     title          it differs from the stored one   (the data file)
//   3     sales tax      its value differs                SalesTax, "%g"
//   4     home directory it differs (made absolute)       HomeDirectory
//
// Step 2 stops the save when the database may not be written (allowTitle
// says no, having told the user); a title whose write fails is put back and
// reported in the status window (WriteDatabaseTitle), and the save goes on. Step 4 stops it when
// the folder cannot be created ("Could not change your home directory").
// A key that could not be written (the file read-only, its folder gone, or
// a settings file that is not to be written) is reported once per save,
// after the steps: SETTINGS_WRITE_ERROR_TEXT and the file's name; the values
// still hold until the program ends.

#ifndef QUILLCART_APP_OPS_PREFERENCES_H_
#define QUILLCART_APP_OPS_PREFERENCES_H_

#include <functional>

#include <wx/string.h>

#include "app/ops/settings_write.h"

struct PreferenceTexts {
  wxString title;
  wxString homeDirectory;
  wxString salesTax;
  bool remember = false;
};

// The stored values: the column layout's title, the home directory, the sales
// tax (SalesTaxFieldText) and the remember flag.
PreferenceTexts StoredPreferences();

// What Default puts in the fields: the stored title and remember flag, the
// default sales tax and the default home directory.
PreferenceTexts DefaultPreferences();

// A home directory as it is stored: a relative one is taken relative to the
// start directory; an empty text stays empty.
wxString AbsoluteHomeDirectory(const wxString& text);

// Whether any field stands for another value than the stored one.
bool PreferencesChanged(const PreferenceTexts& fields);

enum class PreferencesSaved {
  kAll,           // every step ran
  kTitleRefused,  // stopped at the title: no database to write it to
  kHomeRefused,   // stopped at the home directory: it could not be created
};

// Applies the fields as the table above says. allowTitle runs only when the
// title differs.
PreferencesSaved SavePreferences(const PreferenceTexts& fields,
                                 const std::function<bool()>& allowTitle);

#endif  // QUILLCART_APP_OPS_PREFERENCES_H_
