// The search behind the find dialog: fills the display list with the items
// whose name, brand or store match a search text (app/model/item_search.h).
//
// The walk goes through the name index in key order, so the hits stand in
// item-name order, and reads every item at its key's address into the
// caller's buffer (the brand and store are only there). A read that fails,
// or an index that cannot be read on, ends the search: it is reported as a
// failure, never as "nothing found".

#ifndef QUILLCART_APP_OPS_ITEM_SEARCH_H_
#define QUILLCART_APP_OPS_ITEM_SEARCH_H_

#include <string>

#include "app/model/item_search.h"

class DisplayList;
class ObjectDatabase;
class ShoppingItem;

struct SearchResult {
  int hits = 0;             // entries appended to the list
  bool readFailed = false;  // an item or the index could not be read
};

// Empties the list and appends the address of every matching item. buffer
// must be bound to db; it holds the last item read afterwards.
SearchResult SearchItems(ObjectDatabase* db, int field, ShoppingItem& buffer,
                         const SearchPattern& pattern, DisplayList& list);

// The find dialog's search on the open database and the program's display
// list, with its messages: a blank text, a failed read (READ_OBJECT_ERROR_TEXT)
// and no hits each show their message and give 0. Otherwise the number of
// hits; the cursor is left where refilling the list leaves it.
int FindItems(const std::string& typed, int field);

#endif  // QUILLCART_APP_OPS_ITEM_SEARCH_H_
