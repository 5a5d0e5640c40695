// ShoppingItem: construction, the in-memory operations and the record's byte
// image.

#include "app/model/shopping_item.h"

#include <cstdint>
#include <cstring>

#include "app/model/number_text.h"
#include "app/model/text_field.h"

// Every constructor clears the fields first, so an item that is never set encodes as zeroed texts,
// flag ITEM_FLAG_NO and zero totals.
ShoppingItem::ShoppingItem(ObjectDatabase* db) : StoredObject(db) { ClearFields(); }

ShoppingItem::ShoppingItem() : StoredObject() { ClearFields(); }

// The copy also takes the other item's database and address, through CopyFrom with withAddress 1,
// so it refers to the same stored record.
ShoppingItem::ShoppingItem(const ShoppingItem& other) : StoredObject() {
  ClearFields();
  CopyFrom(other, 1);
}

ShoppingItem::~ShoppingItem() = default;

void ShoppingItem::ClearFields() {
  std::memset(name, 0, sizeof name);
  std::memset(brand, 0, sizeof brand);
  std::memset(store, 0, sizeof store);
  price = 0.0;
  quantity = 0;
  purchaseFlag = ITEM_FLAG_NO;
  lineTotal = 0.0;
}

// The upper bound keeps a + ITEM_OBJECT_SIZE within INT32_MAX, so an object starting here never
// ends past the largest int32 offset; 0 and negatives are not addresses.
bool ShoppingItem::IsObjectAddress(Int32LE at) {
  const int a = at;
  return a > 0 && a <= INT32_MAX - ITEM_OBJECT_SIZE;
}

int ShoppingItem::StoredSize() { return ITEM_STORED_SIZE; }

Int32LE ShoppingItem::ClassId() { return ITEM_CLASS_ID; }

const char* ShoppingItem::ClassName() { return ITEM_CLASS_NAME; }

void ShoppingItem::SetName(const char* text) { StoreTextField(name, sizeof name, text); }

void ShoppingItem::SetBrand(const char* text) { StoreTextField(brand, sizeof brand, text); }

void ShoppingItem::SetStore(const char* text) { StoreTextField(store, sizeof store, text); }

double ShoppingItem::ComputeLineTotal() const {
  // Price and quantity are read through their stored types' conversions; for example, quantity 3
  // at price 2.5 gives 7.5.
  return static_cast<double>(static_cast<int>(quantity)) * static_cast<double>(price);
}

void ShoppingItem::SetFromText(const char* nameText, const char* brandText,
                               const char* storeText, const char* priceText,
                               const char* quantityText, const char* flagText) {
  SetName(nameText);
  SetBrand(brandText);
  SetStore(storeText);
  price = ParseDecimal(priceText);
  quantity = ParseQuantity(quantityText);
  // Whole-text matches: the bounds take in the terminators.
  const bool yes = flagText != nullptr && (CompareTextNoCase(flagText, "Y", 2) == 0 ||
                                           CompareTextNoCase(flagText, "YES", 4) == 0);
  purchaseFlag = yes ? ITEM_FLAG_YES : ITEM_FLAG_NO;
  // The line total is recomputed here, so after SetFromText it always matches price times
  // quantity.
  lineTotal = ComputeLineTotal();
}

void ShoppingItem::CopyFrom(const ShoppingItem& other, int withAddress) {
  // A self-copy returns at once, since memcpy onto the same buffers would be overlapping copies.
  if (this == &other) return;
  std::memcpy(name, other.name, sizeof name);
  std::memcpy(brand, other.brand, sizeof brand);
  std::memcpy(store, other.store, sizeof store);
  price = other.price;
  quantity = other.quantity;
  purchaseFlag = other.purchaseFlag;
  lineTotal = other.lineTotal;
  // With withAddress 0, only the field values move, and this item keeps its own database and
  // address.
  if (withAddress) {
    database = other.database;
    address = other.address;
  }
}

ShoppingItem& ShoppingItem::operator=(const ShoppingItem& other) {
  CopyFrom(other, 1);
  return *this;
}

