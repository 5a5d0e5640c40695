/*
 * Holds the steps export and template share: the heading line, a ReplacingFile opened for the
 * chosen path with the program's refusals and messages, and write or commit failures reported in
 * the status window.
 */
#include "app/ops/text_output.h"

#include <wx/filefn.h>

#include "app/model/item_text_line.h"
#include "app/ops/chosen_file.h"
#include "app/state/app_settings.h"
#include "app/state/file_path.h"
#include "app/state/message_reporter.h"
#include "app/state/operation_feedback.h"

std::string TextHeadingLine() {
  static const char* const kDefaults[COLUMN_COUNT] = {"Item Name", "Brand Name", "Store Name",
                                                     "Price",     "Quantity",   "Purchasing",
                                                     "Line Total"};
  std::string names[COLUMN_COUNT];
  for (int i = 0; i < COLUMN_COUNT; ++i) {
    // Without loaded settings, the built-in column names are used.
    names[i] = appSettings != nullptr ? appSettings->columnNames[i].utf8_string() : kDefaults[i];
  }
  return BuildHeadingLine(names);
}

std::unique_ptr<ReplacingFile> OpenTextTarget(const wxString& path, const wxString& openingText,
                                              const wxString& openError) {
  // Either refusal returns null before any temporary file is made.
  if (RefuseProgramFile(path) || RefuseHeldFile(path)) return nullptr;
  auto file = std::make_unique<ReplacingFile>(FilePathBytes(path));
  const bool opened = file->Open();
  // When an existing file cannot be replaced, only the overwrite message is shown, with no status
  // lines.
  if (!opened && wxFileExists(path)) {
    messageReporter->ShowMessage("Error overwriting exiting file\n", " ", " ");
    return nullptr;
  }
  Feedback().StatusText(openingText);
  Feedback().StatusText(path);
  Feedback().StatusText("\n");
  // For a path that does not exist yet, the status window gets the opening line before the
  // failure, and openError then appears in a message box.
  if (!opened) {
    Feedback().StatusText("Could not write to: ");
    Feedback().StatusText(path);
    Feedback().StatusText("\n");
    messageReporter->ShowMessage(openError, " ", " ");
    return nullptr;
  }
  return file;
}

void ReportTextWriteError(const wxString& path) {
  Feedback().StatusText("Error writing file: ");
  Feedback().StatusText(path);
  Feedback().StatusText("\n");
}

// The failure names the user's path rather than the resolved target Commit used.
bool CommitTextTarget(ReplacingFile& file, const wxString& path) {
  if (file.Commit()) return true;
  ReportTextWriteError(path);
  return false;
}
