// Where the settings file is, and whether the program may write it.
//
// The settings file is found once, at start: the second of exactly two
// command-line arguments; else the QUILLCART environment variable (the whole
// path; an empty value counts as unset); else qcarts.ini in the working
// directory. The path is made absolute against the working directory of the
// start, so that later changes of the working directory (file dialogs) never
// send a setting to another file.

#ifndef QUILLCART_APP_MODEL_SETTINGS_PATH_H_
#define QUILLCART_APP_MODEL_SETTINGS_PATH_H_

#include <string>
#include <vector>

// The settings file's name in the working directory, and the variable that
// can name another file.
constexpr char SETTINGS_FILE_NAME[] = "qcarts.ini";
constexpr char SETTINGS_VARIABLE[] = "QUILLCART";

// args: the command-line arguments after the program name. environmentValue:
// the variable's value, null when unset. workingDirectory: absolute.
std::string ResolveSettingsPath(const std::vector<std::string>& args,
                                const char* environmentValue,
                                const std::string& workingDirectory,
                                const std::string& fileName = SETTINGS_FILE_NAME);

// Whether settings may be written to path after the start-up read: yes when
// the read succeeded, or when nothing exists at path yet (the first write
// creates it). A folder, or a file that could not be read, is never written:
// writing would replace or append to something that is not our settings file.
bool SettingsMayBeWritten(bool loaded, const std::string& path);

#endif  // QUILLCART_APP_MODEL_SETTINGS_PATH_H_
