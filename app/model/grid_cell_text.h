// The texts of the item grid's cells.
//
// The grid keeps no model of its own: every cell holds text, and the text is
// what the program reads back when the user edits a cell. These functions are
// the one place that decides how an item's numbers and purchase flag look in
// their cells, and how an edited purchase cell turns back into a flag. Numbers
// are formatted in the C locale whatever the process locale is.

#ifndef QUILLCART_APP_MODEL_GRID_CELL_TEXT_H_
#define QUILLCART_APP_MODEL_GRID_CELL_TEXT_H_

#include <cstdint>
#include <string>

// Text of the boolean renderer's "checked" value; unchecked is empty.
inline constexpr char PURCHASE_CELL_CHECKED[] = "1";

// Price and line-total cells: "%.2f", no currency sign, and "0.00" for
// anything that rounds to zero (never "-0.00").
std::string MoneyCellText(double value);

// Quantity cell: "%d".
std::string QuantityCellText(int32_t quantity);

// Purchase cell: "1" for the flag 'Y' or 'y', empty for anything else.
std::string PurchaseCellText(char flag);

// The flag an edited purchase cell stands for: 'N' when the text is empty,
// 'Y' for any other text.
char PurchaseFlagFromCell(const std::string& text);

#endif  // QUILLCART_APP_MODEL_GRID_CELL_TEXT_H_
