/*
 * Reads the column layout's title from the settings as text, and writes a new title through the
 * open database's data file, putting the in-memory layout back when that write fails.
 */
#include "app/ops/database_title.h"

#include "app/model/column_layout.h"
#include "app/model/text_field.h"
#include "app/ops/database_errors.h"
#include "app/state/app_settings.h"
#include "app/state/operation_feedback.h"
#include "dblib/objects/object_database.h"

wxString StoredDatabaseTitle() {
  if (appSettings == nullptr) return wxString();
  // The title is a fixed field of COLUMN_TITLE_SIZE bytes, turned into UTF-8 before it becomes a
  // wxString.
  return wxString::FromUTF8(TextFieldToUtf8(appSettings->columnLayout.title, COLUMN_TITLE_SIZE));
}

wxString StatusBarTitle() {
  if (appSettings == nullptr || appSettings->database == nullptr) return wxString();
  return StoredDatabaseTitle();
}

bool WriteDatabaseTitle(const wxString& title) {
  ColumnLayout& layout = appSettings->columnLayout;
  // A copy is taken before the write, so that a failed WriteTitle leaves memory as it was.
  const ColumnLayout before = layout;
  DatabaseFile* file =
      appSettings->database != nullptr ? appSettings->database->GetDataFile() : nullptr;
  if (layout.WriteTitle(file, title.utf8_string().c_str())) return true;
  layout = before;
  Feedback().StatusText(TITLE_NOT_WRITTEN_TEXT);
  WriteDatabaseErrors(appSettings->database);
  return false;
}
