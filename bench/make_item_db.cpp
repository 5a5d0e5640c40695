// Writes a shopping-list database of N items for the start-up benchmark
// (bench/startup_bench.sh) and for looking at a filled main window.
//
//   make_item_db BASE COUNT
//
// creates BASE.qdb and BASE.qix (removing any old pair) with the default
// column layout and COUNT items named "Item 00001" ... in a shuffled order,
// so the name index is built the way a user's additions build it.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/model/column_layout.h"
#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "dblib/objects/object_database.h"

namespace {

constexpr int kStaticAreaSize = 65025;
constexpr int kTreeCount = 255;
constexpr int kReadWrite = 2;

const char* const kBrands[] = {"Acme", "Northfield", "Greenway", "Blue Hill", ""};
const char* const kStores[] = {"Corner Market", "FreshCo", "Bulk Barn", "Farmers Market"};
const char* const kColumnNames[COLUMN_COUNT] = {"Item Name", "Brand Name", "Store Name", "Price",
                                                "Quantity",  "Purchasing", "Line Total"};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s BASE COUNT\n", argv[0]);
    return 2;
  }
  const std::string base = argv[1];
  const int count = std::atoi(argv[2]);
  const std::string dataName = base + ".qdb";
  const std::string indexName = base + ".qix";
  std::remove(dataName.c_str());
  std::remove(indexName.c_str());

  ObjectDatabase db;
  ItemKey prototype;
  if (int rc = db.Open(dataName.c_str(), indexName.c_str(), &prototype, ITEM_INDEX_ORDER,
                       kReadWrite, 1, kStaticAreaSize, kTreeCount);
      rc != 0) {
    std::fprintf(stderr, "cannot create %s: error %d\n", dataName.c_str(), rc);
    return 1;
  }
  ColumnLayout layout;
  layout.SetDefaults("Quillcart", kColumnNames);
  if (!layout.Write(db.GetDataFile())) {
    std::fprintf(stderr, "cannot write the column layout\n");
    return 1;
  }

  std::vector<int> order(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i + 1;
  std::mt19937 random(7);
  std::shuffle(order.begin(), order.end(), random);

  for (int n : order) {
    char name[32];
    std::snprintf(name, sizeof name, "Item %05d", n);
    char price[16];
    std::snprintf(price, sizeof price, "%d.%02d", 1 + n % 20, (n * 37) % 100);
    const std::string quantity = std::to_string(1 + n % 6);
    ShoppingItem item(&db);
    item.SetFromText(name, kBrands[n % 5], kStores[n % 4], price, quantity.c_str(),
                     n % 3 == 0 ? "Y" : "N");
    if (int rc = item.Write(); rc != 0) {
      std::fprintf(stderr, "cannot write %s: error %d\n", name, rc);
      return 1;
    }
  }
  return db.Close() == 0 ? 0 : 1;
}
