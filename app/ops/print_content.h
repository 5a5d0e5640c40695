// What a printout prints, taken once when it is made.
//
// The printout draws from its own copy: the item values (not only their
// addresses), the column layout and the sales tax of that moment, and the
// sum of the line totals. Going back to a preview page, printing from the
// preview or opening another database while a preview is open therefore
// never changes what is drawn.

#ifndef QUILLCART_APP_OPS_PRINT_CONTENT_H_
#define QUILLCART_APP_OPS_PRINT_CONTENT_H_

#include <string>
#include <vector>

#include "app/model/column_layout.h"

class DisplayList;
class ObjectDatabase;
struct PrintValues;

// One item line, as stored (texts UTF-8).
struct PrintEntry {
  std::string name;
  std::string brand;
  std::string store;
  double price = 0.0;
  int quantity = 0;
  double lineTotal = 0.0;
};

struct PrintContent {
  std::vector<PrintEntry> entries;
  // The line totals of all entries, each counted once.
  double total = 0.0;
  ColumnLayout layout;
  double salesTax = 0.0;
  // False when the list could not be filled or an entry could not be read:
  // nothing of it is to be printed.
  bool complete = true;
};

// Copies the items at the list's addresses, head to tail, without moving
// its cursor, and sums their line totals. An entry whose item is gone is
// passed over with ITEM_GONE_TEXT in the status window. False, with the
// entries read so far, when an item cannot be read.
bool CopyListedItems(const DisplayList& list, ObjectDatabase* db, PrintContent* content);

// The content of a printout made now: the display list as it is
// (printDisplayList 1), or refilled with every item (printAll 1) or with the
// items marked for purchase; the list's cursor at its first entry; then the
// copy, the open database's column layout and the sales tax. Reports
// nothing; complete tells whether it may be printed.
PrintContent CollectPrintContent(const PrintValues& settings);

#endif  // QUILLCART_APP_OPS_PRINT_CONTENT_H_
