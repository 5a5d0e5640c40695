/*
 * Compares item names ignoring ASCII letter case and finds the first grid row that holds a given
 * name.
 */
#include "app/model/grid_row_search.h"

#include "app/model/text_field.h"

bool SameItemName(const std::string& a, const std::string& b) {
  // CompareTextNoCase is given only a.size() bytes, so names of unequal length are refused first.
  if (a.size() != b.size()) return false;
  return CompareTextNoCase(a.c_str(), b.c_str(), a.size()) == 0;
}

int FindNameRow(int rowCount, const std::function<std::string(int)>& nameAt,
                const std::string& name) {
  if (name.empty()) return -1;
  for (int row = 0; row < rowCount; ++row) {
    if (SameItemName(nameAt(row), name)) return row;
  }
  return -1;
}
