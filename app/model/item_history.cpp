#include "app/model/item_history.h"

#include <cassert>

ItemHistory::ItemHistory() = default;
ItemHistory::~ItemHistory() = default;

void ItemHistory::Remember(const ShoppingItem& item) {
  if (count_ < ITEM_HISTORY_SIZE) {
    auto& slot = slots_[count_];
    if (!slot) slot = std::make_unique<ShoppingItem>();
    slot->CopyFrom(item, 1);
    ++count_;
  }
  cursor_ = count_;
}

const ShoppingItem* ItemHistory::StepBack() {
  cursor_ = cursor_ > 0 ? cursor_ - 1 : count_;
  // Invariant: count_ <= ITEM_HISTORY_SIZE, so a full store's position after
  // the newest lies outside the slots and is answered without touching them.
  assert(cursor_ >= 0 && cursor_ <= count_);
  if (cursor_ >= count_) return nullptr;
  return slots_[cursor_].get();
}
