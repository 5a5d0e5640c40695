/*
 * Works out the data and index file names that a chosen path stands for, and decides whether an
 * existing pair may be replaced. DerivedDatabasePair cuts the path to its base name and adds the
 * configured extensions. ConfirmReplacingPair then asks the user only when one of the two names is
 * taken and the save dialog has not already asked about it.
 */
#include "app/ops/database_pair.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include "app/model/database_name.h"
#include "app/ops/switch_database.h"
#include "app/state/app_settings.h"
#include "app/state/file_path.h"
#include "app/state/operation_feedback.h"

DatabasePair DerivedDatabasePair(const wxString& chosenPath) {
  // The cut is made on the path's byte form and converted back, so "lists/shop.old.qdb" becomes
  // "lists/shop" before both extensions are added.
  const wxString base = FilePathFromBytes(DatabaseBaseName(FilePathBytes(chosenPath)).c_str());
  return {base + appSettings->dataExtension, base + appSettings->indexExtension};
}

wxString ReplacePairQuestion(const DatabasePair& pair) {
  return REPLACE_DATABASE_TEXT + pair.dataName + REPLACE_DATABASE_TEXT2;
}

bool ConfirmReplacingPair(const wxString& chosenPath, const DatabasePair& pair) {
  // A folder with that name counts as existing too, so it also leads to the question.
  const bool dataExists = wxFileExists(pair.dataName) || wxDirExists(pair.dataName);
  const bool indexExists = wxFileExists(pair.indexName) || wxDirExists(pair.indexName);
  if (!dataExists && !indexExists) return true;
  // The save dialog has asked about the chosen file itself.
  if (dataExists && wxFileName(chosenPath).SameAs(wxFileName(pair.dataName))) return true;
  return Feedback().AskYesNo(ReplacePairQuestion(pair));
}
