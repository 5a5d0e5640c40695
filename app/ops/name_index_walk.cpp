#include "app/ops/name_index_walk.h"

#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"

WalkResult WalkNameIndex(ObjectDatabase* db, const std::function<bool(const ItemKey&)>& visit) {
  IndexTree* tree = db != nullptr ? db->GetIndex(0) : nullptr;
  if (tree == nullptr) return WalkResult::kIndexError;
  tree->HeaderChanged(1);
  // The tree reports the end of the list and a failure alike (0); only its
  // error code tells them apart, so start from a clean one.
  tree->SetError(DB_ERR_NONE);
  ItemKey key;
  ItemKey scratch;
  int more = tree->First(key, 0);
  while (more != 0) {
    if (!visit(key)) return WalkResult::kStopped;
    more = tree->Next(key, scratch, 0);
  }
  return tree->GetError() == DB_ERR_NONE ? WalkResult::kComplete : WalkResult::kIndexError;
}
