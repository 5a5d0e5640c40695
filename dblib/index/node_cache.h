// NodeCache keeps copies of the upper nodes of one tree between calls, so
// that a descent need not read them from the file each time. Its nodes are
// true only of the stored tree header it was filled under (its stamp): a
// synchronising call that finds another stored header empties it, and the
// tree's own node writes and block removals keep it in step.
//
// Slots are chosen by address (one place per address, a newcomer replaces
// what stood there); the entry bytes of all slots are one buffer, allocated
// on first use without throwing. Without that memory the cache stays empty.

#ifndef QUILLCART_DBLIB_INDEX_NODE_CACHE_H_
#define QUILLCART_DBLIB_INDEX_NODE_CACHE_H_

#include <cstddef>
#include <memory>

#include "dblib/index/index_node.h"
#include "dblib/index/tree_header.h"
#include "dblib/types/int32le.h"

class NodeCache {
 public:
  // Slots kept; with entries of 76 bytes in order-7 nodes, some 460 KiB.
  static constexpr int kSlots = 1024;

  NodeCache() = default;
  NodeCache(const NodeCache&) = delete;
  NodeCache& operator=(const NodeCache&) = delete;

  // Forgets every node; the stored header the cache now answers for.
  void Reset(const TreeHeader& stamp);
  const TreeHeader& Stamp() const { return stamp_; }
  // The stored header changed through the tree's own write; the nodes,
  // kept in step by Update and Drop, stay.
  void Restamp(const TreeHeader& stamp) { stamp_ = stamp; }

  // Copies the node held for address into node (count, leftChild, entries;
  // not address). 0 when none is held.
  int Get(Int32LE address, IndexNode& node) const;
  // Holds a copy of node for address.
  void Put(Int32LE address, const IndexNode& node);
  // Refreshes the copy for address if one is held.
  void Update(Int32LE address, const IndexNode& node);
  // Forgets the copy for address.
  void Drop(Int32LE address);

 private:
  struct Slot {
    Int32LE address;  // 0: empty
    Int32LE count;
    Int32LE leftChild;
  };
  std::size_t SlotOf(Int32LE address) const;
  // Shapes the buffer for nodes like node; 0 when it cannot be had.
  int Fit(const IndexNode& node);

  TreeHeader stamp_;
  std::unique_ptr<Slot[]> slots_;
  std::unique_ptr<unsigned char[]> bytes_;
  int nodeBytes_ = 0;  // maxKeys x entrySize of the nodes held
};

#endif  // QUILLCART_DBLIB_INDEX_NODE_CACHE_H_
