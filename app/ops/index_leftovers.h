// The temporary index files beside an index file, and what a run killed
// while it had one leaves.
//
// Rebuild Index writes the new index to `<index file name>.rebuild-` and six
// characters, and a damaged index is replaced through a placeholder named
// `<index file name>.damaged-` and six characters; mkstemp makes both from
// the whole template, so no copy a user makes is named so by chance. A kill
// before the rename leaves such a file for good: at the next open that holds
// the list's data file lock (no other copy can be rebuilding it then) every
// entry of exactly that form that is a regular file of this user goes,
// whatever its size, content or mode. Any other name stays, including the
// `<index file name>` and six characters of older versions.

#ifndef QUILLCART_APP_OPS_INDEX_LEFTOVERS_H_
#define QUILLCART_APP_OPS_INDEX_LEFTOVERS_H_

#include <string>

// What comes between the index file's name and the six characters.
inline constexpr char INDEX_REBUILD_PART[] = ".rebuild-";
inline constexpr char INDEX_PLACEHOLDER_PART[] = ".damaged-";

// Creates a new, empty file (mode 0600) beside indexPath named the index
// file's name, part and six characters, and returns its absolute path; ""
// when none can be made there.
std::string MakeTemporaryIndexFile(const std::string& indexPath, const char* part);

// Removes the leftover temporary index files beside indexPath.
void RemoveIndexLeftovers(const std::string& indexPath);

#endif  // QUILLCART_APP_OPS_INDEX_LEFTOVERS_H_
