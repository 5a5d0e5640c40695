#include "app/ops/display_list_fill.h"

#include "app/model/purchase_totals.h"
#include "app/model/shopping_item.h"
#include "app/ops/display_list.h"
#include "app/ops/name_index_walk.h"
#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/state/message_reporter.h"
#include "app/state/operation_feedback.h"

int FillWithAllItems(DisplayList& list, ObjectDatabase* db, const std::function<void()>& each) {
  list.Clear();
  int count = 0;
  WalkNameIndex(db, [&](const ItemKey& key) {
    if (each) each();
    if (!list.Append(key.ObjectAddress(), key.Name())) return false;
    ++count;
    return true;
  });
  return count;
}

int FillWithMarkedItems(DisplayList& list, ObjectDatabase* db, const std::function<void()>& each,
                        bool* readFailed) {
  list.Clear();
  *readFailed = false;
  ShoppingItem item(db);
  int count = 0;
  WalkNameIndex(db, [&](const ItemKey& key) {
    if (item.ReadFlagAt(key.ObjectAddress()) == 0) {
      *readFailed = true;
      return false;
    }
    if (each) each();
    if (!IsMarkedForPurchase(item.purchaseFlag)) return true;
    if (!list.Append(key.ObjectAddress(), key.Name())) return false;
    ++count;
    return true;
  });
  return count;
}

int CountEntries(DisplayList& list) {
  int count = 0;
  for (bool at = list.MoveFirst(); at; at = list.MoveNext()) ++count;
  return count;
}

namespace {

ObjectDatabase* OpenDatabase() { return appSettings != nullptr ? appSettings->database : nullptr; }

}  // namespace

int FillAllItemsList() {
  LongOperation busy;
  return FillWithAllItems(displayList, OpenDatabase(), [] { Feedback().Yield(); });
}

int FillPurchaseList() {
  bool readFailed = false;
  int count = 0;
  {
    LongOperation busy;
    count = FillWithMarkedItems(displayList, OpenDatabase(), [] { Feedback().Yield(); }, &readFailed);
  }
  if (readFailed) messageReporter->ShowMessage(READ_OBJECT_ERROR_TEXT, " ", " ");
  return count;
}

int CountDisplayList() { return CountEntries(displayList); }
