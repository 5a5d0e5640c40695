// IndexSlotTable: the slots of an object database and the opening and
// closing of the tree in one slot.

#include <new>

#include "dblib/engine/database_file.h"
#include "dblib/engine/db_errors.h"
#include "dblib/index/index_key.h"
#include "dblib/objects/index_slot.h"

// Any slot allocation failure returns null, and the unique_ptr then destroys the partly filled
// table with the slots already made; count is clamped first, so Make(300) builds 255 slots and
// Make(-2) builds an empty table.
std::unique_ptr<IndexSlotTable> IndexSlotTable::Make(int count) {
  std::unique_ptr<IndexSlotTable> table(new (std::nothrow) IndexSlotTable);
  if (!table) return nullptr;
  if (count < 0) count = 0;
  if (count > DB_MAX_INDEXES) count = DB_MAX_INDEXES;
  for (int i = 0; i < count; ++i) {
    table->slots[i].reset(new (std::nothrow) IndexSlot);
    if (!table->slots[i]) return nullptr;
  }
  // count is set only once every slot exists, so every index below Count() has a live IndexSlot.
  table->count = static_cast<unsigned>(count);
  return table;
}

IndexSlotTable::~IndexSlotTable() = default;

IndexSlot* IndexSlotTable::Slot(int slot) const {
  // The negative test must come first; only then is the unsigned comparison with count meaningful.
  if (slot < 0 || static_cast<unsigned>(slot) >= count) return nullptr;
  return slots[slot].get();
}

int IndexSlotTable::OpenIndex(const char* name, int slot, const IndexKey* key,
                              Int32LE order, int mode, Int32LE userValue) {
  IndexSlot* s = Slot(slot);
  // The slot is checked before the key, so a bad slot reports DB_ERR_NO_DATABASE even when key is
  // null too.
  if (s == nullptr) return DB_ERR_NO_DATABASE;
  if (key == nullptr) return DB_ERR_NULL_POINTER;
  // A tree left in the slot would be lost: close it first.
  const int closed = CloseIndex(slot);
  if (closed != DB_ERR_NONE) return closed;

  s->tree.reset(new (std::nothrow) IndexTree(key, order, userValue));
  if (!s->tree) return DB_ERR_NO_MEMORY;
  // lastSlot is recorded before the file is touched, so it names this slot even when the open or
  // create below fails.
  lastSlot = slot;
  // A null name or a missing file both lead to Create with one tree.
  if (name != nullptr && DatabaseFile::Exists(name))
    return s->tree->Open(name, mode);
  return s->tree->Create(name, 1);
}

int IndexSlotTable::CloseIndex(int slot) {
  IndexSlot* s = Slot(slot);
  if (s == nullptr) return DB_ERR_NO_DATABASE;
  if (!s->tree) return DB_ERR_NONE;
  // The tree's own error code is returned, not Close's result, and the tree stays in the slot.
  if (s->tree->Close() != DB_ERR_NONE) return s->tree->GetError();
  s->tree.reset();
  return DB_ERR_NONE;
}
