// TreeEdit is the working set of one insertion or deletion. It reads each
// node the change needs once, keeps the working copies (and the node as it
// was read) while the change is worked out in memory, and records what must
// reach the file: node writes (a snapshot of the node as it stood) and
// block removals, in the order they are to happen. Nothing is written until
// Commit, so a change that meets damage or runs out of memory leaves the
// file untouched.
//
// Commit writes every node first and frees blocks last, so that no stored
// node ever points at a freed block. When a node write fails, the nodes
// already rewritten get their old contents back and the blocks the change
// allocated are freed again: the tree is as it was, unless those writes
// fail too.

#ifndef QUILLCART_DBLIB_INDEX_TREE_EDIT_H_
#define QUILLCART_DBLIB_INDEX_TREE_EDIT_H_

#include <memory>
#include <vector>

#include "dblib/index/index_node.h"
#include "dblib/index/index_tree.h"
#include "dblib/index/tree_header.h"
#include "dblib/types/int32le.h"

class TreeEdit {
 public:
  explicit TreeEdit(IndexTree& tree);
  TreeEdit(const TreeEdit&) = delete;
  TreeEdit& operator=(const TreeEdit&) = delete;

  // The working copy of the node at address (its `address` set), read and
  // checked on first use. A node on a descent must not have been met before
  // in this change (fresh != 0): meeting it again means the links loop.
  // Null on failure, with the code in *code (and in the file).
  IndexNode* Load(Int32LE address, int fresh, int* code);
  // An empty working node for a newly allocated block.
  IndexNode* Fresh(Int32LE address, int* code);

  // The header as the change leaves it; starts as the tree's header.
  TreeHeader plan;

  // Records a write of node as it stands now. 0 or DB_ERR_NO_MEMORY.
  int RecordWrite(const IndexNode& node);
  // Records the removal of a node block, done after every write; a dropped
  // root's block waits for the header write when the change runs with
  // flush.
  void RecordRemove(Int32LE address, int droppedRoot);
  // A block allocated for this change, freed again if the change fails.
  void AddAllocated(Int32LE address);
  // Frees the allocated blocks, newest first. Returns the first failure.
  int FreeAllocated();

  // Writes the recorded nodes in order, makes `plan` the tree's header and
  // frees the recorded blocks. 0 or the first failure.
  int Commit();

 private:
  struct Write {
    Int32LE address;
    std::unique_ptr<IndexNode> snapshot;
  };
  struct Removal {
    Int32LE address;
    int droppedRoot;
  };
  int Fail(int code);
  // Puts back the old contents of the nodes the first `done` writes
  // touched (the failed one included: a short write changes part of it),
  // and frees the allocated blocks.
  void RollBack(std::size_t done);

  IndexTree& tree_;
  std::vector<std::unique_ptr<IndexNode>> nodes_;
  // The nodes as read, parallel to nodes_; null for new nodes.
  std::vector<std::unique_ptr<IndexNode>> originals_;
  std::vector<Write> writes_;
  std::vector<Removal> removals_;
  std::vector<Int32LE> allocated_;
};

#endif  // QUILLCART_DBLIB_INDEX_TREE_EDIT_H_
