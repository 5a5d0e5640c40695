// ShoppingItem: in-place rewrites of single stored fields. Each touches only
// the bytes of the changed field (and the line total), flushed and verified.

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

int ShoppingItem::UpdateName(const char* newName, int find) {
  if (!FindAndReread(find)) return 0;
  char newField[ITEM_TEXT_SIZE];
  StoreTextField(newField, sizeof newField, newName);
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
    if (!RemoveItemKey(name, address)) return 0;
    if (!AddItemKey(newField, address)) {
      const int code = database->GetIndexError(0);
      AddItemKey(name, address);
      database->SetIndexError(code, 0);
      return 0;
    }
    if (!WriteField(ITEM_OFFSET_NAME, newField, ITEM_TEXT_SIZE)) {
      // The record keeps its old name: so must its key.
      const int code = database->GetDataFileError();
      RemoveItemKey(newField, address);
      AddItemKey(name, address);
      database->SetDataFileError(code);
      return 0;
    }
    std::memcpy(name, newField, sizeof name);
    return 1;
  }
  if (!WriteField(ITEM_OFFSET_NAME, newField, ITEM_TEXT_SIZE)) return 0;
  std::memcpy(name, newField, sizeof name);
  return 1;
}

int ShoppingItem::UpdateBrand(const char* text, int find) {
  if (!FindAndReread(find)) return 0;
  SetBrand(text);
  return WriteField(ITEM_OFFSET_BRAND, brand, ITEM_TEXT_SIZE);
}

int ShoppingItem::UpdateStore(const char* text, int find) {
  if (!FindAndReread(find)) return 0;
  SetStore(text);
  return WriteField(ITEM_OFFSET_STORE, store, ITEM_TEXT_SIZE);
}

int ShoppingItem::UpdatePrice(Float64BE newPrice, int find) {
  if (!FindAndReread(find)) return 0;
  price = newPrice;
  lineTotal = ComputeLineTotal();
  return WriteField(ITEM_OFFSET_PRICE, &price, sizeof price) &&
                 WriteField(ITEM_OFFSET_LINE_TOTAL, &lineTotal, sizeof lineTotal)
             ? 1
             : 0;
}

int ShoppingItem::UpdateQuantity(Int32LE newQuantity, int find) {
  if (!FindAndReread(find)) return 0;
  quantity = newQuantity;
  lineTotal = ComputeLineTotal();
  return WriteField(ITEM_OFFSET_QUANTITY, &quantity, sizeof quantity) &&
                 WriteField(ITEM_OFFSET_LINE_TOTAL, &lineTotal, sizeof lineTotal)
             ? 1
             : 0;
}

int ShoppingItem::UpdateFlag(char flag, int find) {
  if (!FindAndReread(find)) return 0;
  purchaseFlag = (flag == 'y' || flag == 'Y') ? ITEM_FLAG_YES : ITEM_FLAG_NO;
  return WriteField(ITEM_OFFSET_FLAG, &purchaseFlag, 1);
}

int ShoppingItem::SetPriceText(const char* text, int find) {
  return UpdatePrice(ParseDecimal(text), find);
}

int ShoppingItem::SetQuantityText(const char* text, int find) {
  return UpdateQuantity(ParseQuantity(text), find);
}

int ShoppingItem::ApplyChanges(const ShoppingItem& other) {
  // Texts that differ only in case are left as stored.
  if (CompareTextNoCase(name, other.name, ITEM_TEXT_SIZE) != 0 &&
      !UpdateName(other.name, 1)) {
    return 0;
  }
  if (CompareTextNoCase(brand, other.brand, ITEM_TEXT_SIZE) != 0 &&
      !UpdateBrand(other.brand, 1)) {
    return 0;
  }
  if (CompareTextNoCase(store, other.store, ITEM_TEXT_SIZE) != 0 &&
      !UpdateStore(other.store, 1)) {
    return 0;
  }
  if (static_cast<double>(price) != static_cast<double>(other.price) &&
      !UpdatePrice(other.price, 1)) {
    return 0;
  }
  if (static_cast<int>(quantity) != static_cast<int>(other.quantity) &&
      !UpdateQuantity(other.quantity, 1)) {
    return 0;
  }
  if (purchaseFlag != other.purchaseFlag && !UpdateFlag(other.purchaseFlag, 1)) return 0;
  return 1;
}
