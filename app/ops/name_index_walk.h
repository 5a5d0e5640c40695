// Walking the shopping list's name index (index slot 0) in name order.
//
// Purchase All and None, Grand Total and the display-list fills visit every
// item through its key: the key carries the object address, so an item's
// stored fields can be read or rewritten in place without reading the whole
// record. The walk starts from the tree header as it stands on disk; a walk
// that cannot go on because the index cannot be read ends with kIndexError
// instead of passing for the end of the list.

#ifndef QUILLCART_APP_OPS_NAME_INDEX_WALK_H_
#define QUILLCART_APP_OPS_NAME_INDEX_WALK_H_

#include <functional>

#include "app/model/item_key.h"

class ObjectDatabase;

enum class WalkResult {
  kComplete,    // every key was visited
  kStopped,     // visit returned false
  kIndexError,  // no index, or it could not be read on
};

// Visits every key of index slot 0 of db in name order; visit returns false
// to stop. The key passed is valid during the call only.
WalkResult WalkNameIndex(ObjectDatabase* db, const std::function<bool(const ItemKey&)>& visit);

#endif  // QUILLCART_APP_OPS_NAME_INDEX_WALK_H_
