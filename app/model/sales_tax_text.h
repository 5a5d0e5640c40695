// The sales tax as the preferences dialog shows and reads it.
//
// The field shows the stored percentage "%.2f". What the user types is read
// with every "%" removed, as a decimal number in the C locale (the longest
// numeric prefix; 0 when there is none). A field counts as changed only when
// its value, shown "%.2f", is not what the stored value shows: the unchanged
// field of a stored 7.126 reads 7.13 and must neither ask whether to keep a
// change nor overwrite the stored value.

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
