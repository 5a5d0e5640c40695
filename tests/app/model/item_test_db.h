// Helpers for the item and layout tests: an application-shaped database,
// the live items and keys it holds, and a check that they match.

#ifndef QUILLCART_TESTS_APP_MODEL_ITEM_TEST_DB_H_
#define QUILLCART_TESTS_APP_MODEL_ITEM_TEST_DB_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/model/failed_adds.h"
#include "dblib/engine/file_env.h"
#include "dblib/objects/object_database.h"
#include "support/faulty_file.h"
#include "support/file_bytes.h"
#include "support/suffix_file_env.h"
#include "support/temp_dir.h"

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

// A fresh database opened as the application opens one, in a folder of its
// own, whose files ending in `suffix` ("" for both) go through `faulty`: the
// start of a sweep that fails each write of an operation in turn.
class FaultyItemDatabase {
 public:
  explicit FaultyItemDatabase(const char* suffix);
  ~FaultyItemDatabase();
  // The open's error code (DB_ERR_NONE when open).
  int OpenError() const { return openError_; }

  TempDir dir;
  FaultyFileEnv faulty;

 private:
  SuffixFileEnv env_;
  ScopedFileEnv scoped_;

 public:
  ObjectDatabase db;  // closes while the faulty files are still installed
  // Its blocks of failed adds, as the program keeps them; gone before it.
  FailedAdds failedAdds{&db};

 private:
  int openError_;
};

// Live items (object address, name) found by walking the data file's
// blocks, and the keys of index slot 0 (name, address) in key order.
std::vector<std::pair<int, std::string>> LiveItems(ObjectDatabase& db);
std::vector<std::pair<std::string, int>> IndexKeys(ObjectDatabase& db);
// "" when live items and keys match one to one (every item has a key of its
// name that points at it, every key points at a live item of its name),
// else what is wrong.
std::string CheckItemsAndKeys(ObjectDatabase& db);

#endif  // QUILLCART_TESTS_APP_MODEL_ITEM_TEST_DB_H_
