// Deletion with rebalancing: remove the entry (an inner node's entry is
// replaced by its in-order successor), restore nodes that fell under half
// full by borrowing from or merging with a sibling, and shrink an emptied
// root.
//
// As with insertion, the change is worked out in memory from nodes read
// once, then written in this order: the node that lost an entry (the
// successor's leaf before the node that receives it), then per restored
// level the parent and the two children. Merged-away blocks and a dropped
// root are freed after every write, once nothing points at them; a failed
// write puts the rewritten nodes back (tree_edit.h).

#include <new>

#include "dblib/engine/db_errors.h"
#include "dblib/index/address_list.h"
#include "dblib/index/index_tree.h"
#include "dblib/index/tree_edit.h"

int IndexTree::Delete(IndexKey& key, IndexKey& scratch, int flush) {
  if (file == nullptr) return 0;
  const TreeHeader before = header;
  deferRootFree_ = flush ? 1 : 0;
  int code;
  try {
    code = RemoveKey(key, scratch);
  } catch (const std::bad_alloc&) {
    code = DB_ERR_NO_MEMORY;
  }
  return FinishChange(code, before, flush);
}

int IndexTree::DescendToKey(TreeEdit& edit, IndexKey& key, IndexKey& scratch,
                            AddressList* path, int& depth, IndexNode*& s, int& i) {
  int code = DB_ERR_NONE;
  s = nullptr;
  i = -1;
  for (Int32LE addr = header.root; addr != 0;) {
    if (++depth > header.height) return SetError(DB_ERR_CORRUPT);
    s = edit.Load(addr, 1, &code);
    if (s == nullptr) return code;
    if (s->Search(key, scratch, i) == 0) return DB_ERR_NONE;
    if (path != nullptr && path->PushFront(addr) == nullptr) return SetError(DB_ERR_NO_MEMORY);
    addr = s->Child(i);
    s = nullptr;
  }
  return SetError(DB_ERR_NOT_FOUND);
}

int IndexTree::DescendLeftmost(TreeEdit& edit, Int32LE down, int& depth,
                               AddressList& path, IndexNode*& q) {
  int code = DB_ERR_NONE;
  q = nullptr;
  for (; down != 0; down = q->leftChild) {
    if (++depth > header.height) return SetError(DB_ERR_CORRUPT);
    q = edit.Load(down, 1, &code);
    if (q == nullptr) return code;
    if (path.PushFront(down) == nullptr) return SetError(DB_ERR_NO_MEMORY);
  }
  return DB_ERR_NONE;
}

int IndexTree::RemoveKey(IndexKey& key, IndexKey& scratch) {
  key.child = 0;
  if (header.root != 0 && !KeysFit(key, scratch)) return GetError();

  TreeEdit edit(*this);
  AddressList path;  // ancestors of the node to check, nearest on top
  int depth = 0;
  IndexNode* s = nullptr;
  int i = -1;
  int code = DescendToKey(edit, key, scratch, &path, depth, s, i);
  if (code != DB_ERR_NONE) return code;
  // scratch holds entry i of s, its right child included.

  IndexNode* check;
  if (s->Child(i) == 0) {
    s->RemoveEntry(i);
    edit.plan.keyCount -= 1;
    if ((code = edit.RecordWrite(*s)) != DB_ERR_NONE) return code;
    check = s;
  } else {
    if (path.PushFront(s->address) == nullptr) return SetError(DB_ERR_NO_MEMORY);
    IndexNode* q = nullptr;
    if ((code = DescendLeftmost(edit, s->Child(i), depth, path, q)) != DB_ERR_NONE) return code;
    path.Pop();  // the leaf itself is checked, not an ancestor
    // An empty leaf left by a removal without rebalancing holds no
    // successor; that removal knows how to step over it.
    if (q->count <= 0) return RemoveKeyNoRebalance(key, scratch);
    q->GetEntry(key, 0);
    q->RemoveEntry(0);
    key.child = scratch.child;
    s->SetEntry(key, i);
    edit.plan.keyCount -= 1;
    if ((code = edit.RecordWrite(*q)) != DB_ERR_NONE) return code;
    if ((code = edit.RecordWrite(*s)) != DB_ERR_NONE) return code;
    check = q;
  }

  // Restoring: key is the removed key, or the successor now in s; either
  // way searching for it leads down the path just taken.
  const Int32LE parentAddress = path.Pop();
  if (check->IsUnderHalf() && check->address != header.root) {
    IndexNode* p = edit.Load(parentAddress, 0, &code);
    if (p == nullptr) return code;
    int j;
    p->Search(key, scratch, j);
    if (p->Child(j) != check->address) return SetError(DB_ERR_CORRUPT);
    if ((code = RestoreNode(edit, *p, j, scratch)) != DB_ERR_NONE) return code;
    while (p->IsUnderHalf() && p->address != header.root && !path.IsEmpty()) {
      IndexNode* t = edit.Load(path.Pop(), 0, &code);
      if (t == nullptr) return code;
      t->Search(key, scratch, j);
      if (t->Child(j) != p->address) return SetError(DB_ERR_CORRUPT);
      if ((code = RestoreNode(edit, *t, j, scratch)) != DB_ERR_NONE) return code;
      p = t;
    }
  }
  path.Clear();
  if ((code = ShrinkRoot(edit)) != DB_ERR_NONE) return code;
  return edit.Commit();
}

