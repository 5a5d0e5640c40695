// What a run killed during an index rebuild leaves beside the index file.
//
// The rebuild writes the new index under a temporary name made from the
// index file's own name and six characters (mkstemp's), and a damaged
// index is replaced through a placeholder of the same form. A kill before
// the rename leaves that file for good. Only a file that is certainly one
// of these is removed: exactly that name, a regular file of this user with
// the temporary file's mode (0600), one that starts as a database file does. Call only while this process holds
// the list's data file lock, so that no other copy can be rebuilding it.

#ifndef QUILLCART_APP_OPS_INDEX_LEFTOVERS_H_
#define QUILLCART_APP_OPS_INDEX_LEFTOVERS_H_

#include <string>

// Removes the leftover temporary index files beside indexPath.
void RemoveIndexLeftovers(const std::string& indexPath);

#endif  // QUILLCART_APP_OPS_INDEX_LEFTOVERS_H_
