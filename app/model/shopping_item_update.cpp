// ShoppingItem: in-place rewrites of stored fields. Each change is one
// flushed and verified write over the stored bytes it touches; when it fails
// (also when cut short, part of it written) the old bytes are written back,
// so the stored item is the old one whole, never half of the new one.

#include <cstring>

#include "app/model/item_key.h"
#include "app/model/number_text.h"
#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "dblib/engine/database_file.h"
#include "dblib/objects/object_database.h"

int ShoppingItem::FindAndReread(int find) {
  if (DataFile() == nullptr) return 0;
  if (!find) return 1;
  return Find() && Reread() ? 1 : 0;
}

int ShoppingItem::WriteField(int offset, const void* bytes, int length) {
  if (!IsObjectAddress(address)) {
    database->SetDataFileError(DB_ERR_BAD_ADDRESS);
    return 0;
  }
  // Write positions the file at the field itself.
  return DataFile()->Write(bytes, length, address + offset, 1, 1) == DB_ERR_NONE ? 1 : 0;
}

int ShoppingItem::WriteFields(int from, int to, const StoredFields& before) {
  unsigned char fields[ITEM_FIELDS_SIZE];
  EncodeFields(fields);
  const int at = from - ITEM_OFFSET_NAME;
  if (!WriteField(from, fields + at, to - from)) {
    NoteFailedWrite(database);
    // A write cut short leaves part new and part old bytes: the old ones go
    // back, so the record is the old item whole.
    const int code = database->GetDataFileError();
    WriteField(from, before.bytes + at, to - from);
    database->SetDataFileError(code);
    return 0;
  }
  RemoveLeftoverBlocks(database);
  return 1;
}

int ShoppingItem::RenameAndWrite(const char* newField, int to, const StoredFields& before) {
  char oldName[ITEM_TEXT_SIZE];
  std::memcpy(oldName, name, sizeof oldName);
  if (UsingIndexes()) {
    ItemKey scratch;
    // Refuse a name that is another item's key before anything changes; the
    // item's own key (a change of case) is fine.
    ItemKey probe(newField, 0, 0);
    if (FindKey(probe, scratch, 0, 1) && probe.ObjectAddress() != address) {
      database->SetIndexError(DB_ERR_DUPLICATE, 0);
      return 0;
    }
    // The old key goes, the new one comes; every step that fails after the
    // key changed puts the old key back.
    if (!RemoveItemKey(oldName, address)) {
      NoteFailedWrite(database);
      return 0;
    }
    if (!AddItemKey(newField, address)) {
      NoteFailedWrite(database);
      const int code = database->GetIndexError(0);
      AddItemKey(oldName, address);
      database->SetIndexError(code, 0);
      return 0;
    }
  }
  std::memcpy(name, newField, sizeof name);
  if (!WriteFields(ITEM_OFFSET_NAME, to, before)) {
    std::memcpy(name, oldName, sizeof name);
    if (UsingIndexes()) {
      // The key goes with the name the record holds: the old one when the
      // old bytes went back, else whatever the cut write left there.
      const int code = database->GetDataFileError();
      ShoppingItem stored(database);
      const char* holds = stored.Read(address) == DB_ERR_NONE ? stored.name : oldName;
      if (CompareTextNoCase(holds, newField, ITEM_TEXT_SIZE) != 0) {
        RemoveItemKey(newField, address);
        AddItemKey(holds, address);
      }
      database->SetDataFileError(code);
    }
    return 0;
  }
  return 1;
}

int ShoppingItem::UpdateName(const char* newName, int find) {
  if (!FindAndReread(find)) return 0;
  const StoredFields before(*this);
  char newField[ITEM_TEXT_SIZE];
  StoreTextField(newField, sizeof newField, newName);
  return RenameAndWrite(newField, ITEM_OFFSET_BRAND, before);
}

