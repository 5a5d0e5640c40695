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

// The message of a purchase flag that cannot be read.
inline constexpr char READ_OBJECT_ERROR_TEXT[] = "Error reading database object\n";

// Empties the list and appends the address of every item; `each` runs
// before every entry is appended. Returns the number of entries.
int FillWithAllItems(DisplayList& list, ObjectDatabase* db, const std::function<void()>& each);

// Empties the list and appends the address of every item whose stored flag
// is 'Y' or 'y'; `each` runs after every flag read. When a flag cannot be
// read the fill stops, *readFailed is set and the entries so far stay.
// Returns the number of entries.
int FillWithMarkedItems(DisplayList& list, ObjectDatabase* db, const std::function<void()>& each,
                        bool* readFailed);

// Moves the cursor from the first entry to the end, counting: the cursor is
// none afterwards.
int CountEntries(DisplayList& list);

// The same on displayList and the open database.
int FillAllItemsList();
int FillPurchaseList();
int CountDisplayList();

#endif  // QUILLCART_APP_OPS_DISPLAY_LIST_FILL_H_
