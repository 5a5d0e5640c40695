#include "app/model/grid_cell_text.h"

#include "app/model/number_text.h"

std::string MoneyCellText(double value) { return FormatFixed2(value); }

std::string QuantityCellText(int32_t quantity) { return FormatInteger(quantity); }

std::string PurchaseCellText(char flag) {
  return (flag == 'Y' || flag == 'y') ? PURCHASE_CELL_CHECKED : "";
}

char PurchaseFlagFromCell(const std::string& text) { return text.empty() ? 'N' : 'Y'; }
