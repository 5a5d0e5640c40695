#include "app/model/grid_cell_text.h"

#include "app/model/number_text.h"

std::string MoneyCellText(double value) {
  std::string text = FormatFixed2(value);
  // -0.0 and tiny negatives round to zero: a zero has no sign.
  if (text == "-0.00") text.erase(0, 1);
  return text;
}

std::string QuantityCellText(int32_t quantity) { return FormatInteger(quantity); }

std::string PurchaseCellText(char flag) {
  return (flag == 'Y' || flag == 'y') ? PURCHASE_CELL_CHECKED : "";
}

char PurchaseFlagFromCell(const std::string& text) { return text.empty() ? 'N' : 'Y'; }
