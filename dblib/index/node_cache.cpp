/*
 * Keeps copies of nodes (count, leftChild, entry bytes) in a fixed table of kSlots slots, one slot
 * per address hash, with all entry bytes in one buffer sized by Fit. Put stores a node and evicts
 * whatever held that slot, Get copies it back only when address and node shape match, Update
 * refreshes only a held address, and Drop and Reset clear slots.
 */
#include "dblib/index/node_cache.h"

#include <cstdint>
#include <cstring>
#include <new>

void NodeCache::Reset(const TreeHeader& stamp) {
  stamp_ = stamp;
  if (slots_ != nullptr) {
    for (int s = 0; s < kSlots; ++s) slots_[s].address = 0;
  }
}

std::size_t NodeCache::SlotOf(Int32LE address) const {
  const auto a = static_cast<std::uint32_t>(static_cast<int>(address));
  // Multiplicative hash; the shift keeps the top ten bits of the 32-bit product, 0..1023. Address
  // 1: 2654435761 >> 22 = 632.
  return static_cast<std::size_t>((a * 2654435761u) >> 22) % kSlots;
}

int NodeCache::Fit(const IndexNode& node) {
  const int bytes = node.maxKeys * node.entrySize;
  // A buffer of the same shape is kept; another shape reallocates and empties every slot.
  if (slots_ != nullptr && bytes == nodeBytes_) return 1;
  slots_.reset(new (std::nothrow) Slot[kSlots]);
  bytes_.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(kSlots) *
                                                static_cast<std::size_t>(bytes)]);
  // Both buffers are dropped together, so Get then answers 0 and Put stores nothing.
  if (slots_ == nullptr || bytes_ == nullptr) {
    slots_.reset();
    bytes_.reset();
    nodeBytes_ = 0;
    return 0;
  }
  nodeBytes_ = bytes;
  for (int s = 0; s < kSlots; ++s) slots_[s].address = 0;
  return 1;
}

int NodeCache::Get(Int32LE address, IndexNode& node) const {
  if (slots_ == nullptr || address == 0) return 0;
  const std::size_t s = SlotOf(address);
  const Slot& slot = slots_[s];
  if (slot.address != address || node.maxKeys * node.entrySize != nodeBytes_) return 0;
  node.count = slot.count;
  node.leftChild = slot.leftChild;
  std::memcpy(node.EntryAt(0), bytes_.get() + s * static_cast<std::size_t>(nodeBytes_),
              static_cast<std::size_t>(slot.count * node.entrySize));
  return 1;
}

void NodeCache::Put(Int32LE address, const IndexNode& node) {
  // Counts outside 0..maxKeys are refused, so the copy never exceeds one slot's nodeBytes_.
  if (address == 0 || node.count < 0 || node.count > node.maxKeys || !Fit(node)) return;
  const std::size_t s = SlotOf(address);
  Slot& slot = slots_[s];
  slot.address = address;
  slot.count = node.count;
  slot.leftChild = node.leftChild;
  std::memcpy(bytes_.get() + s * static_cast<std::size_t>(nodeBytes_), node.EntryAt(0),
              static_cast<std::size_t>(node.count * node.entrySize));
}

void NodeCache::Update(Int32LE address, const IndexNode& node) {
  // An address not already held is skipped, so nothing else is evicted.
  if (slots_ == nullptr || slots_[SlotOf(address)].address != address) return;
  Put(address, node);
}

void NodeCache::Drop(Int32LE address) {
  if (slots_ == nullptr) return;
  Slot& slot = slots_[SlotOf(address)];
  if (slot.address == address) slot.address = 0;
}
