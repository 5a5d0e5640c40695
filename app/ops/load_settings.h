// LoadSettings: the program's start-up read of its settings.
//
// Creates appSettings, finds and reads the settings file, applies its keys
// (app/model/settings_keys.h) to appSettings and printSettings, chooses the
// database (the one command-line argument, else DBFileName, else the
// default) and opens it silently. Failures are reported in message boxes;
// when the database cannot be opened appSettings->database stays null.
//
// args are the command-line arguments with the program's name first, as the
// application object receives them: exactly one argument names the database;
// with exactly two the second is the settings file.

#ifndef QUILLCART_APP_OPS_LOAD_SETTINGS_H_
#define QUILLCART_APP_OPS_LOAD_SETTINGS_H_

#include <wx/arrstr.h>

// REQUIRES: printSettings exists (its keys are applied here).
void LoadSettings(const wxArrayString& args);

#endif  // QUILLCART_APP_OPS_LOAD_SETTINGS_H_
