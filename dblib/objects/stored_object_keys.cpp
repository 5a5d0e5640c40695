// Key operations of StoredObject: forwarded to the tree of an index slot of
// the bound database.

#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"
#include "dblib/objects/stored_object.h"

IndexTree* StoredObject::Tree(int slot) const {
  // Negative slots are rejected before the unsigned cast. Unlike the file operations, key
  // operations need only an open tree in the slot, not a data file.
  if (database == nullptr || slot < 0) return nullptr;
  return database->GetIndex(static_cast<unsigned>(slot));
}

int StoredObject::AddKey(IndexKey& key, IndexKey& scratch, int slot,
                         int flush) {
  IndexTree* tree = Tree(slot);
  // The tree's Insert result is passed through unchanged; a slot without a tree gives 0.
  return tree != nullptr ? tree->Insert(key, scratch, flush) : 0;
}

int StoredObject::FindKey(IndexKey& key, IndexKey& scratch, int slot,
                          int sync) {
  IndexTree* tree = Tree(slot);
  return tree != nullptr ? tree->Find(key, scratch, sync) : 0;
}

int StoredObject::DeleteKey(IndexKey& key, IndexKey& scratch, int slot,
                            int flush) {
  IndexTree* tree = Tree(slot);
  return tree != nullptr ? tree->Delete(key, scratch, flush) : 0;
}
