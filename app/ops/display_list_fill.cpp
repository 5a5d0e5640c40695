/*
 * Fills the display list by walking the name index, taking either every item or only those whose
 * purchase flag marks them, and turns the walk's outcome into a FillStatus. The walk callback
 * returns false to stop, and the reason for the stop is whatever the callback last recorded. The
 * wrappers run these fills on the global list and the open database under a LongOperation. They
 * turn any failure into a message box and FILL_FAILED.
 */
#include "app/ops/display_list_fill.h"

#include "app/model/purchase_totals.h"
#include "app/model/shopping_item.h"
#include "app/ops/display_list.h"
#include "app/ops/name_index_walk.h"
#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/state/message_reporter.h"
#include "app/state/operation_feedback.h"
#include "dblib/engine/db_errors.h"

namespace {

// kStopped means the callback returned false, and the caller passes in the reason it recorded.
FillStatus StatusOfWalk(WalkResult walk, FillStatus stopped) {
  switch (walk) {
    case WalkResult::kComplete:
      return FillStatus::kComplete;
    case WalkResult::kStopped:
      return stopped;
    case WalkResult::kIndexError:
      break;
  }
  // Reached for kIndexError and for any value the switch does not name.
  return FillStatus::kIndexUnreadable;
}

}  // namespace

FillStatus FillWithAllItems(DisplayList& list, ObjectDatabase* db,
                            const std::function<void()>& each, int* count) {
  // The list is emptied first, so even a failed fill holds only this walk's entries.
  list.Clear();
  *count = 0;
  const WalkResult walk = WalkNameIndex(db, [&](const ItemKey& key) {
    if (each) each();
    if (!list.Append(key.ObjectAddress(), key.Name())) return false;
    // The count rises only after a successful append, so *count always equals the entries listed.
    ++*count;
    return true;
  });
  return StatusOfWalk(walk, FillStatus::kNoMemory);
}

FillStatus FillWithMarkedItems(DisplayList& list, ObjectDatabase* db,
                               const std::function<void()>& each, int* count) {
  list.Clear();
  *count = 0;
  // This stays kNoMemory unless the flag read fails.
  FillStatus stopped = FillStatus::kNoMemory;
  ShoppingItem item(db);
  const WalkResult walk = WalkNameIndex(db, [&](const ItemKey& key) {
    if (item.ReadFlagAt(key.ObjectAddress()) == 0) {
      stopped = FillStatus::kFlagUnreadable;
      return false;
    }
    if (each) each();
    // Unmarked items are skipped but do not stop the walk, and `each` has already run for them.
    if (!IsMarkedForPurchase(item.purchaseFlag)) return true;
    if (!list.Append(key.ObjectAddress(), key.Name())) return false;
    ++*count;
    return true;
  });
  return StatusOfWalk(walk, stopped);
}

int CountEntries(DisplayList& list) {
  int count = 0;
  // Three entries give MoveFirst true (1), MoveNext true (2), MoveNext true (3), then MoveNext
  // false, for a count of 3 with the cursor none.
  for (bool at = list.MoveFirst(); at; at = list.MoveNext()) ++count;
  return count;
}

namespace {

// With no settings, a null database is passed to the fill.
ObjectDatabase* OpenDatabase() { return appSettings != nullptr ? appSettings->database : nullptr; }

}  // namespace

namespace {

// The count, or FILL_FAILED once the failure is shown.
int Reported(FillStatus status, int count) {
  switch (status) {
    case FillStatus::kComplete:
      return count;
    case FillStatus::kNoMemory:
      messageReporter->ShowMessage(DatabaseErrorText(DB_ERR_NO_MEMORY), " ", " ");
      break;
    case FillStatus::kIndexUnreadable:
    case FillStatus::kFlagUnreadable:
      messageReporter->ShowMessage(READ_OBJECT_ERROR_TEXT, " ", " ");
      break;
  }
  return FILL_FAILED;
}

}  // namespace

int FillAllItemsList() {
  int count = 0;
  FillStatus status;
  {
    LongOperation busy;
    status = FillWithAllItems(displayList, OpenDatabase(), [] { Feedback().Yield(); }, &count);
  }
  return Reported(status, count);
}

int FillPurchaseList() {
  int count = 0;
  FillStatus status;
  {
    LongOperation busy;
    status = FillWithMarkedItems(displayList, OpenDatabase(), [] { Feedback().Yield(); }, &count);
  }
  return Reported(status, count);
}

int CountDisplayList() { return CountEntries(displayList); }
