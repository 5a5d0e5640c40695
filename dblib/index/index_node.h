// IndexNode is the in-memory working copy of one B-tree node: the entries in
// use, the leftmost child, and the entry operations that searching,
// insertion, splitting, borrowing and merging are built from. Tree
// operations build nodes for the length of one call, read them from the
// index file, change them and write them back (index_tree.h).
//
// Stored node, at the node's object address inside a block of the index
// file:
//   OFFSET  SIZE                DESCRIPTION
//   0       4                   count: entries in use (Int32LE)
//   4       4                   leftChild: node holding the keys below
//                               entry 0; 0 in a leaf (Int32LE)
//   8       count x entrySize   entries 0 .. count - 1 (index_key.h)
// The node's object area is always BlockSize bytes, room for a full node;
// the bytes after the last entry in use are never written and keep whatever
// the block held before.
//
// Child numbering: child -1 is leftChild, child i >= 0 is entry i's child
// word. Invariant of a stored tree: the keys of entries 0 .. count - 1 rise
// strictly; in a leaf leftChild and every child word are 0.

#ifndef QUILLCART_DBLIB_INDEX_INDEX_NODE_H_
#define QUILLCART_DBLIB_INDEX_INDEX_NODE_H_

#include <memory>

#include "dblib/index/index_key.h"
#include "dblib/types/int32le.h"

// Smallest order a node is built for; smaller orders are raised to it.
inline constexpr int DB_MIN_ORDER = 5;
// Bytes of count and leftChild stored before a node's entries.
inline constexpr int DB_NODE_HEADER_SIZE = 8;

class IndexNode {
 public:
  // Raises order to DB_MIN_ORDER when below it; maxKeys := order - 1; count
  // and leftChild 0, address -1. The entry buffer is allocated without
  // throwing: check IsAllocated before use.
  IndexNode(Int32LE entrySize, Int32LE order);
  ~IndexNode();

  // A shallow copy would share the entry buffer; CopyFrom copies the bytes.
  IndexNode(const IndexNode&) = delete;
  IndexNode& operator=(const IndexNode&) = delete;

  // 0 when the entry buffer could not be allocated.
  int IsAllocated() const { return entries != nullptr; }

  // leftChild for i < 0, else entry i's child word.
  Int32LE Child(int i) const;

  // Scans from the last entry down: 1 when key sorts after entry i (descend
  // into child i, insert at i + 1), 0 when key equals entry i, -1 with
  // i = -1 when key lies before every entry. After 1 or 0 scratch holds
  // entry i, its child word included.
  int Search(const IndexKey& key, IndexKey& scratch, int& i) const;

  // REQUIRES: 0 <= i < count.
  void GetEntry(IndexKey& key, int i) const;
  void SetEntry(const IndexKey& key, int i);
  void RemoveEntry(int i);
  // REQUIRES: count < maxKeys, 0 <= i <= count.
  void InsertEntry(const IndexKey& key, int i);
  void Append(const IndexKey& key);
  // Moves entries i .. count - 1 to the start of other (replacing what it
  // held); other's leftChild is not touched. REQUIRES: 0 <= i <= count.
  void Split(IndexNode& other, int i);
  // Appends all of other's entries (not its leftChild).
  // REQUIRES: count + other.count <= maxKeys.
  void AppendNode(const IndexNode& other);
  // Copies count, leftChild, address and the entries in use of a node of
  // the same shape.
  void CopyFrom(const IndexNode& other);

  // Bytes of the node's object area: entrySize x maxKeys + 8.
  int BlockSize() const;
  int IsEmpty() const { return count <= 0; }
  int IsFull() const { return count >= maxKeys; }
  int IsUnderHalf() const { return count < maxKeys / 2; }
  int IsOverHalf() const { return count > maxKeys / 2; }
  Int32LE LastIndex() const { return count - 1; }

  // Start of entry i in the entry buffer.
  unsigned char* EntryAt(int i) { return entries.get() + i * entrySize; }
  const unsigned char* EntryAt(int i) const {
    return entries.get() + i * entrySize;
  }

  Int32LE maxKeys;
  Int32LE entrySize;
  // Object address of the node in the index file; -1 when none. Reading a
  // node does not set it.
  Int32LE address;
  Int32LE count;
  Int32LE leftChild;
  // maxKeys x entrySize bytes; entry i starts at byte i x entrySize.
  std::unique_ptr<unsigned char[]> entries;
};

#endif  // QUILLCART_DBLIB_INDEX_INDEX_NODE_H_
