// Numbers as the shopping list reads and writes them in text.
//
// Prices and quantities come from dialogs, grid cells and tab-delimited text
// files. They are read the same way whatever the process locale (the toolkit
// sets one): blanks, an optional sign, digits with at most one decimal point
// and an optional exponent; the longest such prefix is the number and the rest
// of the text is ignored. A text without such a prefix reads as 0. A quantity
// is a plain integer with no decimal point or exponent. There is no
// hexadecimal form and no "inf" or "nan": every result is finite. Numbers are
// formatted in the C locale too, as printf would with "%.2f", "%d" and "%g".

#ifndef QUILLCART_APP_MODEL_NUMBER_TEXT_H_
#define QUILLCART_APP_MODEL_NUMBER_TEXT_H_

#include <cstdint>
#include <string>

// The longest decimal prefix of text as a double; 0.0 when there is none or
// text is null. A magnitude beyond the range of a double gives the largest
// finite double of that sign.
double ParseDecimal(const char* text);

// A quantity, read as an integer the C runtime's way: blanks, an optional
// sign, decimal digits; the rest of the text is ignored ("2.9" is 2, "1e3" is
// 1, "abc" is 0). Values beyond the 32-bit range saturate. The one reader of
// whole numbers (ParseIntegerText), shared with the text import.
int32_t ParseQuantity(const char* text);

// "%.2f", "%d" and "%g" in the C locale.
std::string FormatFixed2(double value);
std::string FormatInteger(int64_t value);
std::string FormatGeneral(double value);

#endif  // QUILLCART_APP_MODEL_NUMBER_TEXT_H_
