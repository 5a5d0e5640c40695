// Compares the name index (index slot 0) of the open database with its data
// file: every stored item's name must be a key of the index, and the tree
// must count as many keys as there are items. Keys without an item are not
// looked for one by one; the count catches them.
//
// CompareIndexFile writes to the status window:
//   "\nComparing the index file to the data file...\n", then one of
//   matches:      "The index file checks good.\n"
//   differs:      "The index file does not match the data file!\n"
//                 "The index file needs to be rebuilt.\n"
//   read failed:  "The index file could not be compared to the data file!\n"
//                 and the two error lines of WriteDatabaseErrors.
// A read that fails is not taken for a missing key: rebuilding would not
// help then, so it is reported as what it is.

#ifndef QUILLCART_APP_OPS_COMPARE_INDEX_H_
#define QUILLCART_APP_OPS_COMPARE_INDEX_H_

#include <wx/string.h>

class ObjectDatabase;

enum class IndexComparison { kMatches, kDiffers, kReadFailed };

// Runs the comparison on db (which must use indexes). The error codes of the
// data file and of slot 0 are cleared first, so that afterwards they say
// whether a read failed; nothing else is changed.
IndexComparison CompareNameIndex(ObjectDatabase* db);

// "\nComparing the index file to the data file...\n"
wxString CompareIndexHeading();
// The lines after the heading for a result (without the error lines).
wxString CompareIndexResultText(IndexComparison result);

// The command on the open database (nothing without one): the heading, the
// comparison, the result, and after a failed read the two error lines.
void CompareIndexFile();

#endif  // QUILLCART_APP_OPS_COMPARE_INDEX_H_
