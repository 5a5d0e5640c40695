// Insertion: descend to the leaf, then insert on the way back up, splitting
// full nodes and growing a new root when the root splits.
//
// The whole change is worked out before anything is written: the descent
// reads every node on the path, the blocks for the split chain are
// allocated next, and the nodes are written last, new nodes first. A
// failed allocation or node write frees the new blocks again and leaves the
// tree as it was (tree_edit.h).

#include <cstring>
#include <new>
#include <vector>

#include "dblib/engine/db_errors.h"
#include "dblib/index/address_list.h"
#include "dblib/index/index_tree.h"
#include "dblib/index/tree_edit.h"

namespace {

// key takes scratch's child word and data bytes.
void TakeEntry(IndexKey& key, const IndexKey& scratch) {
  key.child = scratch.child;
  std::memcpy(key.data, scratch.data, static_cast<std::size_t>(key.KeySize()));
}

}  // namespace

int IndexTree::Insert(IndexKey& key, IndexKey& scratch, int flush) {
  if (file == nullptr) return 0;
  const TreeHeader before = header;
  int code;
  try {
    code = InsertKey(key, scratch);
  } catch (const std::bad_alloc&) {
    code = DB_ERR_NO_MEMORY;
  }
  return FinishChange(code, before, flush);
}

int IndexTree::InsertKey(IndexKey& key, IndexKey& scratch) {
  key.child = 0;
  if (header.root == 0) return SetError(DB_ERR_INSERT);
  if (!KeysFit(key, scratch)) return GetError();

  TreeEdit edit(*this);
  AddressList path;       // node addresses, the leaf on top
  AddressList positions;  // Search's i in each of them
  int code = DB_ERR_NONE;
  int depth = 0;
  int fullRun = 0;  // full nodes directly above and including the leaf
  for (Int32LE addr = header.root; addr != 0;) {
    if (++depth > header.height) return SetError(DB_ERR_CORRUPT);
    IndexNode* q = edit.Load(addr, 1, &code);
    if (q == nullptr) return code;
    int i;
    if (q->Search(key, scratch, i) == 0) return SetError(DB_ERR_DUPLICATE);
    if (path.PushFront(addr) == nullptr || positions.PushFront(i) == nullptr) {
      return SetError(DB_ERR_NO_MEMORY);
    }
    fullRun = q->IsFull() ? fullRun + 1 : 0;
    addr = q->Child(i);
  }

  // Each full node splits; when all of them are full the root splits too
  // and a new root is needed.
  const int rootSplits = fullRun == depth ? 1 : 0;
  const int blockCount = fullRun + rootSplits;
  std::vector<IndexNode*> fresh;
  for (int b = 0; b < blockCount; ++b) {
    IndexNode* n = edit.Fresh(0, &code);
    if (n == nullptr) return code;
    fresh.push_back(n);
  }
  const int objectSize = blockCount > 0 ? fresh[0]->BlockSize() : 0;
  for (IndexNode* n : fresh) {
    const Int32LE at = file->Alloc(objectSize, DB_RECLAIM_FIRST_FIT);
    if (at == 0) {
      code = GetError();
      edit.FreeAllocated();
      return SetError(code != DB_ERR_NONE ? code : DB_ERR_BLOCK_ALLOC);
    }
    n->address = at;
    edit.AddAllocated(at);
  }
  edit.plan.nodeCount += blockCount;

  // Ascent, in memory.
  std::vector<IndexNode*> changed;
  std::vector<IndexNode*> created;
  std::size_t nextFresh = 0;
  for (;;) {
    const Int32LE addr = path.Pop();
    const int pos = positions.Pop() + 1;  // insertion position
    IndexNode* q = edit.Load(addr, 0, &code);
    changed.push_back(q);
    if (!q->IsFull()) {
      q->InsertEntry(key, pos);
      break;
    }
    IndexNode* n = fresh[nextFresh++];
    created.push_back(n);
    int h = NodeOrder() / 2;
    if (pos < h) h = h - 1;
    q->Split(*n, h);
    if (pos > h) {
      n->GetEntry(scratch, 0);
      n->RemoveEntry(0);
      n->InsertEntry(key, pos - h - 1);
      TakeEntry(key, scratch);
    } else if (pos < h) {
      q->InsertEntry(key, pos);
      n->GetEntry(scratch, 0);
      TakeEntry(key, scratch);
      n->RemoveEntry(0);
    }
    // pos == h: the new key itself moves up.
    n->leftChild = key.child;
    key.child = n->address;
    if (addr == header.root) {
      IndexNode* g = fresh[nextFresh++];
      code = GrowRoot(edit, *g, key);
      if (code != DB_ERR_NONE) {
        edit.FreeAllocated();
        return SetError(code);
      }
      created.push_back(g);
      break;
    }
  }
  edit.plan.keyCount += 1;

  code = DB_ERR_NONE;
  for (IndexNode* n : created) {
    if (code == DB_ERR_NONE) code = edit.RecordWrite(*n);
  }
  for (IndexNode* q : changed) {
    if (code == DB_ERR_NONE) code = edit.RecordWrite(*q);
  }
  if (code != DB_ERR_NONE) {
    edit.FreeAllocated();
    return SetError(code);
  }
  return edit.Commit();
}

int IndexTree::GrowRoot(TreeEdit& edit, IndexNode& g, IndexKey& key) {
  g.leftChild = edit.plan.root;
  g.InsertEntry(key, 0);
  edit.plan.root = g.address;
  edit.plan.height += 1;
  return DB_ERR_NONE;
}
