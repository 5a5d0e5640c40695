/*
 * Gives the slot-0 index its item key: IsEqual and IsGreater compare only the name bytes, ignoring
 * ASCII case, while the address and class id travel along in keyData. Each constructor hands the
 * base class the address of this object's own keyData, so copying takes keyData and child only,
 * and the copy keeps pointing at its own bytes.
 */
#include "app/model/item_key.h"

#include <algorithm>
#include <cstring>

#include "app/model/text_field.h"

namespace {

// Bytes of the other key's name that may be compared: never more than its
// key data holds.
size_t NameBytes(const IndexKey& other) {
  // Example: a key reporting 72 bytes allows 64 to be compared. A size of 0 or below allows none,
  // which IsEqual answers as unequal and IsGreater as greater.
  const int size = other.KeySize();
  return size <= 0 ? 0 : std::min<size_t>(ITEM_TEXT_SIZE, static_cast<size_t>(size));
}

}  // namespace

ItemKey::ItemKey() : IndexKey(&keyData) {
  keyData = ItemKeyData{};
}

ItemKey::ItemKey(const char* name, Int32LE address, Int32LE classId) : ItemKey() {
  SetName(name);
  keyData.address = address;
  keyData.classId = classId;
}

ItemKey::ItemKey(const ItemKey& other) : IndexKey(&keyData) {
  keyData = other.keyData;
  child = other.child;
}

ItemKey& ItemKey::operator=(const ItemKey& other) {
  keyData = other.keyData;
  child = other.child;
  return *this;
}

ItemKey::~ItemKey() = default;

int ItemKey::KeySize() const { return ITEM_KEY_SIZE; }

int ItemKey::IsEqual(const IndexKey& other) const {
  const size_t n = NameBytes(other);
  if (n == 0) return 0;
  return CompareTextNoCase(keyData.name, reinterpret_cast<const char*>(other.data), n) == 0
             ? 1
             : 0;
}

int ItemKey::IsGreater(const IndexKey& other) const {
  const size_t n = NameBytes(other);
  if (n == 0) return 1;
  return CompareTextNoCase(keyData.name, reinterpret_cast<const char*>(other.data), n) > 0
             ? 1
             : 0;
}

void ItemKey::SetName(const char* name) {
  StoreTextField(keyData.name, sizeof keyData.name, name);
}

void ItemKey::SetAddress(Int32LE address) { keyData.address = address; }

void ItemKey::SetClassId(Int32LE classId) { keyData.classId = classId; }

Int32LE ItemKey::ObjectAddress() const { return keyData.address; }

Int32LE ItemKey::ClassId() const { return keyData.classId; }

std::string ItemKey::Name() const {
  return std::string(keyData.name, TextFieldLength(keyData.name, sizeof keyData.name));
}
