// The sales tax as the preferences dialog shows and reads it.
//
// The field shows the stored percentage with two decimals, or with as many
// more as it takes to read back as the same number ("7.125", not "7.12"),
// so a field left alone never stands for another value. What the user types
// is read with every "%" removed, as a decimal number in the C locale (the
// longest numeric prefix; 0 when there is none). A field counts as changed
// when the number it reads as is not the stored one.

#ifndef QUILLCART_APP_MODEL_SALES_TAX_TEXT_H_
#define QUILLCART_APP_MODEL_SALES_TAX_TEXT_H_

#include <string>

// The field's text for a stored percentage.
std::string SalesTaxFieldText(double salesTax);

// The percentage a typed text stands for; "-0" reads as 0.
double ReadSalesTaxText(const std::string& text);

// Whether the typed text stands for another value than the stored one.
bool SalesTaxTextChanged(const std::string& text, double salesTax);

#endif  // QUILLCART_APP_MODEL_SALES_TAX_TEXT_H_
