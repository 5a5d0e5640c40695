// Helpers for the item and layout tests: an application-shaped database,
// the live items and keys it holds, and a check that they match.

#ifndef QUILLCART_TESTS_APP_MODEL_ITEM_TEST_DB_H_
#define QUILLCART_TESTS_APP_MODEL_ITEM_TEST_DB_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dblib/engine/file_env.h"
#include "dblib/objects/object_database.h"
#include "support/file_bytes.h"
#include "support/suffix_file_env.h"

// Static area of the application's data files and tree count of its index
// files.
constexpr int kAppStaticAreaSize = 65025;
constexpr int kAppTreeCount = 255;

// The big-endian image of a double.
Bytes Be64(double v);
// The text followed by zeros up to size bytes.
Bytes TextField(const char* text, size_t size);

// Opens (creating when absent) a database the way the application does.
int OpenItemDatabase(ObjectDatabase& db, const std::string& data, const std::string& index,
                     int useIndex = 1);

// Live items (object address, name) found by walking the data file's
// blocks, and the keys of index slot 0 (name, address) in key order.
std::vector<std::pair<int, std::string>> LiveItems(ObjectDatabase& db);
std::vector<std::pair<std::string, int>> IndexKeys(ObjectDatabase& db);
// "" when live items and keys match one to one (every item has a key of its
// name that points at it, every key points at a live item of its name),
// else what is wrong.
std::string CheckItemsAndKeys(ObjectDatabase& db);

#endif  // QUILLCART_TESTS_APP_MODEL_ITEM_TEST_DB_H_
