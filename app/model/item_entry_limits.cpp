/*
 * Cuts over-long item names to the stored field and checks that a line total stays finite.
 */
#include "app/model/item_entry_limits.h"

#include <cmath>

#include "app/model/item_constants.h"
#include "app/model/text_field.h"
#include "dblib/util/ascii.h"

std::string CutItemName(const std::string& name) {
  // A name of up to 63 bytes fits with its NUL and is returned unchanged.
  if (name.size() < static_cast<size_t>(ITEM_TEXT_SIZE)) return name;
  size_t end = Utf8PrefixLength(name.c_str(), ITEM_TEXT_SIZE - 1);
  while (end > 0 && AsciiIsSpace(static_cast<unsigned char>(name[end - 1]))) --end;
  return name.substr(0, end);
}

bool LineTotalIsFinite(double price, int32_t quantity) {
  // Computed as ShoppingItem::ComputeLineTotal does.
  return std::isfinite(static_cast<double>(quantity) * price);
}
