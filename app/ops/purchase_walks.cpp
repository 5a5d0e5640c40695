/*
 * Both walks reuse one ShoppingItem and follow one pattern. first keeps between from running
 * before the first item. failed records an item that could not be read or written and stops the
 * walk by returning false. The result is true only when nothing failed and the walk completed.
 */
#include "app/ops/purchase_walks.h"

#include "app/model/purchase_totals.h"
#include "app/model/shopping_item.h"
#include "app/ops/name_index_walk.h"

bool SetAllStoredFlags(ObjectDatabase* db, char flag, const std::function<void()>& between) {
  ShoppingItem item(db);
  bool first = true;
  bool failed = false;
  const WalkResult walk = WalkNameIndex(db, [&](const ItemKey& key) {
    if (!first && between) between();
    first = false;
    item.SetAddress(key.ObjectAddress());
    if (item.UpdateFlag(flag, 0) == 0) {
      failed = true;
      return false;
    }
    return true;
  });
  return !failed && walk == WalkResult::kComplete;
}

bool SumMarkedLineTotals(ObjectDatabase* db, double* total, const std::function<void()>& between) {
  ShoppingItem item(db);
  bool first = true;
  bool failed = false;
  const WalkResult walk = WalkNameIndex(db, [&](const ItemKey& key) {
    if (!first && between) between();
    first = false;
    // The line total is read only for marked items, so an unmarked item costs one read.
    if (item.ReadFlagAt(key.ObjectAddress()) == 0) {
      failed = true;
      return false;
    }
    if (IsMarkedForPurchase(item.purchaseFlag)) {
      if (item.ReadLineTotalAt(key.ObjectAddress()) == 0) {
        failed = true;
        return false;
      }
      *total += static_cast<double>(item.lineTotal);
    }
    return true;
  });
  return !failed && walk == WalkResult::kComplete;
}
