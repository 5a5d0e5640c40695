// Deletion without rebalancing: nodes may stay under half full or become
// empty; empty nodes on the way to a successor are freed when a later
// removal meets them. The nodes are written before any block is freed, so
// no stored node ever points at a freed block.

#include <new>
#include <vector>

#include "dblib/engine/db_errors.h"
#include "dblib/index/address_list.h"
#include "dblib/index/index_tree.h"
#include "dblib/index/tree_edit.h"

int IndexTree::DeleteNoRebalance(IndexKey& key, IndexKey& scratch, int flush) {
  if (file == nullptr) return 0;
  const TreeHeader before = header;
  deferRootFree_ = flush ? 1 : 0;
  int code;
  try {
    code = RemoveKeyNoRebalance(key, scratch);
  } catch (const std::bad_alloc&) {
    code = DB_ERR_NO_MEMORY;
  }
  return FinishChange(code, before, flush);
}

int IndexTree::RemoveKeyNoRebalance(IndexKey& key, IndexKey& scratch) {
  key.child = 0;
  if (header.root != 0 && !KeysFit(key, scratch)) return GetError();

  TreeEdit edit(*this);
  int depth = 0;
  IndexNode* s = nullptr;
  int i = -1;
  int code = DescendToKey(edit, key, scratch, nullptr, depth, s, i);
  if (code != DB_ERR_NONE) return code;

  if (s->Child(i) == 0) {
    s->RemoveEntry(i);
    edit.plan.keyCount -= 1;
    if ((code = edit.RecordWrite(*s)) != DB_ERR_NONE) return code;
    if ((code = ShrinkRoot(edit)) != DB_ERR_NONE) return code;
    return edit.Commit();
  }

  // The leftmost path of the right subtree, top first.
  AddressList path;
  IndexNode* q = nullptr;
  const int above = depth;
  if ((code = DescendLeftmost(edit, s->Child(i), depth, path, q)) != DB_ERR_NONE) return code;
  int pathDepth = depth - above;
  // Empty nodes from the leaf upwards are freed; q becomes the nearest one
  // that holds an entry.
  std::vector<Int32LE> freed;
  q = edit.Load(path.Pop(), 0, &code);
  while (q->count <= 0) {
    freed.push_back(q->address);
    --pathDepth;
    if (path.IsEmpty()) break;
    q = edit.Load(path.Pop(), 0, &code);
  }

  if (pathDepth == 0) {
    // The right subtree held nothing: the entry goes with its child word.
    s->RemoveEntry(i);
    edit.plan.keyCount -= 1;
    edit.plan.nodeCount -= static_cast<int>(freed.size());
    if ((code = edit.RecordWrite(*s)) != DB_ERR_NONE) return code;
    for (const Int32LE block : freed) edit.RecordRemove(block, 0);
    if (s->count <= 0 && s->address == header.root) {
      if ((code = ShrinkRootNode(edit, *s)) != DB_ERR_NONE) return code;
    }
    return edit.Commit();
  }

  // q's entry 0 is the successor. When q's left subtree was freed, entry
  // 0's right subtree takes its place (in a leaf both are 0).
  q->GetEntry(key, 0);
  q->leftChild = key.child;
  q->RemoveEntry(0);
  key.child = scratch.child;
  s->SetEntry(key, i);
  edit.plan.keyCount -= 1;
  edit.plan.nodeCount -= static_cast<int>(freed.size());
  if ((code = edit.RecordWrite(*q)) != DB_ERR_NONE) return code;
  if ((code = edit.RecordWrite(*s)) != DB_ERR_NONE) return code;
  for (const Int32LE block : freed) edit.RecordRemove(block, 0);
  return edit.Commit();
}
