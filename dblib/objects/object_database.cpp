// ObjectDatabase: opening, creating and closing the data file and the
// index slots.

#include "dblib/objects/object_database.h"

#include <new>

#include "dblib/engine/db_errors.h"
#include "dblib/index/index_key.h"
#include "dblib/index/index_tree.h"

namespace {

// A null name counts as absent, so the open paths create rather than open; the result is always 0
// or 1.
int NamedFileExists(const char* name) {
  return name != nullptr && DatabaseFile::Exists(name) != 0;
}

}  // namespace

ObjectDatabase::~ObjectDatabase() {
  // Whatever Close could not close is freed by the members' destructors.
  Close();
}

IndexSlot* ObjectDatabase::Slot(int slot) const {
  return indexes ? indexes->Slot(slot) : nullptr;
}

int ObjectDatabase::Open(const char* dataName, const char* indexName,
                         const IndexKey* key, Int32LE order, int mode,
                         int useIndex, Int32LE staticAreaSize, int treeCount) {
  // A failed Close returns at once and leaves everything as it was; after a successful one the
  // slot table is gone, so Make below starts fresh.
  int rc = Close();
  if (rc != DB_ERR_NONE) return rc;

  // useIndexes is cleared before the key check, so a refused open never reports indexes.
  useIndexes = 0;
  if (useIndex != 0) {
    if (key == nullptr) return DB_ERR_NULL_POINTER;
    indexes = IndexSlotTable::Make(1);
    if (!indexes) return DB_ERR_NO_MEMORY;
    useIndexes = 1;
    // Slot 0 is configured before any file is touched, so a failed data file open still leaves a
    // configured, treeless slot.
    IndexSlot* slot = indexes->Slot(0);
    slot->entrySize = key->EntrySize();
    slot->order = order;
    slot->inUse = 1;
  }

  rc = OpenOrCreateDataFile(dataName, mode, staticAreaSize);
  // Without a slot table (useIndex 0) the open ends with the data file.
  if (rc != DB_ERR_NONE || !indexes) return rc;
  return OpenOrCreateIndex(indexName, 0, key, order, mode, treeCount);
}

int ObjectDatabase::OpenShared(const char* dataName,
                               std::unique_ptr<IndexSlotTable>&& tables,
                               int mode, Int32LE staticAreaSize) {
  int rc = Close();
  if (rc != DB_ERR_NONE) return rc;
  // The table is moved only after the data file opened, so on any failure the caller still owns
  // it; no created flags are set for its trees.
  rc = OpenOrCreateDataFile(dataName, mode, staticAreaSize);
  if (rc != DB_ERR_NONE) return rc;
  indexes = std::move(tables);
  useIndexes = indexes ? 1 : 0;
  return DB_ERR_NONE;
}

int ObjectDatabase::OpenMany(const char* dataName,
                             const char* const* indexNames, int count,
                             const IndexKey* key, Int32LE order, int mode,
                             Int32LE staticAreaSize) {
  int rc = Close();
  if (rc != DB_ERR_NONE) return rc;

  useIndexes = 0;
  if (count > 0) {
    if (key == nullptr || indexNames == nullptr) return DB_ERR_NULL_POINTER;
    // Make clamps count, and the loops below use Count(), so with count 300 only indexNames[0 ..
    // 254] are read.
    indexes = IndexSlotTable::Make(count);
    if (!indexes) return DB_ERR_NO_MEMORY;
    useIndexes = 1;
    for (unsigned i = 0; i < indexes->Count(); ++i) {
      IndexSlot* slot = indexes->Slot(static_cast<int>(i));
      slot->entrySize = key->EntrySize();
      slot->order = order;
      slot->inUse = 1;
    }
  }

  rc = OpenOrCreateDataFile(dataName, mode, staticAreaSize);
  if (rc != DB_ERR_NONE || !indexes) return rc;
  for (unsigned i = 0; i < indexes->Count(); ++i) {
    rc = OpenOrCreateIndex(indexNames[i], static_cast<int>(i), key, order, mode,
                           1);
    // The first failing slot stops the open: lower slots keep their trees, higher ones stay
    // configured without one.
    if (rc != DB_ERR_NONE) return rc;
  }
  return DB_ERR_NONE;
}

int ObjectDatabase::OpenOrCreateDataFile(const char* dataName, int mode,
                                         Int32LE staticAreaSize) {
  if (!NamedFileExists(dataName)) {
    const int rc = CreateDataFile(dataName, staticAreaSize);
    if (rc != DB_ERR_NONE) return rc;
    // dataFileExisted is set only on success, so a failed open keeps the previous value, which
    // OpenOrCreateIndex would otherwise misread.
    dataFileExisted = 0;
  } else {
    const int rc = OpenDataFile(dataName, mode);
    if (rc != DB_ERR_NONE) return rc;
    dataFileExisted = 1;
  }
  return DB_ERR_NONE;
}

