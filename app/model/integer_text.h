// Whole numbers as the shopping list reads them from text (quantities).
//
// Read the way the C runtime reads a decimal integer, but independent of the
// process locale: leading blanks (space, TAB, CR, LF, VT, FF), an optional
// sign, then digits; reading stops at the first other character, so "1e3"
// is 1 and "2.9" is 2. A text without digits reads as 0. A value beyond the
// 32-bit range gives the nearest end of the range instead of wrapping.

#ifndef QUILLCART_APP_MODEL_INTEGER_TEXT_H_
#define QUILLCART_APP_MODEL_INTEGER_TEXT_H_

#include <cstdint>

// 0 for a null text.
int32_t ParseIntegerText(const char* text);

#endif  // QUILLCART_APP_MODEL_INTEGER_TEXT_H_
