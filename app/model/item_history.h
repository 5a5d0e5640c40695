// ItemHistory remembers copies of items for a dialog's Revert button.
//
// The add dialog remembers each item it added and the change dialog each
// change it accepted, for the whole run. The first ITEM_HISTORY_SIZE items are
// kept, in the order they came; later ones are not remembered. Revert walks
// them newest first: each step moves the cursor one slot back, and a step
// from slot 0 moves it to the position after the newest, which holds nothing,
// so the walk shows the newest, the older ones down to the oldest, one step
// that shows nothing, then the newest again. The cursor never designates a
// slot outside the store, however many items were recorded.

#ifndef QUILLCART_APP_MODEL_ITEM_HISTORY_H_
#define QUILLCART_APP_MODEL_ITEM_HISTORY_H_

#include <array>
#include <memory>

#include "app/model/shopping_item.h"

// Number of items a dialog remembers in one run.
constexpr int ITEM_HISTORY_SIZE = 255;

class ItemHistory {
 public:
  ItemHistory();
  ~ItemHistory();
  ItemHistory(const ItemHistory&) = delete;
  ItemHistory& operator=(const ItemHistory&) = delete;

  // Copies the item (fields, database binding and address) into the next
  // slot while fewer than ITEM_HISTORY_SIZE are remembered; in any case the
  // cursor moves to the position after the newest.
  void Remember(const ShoppingItem& item);

  // One Revert step: the cursor moves one slot back, or from slot 0 to the
  // position after the newest. Returns the item remembered there, or null
  // when that position holds none.
  const ShoppingItem* StepBack();

  int count() const { return count_; }
  int cursor() const { return cursor_; }

 private:
  // A slot's item is made the first time the slot is used.
  std::array<std::unique_ptr<ShoppingItem>, ITEM_HISTORY_SIZE> slots_;
  int count_ = 0;   // remembered items, in slots 0 .. count_ - 1
  int cursor_ = 0;  // 0 .. count_; count_ designates no item
};

#endif  // QUILLCART_APP_MODEL_ITEM_HISTORY_H_
