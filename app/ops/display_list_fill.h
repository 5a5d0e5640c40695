// Filling and counting the display list.
//
// The fills walk the name index from its first key, so the entries stand in
// name order. FillWithAllItems and FillWithMarkedItems are the toolkit-free
// cores (tested on their own); FillAllItemsList, FillPurchaseList and
// CountDisplayList work on the program's displayList and open database, let
// the toolkit process events after every entry and report a failed read in
// the program's message box. They hold the long-operation guard while they
// walk, so no command changes the index under them.

#ifndef QUILLCART_APP_OPS_DISPLAY_LIST_FILL_H_
#define QUILLCART_APP_OPS_DISPLAY_LIST_FILL_H_

#include <functional>

class DisplayList;
class ObjectDatabase;

// The message when an item's flag or the name index cannot be read.
inline constexpr char READ_OBJECT_ERROR_TEXT[] = "Error reading database object\n";

// What the fills return when they could not visit every item: the list keeps
// the entries found so far, and the reason has been shown in a message box.
inline constexpr int FILL_FAILED = -1;

enum class FillStatus {
  kComplete,
  kIndexUnreadable,  // the walk could not go on: the rest is unknown
  kFlagUnreadable,   // an item's purchase flag could not be read
  kNoMemory,         // an entry could not be appended
};

// Empties the list and appends the address of every item; `each` runs
// before every entry is appended. *count is the number of entries appended,
// also when the fill stopped early.
FillStatus FillWithAllItems(DisplayList& list, ObjectDatabase* db,
                            const std::function<void()>& each, int* count);

// Empties the list and appends the address of every item whose stored flag
// is 'Y' or 'y'; `each` runs after every flag read. A failure stops the fill
// with the entries so far.
FillStatus FillWithMarkedItems(DisplayList& list, ObjectDatabase* db,
                               const std::function<void()>& each, int* count);

// Moves the cursor from the first entry to the end, counting: the cursor is
// none afterwards.
int CountEntries(DisplayList& list);

// The same on displayList and the open database: the number of entries, or
// FILL_FAILED after a message box ("Error reading database object\n", or the
// library's out-of-memory text).
int FillAllItemsList();
int FillPurchaseList();
int CountDisplayList();

#endif  // QUILLCART_APP_OPS_DISPLAY_LIST_FILL_H_
