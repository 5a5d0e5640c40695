// The list the benchmarks of whole operations write: items with distinct
// names in a scrambled order, every third one marked for purchase.

#ifndef QUILLCART_BENCH_BENCH_ITEMS_H_
#define QUILLCART_BENCH_BENCH_ITEMS_H_

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/model/shopping_item.h"

// Writes items from .. to - 1 of the list into db; false when a write fails.
inline bool WriteBenchItems(ObjectDatabase* db, int from, int to) {
  for (int i = from; i < to; ++i) {
    // A permutation of 0 .. 1000002 (a prime), so the names stay distinct.
    const unsigned long long id = static_cast<unsigned long long>(i) * 48271ULL % 1000003ULL;
    char name[40];
    std::snprintf(name, sizeof name, "Item %07llu", id);
    ShoppingItem item(db);
    item.SetFromText(name, "Brand", "Corner shop", "2.49", "3", i % 3 ? "N" : "Y");
    if (item.Write() != 0) return false;
  }
  return true;
}

// The list sizes given on the command line; 10,000 and 100,000 without.
inline std::vector<int> ListSizes(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10000, 100000};
  return sizes;
}

#endif  // QUILLCART_BENCH_BENCH_ITEMS_H_
