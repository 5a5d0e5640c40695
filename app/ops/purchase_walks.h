// The two walks over every item behind Purchase All / None and Grand Total.
//
// Both go through the name index in name order and touch only one stored
// field per item: the purchase flag is rewritten in place, or the flag and
// the line total are read at the key's address. Between two items they call
// `between` (the toolkit's event processing, in the program), never before
// the first. They are toolkit-free; the commands in the main frame run them
// inside the long-operation guard, so nothing changes the index meanwhile.

#ifndef QUILLCART_APP_OPS_PURCHASE_WALKS_H_
#define QUILLCART_APP_OPS_PURCHASE_WALKS_H_

#include <functional>

class ObjectDatabase;

// Rewrites every stored purchase flag as 'Y' (flag 'Y' or 'y') or 'N'. Stops
// at the first failure (a flag that cannot be written, or an index that
// cannot be read on): the items before it keep the new flag. True when every
// item was rewritten.
bool SetAllStoredFlags(ObjectDatabase* db, char flag, const std::function<void()>& between);

// Adds the stored line totals of the items marked for purchase to *total
// (which the caller has set), in name order, each sum a double. A flag or
// line total that cannot be read, or an index that cannot be read on, ends
// the walk with false; *total then holds the partial sum.
bool SumMarkedLineTotals(ObjectDatabase* db, double* total, const std::function<void()>& between);

#endif  // QUILLCART_APP_OPS_PURCHASE_WALKS_H_
