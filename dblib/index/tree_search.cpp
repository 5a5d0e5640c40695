// Exact search and the ordered walks. None of them writes; each descent is
// bounded by the tree's height, and a walk step must move strictly forward
// (Next) or back (Prev), so damaged links end in DB_ERR_CORRUPT, not a loop.

#include <memory>
#include <utility>

#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"

namespace {

// Stores code in the tree's file; the search reports "not done".
int Stop(IndexTree& tree, int code) {
  tree.SetError(code);
  return 0;
}

// Copies entry i of node into key when it lies strictly on the expected
// side of key (after it when forward, before it otherwise).
int TakeStep(const IndexNode& node, int i, IndexKey& key, IndexKey& scratch,
             int forward, IndexTree& tree) {
  node.GetEntry(scratch, i);
  const int moves = forward ? scratch.IsGreater(key) : key.IsGreater(scratch);
  if (!moves) return Stop(tree, DB_ERR_CORRUPT);
  node.GetEntry(key, i);
  return 1;
}

}  // namespace

int IndexTree::ReadLevel(IndexNode& node, Int32LE addr, int depth) {
  if (depth > header.height) return Stop(*this, DB_ERR_CORRUPT);
  return ReadNodeAt(node, addr) == DB_ERR_NONE ? 1 : 0;
}

int IndexTree::DescendEdge(IndexNode& node, Int32LE addr, int& depth, int toLast,
                           int needEntries) {
  for (;;) {
    if (!ReadLevel(node, addr, ++depth)) return 0;
    if (toLast && needEntries && node.count <= 0) return Stop(*this, DB_ERR_NOT_FOUND);
    const Int32LE next = toLast ? node.Child(node.count - 1) : node.leftChild;
    if (next == 0) return 1;
    addr = next;
  }
}

int IndexTree::Find(IndexKey& key, IndexKey& scratch, int sync) {
  if (!PrepareSearch(sync)) return 0;
  Int32LE addr = header.root;
  if (addr != 0) {
    if (!KeysFit(key, scratch)) return 0;
    std::unique_ptr<IndexNode> node = MakeNode();
    if (node == nullptr) return Stop(*this, DB_ERR_NO_MEMORY);
    int depth = 0;
    while (addr != 0) {
      if (!ReadLevel(*node, addr, ++depth)) return 0;
      int i;
      if (node->Search(key, scratch, i) == 0) {
        node->GetEntry(key, i);
        return 1;
      }
      addr = node->Child(i);
    }
  }
  return Stop(*this, DB_ERR_NOT_FOUND);
}

int IndexTree::EdgeEntry(IndexKey& key, int sync, int toLast) {
  const int earlier = GetError();
  if (!PrepareSearch(sync)) return 0;
  if (header.keyCount == 0 || header.root == 0) return Stop(*this, earlier);
  if (key.EntrySize() != header.entrySize) return Stop(*this, DB_ERR_WRONG_TYPE);
  std::unique_ptr<IndexNode> node = MakeNode();
  if (node == nullptr) return Stop(*this, DB_ERR_NO_MEMORY);
  int depth = 0;
  if (!DescendEdge(*node, header.root, depth, toLast, 0)) return 0;
  // An empty leaf at the start is damage; at the end, nothing more to give.
  if (node->count <= 0) return Stop(*this, toLast ? earlier : DB_ERR_NOT_FOUND);
  node->GetEntry(key, toLast ? node->count - 1 : 0);
  return 1;
}

int IndexTree::First(IndexKey& key, int sync) { return EdgeEntry(key, sync, 0); }

int IndexTree::Last(IndexKey& key, int sync) { return EdgeEntry(key, sync, 1); }

int IndexTree::PrepareStep(IndexKey& key, IndexKey& scratch, int sync) {
  if (!PrepareSearch(sync)) return 0;
  if (header.root == 0) return Stop(*this, DB_ERR_NOT_FOUND);
  return KeysFit(key, scratch);
}

int IndexTree::Next(IndexKey& key, IndexKey& scratch, int sync) {
  const int earlier = GetError();
  if (!PrepareStep(key, scratch, sync)) return 0;
  Int32LE addr = header.root;
  std::unique_ptr<IndexNode> node = MakeNode();
  std::unique_ptr<IndexNode> other = MakeNode();
  if (node == nullptr || other == nullptr) return Stop(*this, DB_ERR_NO_MEMORY);
  // The nearest ancestor whose entry ancestorIndex + 1 follows the subtree
  // the descent entered.
  Int32LE ancestor = 0;
  int ancestorIndex = 0;
  int depth = 0;
  while (addr != 0) {
    if (!ReadLevel(*node, addr, ++depth)) return 0;
    int i;
    const int r = node->Search(key, scratch, i);
    if (r == 0) {
      const Int32LE down = node->Child(i);
      if (down != 0) {
        // The successor is the first entry of the right subtree.
        if (!DescendEdge(*other, down, depth, 0, 0)) return 0;
        if (other->count <= 0) return Stop(*this, DB_ERR_NOT_FOUND);
        return TakeStep(*other, 0, key, scratch, 1, *this);
      }
      if (i < node->count - 1) {
        return TakeStep(*node, i + 1, key, scratch, 1, *this);
      }
      if (ancestor != 0) {
        if (ReadNode(*other, ancestor) != DB_ERR_NONE) return 0;
        if (other->count <= 0 || ancestorIndex + 1 >= other->count) {
          return Stop(*this, DB_ERR_NOT_FOUND);
        }
        return TakeStep(*other, ancestorIndex + 1, key, scratch, 1, *this);
      }
      // key is the last entry of the tree.
      return Stop(*this, earlier);
    }
    if (i < node->count - 1) {
      ancestor = addr;
      ancestorIndex = i;
    }
    addr = node->Child(i);
  }
  return Stop(*this, DB_ERR_NOT_FOUND);
}

int IndexTree::Prev(IndexKey& key, IndexKey& scratch, int sync) {
  if (!PrepareStep(key, scratch, sync)) return 0;
  Int32LE addr = header.root;
  std::unique_ptr<IndexNode> node = MakeNode();
  std::unique_ptr<IndexNode> ancestor = MakeNode();
  std::unique_ptr<IndexNode> other = MakeNode();
  if (node == nullptr || ancestor == nullptr || other == nullptr) {
    return Stop(*this, DB_ERR_NO_MEMORY);
  }
  // The nearest ancestor whose entry ancestorIndex precedes the subtree the
  // descent entered, kept in memory.
  int haveAncestor = 0;
  int ancestorIndex = -1;
  int depth = 0;
  while (addr != 0) {
    if (!ReadLevel(*node, addr, ++depth)) return 0;
    int i;
    const int r = node->Search(key, scratch, i);
    if (r == 0) {
      // The predecessor is the last entry of the subtree left of entry i,
      // or entry i - 1 itself when that subtree is empty.
      i = i - 1;
      const Int32LE down = node->Child(i);
      if (down == 0) {
        if (i >= 0) return TakeStep(*node, i, key, scratch, 0, *this);
        if (haveAncestor) return TakeStep(*ancestor, ancestorIndex, key, scratch, 0, *this);
        return Stop(*this, DB_ERR_NOT_FOUND);
      }
      // A node without entries has no last entry to step to.
      if (!DescendEdge(*other, down, depth, 1, 1)) return 0;
      return TakeStep(*other, other->count - 1, key, scratch, 0, *this);
    }
    addr = node->Child(i);
    if (r > 0) {
      std::swap(node, ancestor);
      haveAncestor = 1;
      ancestorIndex = i;
    }
  }
  return Stop(*this, DB_ERR_NOT_FOUND);
}
