// ShoppingItem: whole records (read, write, find, delete) and the single-field
// reads.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/model/failed_adds.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "dblib/engine/database_file.h"
#include "dblib/objects/object_database.h"

namespace {

constexpr int kHeaderSize = ITEM_OFFSET_NAME;  // the object header
constexpr int kImageSize = ITEM_OFFSET_RESERVED;  // header and fields

// Removes a block allocated by a write that could not finish, keeping the
// error code that made it fail. A block that cannot be removed either is
// kept in the database's list of failed adds (image: what the add meant to
// write), so that no rebuild of the index brings the item back.
void DropBlock(ObjectDatabase* db, DatabaseFile* file, Int32LE objectAddress, bool indexError,
               const unsigned char* image) {
  const int code = indexError ? db->GetIndexError(0) : db->GetDataFileError();
  FailedAdds* failed = FailedAdds::Of(db);
  // A name that is already a key is a refusal, not a failed write.
  if (failed != nullptr && code != DB_ERR_DUPLICATE) failed->writeFailed = true;
  if (file->Remove(objectAddress) == 0 && failed != nullptr) {
    failed->Keep(file, objectAddress, image);
  }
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
  const Int32LE at = file->AllocClearing(ITEM_OBJECT_SIZE, DB_RECLAIM_FIRST_FIT, kHeaderSize);
  if (at == 0) {
    NoteFailedWrite(database);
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
    DropBlock(database, file, at, false, image);
    address = 0;
    return database->GetDataFileError();
  }
  if (UsingIndexes() && !AddItemKey(name, at)) {
    // No record without its key: later rebuilds would fail on it.
    DropBlock(database, file, at, true, image);
    address = 0;
    return database->GetIndexError(0);
  }
  RemoveLeftoverBlocks(database);
  return DB_ERR_NONE;
}

int ShoppingItem::RemoveLeftoverBlocks(ObjectDatabase* db) {
  FailedAdds* failed = FailedAdds::Of(db);
  if (failed == nullptr || failed->Blocks().empty() || db->GetDataFile() == nullptr) return 0;
  DatabaseFile* file = db->GetDataFile();
  // The retries are not the news: whatever the caller's last operation left
  // in the error codes stays.
  const int dataCode = db->GetDataFileError();
  const int indexCode = db->GetIndex(0) != nullptr ? db->GetIndexError(0) : DB_ERR_NONE;
  std::vector<FailedBlock>& list = failed->MutableBlocks();
  const std::size_t before = list.size();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const FailedBlock& b) { return LeftoverGone(db, file, b); }),
             list.end());
  db->SetDataFileError(dataCode);
  if (db->GetIndex(0) != nullptr) db->SetIndexError(indexCode, 0);
  if (list.size() != before) failed->Changed();
  return static_cast<int>(list.size());
}

bool ShoppingItem::LeftoverGone(ObjectDatabase* db, DatabaseFile* file, const FailedBlock& block) {
  // Only the very record the failed add left is ours: a block that no
  // longer gives its print (a data file put back or replaced, a block
  // removed and reused since) is an ordinary block again.
  std::uint32_t print = 0;
  const FailedAdds::Printed printed = FailedAdds::PrintOf(file, block.at, &print);
  if (printed == FailedAdds::Printed::kUnreadable) return false;
  if (printed == FailedAdds::Printed::kNoItemBlock || print != block.print) return true;
  ShoppingItem probe(db);
  const int read = probe.Read(block.at);
  if (read == DB_ERR_WRONG_TYPE) return true;  // no item: nothing to leave out
  if (read != DB_ERR_NONE) return false;
  // A key that points at it makes it an item after all.
  if (probe.UsingIndexes() && probe.HasItemKey(probe.name, block.at)) return true;
  if (!block.removable) return false;
  return file->Remove(block.at) != 0;
}

void ShoppingItem::NoteFailedWrite(ObjectDatabase* db) {
  if (FailedAdds* failed = FailedAdds::Of(db)) failed->writeFailed = true;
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
  if (!RemoveItemKey(storedName.c_str(), address)) {
    NoteFailedWrite(database);
    return 0;
  }
  if (!DeleteAt(address)) {
    NoteFailedWrite(database);
    const int code = database->GetDataFileError();
    AddItemKey(storedName.c_str(), address);
    database->SetDataFileError(code);
    return 0;
  }
  RemoveLeftoverBlocks(database);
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
