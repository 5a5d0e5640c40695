/*
 * Implements the test key and record used by the object-layer tests. TestRecord writes a header,
 * the name and the count into space it allocates in the data file, and reads them back in the same
 * order. It keeps a TestKey in index slot 0 so that Find and Delete can locate the object by name.
 * TestKey compares only the name bytes, so the stored address and class id are carried along
 * without affecting the order.
 */
#include "test_record.h"

#include <cstring>

#include "dblib/engine/database_file.h"
#include "dblib/engine/db_errors.h"
#include "dblib/objects/object_database.h"

namespace {

// Zero-fills all 64 bytes and copies at most 63, so the result always ends in a NUL; a
// 70-character name keeps its first 63 characters.
void CopyName(char* to, const char* from) {
  std::memset(to, 0, kTestNameSize);
  const std::size_t n = std::strlen(from);
  std::memcpy(to, from, n < kTestNameSize - 1 ? n : kTestNameSize - 1);
}

// Assumes other's data points at a TestKeyData, as every TestKey's does.
const TestKeyData& DataOf(const IndexKey& key) {
  return *reinterpret_cast<const TestKeyData*>(key.data);
}

}  // namespace

TestKey::TestKey() : IndexKey(&keyData), keyData{} {}

TestKey::TestKey(const char* name, Int32LE address, Int32LE classId)
    : IndexKey(&keyData), keyData{} {
  CopyName(keyData.name, name);
  keyData.address = address;
  keyData.classId = classId;
}

// Only the name is compared, so two keys with the same name and different addresses count as
// equal.
int TestKey::IsEqual(const IndexKey& other) const {
  return std::strncmp(keyData.name, DataOf(other).name, kTestNameSize) == 0;
}

int TestKey::IsGreater(const IndexKey& other) const {
  return std::strncmp(keyData.name, DataOf(other).name, kTestNameSize) > 0;
}

TestRecord::TestRecord(ObjectDatabase* db, const char* text, int n, int id)
    : StoredObject(db), count(n), classId(id) {
  SetName(text);
}

void TestRecord::SetName(const char* text) { CopyName(name, text); }

// Even failed attempts are counted. The class id in the header must match this record's, so an
// object of another class is refused.
int TestRecord::Read(Int32LE at) {
  ++reads;
  ObjectHeader header;
  int rc = ReadObjectHeader(header, at);
  if (rc != DB_ERR_NONE) return rc;
  if (header.classId != classId)
    return database->SetDataFileError(DB_ERR_WRONG_TYPE);
  DatabaseFile* file = DataFile();
  if (file->Read(name, kTestNameSize, DB_CURRENT_ADDRESS) != DB_ERR_NONE ||
      file->Read(&count, 4, DB_CURRENT_ADDRESS) != DB_ERR_NONE)
    return database->GetDataFileError();
  // The stored bytes need not end in a NUL, so the last byte is forced to one.
  name[kTestNameSize - 1] = '\0';
  return DB_ERR_NONE;
}

int TestRecord::Write() {
  ++writes;
  DatabaseFile* file = DataFile();
  if (file == nullptr) return DB_ERR_NO_DATABASE;
  // Room for the header plus the 68 stored bytes; the write order below matches the read order in
  // Read.
  const Int32LE at =
      file->Alloc(StoredSize() + DB_OBJECT_HEADER_SIZE, DB_RECLAIM_FIRST_FIT);
  if (at == 0) return database->GetDataFileError();
  address = at;
  if (WriteObjectHeader(ObjectHeader(classId, at), DB_CURRENT_ADDRESS) !=
          DB_ERR_NONE ||
      file->Write(name, kTestNameSize, DB_CURRENT_ADDRESS, 1, 1) !=
          DB_ERR_NONE ||
      file->Write(&count, 4, DB_CURRENT_ADDRESS, 1, 1) != DB_ERR_NONE)
    return database->GetDataFileError();
  // The key carries the new address so that Find can recover it later.
  if (UsingIndexes()) {
    TestKey key(name, at, classId);
    TestKey scratch;
    if (!AddKey(key, scratch, 0, 1)) return database->GetIndexError(0);
  }
  return DB_ERR_NONE;
}

int TestRecord::Find() {
  ++finds;
  TestKey key(name, 0, 0);
  TestKey scratch;
  if (!FindKey(key, scratch, 0, 1)) return 0;
  // On a miss, address stays as it was and 0 is returned.
  address = key.Data().address;
  return 1;
}

int TestRecord::Delete() {
  TestKey key(name, 0, 0);
  TestKey scratch;
  if (!FindKey(key, scratch, 0, 1)) return 0;
  address = key.Data().address;
  // The object is removed before its key; if that removal fails, the key stays in the index.
  if (!DeleteAt(address)) return 0;
  return DeleteKey(key, scratch, 0, 1);
}
