// Binding, object headers and the whole-object operations of StoredObject.

#include "dblib/objects/stored_object.h"

#include "dblib/engine/database_file.h"
#include "dblib/engine/db_errors.h"
#include "dblib/objects/object_database.h"

StoredObject::StoredObject(ObjectDatabase* db) { Attach(db); }

int StoredObject::Attach(ObjectDatabase* db) {
  // The data file is checked only here; later calls check it again through DataFile. A refused
  // Attach leaves an already bound object on its old database.
  if (db == nullptr || db->GetDataFile() == nullptr) return DB_ERR_NO_DATABASE;
  database = db;
  return DB_ERR_NONE;
}

DatabaseFile* StoredObject::DataFile() const {
  return database != nullptr ? database->GetDataFile() : nullptr;
}

int StoredObject::UsingIndexes() const {
  // DataFile is checked first, so a database without a data file gives 0 whatever UsesIndexes
  // says.
  return DataFile() != nullptr && database->UsesIndexes() == 1;
}

int StoredObject::WriteObjectHeader(const ObjectHeader& header, Int32LE at) {
  DatabaseFile* file = DataFile();
  if (file == nullptr) return DB_ERR_NO_DATABASE;
  return file->Write(&header, DB_OBJECT_HEADER_SIZE, at, 1, 1);
}

int StoredObject::ReadObjectHeader(ObjectHeader& header, Int32LE at) {
  DatabaseFile* file = DataFile();
  if (file == nullptr) return DB_ERR_NO_DATABASE;
  return file->Read(&header, DB_OBJECT_HEADER_SIZE, at);
}

int StoredObject::Store(int onlyIfAbsent) {
  if (DataFile() == nullptr) return 0;
  // Find succeeding gives 1 with nothing written; otherwise a Write result of 0 gives 1 and any
  // error code gives 0.
  if (onlyIfAbsent != 0 && Find() != 0) return 1;
  return Write() == DB_ERR_NONE;
}

int StoredObject::DeleteAt(Int32LE at) {
  DatabaseFile* file = DataFile();
  if (file == nullptr) return 0;
  return file->Delete(at, 0);
}

int StoredObject::ReadAt(Int32LE at) {
  if (DataFile() == nullptr) return 0;
  if (Read(at) != DB_ERR_NONE) return 0;
  // address changes only after a successful Read, so a failed ReadAt keeps the old one.
  address = at;
  return 1;
}

int StoredObject::Reread() {
  if (DataFile() == nullptr) return 0;
  // An object never stored or found rereads address 0.
  return Read(address) == DB_ERR_NONE;
}

int StoredObject::Exists() {
  if (DataFile() == nullptr) return 0;
  return Find();
}
