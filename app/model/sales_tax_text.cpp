#include "app/model/sales_tax_text.h"

#include "app/model/number_text.h"

std::string SalesTaxFieldText(double salesTax) { return FormatFixed2(salesTax); }

double ReadSalesTaxText(const std::string& text) {
  std::string digits;
  digits.reserve(text.size());
  for (char c : text) {
    if (c != '%') digits += c;
  }
  return ParseDecimal(digits.c_str()) + 0.0;
}

bool SalesTaxTextChanged(const std::string& text, double salesTax) {
  return SalesTaxFieldText(ReadSalesTaxText(text)) != SalesTaxFieldText(salesTax);
}
