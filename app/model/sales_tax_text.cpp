#include "app/model/sales_tax_text.h"

#include <charconv>

#include "app/model/number_text.h"

std::string SalesTaxFieldText(double salesTax) {
  // The shortest fixed text that reads back as this double: 312 characters
  // at most, for the largest or the smallest one.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, salesTax, std::chars_format::fixed);
  std::string text(buf, r.ptr);
  const size_t point = text.find('.');
  if (point == std::string::npos) return text + ".00";
  if (text.size() - point - 1 < 2) text.append(2 - (text.size() - point - 1), '0');
  return text;
}

double ReadSalesTaxText(const std::string& text) {
  std::string digits;
  digits.reserve(text.size());
  for (char c : text) {
    if (c != '%') digits += c;
  }
  return ParseDecimal(digits.c_str()) + 0.0;
}

bool SalesTaxTextChanged(const std::string& text, double salesTax) {
  return ReadSalesTaxText(text) != salesTax + 0.0;
}
