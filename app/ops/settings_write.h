// What a command says when a settings key it wrote did not reach the
// settings file (the file read-only, its folder gone, its place taken by a
// folder, or a settings file that is not to be written): the value still
// holds until the program ends, but the next start will not see it.

#ifndef QUILLCART_APP_OPS_SETTINGS_WRITE_H_
#define QUILLCART_APP_OPS_SETTINGS_WRITE_H_

// Followed by the settings file's path.
inline constexpr char SETTINGS_WRITE_ERROR_TEXT[] = "Error writing the settings file:\n";

// Appends SETTINGS_WRITE_ERROR_TEXT and the settings file's path, as a line,
// to the status window when written is false. A command calls it once, with
// whether every key it wrote was written.
void ReportSettingsWrite(bool written);

#endif  // QUILLCART_APP_OPS_SETTINGS_WRITE_H_
