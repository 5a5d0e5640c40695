// Finding an item's row in the item grid.
//
// A grid row is identified only by the item name in its first column; rows
// whose name is empty are placeholders. Names are matched the way the name
// index matches keys (ASCII letters folded, every other byte exact), so the
// grid and the index agree on which names are "the same item". The grid has
// no index of its own: the search is a linear scan, read through a callback so
// that it works on any list of names (a wxGrid column, a vector in a test).

#ifndef QUILLCART_APP_MODEL_GRID_ROW_SEARCH_H_
#define QUILLCART_APP_MODEL_GRID_ROW_SEARCH_H_

#include <functional>
#include <string>

// True when a and b name the same item: equal ignoring ASCII letter case.
bool SameItemName(const std::string& a, const std::string& b);

// The first row in [0, rowCount) whose name (nameAt(row)) is the same item
// name as `name`, or -1. An empty name matches no row: placeholder rows are
// not items.
int FindNameRow(int rowCount, const std::function<std::string(int)>& nameAt,
                const std::string& name);

#endif  // QUILLCART_APP_MODEL_GRID_ROW_SEARCH_H_
