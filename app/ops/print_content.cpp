/*
 * Takes a snapshot of the display list for printing. CollectPrintContent takes the layout and
 * sales tax, then either recounts the list as it stands or refills it with all or marked items
 * under a LongOperation, yielding to the toolkit meanwhile. It then moves the cursor to the first
 * entry and lets CopyListedItems read each listed address into one reused ShoppingItem and copy
 * its values. A fill that does not complete skips the copy entirely.
 */
#include "app/ops/print_content.h"

#include "app/model/print_values.h"
#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "app/ops/display_browse.h"
#include "app/ops/display_list.h"
#include "app/ops/display_list_fill.h"
#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/state/operation_feedback.h"

bool CopyListedItems(const DisplayList& list, ObjectDatabase* db, PrintContent* content) {
  ShoppingItem item(db);
  for (const ValueListNode* n = list.Head(); n != nullptr; n = n->next) {
    // Checked inside the loop, so an empty list returns true even with no database open.
    if (db == nullptr) return false;
    const ListedItem listed = ReadListedItem(list, db, n->value, item);
    if (listed == ListedItem::kUnreadable) return false;
    if (listed == ListedItem::kGone) {
      // Deleted since the list was made, or its block holds another item:
      // neither drawn nor counted in the total.
      Feedback().StatusText(ITEM_GONE_TEXT);
      continue;
    }
    PrintEntry e;
    e.name = TextFieldToUtf8(item.name, sizeof item.name);
    e.brand = TextFieldToUtf8(item.brand, sizeof item.brand);
    e.store = TextFieldToUtf8(item.store, sizeof item.store);
    e.price = static_cast<double>(item.price);
    e.quantity = static_cast<int>(item.quantity);
    e.lineTotal = static_cast<double>(item.lineTotal);
    // Only copied entries add to the total: items of 2.50 and 4.00, with a third one gone, give
    // 6.50.
    content->total += e.lineTotal;
    content->entries.push_back(std::move(e));
  }
  return true;
}

PrintContent CollectPrintContent(const PrintValues& settings) {
  PrintContent content;
  ObjectDatabase* db = appSettings != nullptr ? appSettings->database : nullptr;
  if (appSettings != nullptr) {
    content.layout = appSettings->columnLayout;
    content.salesTax = appSettings->salesTax;
  }
  if (settings.printDisplayList != 0) {
    CountDisplayList();
  } else {
    // A list that could not be filled is not printed as if it were whole;
    // the print command says so, once.
    int count = 0;
    LongOperation busy;
    const auto fill = settings.printAll != 0 ? FillWithAllItems : FillWithMarkedItems;
    if (fill(displayList, db, [] { Feedback().Yield(); }, &count) != FillStatus::kComplete) {
      content.complete = false;
    }
  }
  displayList.MoveFirst();
  // A failed read also clears complete, leaving the entries read so far in content.
  if (content.complete) content.complete = CopyListedItems(displayList, db, &content);
  return content;
}
