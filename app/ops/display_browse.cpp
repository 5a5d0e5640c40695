#include "app/ops/display_browse.h"

#include "app/model/shopping_item.h"
#include "app/ops/display_list.h"
#include "app/state/message_reporter.h"
#include "app/state/operation_feedback.h"
#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"
#include "dblib/util/string_routines.h"

namespace {

int EntryCount(const DisplayList& list) {
  int count = 0;
  for (const ValueListNode* n = list.Head(); n != nullptr; n = n->next) ++count;
  return count;
}

}  // namespace

ListedItem ReadListedItem(const DisplayList& list, ObjectDatabase* db, Int32LE address,
                          ShoppingItem& item) {
  if (!item.ReadAt(address)) return ListedItem::kUnreadable;
  const std::string* listed = list.ListedName(address);
  if (listed != nullptr && CompareNoCase(listed->c_str(), item.name) != 0) {
    return ListedItem::kGone;
  }
  // A deleted item's block still reads; its key is gone, or names another
  // block when the name was added again.
  IndexTree* tree = db != nullptr ? db->GetIndex(0) : nullptr;
  if (tree != nullptr) tree->SetError(DB_ERR_NONE);
  ShoppingItem probe(db);
  probe.SetName(item.name);
  if (probe.Find()) return probe.GetAddress() == address ? ListedItem::kLive : ListedItem::kGone;
  // A lookup the index could not answer is no proof that the item is gone.
  const int error = tree != nullptr ? tree->GetError() : DB_ERR_NONE;
  return error == DB_ERR_NONE || error == DB_ERR_NOT_FOUND ? ListedItem::kGone
                                                           : ListedItem::kUnreadable;
}

bool ReadLiveItem(const DisplayList& list, ObjectDatabase* db, Int32LE address,
                  ShoppingItem& item) {
  return ReadListedItem(list, db, address, item) == ListedItem::kLive;
}

BrowseResult BrowseDisplayList(DisplayList& list, ObjectDatabase* db, BrowseMove move,
                               ShoppingItem& item) {
  if (list.IsEmpty()) {
    return list.cursorState() == CursorState::kNone ? BrowseResult::kNoCursor
                                                    : BrowseResult::kEmpty;
  }
  if (!list.AtEntry()) return BrowseResult::kNoCursor;

  const bool backwards = move == BrowseMove::kPrior;
  const int entries = EntryCount(list);
  // kHere tries the cursor's entry first, the moves start past it; either
  // way `entries` tries visit every entry once and end where they began.
  bool stay = move == BrowseMove::kHere;
  for (int tried = 0; tried < entries; ++tried) {
    if (!stay) {
      const bool at = backwards ? list.MovePrev() : list.MoveNext();
      if (!at) {
        if (move == BrowseMove::kNext) messageReporter->ShowMessage(DISPLAY_END_TEXT, " ", " ");
        if (move == BrowseMove::kPrior) {
          messageReporter->ShowMessage(DISPLAY_BEGINNING_TEXT, " ", " ");
        }
        if (backwards) {
          list.MoveLast();
        } else {
          list.MoveFirst();
        }
      }
    }
    stay = false;
    if (ReadLiveItem(list, db, list.CursorValue(), item)) return BrowseResult::kShown;
    Feedback().StatusText(ITEM_GONE_TEXT);
  }
  return BrowseResult::kNoneLive;
}