// Writes the fields back to back with no padding, in declaration order, with the flag as one byte;
// the static_assert below checks that the sizes add up to ITEM_FIELDS_SIZE, which out must hold.
void ShoppingItem::EncodeFields(unsigned char* out) const {
  unsigned char* p = out;
  std::memcpy(p, name, sizeof name);
  p += sizeof name;
  std::memcpy(p, brand, sizeof brand);
  p += sizeof brand;
  std::memcpy(p, store, sizeof store);
  p += sizeof store;
  std::memcpy(p, &price, sizeof price);
  p += sizeof price;
  std::memcpy(p, &quantity, sizeof quantity);
  p += sizeof quantity;
  *p++ = static_cast<unsigned char>(purchaseFlag);
  std::memcpy(p, &lineTotal, sizeof lineTotal);
}

// Reads the same layout that EncodeFields writes, so changing one field's order or size means
// changing both functions.
void ShoppingItem::DecodeFields(const unsigned char* in) {
  const unsigned char* p = in;
  std::memcpy(name, p, sizeof name);
  p += sizeof name;
  std::memcpy(brand, p, sizeof brand);
  p += sizeof brand;
  std::memcpy(store, p, sizeof store);
  p += sizeof store;
  std::memcpy(&price, p, sizeof price);
  p += sizeof price;
  std::memcpy(&quantity, p, sizeof quantity);
  p += sizeof quantity;
  purchaseFlag = static_cast<char>(*p++);
  std::memcpy(&lineTotal, p, sizeof lineTotal);
  // A field without its NUL (a damaged or foreign file) is cut at its last
  // byte, so that the texts can be used as C strings.
  name[sizeof name - 1] = '\0';
  brand[sizeof brand - 1] = '\0';
  store[sizeof store - 1] = '\0';
}

// Three text fields of name's size, two Float64BE, one Int32LE and the single flag byte must add
// up to ITEM_FIELDS_SIZE.
static_assert(sizeof(ShoppingItem::name) * 3 + sizeof(Float64BE) * 2 + sizeof(Int32LE) + 1 ==
              ITEM_FIELDS_SIZE);

int operator==(const ShoppingItem& a, const ShoppingItem& b) {
  // Texts compare ignoring case and numbers compare exactly, so "Milk" and "milk" with equal
  // values are equal.
  return CompareTextNoCase(a.name, b.name, ITEM_TEXT_SIZE) == 0 &&
                 CompareTextNoCase(a.brand, b.brand, ITEM_TEXT_SIZE) == 0 &&
                 CompareTextNoCase(a.store, b.store, ITEM_TEXT_SIZE) == 0 &&
                 static_cast<double>(a.price) == static_cast<double>(b.price) &&
                 static_cast<int>(a.quantity) == static_cast<int>(b.quantity) &&
                 a.purchaseFlag == b.purchaseFlag &&
                 static_cast<double>(a.lineTotal) == static_cast<double>(b.lineTotal)
             ? 1
             : 0;
}

int operator!=(const ShoppingItem& a, const ShoppingItem& b) { return a == b ? 0 : 1; }

int operator<(const ShoppingItem& a, const ShoppingItem& b) {
  // The ordering uses the name only, so two items that differ in brand or price can be neither <
  // nor > each other while != gives 1.
  return CompareTextNoCase(a.name, b.name, ITEM_TEXT_SIZE) < 0 ? 1 : 0;
}

int operator<=(const ShoppingItem& a, const ShoppingItem& b) {
  return CompareTextNoCase(a.name, b.name, ITEM_TEXT_SIZE) <= 0 ? 1 : 0;
}

int operator>(const ShoppingItem& a, const ShoppingItem& b) {
  return CompareTextNoCase(a.name, b.name, ITEM_TEXT_SIZE) > 0 ? 1 : 0;
}

int operator>=(const ShoppingItem& a, const ShoppingItem& b) {
  return CompareTextNoCase(a.name, b.name, ITEM_TEXT_SIZE) >= 0 ? 1 : 0;
}
