// ItemKey is the shopping item's key in the B-tree of index slot 0: the item
// name, compared ignoring ASCII case, with the object address and class id of
// the stored item carried along. Address and class id never take part in a
// comparison, so the tree holds at most one key per name.
//
// Key data, stored as it is behind each node entry's 4-byte child word:
//
//   OFFSET SIZE DESCRIPTION
//   0      64   name: UTF-8 text, NUL, zeros to the end (at most 63 bytes)
//   64     4    address: Int32LE object address of the stored item
//   68     4    classId: Int32LE, ITEM_CLASS_ID in keys written by the item;
//               0 in a key made only to look a name up

#ifndef QUILLCART_APP_MODEL_ITEM_KEY_H_
#define QUILLCART_APP_MODEL_ITEM_KEY_H_

#include <string>
#include <type_traits>

#include "app/model/item_constants.h"
#include "dblib/index/index_key.h"
#include "dblib/types/int32le.h"

struct ItemKeyData {
  char name[ITEM_TEXT_SIZE];
  Int32LE address;
  Int32LE classId;
};
static_assert(sizeof(ItemKeyData) == ITEM_KEY_SIZE);
static_assert(alignof(ItemKeyData) == 1);
static_assert(std::is_trivially_copyable_v<ItemKeyData>);

class ItemKey : public IndexKey {
 public:
  // Empty name, address 0, class id 0.
  ItemKey();
  // The name cut to 63 bytes at a character boundary.
  ItemKey(const char* name, Int32LE address, Int32LE classId);
  // Copies the key bytes and child word; the copy points at its own data.
  ItemKey(const ItemKey& other);
  ItemKey& operator=(const ItemKey& other);
  ~ItemKey() override;

  int KeySize() const override;
  // Names equal ignoring case.
  int IsEqual(const IndexKey& other) const override;
  // This name sorts after the other's, ignoring case.
  int IsGreater(const IndexKey& other) const override;

  void SetName(const char* name);
  void SetAddress(Int32LE address);
  void SetClassId(Int32LE classId);
  Int32LE ObjectAddress() const;
  Int32LE ClassId() const;
  // The name as text; safe on key bytes loaded from a damaged file, which may
  // lack the terminator.
  std::string Name() const;

  ItemKeyData keyData;
};

#endif  // QUILLCART_APP_MODEL_ITEM_KEY_H_
