/*
 * Builds one tree change in memory and then applies it: Load and Fresh add working nodes to
 * nodes_, with their as-read copies at the same index in originals_; callers record writes and
 * removals; Commit replays them. RollBack finds old contents by matching addresses in nodes_, so
 * both vectors must stay parallel.
 */
#include "dblib/index/tree_edit.h"

#include <new>
#include <utility>

#include "dblib/engine/db_errors.h"

TreeEdit::TreeEdit(IndexTree& tree) : plan(tree.header), tree_(tree) {}

int TreeEdit::Fail(int code) { return tree_.SetError(code); }

IndexNode* TreeEdit::Load(Int32LE address, int fresh, int* code) {
  // A linear scan returns the same working copy for an address met again, so edits made through
  // either pointer agree.
  for (auto& node : nodes_) {
    if (node->address == address) {
      if (fresh) {
        *code = Fail(DB_ERR_CORRUPT);
        return nullptr;
      }
      return node.get();
    }
  }
  std::unique_ptr<IndexNode> node = tree_.MakeNode();
  std::unique_ptr<IndexNode> original = tree_.MakeNode();
  if (node == nullptr || original == nullptr) {
    *code = Fail(DB_ERR_NO_MEMORY);
    return nullptr;
  }
  const int rc = tree_.ReadNode(*node, address);
  if (rc != DB_ERR_NONE) {
    *code = rc;
    return nullptr;
  }
  node->address = address;
  original->CopyFrom(*node);
  originals_.push_back(std::move(original));
  nodes_.push_back(std::move(node));
  return nodes_.back().get();
}

IndexNode* TreeEdit::Fresh(Int32LE address, int* code) {
  std::unique_ptr<IndexNode> node = tree_.MakeNode();
  if (node == nullptr) {
    *code = Fail(DB_ERR_NO_MEMORY);
    return nullptr;
  }
  node->address = address;
  // A null original makes RollBack skip this node; its block is freed instead.
  originals_.push_back(nullptr);
  nodes_.push_back(std::move(node));
  return nodes_.back().get();
}

int TreeEdit::RecordWrite(const IndexNode& node) {
  std::unique_ptr<IndexNode> copy = tree_.MakeNode();
  if (copy == nullptr) return Fail(DB_ERR_NO_MEMORY);
  // The copy fixes the bytes written at Commit, so later edits to the working node do not reach
  // this write.
  copy->CopyFrom(node);
  writes_.push_back(Write{node.address, std::move(copy)});
  return DB_ERR_NONE;
}

void TreeEdit::RecordRemove(Int32LE address, int droppedRoot) {
  // Room for a deferred free is made now, so that Commit never allocates.
  if (droppedRoot) tree_.pendingFree_.reserve(tree_.pendingFree_.size() + 1);
  removals_.push_back(Removal{address, droppedRoot});
}

void TreeEdit::AddAllocated(Int32LE address) { allocated_.push_back(address); }

int TreeEdit::FreeAllocated() {
  int first = DB_ERR_NONE;
  // Keeps freeing after a failure, so every block is tried.
  while (!allocated_.empty()) {
    const int rc = tree_.RemoveBlock(allocated_.back());
    if (rc != DB_ERR_NONE && first == DB_ERR_NONE) first = rc;
    allocated_.pop_back();
  }
  return first;
}

void TreeEdit::RollBack(std::size_t done) {
  // Newest write first: with done = 2, w takes 1 then 0; failed restores are not reported.
  for (std::size_t w = done; w-- > 0;) {
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
      if (originals_[n] != nullptr && nodes_[n]->address == writes_[w].address) {
        tree_.WriteNode(*originals_[n], writes_[w].address);
      }
    }
  }
  FreeAllocated();
}

int TreeEdit::Commit() {
  for (std::size_t w = 0; w < writes_.size(); ++w) {
    const int rc = tree_.WriteNode(*writes_[w].snapshot, writes_[w].address);
    if (rc != DB_ERR_NONE) {
      // A short write may have changed part of node w too.
      RollBack(w + 1);
      return Fail(rc);
    }
  }
  // Set only after every write succeeded, so a failed write leaves the tree's header as it was.
  tree_.header = plan;
  for (const Removal& r : removals_) {
    if (r.droppedRoot && tree_.deferRootFree_) {
      tree_.pendingFree_.push_back(r.address);
      continue;
    }
    // The tree no longer points at the block: a failure leaves it unused.
    const int rc = tree_.RemoveBlock(r.address);
    if (rc != DB_ERR_NONE) return Fail(rc);
  }
  return DB_ERR_NONE;
}
