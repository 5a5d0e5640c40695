// Browsing the display list one item at a time: what the display dialog's
// Next, Prior, Change and Delete work on.
//
// An entry is an object address taken when the list was filled. Its item
// may be gone since (deleted from the main window, or another database
// opened), and its block may hold another item added since. Such an entry
// is never shown as an item: an entry counts as live only when the item read
// at its address has the name the entry was listed with, and the name index
// still finds it there under that name. Steps pass over entries that are not
// live, with a line in the status window for each.
//
// A cursor that is none or detached (the list was refilled while the dialog
// stayed open) does not move: the dialog keeps what it showed until a new
// search displays its hits.

#ifndef QUILLCART_APP_OPS_DISPLAY_BROWSE_H_
#define QUILLCART_APP_OPS_DISPLAY_BROWSE_H_

#include "dblib/types/int32le.h"

class DisplayList;
class ObjectDatabase;
class ShoppingItem;

inline constexpr char DISPLAY_LIST_EMPTY_TEXT[] = "The display list is empty\n";
inline constexpr char DISPLAY_END_TEXT[] = "Reached the end of the list\n";
inline constexpr char DISPLAY_BEGINNING_TEXT[] = "Reached the beginning of the list\n";
inline constexpr char ITEM_GONE_TEXT[] = "Skipped an item that is no longer in the database\n";

enum class ListedItem {
  kLive,        // the entry's item, read into `item`
  kGone,        // the item was deleted, or its block holds another item now
  kUnreadable,  // the data file or the name index could not be read
};

// Reads the item of the list's entry at address into item (bound to db).
// Live when it was read, has the entry's listed name (when it has one) and
// the name index still finds it there under that name. Every use of an
// entry goes through here.
ListedItem ReadListedItem(const DisplayList& list, ObjectDatabase* db, Int32LE address,
                          ShoppingItem& item);
// ReadListedItem(...) == ListedItem::kLive.
bool ReadLiveItem(const DisplayList& list, ObjectDatabase* db, Int32LE address,
                  ShoppingItem& item);

enum class BrowseResult {
  kNoCursor,  // no entry to move from: nothing happened
  kEmpty,     // the list is empty
  kShown,     // the cursor is at a live entry, its item in `item`
  kNoneLive,  // no entry is live (the cursor stays at one of them)
};

enum class BrowseMove {
  kNext,   // from the cursor to the next entry; past the end, DISPLAY_END_TEXT and the first
  kPrior,  // to the previous one; past the beginning, DISPLAY_BEGINNING_TEXT and the last
  kHere,   // the cursor's own entry, else on as kNext but silently past the end
};

// Moves the cursor as `move` says until it is at a live entry, each entry
// tried at most once; ITEM_GONE_TEXT in the status window for each entry
// passed over.
BrowseResult BrowseDisplayList(DisplayList& list, ObjectDatabase* db, BrowseMove move,
                               ShoppingItem& item);

#endif  // QUILLCART_APP_OPS_DISPLAY_BROWSE_H_