int IndexTree::RestoreNode(TreeEdit& edit, IndexNode& parent, int i,
                           IndexKey& scratch) {
  // A parent left without entries by a removal without rebalancing has no
  // sibling to offer; the short child stays as it is.
  if (parent.count <= 0) return DB_ERR_NONE;
  int code = DB_ERR_NONE;
  const int last = parent.count - 1;
  if (i >= 0) {
    IndexNode* left = edit.Load(parent.Child(i - 1), 1, &code);
    if (left == nullptr) return code;
    if (left->IsOverHalf()) return BorrowFromLeft(edit, parent, i, scratch);
  }
  if (i < last) {
    IndexNode* right = edit.Load(parent.Child(i + 1), 1, &code);
    if (right == nullptr) return code;
    if (right->IsOverHalf()) return BorrowFromRight(edit, parent, i + 1, scratch);
  }
  // Merge with the left sibling whenever there is one.
  return MergeNodes(edit, parent, i >= 0 ? i : 0, scratch);
}

namespace {

// The two children either side of separator k, loaded and distinct.
int LoadPair(TreeEdit& edit, const IndexNode& parent, int k, IndexNode** left,
             IndexNode** right, IndexTree& tree) {
  int code = DB_ERR_NONE;
  *left = edit.Load(parent.Child(k - 1), 0, &code);
  if (*left == nullptr) return code;
  *right = edit.Load(parent.Child(k), 0, &code);
  if (*right == nullptr) return code;
  if (*left == *right || *left == &parent || *right == &parent) {
    return tree.SetError(DB_ERR_CORRUPT);
  }
  return DB_ERR_NONE;
}

}  // namespace

int IndexTree::BorrowFromLeft(TreeEdit& edit, IndexNode& parent, int k,
                              IndexKey& scratch) {
  IndexNode* left = nullptr;
  IndexNode* right = nullptr;
  int code = LoadPair(edit, parent, k, &left, &right, *this);
  if (code != DB_ERR_NONE) return code;
  if (left->count < 1 || right->IsFull()) return SetError(DB_ERR_CORRUPT);
  parent.GetEntry(scratch, k);
  scratch.child = right->leftChild;
  right->InsertEntry(scratch, 0);
  right->leftChild = left->Child(left->LastIndex());
  left->GetEntry(scratch, left->LastIndex());
  scratch.child = right->address;
  parent.SetEntry(scratch, k);
  left->RemoveEntry(left->LastIndex());
  if ((code = edit.RecordWrite(parent)) != DB_ERR_NONE) return code;
  if ((code = edit.RecordWrite(*right)) != DB_ERR_NONE) return code;
  return edit.RecordWrite(*left);
}

int IndexTree::BorrowFromRight(TreeEdit& edit, IndexNode& parent, int k,
                               IndexKey& scratch) {
  IndexNode* left = nullptr;
  IndexNode* right = nullptr;
  int code = LoadPair(edit, parent, k, &left, &right, *this);
  if (code != DB_ERR_NONE) return code;
  if (right->count < 1 || left->IsFull()) return SetError(DB_ERR_CORRUPT);
  parent.GetEntry(scratch, k);
  scratch.child = right->leftChild;
  left->Append(scratch);
  right->leftChild = right->Child(0);
  right->GetEntry(scratch, 0);
  scratch.child = right->address;
  parent.SetEntry(scratch, k);
  right->RemoveEntry(0);
  if ((code = edit.RecordWrite(parent)) != DB_ERR_NONE) return code;
  if ((code = edit.RecordWrite(*right)) != DB_ERR_NONE) return code;
  return edit.RecordWrite(*left);
}

int IndexTree::MergeNodes(TreeEdit& edit, IndexNode& parent, int k,
                          IndexKey& scratch) {
  IndexNode* left = nullptr;
  IndexNode* right = nullptr;
  int code = LoadPair(edit, parent, k, &left, &right, *this);
  if (code != DB_ERR_NONE) return code;
  if (left->count + 1 + right->count > left->maxKeys) return SetError(DB_ERR_CORRUPT);
  parent.GetEntry(scratch, k);
  scratch.child = right->leftChild;
  left->Append(scratch);
  parent.RemoveEntry(k);
  left->AppendNode(*right);
  edit.plan.nodeCount -= 1;
  // The right block is freed only when the parent no longer points at it.
  if ((code = edit.RecordWrite(parent)) != DB_ERR_NONE) return code;
  if ((code = edit.RecordWrite(*left)) != DB_ERR_NONE) return code;
  edit.RecordRemove(right->address, 0);
  return DB_ERR_NONE;
}

int IndexTree::ShrinkRoot(TreeEdit& edit) {
  int code = DB_ERR_NONE;
  IndexNode* root = edit.Load(edit.plan.root, 0, &code);
  if (root == nullptr) return code;
  return ShrinkRootNode(edit, *root);
}

int IndexTree::ShrinkRootNode(TreeEdit& edit, IndexNode& root) {
  if (root.count > 0 || edit.plan.height <= 1) return DB_ERR_NONE;
  if (root.leftChild == 0) return SetError(DB_ERR_CORRUPT);
  const Int32LE old = edit.plan.root;
  edit.plan.root = root.leftChild;
  edit.plan.nodeCount -= 1;
  edit.plan.height -= 1;
  edit.RecordRemove(old, 1);
  return DB_ERR_NONE;
}
