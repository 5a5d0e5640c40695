// The target of an export or a template: the checks and messages shared by
// both around a ReplacingFile.

#ifndef QUILLCART_APP_OPS_TEXT_OUTPUT_H_
#define QUILLCART_APP_OPS_TEXT_OUTPUT_H_

#include <memory>
#include <string>

#include <wx/string.h>

#include "app/ops/replacing_file.h"

// The heading line of the settings' column names (not the grid's headings).
std::string TextHeadingLine();

// Refuses a program file and another copy's open data file (chosen_file.h);
// otherwise appends openingText, the path and "\n" to the status window and
// creates the temporary file. When the target cannot be replaced or that
// fails: for an existing target the message "Error overwriting exiting file\n";
// for a new one "Could not write to: " and the path in the status window,
// then openError in a message box. Null when nothing may be written.
std::unique_ptr<ReplacingFile> OpenTextTarget(const wxString& path, const wxString& openingText,
                                              const wxString& openError);

// Puts the written file in place; on failure appends "Error writing file: ",
// the path and "\n" to the status window. True when the target was replaced.
bool CommitTextTarget(ReplacingFile& file, const wxString& path);

// The status line of a failed write, used where a write fails before the end.
void ReportTextWriteError(const wxString& path);

#endif  // QUILLCART_APP_OPS_TEXT_OUTPUT_H_
