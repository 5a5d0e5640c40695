/*
 * IndexNode's entry operations are byte copies over a flat buffer of maxKeys entries, each a child
 * word followed by the key bytes.
 */
#include "dblib/index/index_node.h"

#include <cassert>
#include <cstring>
#include <new>

IndexNode::IndexNode(Int32LE entrySize, Int32LE order)
    : maxKeys((order < DB_MIN_ORDER ? DB_MIN_ORDER : static_cast<int>(order)) - 1),
      entrySize(entrySize),
      address(-1),
      count(0),
      leftChild(0) {
  // With entrySize not above 0 no buffer is made, and IsAllocated reports 0. Order 3 is raised to
  // 5, giving maxKeys 4; with entrySize 12 the buffer is 48 bytes.
  if (entrySize > 0) {
    const auto bytes = static_cast<std::size_t>(static_cast<int>(maxKeys)) *
                       static_cast<std::size_t>(static_cast<int>(entrySize));
    entries.reset(new (std::nothrow) unsigned char[bytes]);
  }
}

IndexNode::~IndexNode() = default;

Int32LE IndexNode::Child(int i) const {
  if (i < 0) return leftChild;
  assert(i < maxKeys);
  Int32LE c;
  std::memcpy(&c, EntryAt(i), DB_ENTRY_CHILD_SIZE);
  return c;
}

int IndexNode::Search(const IndexKey& key, IndexKey& scratch, int& i) const {
  // Each entry is copied into scratch before it is compared: a key class
  // may compare through its own members rather than through `data`.
  for (i = count - 1; i >= 0; --i) {
    GetEntry(scratch, i);
    // IsGreater is asked before IsEqual. With keys 10, 20, 30 and key 25, entry 2 fails both tests
    // and entry 1 gives 1 with i = 1: descend into child 1, or insert at 2.
    if (key.IsGreater(scratch)) return 1;
    if (key.IsEqual(scratch)) return 0;
  }
  return -1;
}

void IndexNode::GetEntry(IndexKey& key, int i) const {
  assert(i >= 0 && i < count);
  const unsigned char* e = EntryAt(i);
  std::memcpy(&key.child, e, DB_ENTRY_CHILD_SIZE);
  std::memcpy(key.data, e + DB_ENTRY_CHILD_SIZE, entrySize - DB_ENTRY_CHILD_SIZE);
}

void IndexNode::SetEntry(const IndexKey& key, int i) {
  assert(i >= 0 && i < count);
  unsigned char* e = EntryAt(i);
  std::memcpy(e, &key.child, DB_ENTRY_CHILD_SIZE);
  std::memcpy(e + DB_ENTRY_CHILD_SIZE, key.data, entrySize - DB_ENTRY_CHILD_SIZE);
}

void IndexNode::InsertEntry(const IndexKey& key, int i) {
  assert(count < maxKeys && i >= 0 && i <= count);
  // memmove is used because the source and destination ranges overlap; entries i .. count - 1 move
  // up one slot.
  std::memmove(EntryAt(i + 1), EntryAt(i),
               static_cast<std::size_t>((count - i) * entrySize));
  ++count;
  SetEntry(key, i);
}

void IndexNode::Append(const IndexKey& key) { InsertEntry(key, count); }

void IndexNode::RemoveEntry(int i) {
  assert(i >= 0 && i < count);
  // count drops first, so count - i is the number of entries after i that move down.
  --count;
  std::memmove(EntryAt(i), EntryAt(i + 1),
               static_cast<std::size_t>((count - i) * entrySize));
}

void IndexNode::Split(IndexNode& other, int i) {
  assert(i >= 0 && i <= count && other.entrySize == entrySize);
  // Splitting 4 entries at 2 moves entries 2 and 3 to other, leaving both nodes with 2.
  const int moved = count - i;
  std::memmove(other.EntryAt(0), EntryAt(i),
               static_cast<std::size_t>(moved * entrySize));
  other.count = moved;
  count = i;
}

void IndexNode::AppendNode(const IndexNode& other) {
  assert(count + other.count <= maxKeys && other.entrySize == entrySize);
  std::memmove(EntryAt(count), other.EntryAt(0),
               static_cast<std::size_t>(other.count * entrySize));
  count += other.count;
}

void IndexNode::CopyFrom(const IndexNode& other) {
  assert(other.entrySize == entrySize && other.maxKeys == maxKeys);
  address = other.address;
  count = other.count;
  leftChild = other.leftChild;
  std::memcpy(EntryAt(0), other.EntryAt(0),
              static_cast<std::size_t>(other.count * entrySize));
}

int IndexNode::BlockSize() const {
  // The entry area plus count and leftChild: entrySize 12 and maxKeys 4 give 56 bytes.
  return entrySize * maxKeys + DB_NODE_HEADER_SIZE;
}
