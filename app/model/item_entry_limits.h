// Limits on what an item may hold, shared by every path that makes or
// changes one (the dialogs, the grid's cells, the import).
//
// A name is kept in ITEM_TEXT_SIZE - 1 bytes; a longer one is cut where a
// character ends, and the blanks the cut leaves at its end go too, so the
// stored name never ends in a blank the user did not leave there (the import
// trims, and would otherwise take the program's own export for other names).
// A line total that is not a finite number cannot be shown, printed or
// exported as one, so a price or quantity that would give one is refused.

#ifndef QUILLCART_APP_MODEL_ITEM_ENTRY_LIMITS_H_
#define QUILLCART_APP_MODEL_ITEM_ENTRY_LIMITS_H_

#include <cstdint>
#include <string>

// name when it fits; else its first ITEM_TEXT_SIZE - 1 bytes, cut at a
// character boundary, without the blanks (space, tab, line ends) that end
// the cut text.
std::string CutItemName(const std::string& name);

// Whether quantity x price, the line total, is a finite number.
bool LineTotalIsFinite(double price, int32_t quantity);

#endif  // QUILLCART_APP_MODEL_ITEM_ENTRY_LIMITS_H_
