// Constants of the shopping item, beside the library's own.

#ifndef QUILLCART_APP_MODEL_ITEM_CONSTANTS_H_
#define QUILLCART_APP_MODEL_ITEM_CONSTANTS_H_

// Class id in every item's object header and item key; checked on read.
constexpr int ITEM_CLASS_ID = 1024;
// What ShoppingItem::StoredSize reports: 213 bytes of fields and 64 reserved.
constexpr int ITEM_STORED_SIZE = 277;
// Bytes of each text field: at most 63 bytes of text and a NUL.
constexpr int ITEM_TEXT_SIZE = 64;
// Bytes of ItemKeyData.
constexpr int ITEM_KEY_SIZE = 72;
// Order of the item's B-tree.
constexpr int ITEM_INDEX_ORDER = 7;

#endif  // QUILLCART_APP_MODEL_ITEM_CONSTANTS_H_
