// RebuildIndexFile: replaces the name index of the open database with one
// built afresh from its data file.
//
// The new index is built in a temporary file beside the index file, named
// `<index file name>.rebuild-` and six characters (MakeTemporaryIndexFile),
// and renamed over it in one step, so a failure at any point leaves the old
// index in place and in use (the message says so) and removes the temporary
// file. One a killed run leaves goes at the next open (RemoveIndexLeftovers).
// An empty database rebuilds to an empty index.
//
// report 1 writes progress lines to the status window (a failed build is then
// reported there instead of in a message box); reload 1 asks for the item
// grid to be reloaded afterwards (OperationFeedback::ReloadItems: the window
// that installed the feedback does it, not this operation). Returns 1 when
// slot 0 is open on the rebuilt index, else 0. A build that fails writes
// its cause to the status window (the name of a second stored item of one
// name, else the library's error text); *failure (when given) holds it.

#ifndef QUILLCART_APP_OPS_REBUILD_INDEX_H_
#define QUILLCART_APP_OPS_REBUILD_INDEX_H_

#include "app/model/shopping_item.h"

int RebuildIndexFile(int report, int reload, ShoppingItem::RebuildFailure* failure = nullptr);

#endif  // QUILLCART_APP_OPS_REBUILD_INDEX_H_
