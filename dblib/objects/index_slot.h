// The index slots of an ObjectDatabase. Each IndexSlot holds at most one
// open B-tree (IndexTree) with the settings its index was opened with; an
// IndexSlotTable holds up to DB_MAX_INDEXES slots. A slot owns its tree and
// the tree owns its index file, so destroying the table closes and frees
// every tree still in it.
//
// Slot numbers are checked everywhere: a slot outside the table gives
// DB_ERR_NO_DATABASE (or null, or 0).

#ifndef QUILLCART_DBLIB_OBJECTS_INDEX_SLOT_H_
#define QUILLCART_DBLIB_OBJECTS_INDEX_SLOT_H_

#include <memory>

#include "dblib/engine/db_constants.h"
#include "dblib/index/index_tree.h"
#include "dblib/types/int32le.h"

class IndexKey;

// Most index slots a database can have (255, not 256).
inline constexpr int DB_MAX_INDEXES = 255;

// User value of every tree the object database makes.
inline constexpr int DB_INDEX_USER_VALUE = -1;

struct IndexSlot {
  // The slot's open B-tree; null while closed.
  std::unique_ptr<IndexTree> tree;
  // Node entry size: the key's EntrySize once the slot is configured.
  Int32LE entrySize = DB_DEFAULT_ENTRY_SIZE;
  Int32LE order = DB_DEFAULT_ORDER;
  Int32LE userValue = DB_INDEX_USER_VALUE;
  // 1 once an open of the database configured the slot; CloseIndex clears it.
  int inUse = 0;
  // 1 when the last open found the data file but not this slot's index
  // file and created it: the caller must rebuild the index.
  int created = 0;
};

class IndexSlotTable {
 public:
  // A table of count slots (clamped to 0 .. DB_MAX_INDEXES), each a new
  // IndexSlot; null when any of them cannot be allocated.
  static std::unique_ptr<IndexSlotTable> Make(int count);

  IndexSlotTable(const IndexSlotTable&) = delete;
  IndexSlotTable& operator=(const IndexSlotTable&) = delete;
  // Destroys the slots and the trees still open in them.
  ~IndexSlotTable();

  unsigned Count() const { return count; }
  // The slot, or null when slot is outside 0 .. Count() - 1.
  IndexSlot* Slot(int slot) const;
  // The slot most recently opened by OpenIndex, or whose close failed in
  // ObjectDatabase::Close. For information only.
  int LastSlot() const { return lastSlot; }
  void SetLastSlot(int slot) { lastSlot = slot; }

  // Makes a tree(key, order, userValue) in the slot and opens the index
  // file name with mode when it exists, else creates it with one tree.
  // A tree already in the slot is closed first (its error is the result).
  // Error code: DB_ERR_NO_DATABASE for a slot outside the table,
  // DB_ERR_NO_MEMORY, or the tree's.
  int OpenIndex(const char* name, int slot, const IndexKey* key, Int32LE order,
                int mode, Int32LE userValue);
  // Closes the slot's tree (writing its header) and frees it. A failed
  // close keeps the tree so that its error can be read. 0 for a slot
  // without a tree. inUse is not changed.
  int CloseIndex(int slot);

 private:
  IndexSlotTable() = default;

  std::unique_ptr<IndexSlot> slots[DB_MAX_INDEXES];
  unsigned count = 0;
  int lastSlot = 0;
};

#endif  // QUILLCART_DBLIB_OBJECTS_INDEX_SLOT_H_
