// ObjectDatabase queries: the trees of the slots and the error codes and
// texts of each file.

#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"

// Negative slots from int callers must be filtered before the cast: -1 would become 4294967295.
// Any slot below Count() has an IndexSlot, so only the tree can be null.
IndexTree* ObjectDatabase::GetIndex(unsigned slot) const {
  if (!indexes || slot >= indexes->Count()) return nullptr;
  return indexes->Slot(static_cast<int>(slot))->tree.get();
}

int ObjectDatabase::IndexCreated(int slot) const {
  const IndexSlot* s = Slot(slot);
  // Without a table, or outside it, the result is 0.
  return s != nullptr && s->created == 1;
}

int ObjectDatabase::GetDataFileError() const {
  return dataFile ? dataFile->GetError() : DB_ERR_NO_DATABASE;
}

int ObjectDatabase::SetDataFileError(int code) {
  return dataFile ? dataFile->SetError(code) : DB_ERR_NO_DATABASE;
}

int ObjectDatabase::GetIndexError(int slot) const {
  // A negative slot is turned into null before the unsigned cast.
  const IndexTree* tree =
      slot < 0 ? nullptr : GetIndex(static_cast<unsigned>(slot));
  return tree != nullptr ? tree->GetError() : DB_ERR_NO_DATABASE;
}

int ObjectDatabase::SetIndexError(int code, int slot) {
  IndexTree* tree = slot < 0 ? nullptr : GetIndex(static_cast<unsigned>(slot));
  return tree != nullptr ? tree->SetError(code) : DB_ERR_NO_DATABASE;
}

const char* ObjectDatabase::DataFileErrorText() const {
  // Without a data file this is the text of DB_ERR_NO_DATABASE.
  return DatabaseErrorText(GetDataFileError());
}

const char* ObjectDatabase::IndexErrorText(int slot) const {
  return DatabaseErrorText(GetIndexError(slot));
}