int ShoppingItem::UpdateBrand(const char* text, int find) {
  if (!FindAndReread(find)) return 0;
  const StoredFields before(*this);
  SetBrand(text);
  return WriteFields(ITEM_OFFSET_BRAND, ITEM_OFFSET_STORE, before);
}

int ShoppingItem::UpdateStore(const char* text, int find) {
  if (!FindAndReread(find)) return 0;
  const StoredFields before(*this);
  SetStore(text);
  return WriteFields(ITEM_OFFSET_STORE, ITEM_OFFSET_PRICE, before);
}

int ShoppingItem::UpdatePrice(Float64BE newPrice, int find) {
  if (!FindAndReread(find)) return 0;
  const StoredFields before(*this);
  price = newPrice;
  lineTotal = ComputeLineTotal();
  // Price to line total in one write: the two never disagree on disk.
  return WriteFields(ITEM_OFFSET_PRICE, ITEM_OFFSET_RESERVED, before);
}

int ShoppingItem::UpdateQuantity(Int32LE newQuantity, int find) {
  if (!FindAndReread(find)) return 0;
  const StoredFields before(*this);
  quantity = newQuantity;
  lineTotal = ComputeLineTotal();
  return WriteFields(ITEM_OFFSET_PRICE, ITEM_OFFSET_RESERVED, before);
}

int ShoppingItem::UpdateFlag(char flag, int find) {
  if (!FindAndReread(find)) return 0;
  const StoredFields before(*this);
  purchaseFlag = (flag == 'y' || flag == 'Y') ? ITEM_FLAG_YES : ITEM_FLAG_NO;
  return WriteFields(ITEM_OFFSET_FLAG, ITEM_OFFSET_LINE_TOTAL, before);
}

int ShoppingItem::SetPriceText(const char* text, int find) {
  return UpdatePrice(ParseDecimal(text), find);
}

int ShoppingItem::SetQuantityText(const char* text, int find) {
  return UpdateQuantity(ParseQuantity(text), find);
}

int ShoppingItem::ApplyChanges(const ShoppingItem& other) {
  // Texts that differ only in case are left as stored.
  const bool nameDiffers = CompareTextNoCase(name, other.name, ITEM_TEXT_SIZE) != 0;
  const bool brandDiffers = CompareTextNoCase(brand, other.brand, ITEM_TEXT_SIZE) != 0;
  const bool storeDiffers = CompareTextNoCase(store, other.store, ITEM_TEXT_SIZE) != 0;
  const bool priceDiffers = static_cast<double>(price) != static_cast<double>(other.price);
  const bool quantityDiffers = static_cast<int>(quantity) != static_cast<int>(other.quantity);
  const bool flagDiffers = purchaseFlag != other.purchaseFlag;
  if (!nameDiffers && !brandDiffers && !storeDiffers && !priceDiffers && !quantityDiffers &&
      !flagDiffers) {
    return 1;
  }
  // Every changed field lands in one write of the stored record, so a failure
  // leaves the old item whole.
  if (!FindAndReread(1)) return 0;
  const StoredFields before(*this);
  if (brandDiffers) SetBrand(other.brand);
  if (storeDiffers) SetStore(other.store);
  if (priceDiffers) price = other.price;
  if (quantityDiffers) quantity = other.quantity;
  if (priceDiffers || quantityDiffers) lineTotal = ComputeLineTotal();
  if (flagDiffers) {
    purchaseFlag =
        (other.purchaseFlag == 'y' || other.purchaseFlag == 'Y') ? ITEM_FLAG_YES : ITEM_FLAG_NO;
  }
  if (!nameDiffers) return WriteFields(ITEM_OFFSET_NAME, ITEM_OFFSET_RESERVED, before);
  char newField[ITEM_TEXT_SIZE];
  StoreTextField(newField, sizeof newField, other.name);
  return RenameAndWrite(newField, ITEM_OFFSET_RESERVED, before);
}
