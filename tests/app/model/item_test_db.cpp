/*
 * Builds databases shaped like the application's for tests and reads them back. LiveItems walks
 * the data file's block chain for normal blocks, and IndexKeys walks index slot 0 in key order.
 * CheckItemsAndKeys crosses the two results by address and name. FaultyItemDatabase installs a
 * suffix-filtered file environment before opening, so the open itself already goes through the
 * faulty files.
 */
#include "item_test_db.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>

#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "dblib/engine/database_file.h"
#include "dblib/index/index_tree.h"
#include "dblib/util/string_routines.h"

// The bytes run from most to least significant, so 1.0 gives 3F F0 00 00 00 00 00 00.
Bytes Be64(double v) {
  const auto u = std::bit_cast<uint64_t>(v);
  Bytes out;
  for (int i = 7; i >= 0; --i) out.push_back(static_cast<unsigned char>(u >> (8 * i)));
  return out;
}

// The text's bytes, without its NUL, go first; the remaining bytes stay zero.
Bytes TextField(const char* text, size_t size) {
  Bytes out(size, 0);
  std::memcpy(out.data(), text, std::strlen(text));
  return out;
}

// Member order matters. env_ and scoped_ are declared before db, so the environment is in place
// when openError_'s initializer opens the database. Because members are destroyed in reverse, the
// environment is still installed while db closes.
FaultyItemDatabase::FaultyItemDatabase(const char* suffix)
    : env_(suffix, &faulty),
      scoped_(&env_),
      openError_(OpenItemDatabase(db, dir.File("f.qdb"), dir.File("f.qix"))) {}

FaultyItemDatabase::~FaultyItemDatabase() = default;

int OpenItemDatabase(ObjectDatabase& db, const std::string& data, const std::string& index,
                     int useIndex) {
  ItemKey prototype;
  // A default ItemKey is handed over as the key prototype for the index.
  return db.Open(data.c_str(), index.c_str(), &prototype, ITEM_INDEX_ORDER, 2, useIndex,
                 kAppStaticAreaSize, kAppTreeCount);
}

std::vector<std::pair<int, std::string>> LiveItems(ObjectDatabase& db) {
  std::vector<std::pair<int, std::string>> items;
  DatabaseFile* file = db.GetDataFile();
  // FindBlock(0) starts the chain and a zero block ends it. A header read error stops the walk,
  // and blocks not in normal status are skipped.
  for (Int32LE block = file->FindBlock(0); block != 0; block = file->NextBlock(block)) {
    BlockHeader h;
    if (file->ReadBlockHeader(h, block) != DB_ERR_NONE) break;
    if (h.Status() != DB_BLOCK_NORMAL) continue;
    ShoppingItem item(&db);
    // An item's address is the block offset plus the header size, the same value index keys hold,
    // which is what CheckItemsAndKeys matches on.
    const int at = block + file->BlockHeaderSize();
    if (item.Read(at) == DB_ERR_NONE) items.emplace_back(at, item.name);
  }
  return items;
}

std::vector<std::pair<std::string, int>> IndexKeys(ObjectDatabase& db) {
  std::vector<std::pair<std::string, int>> keys;
  IndexTree* tree = db.GetIndex(0);
  if (tree == nullptr) return keys;
  ItemKey key;
  ItemKey scratch;
  if (!tree->First(key, 1)) return keys;
  do {
    keys.emplace_back(key.Name(), key.ObjectAddress());
    if (keys.size() > 1000000) break;  // a walk that does not end
  } while (tree->Next(key, scratch, 1));
  return keys;
}

std::string CheckItemsAndKeys(ObjectDatabase& db) {
  const auto items = LiveItems(db);
  const auto keys = IndexKeys(db);
  // The map looks items up by address; if two items share an address, the first one is kept.
  const std::map<int, std::string> byAddress(items.begin(), items.end());
  std::string problems;
  std::set<int> keyed;
  for (const auto& [name, at] : keys) {
    const auto it = byAddress.find(at);
    if (it == byAddress.end()) {
      problems += "key " + name + " points at no live item; ";
    } else if (CompareNoCase(it->second.c_str(), name.c_str()) != 0) {
      problems += "key " + name + " points at item " + it->second + "; ";
    }
    keyed.insert(at);
  }
  for (const auto& [at, name] : items) {
    if (!keyed.count(at)) problems += "item " + name + " has no key; ";
  }
  // The tree's own key count must equal the number of keys the walk reached.
  if (static_cast<int>(db.GetIndex(0)->KeyCount()) != static_cast<int>(keys.size())) {
    problems += "key count differs from the walk; ";
  }
  return problems;
}
