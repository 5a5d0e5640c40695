#include "app/ops/compare_index.h"

#include "app/model/shopping_item.h"
#include "app/ops/database_errors.h"
#include "app/state/app_settings.h"
#include "app/state/operation_feedback.h"
#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"

IndexComparison CompareNameIndex(ObjectDatabase* db) {
  if (db == nullptr || db->GetDataFile() == nullptr || db->GetIndex(0) == nullptr) {
    return IndexComparison::kReadFailed;
  }
  db->SetDataFileError(DB_ERR_NONE);
  db->SetIndexError(DB_ERR_NONE, 0);
  ShoppingItem item(db);
  long items = 0;
  const int matches = item.CompareIndexCounting(0, &items);
  // A key that is not there leaves DB_ERR_NOT_FOUND in the index; any other
  // code, in either file, means something could not be read. That holds for
  // a match too: a walk whose first read fails has seen no item at all.
  const int indexError = db->GetIndexError(0);
  if (db->GetDataFileError() != DB_ERR_NONE ||
      (indexError != DB_ERR_NONE && indexError != DB_ERR_NOT_FOUND)) {
    return IndexComparison::kReadFailed;
  }
  // A tree whose header holds another key count (its last write was lost)
  // is no match either.
  const bool countsAgree = static_cast<long>(db->GetIndex(0)->KeyCount()) == items;
  return matches == 1 && countsAgree ? IndexComparison::kMatches : IndexComparison::kDiffers;
}

wxString CompareIndexHeading() {
  return "\nComparing the index file to the data file...\n";
}

wxString CompareIndexResultText(IndexComparison result) {
  switch (result) {
    case IndexComparison::kMatches:
      return "The index file checks good.\n";
    case IndexComparison::kDiffers:
      return "The index file does not match the data file!\n"
             "The index file needs to be rebuilt.\n";
    case IndexComparison::kReadFailed:
      break;
  }
  return "The index file could not be compared to the data file!\n";
}

void CompareIndexFile() {
  if (appSettings == nullptr || appSettings->database == nullptr) return;
  ObjectDatabase* db = appSettings->database;
  Feedback().StatusText(CompareIndexHeading());
  const IndexComparison result = CompareNameIndex(db);
  Feedback().StatusText(CompareIndexResultText(result));
  if (result == IndexComparison::kReadFailed) WriteDatabaseErrors(db);
}
