// ShoppingItem: the operations that read the whole data file block by block
// (finding without an index, comparing the index with the data file,
// rebuilding the index).

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/model/failed_adds.h"
#include "app/model/item_block_scan.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "dblib/engine/database_file.h"
#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"

namespace {

// The block of a failed add is no item, whatever it holds, while it still
// gives the print it was listed with.
bool IsFailedAdd(const FailedAdds* failed, DatabaseFile* file, Int32LE at) {
  return failed != nullptr && failed->Holds(file, at);
}

}  // namespace

int ShoppingItem::FindByScan() {
  DatabaseFile* file = DataFile();
  const ShoppingItem saved(*this);
  bool found = false;
  const ScanResult result =
      ScanObjects(file, ITEM_CLASS_ID, ITEM_OBJECT_SIZE, [&](Int32LE o) {
        if (Read(o) != DB_ERR_NONE) return ScanStep::kStop;
        if (CompareTextNoCase(name, saved.name, ITEM_TEXT_SIZE) == 0) {
          found = true;
          return ScanStep::kStop;
        }
        return ScanStep::kContinue;
      });
  if (result == ScanResult::kStopped && found) return 1;  // Read set address
  CopyFrom(saved, 1);
  return 0;
}

int ShoppingItem::CompareIndex(int slot) { return CompareIndexCounting(slot, nullptr); }

int ShoppingItem::CompareIndexCounting(int slot, long* itemCount) {
  if (itemCount != nullptr) *itemCount = 0;
  DatabaseFile* file = DataFile();
  if (file == nullptr || !UsingIndexes()) return 0;
  IndexTree* tree = database->GetIndex(static_cast<unsigned>(slot));
  if (tree == nullptr) return 0;
  tree->HeaderChanged(1);
  long items = 0;
  long hits = 0;
  bool failed = false;
  ShoppingItem scratchItem(database);
  ItemKey key;
  ItemKey scratch;
  const FailedAdds* failedAdds = FailedAdds::Of(database);
  const ScanResult result =
      ScanObjects(file, ITEM_CLASS_ID, ITEM_OBJECT_SIZE, [&](Int32LE o) {
        if (IsFailedAdd(failedAdds, file, o)) return ScanStep::kContinue;
        ++items;
        if (scratchItem.Read(o) != DB_ERR_NONE) {
          failed = true;
          return ScanStep::kStop;
        }
        key.SetName(scratchItem.name);
        key.SetAddress(o);
        key.SetClassId(ITEM_CLASS_ID);
        if (FindKey(key, scratch, slot, 1)) {
          // The found entry is loaded into the key: it must point at this
          // record, not at another item's.
          if (key.ObjectAddress() == o) ++hits;
        } else if (tree->GetError() != DB_ERR_NOT_FOUND) {
          // A tree that could not be read is no evidence of a missing key;
          // stopping here keeps the tree's code for the caller.
          failed = true;
          return ScanStep::kStop;
        }
        return ScanStep::kContinue;
      });
  if (result == ScanResult::kFailed || failed) return 0;
  if (itemCount != nullptr) *itemCount = items;
  return items == hits ? 1 : 0;
}

int ShoppingItem::RebuildIndex(const char* fileName, int treeCount) {
  return RebuildIndex(fileName, treeCount, nullptr);
}

int ShoppingItem::RebuildIndex(const char* fileName, int treeCount, RebuildFailure* failure) {
  RebuildFailure ignored;
  RebuildFailure& why = failure != nullptr ? *failure : ignored;
  why = RebuildFailure();
  DatabaseFile* file = DataFile();
  if (file == nullptr || !UsingIndexes()) {
    why.error = DB_ERR_NO_DATABASE;
    return 0;
  }
  ItemKey prototype;
  std::unique_ptr<IndexTree> tree(new (std::nothrow)
                                      IndexTree(&prototype, ITEM_INDEX_ORDER, -1));
  if (!tree) {
    why.error = DB_ERR_NO_MEMORY;
    return 0;
  }
  why.error = tree->Create(fileName, treeCount);
  if (why.error != DB_ERR_NONE) return 0;
  bool failed = false;
  ShoppingItem scratchItem(database);
  ItemKey key;
  ItemKey scratch;
  const FailedAdds* failedAdds = FailedAdds::Of(database);
  const ScanResult result =
      ScanObjects(file, ITEM_CLASS_ID, ITEM_OBJECT_SIZE, [&](Int32LE o) {
        if (IsFailedAdd(failedAdds, file, o)) return ScanStep::kContinue;
        if (scratchItem.Read(o) != DB_ERR_NONE) {
          why.error = database->GetDataFileError();
          failed = true;
          return ScanStep::kStop;
        }
        key.SetName(scratchItem.name);
        key.SetAddress(o);
        key.SetClassId(ITEM_CLASS_ID);
        if (!tree->Insert(key, scratch, 1)) {
          why.error = tree->GetError();
          // Two stored names equal ignoring case: the user must be told which.
          if (why.error == DB_ERR_DUPLICATE) {
            why.duplicateName = TextFieldToUtf8(scratchItem.name, sizeof scratchItem.name);
          }
          failed = true;
          return ScanStep::kStop;
        }
        return ScanStep::kContinue;
      });
  if (result == ScanResult::kFailed) why.error = file->GetError();
  const int closed = tree->Close();
  if (result == ScanResult::kFailed || failed) return 0;
  why.error = closed;
  return closed == DB_ERR_NONE ? 1 : 0;
}
