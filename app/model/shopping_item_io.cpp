// ShoppingItem: whole records (read, write, find, delete) and the single-field
// reads.

#include <cstring>
#include <string>

#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "dblib/engine/database_file.h"
#include "dblib/objects/object_database.h"

namespace {

constexpr int kHeaderSize = ITEM_OFFSET_NAME;  // the object header
constexpr int kImageSize = ITEM_OFFSET_RESERVED;  // header and fields

// Removes a block allocated by a write that could not finish, keeping the
// error code that made it fail.
void DropBlock(ObjectDatabase* db, DatabaseFile* file, Int32LE objectAddress, bool indexError) {
  const int code = indexError ? db->GetIndexError(0) : db->GetDataFileError();
  file->Remove(objectAddress);
  if (indexError) {
    db->SetIndexError(code, 0);
  } else {
    db->SetDataFileError(code);
  }
}

}  // namespace

int ShoppingItem::Read(Int32LE at) {
  DatabaseFile* file = DataFile();
  if (file == nullptr) return DB_ERR_NO_DATABASE;
  if (!IsObjectAddress(at)) return database->SetDataFileError(DB_ERR_BAD_ADDRESS);
  // Header and fields in one read; the class is checked before any field is
  // taken, so a wrong object leaves the item as it was.
  unsigned char image[kImageSize];
  int rc = file->Read(image, kImageSize, at);
  if (rc != DB_ERR_NONE) {
    // Too short for an item: tell a foreign object from a failed read.
    ObjectHeader header;
    if (ReadObjectHeader(header, at) != DB_ERR_NONE) return database->GetDataFileError();
    if (static_cast<int>(header.classId) != ITEM_CLASS_ID) {
      return database->SetDataFileError(DB_ERR_WRONG_TYPE);
    }
    return database->SetDataFileError(rc);
  }
  ObjectHeader header;
  std::memcpy(&header, image, sizeof header);
  if (static_cast<int>(header.classId) != ITEM_CLASS_ID) {
    return database->SetDataFileError(DB_ERR_WRONG_TYPE);
  }
  DecodeFields(image + kHeaderSize);
  address = at;
  return DB_ERR_NONE;
}

int ShoppingItem::Write() {
  DatabaseFile* file = DataFile();
  if (file == nullptr) return DB_ERR_NO_DATABASE;
  const Int32LE at = file->Alloc(ITEM_OBJECT_SIZE, DB_RECLAIM_FIRST_FIT);
  if (at == 0) {
    address = 0;
    return database->GetDataFileError();
  }
  address = at;
  // The object header and the seven fields as one flushed and verified write
  // at the position Alloc left: the same bytes as field by field, for one
  // flush and one read-back instead of eight.
  unsigned char image[kImageSize];
  const ObjectHeader header{ClassId(), at};
  std::memcpy(image, &header, sizeof header);
  EncodeFields(image + kHeaderSize);
  if (file->Write(image, kImageSize, DB_CURRENT_ADDRESS, 1, 1) != DB_ERR_NONE) {
    DropBlock(database, file, at, false);
    address = 0;
    return database->GetDataFileError();
  }
  if (UsingIndexes() && !AddItemKey(name, at)) {
    // No record without its key: later rebuilds would fail on it.
    DropBlock(database, file, at, true);
    address = 0;
    return database->GetIndexError(0);
  }
  return DB_ERR_NONE;
}

int ShoppingItem::HasItemKey(const char* keyName, Int32LE at) {
  const int code = database->GetIndexError(0);
  ItemKey key(keyName, 0, 0);
  ItemKey scratch;
  const int found = FindKey(key, scratch, 0, 1) && key.ObjectAddress() == at;
  database->SetIndexError(code, 0);  // the probe is not the news
  return found ? 1 : 0;
}

int ShoppingItem::AddItemKey(const char* keyName, Int32LE at) {
  ItemKey key(keyName, at, ITEM_CLASS_ID);
  ItemKey scratch;
  if (AddKey(key, scratch, 0, 1)) return 1;
  return HasItemKey(keyName, at);
}

int ShoppingItem::RemoveItemKey(const char* keyName, Int32LE at) {
  ItemKey key(keyName, at, ITEM_CLASS_ID);
  ItemKey scratch;
  if (DeleteKey(key, scratch, 0, 1)) return 1;
  return HasItemKey(keyName, at) ? 0 : 1;
}

int ShoppingItem::Find() {
  if (DataFile() == nullptr) return 0;
  return UsingIndexes() ? FindByIndex() : FindByScan();
}

int ShoppingItem::FindByIndex() {
  ItemKey key(name, 0, 0);
  ItemKey scratch;
  if (!FindKey(key, scratch, 0, 1)) return 0;
  address = key.ObjectAddress();
  return 1;
}

int ShoppingItem::Delete() {
  DatabaseFile* file = DataFile();
  if (file == nullptr) return 0;
  if (!UsingIndexes()) {
    if (!FindByScan()) return 0;
    return DeleteAt(address);
  }
  ItemKey key(name, 0, 0);
  ItemKey scratch;
  if (!FindKey(key, scratch, 0, 1)) return 0;
  address = key.ObjectAddress();
  // The key goes first, so that no key is ever left pointing at a deleted
  // record; if the record cannot be marked, the key is put back.
  const std::string storedName = key.Name();
  if (!RemoveItemKey(storedName.c_str(), address)) return 0;
  if (!DeleteAt(address)) {
    const int code = database->GetDataFileError();
    AddItemKey(storedName.c_str(), address);
    database->SetDataFileError(code);
    return 0;
  }
  return 1;
}

int ShoppingItem::ReadLineTotalAt(Int32LE at) {
  DatabaseFile* file = DataFile();
  if (file == nullptr) return 0;
  address = at;
  if (!IsObjectAddress(at)) {
    database->SetDataFileError(DB_ERR_BAD_ADDRESS);
    return 0;
  }
  Float64BE value;
  if (file->Read(&value, sizeof value, at + ITEM_OFFSET_LINE_TOTAL) != DB_ERR_NONE) return 0;
  lineTotal = value;
  return 1;
}

int ShoppingItem::ReadFlagAt(Int32LE at) {
  DatabaseFile* file = DataFile();
  if (file == nullptr) return 0;
  address = at;
  if (!IsObjectAddress(at)) {
    database->SetDataFileError(DB_ERR_BAD_ADDRESS);
    return 0;
  }
  char flag = 0;
  if (file->Read(&flag, 1, at + ITEM_OFFSET_FLAG) != DB_ERR_NONE) return 0;
  purchaseFlag = flag;
  return 1;
}