int ObjectDatabase::OpenOrCreateIndex(const char* name, int slot,
                                      const IndexKey* key, Int32LE order,
                                      int mode, int treeCount) {
  // A new data file gets a new index whatever lies on disk: an old index
  // could only point into the data that is gone.
  if (dataFileExisted == 0)
    return CreateIndex(name, slot, key, order, treeCount);
  if (!NamedFileExists(name)) {
    // created is set before the create, so it stays 1 even when the create fails.
    Slot(slot)->created = 1;
    return CreateIndex(name, slot, key, order, treeCount);
  }
  return OpenIndex(name, slot, key, order, mode);
}

int ObjectDatabase::Close() {
  // A data file that fails to close does not stop the slots from being closed.
  int first = CloseDataFile();
  if (!indexes) return first;

  int failed = 0;
  for (unsigned i = 0; i < indexes->Count(); ++i) {
    const int rc = CloseIndex(static_cast<int>(i));
    if (rc == DB_ERR_NONE) continue;
    // lastSlot names the lowest failing slot: with slots 2 and 4 failing it is 2, and without a
    // data file error slot 2's code is returned.
    if (!failed) indexes->SetLastSlot(static_cast<int>(i));
    failed = 1;
    if (first == DB_ERR_NONE) first = rc;
  }
  // A tree that would not close stays in its slot so its error can be read
  // and the close retried; the destructor frees it in any case.
  if (!failed) indexes.reset();
  return first;
}

int ObjectDatabase::CreateDataFile(const char* name, Int32LE staticAreaSize) {
  // A failed close returns before the old file object is replaced, so its error stays readable.
  const int rc = CloseDataFile();
  if (rc != DB_ERR_NONE) return rc;
  dataFile.reset(new (std::nothrow) DatabaseFile);
  if (!dataFile) return DB_ERR_NO_MEMORY;
  // The file object is installed before Create, so a failed create leaves its error readable
  // through GetDataFileError.
  return dataFile->Create(name, staticAreaSize, DB_REVISION_C);
}

int ObjectDatabase::OpenDataFile(const char* name, int mode) {
  const int rc = CloseDataFile();
  if (rc != DB_ERR_NONE) return rc;
  dataFile.reset(new (std::nothrow) DatabaseFile);
  if (!dataFile) return DB_ERR_NO_MEMORY;
  return dataFile->Open(name, mode);
}

int ObjectDatabase::CloseDataFile() {
  if (!dataFile) return DB_ERR_NONE;
  if (dataFile->Close() != DB_ERR_NONE) return dataFile->GetError();
  dataFile.reset();
  return DB_ERR_NONE;
}

int ObjectDatabase::CreateIndex(const char* name, int slot, const IndexKey* key,
                                Int32LE order, int treeCount) {
  IndexSlot* s = Slot(slot);
  if (s == nullptr) return DB_ERR_NO_DATABASE;
  if (key == nullptr) return DB_ERR_NULL_POINTER;
  // 0 or a negative count becomes one tree.
  if (treeCount <= 0) treeCount = 1;
  // This goes through ObjectDatabase::CloseIndex, so replacing an open tree clears inUse.
  const int rc = CloseIndex(slot);
  if (rc != DB_ERR_NONE) return rc;
  s->tree.reset(new (std::nothrow) IndexTree(key, order, DB_INDEX_USER_VALUE));
  if (!s->tree) return DB_ERR_NO_MEMORY;
  // The tree owns its file from the start, so a failed create leaves the
  // error readable through the slot and nothing to leak.
  return s->tree->Create(name, treeCount);
}

int ObjectDatabase::OpenIndex(const char* name, int slot, const IndexKey* key,
                              Int32LE order, int mode) {
  IndexSlot* s = Slot(slot);
  if (s == nullptr) return DB_ERR_NO_DATABASE;
  if (key == nullptr) return DB_ERR_NULL_POINTER;
  const int rc = CloseIndex(slot);
  if (rc != DB_ERR_NONE) return rc;
  s->tree.reset(new (std::nothrow) IndexTree(key, order, DB_INDEX_USER_VALUE));
  if (!s->tree) return DB_ERR_NO_MEMORY;
  return s->tree->Open(name, mode);
}

int ObjectDatabase::CloseIndex(int slot) {
  IndexSlot* s = Slot(slot);
  if (s == nullptr) return DB_ERR_NO_DATABASE;
  // Checking the tree here, rather than leaving it to the table, keeps inUse set on a slot
  // configured by an open but not yet given a tree.
  if (!s->tree) return DB_ERR_NONE;  // a slot never opened keeps its setup
  // indexes is non-null here, since Slot returned a slot.
  const int rc = indexes->CloseIndex(slot);
  if (rc == DB_ERR_NONE) s->inUse = 0;
  return rc;
}

ObjectDatabase::Released ObjectDatabase::Release() {
  Released released;
  // Both members are left empty, so a later Close or the destructor finds nothing to close.
  released.dataFile = std::move(dataFile);
  released.indexes = std::move(indexes);
  return released;
}

std::unique_ptr<DatabaseFile> ObjectDatabase::ReleaseDataFile() {
  return std::move(dataFile);
}

std::unique_ptr<IndexSlotTable> ObjectDatabase::ReleaseIndexes() {
  return std::move(indexes);
}
