// TreeHeader describes one B-tree of an index file. It lies in the file's
// static area, one per tree, and is held in memory as the same 28 bytes.
//
// TreeHeader:
//   OFFSET SIZE DESCRIPTION
//   0      4    order: as given when the tree was made; stored unchanged
//               (orders below DB_MIN_ORDER are raised in the nodes only)
//   4      4    entrySize: bytes per node entry, the key's EntrySize
//   8      4    keyCount: entries in the tree
//   12     4    nodeCount: node blocks of the tree
//   16     4    height: levels; 1 while the root is a leaf
//   20     4    root: object address of the root node; 0 for a tree that
//               was never initialised (then every field is 0)
//   24     4    userValue: stored for the tree's maker, never interpreted
// All fields are Int32LE.
//
// Index file (a revision 'C' database file):
//   OFFSET                  SIZE  DESCRIPTION
//   0                       28    file header
//   28                      12    file lock header (unused by the tree)
//   40 + 28 k               28    TreeHeader of tree k, k = 0 .. treeCount-1
//   40 + 28 treeCount       ...   dynamic area: one node per block
// A node block is a 28-byte block header, the node's object area
// (index_node.h) and the 4-byte CRC slot, which the tree never writes.

#ifndef QUILLCART_DBLIB_INDEX_TREE_HEADER_H_
#define QUILLCART_DBLIB_INDEX_TREE_HEADER_H_

#include <type_traits>

#include "dblib/types/int32le.h"

inline constexpr int DB_TREE_HEADER_SIZE = 28;

// Largest order a stored tree may have; a larger one marks a damaged header.
inline constexpr int DB_MAX_ORDER = 4096;

// HeaderChanged results: the number of the field that differs (its place
// in the stored header, counted from 1), or that the header was unreadable.
inline constexpr int DB_HEADER_SAME = 0;
inline constexpr int DB_HEADER_ORDER = 1;
inline constexpr int DB_HEADER_ENTRY_SIZE = 2;
inline constexpr int DB_HEADER_KEY_COUNT = 3;
inline constexpr int DB_HEADER_NODE_COUNT = 4;
inline constexpr int DB_HEADER_HEIGHT = 5;
inline constexpr int DB_HEADER_ROOT = 6;
inline constexpr int DB_HEADER_USER_VALUE = 7;
inline constexpr int DB_HEADER_UNREADABLE = 8;

struct TreeHeader {
  // All seven fields 0.
  constexpr TreeHeader() noexcept = default;

  // 1 when all seven fields are 0: a header slot never initialised.
  int IsBlank() const;

  Int32LE order;
  Int32LE entrySize;
  Int32LE keyCount;
  Int32LE nodeCount;
  Int32LE height;
  Int32LE root;
  Int32LE userValue;
};

static_assert(sizeof(TreeHeader) == DB_TREE_HEADER_SIZE);
static_assert(alignof(TreeHeader) == 1);
static_assert(std::is_trivially_copyable_v<TreeHeader>);

#endif  // QUILLCART_DBLIB_INDEX_TREE_HEADER_H_
