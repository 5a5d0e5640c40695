// Checks on what the index file says about a tree, before it is trusted.

#include <cstdint>

#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"

namespace {

// Node block size of a tree with header h in file f.
std::int64_t BlockSizeFor(const TreeHeader& h, const DatabaseFile& f) {
  const std::int64_t order = h.order < DB_MIN_ORDER ? DB_MIN_ORDER : static_cast<int>(h.order);
  const char rev = f.GetRevision();
  const int crc = (rev == 0 || rev == ' ') ? 0 : DB_CRC_SIZE;
  return static_cast<std::int64_t>(h.entrySize) * (order - 1) +
         DB_NODE_HEADER_SIZE + f.BlockHeaderSize() + crc;
}

}  // namespace

int IndexTree::NodeBlockSize() const {
  if (file == nullptr) {
    return header.entrySize * (NodeOrder() - 1) + DB_NODE_HEADER_SIZE +
           DB_BLOCK_HEADER_SIZE_LOCKED + DB_CRC_SIZE;
  }
  return static_cast<int>(BlockSizeFor(header, *file));
}

int IndexTree::HeaderAddressIsSound(Int32LE address) const {
  const std::int64_t at = address;
  return at >= file->StaticAreaStart() &&
         at + DB_TREE_HEADER_SIZE <= dynamicStart_;
}

int IndexTree::NodeAddressIsSound(Int32LE address) {
  const std::int64_t block = static_cast<std::int64_t>(address) - file->BlockHeaderSize();
  const std::int64_t end = block + BlockSizeFor(header, *file);
  if (block < dynamicStart_) return 0;
  if (end > knownEnd_) {
    // The file may have grown since it was last looked at.
    knownEnd_ = file->GetEndOfFile();
    if (end > knownEnd_) return 0;
  }
  return 1;
}

int IndexTree::HeaderIsSound(const TreeHeader& h) const {
  // A header slot that was never initialised.
  if (h.IsBlank()) return 1;
  if (h.entrySize != keyEntrySize_ || h.entrySize < DB_ENTRY_CHILD_SIZE) return 0;
  if (h.order < 1 || h.order > DB_MAX_ORDER) return 0;
  if (h.keyCount < 0 || h.nodeCount < 1 || h.height < 1 || h.height > h.nodeCount) {
    return 0;
  }
  const std::int64_t blockSize = BlockSizeFor(h, *file);
  const std::int64_t dynamicStart = dynamicStart_;
  const std::int64_t end = file->GetEndOfFile();
  // Every node needs a block of its own inside the dynamic area.
  if (static_cast<std::int64_t>(h.nodeCount) * blockSize > end - dynamicStart) return 0;
  const std::int64_t order = h.order < DB_MIN_ORDER ? DB_MIN_ORDER : static_cast<int>(h.order);
  if (static_cast<std::int64_t>(h.keyCount) > static_cast<std::int64_t>(h.nodeCount) * (order - 1)) {
    return 0;
  }
  const std::int64_t rootBlock = static_cast<std::int64_t>(h.root) - file->BlockHeaderSize();
  return rootBlock >= dynamicStart && rootBlock + blockSize <= end;
}

int IndexTree::KeysFit(const IndexKey& key, const IndexKey& scratch) {
  if (key.EntrySize() == header.entrySize && scratch.EntrySize() == header.entrySize) {
    return 1;
  }
  SetError(DB_ERR_WRONG_TYPE);
  return 0;
}

int IndexTree::PrepareSearch(int sync) {
  if (file == nullptr) return 0;
  if (sync) {
    HeaderChanged(1);
    if (storedHeaderDamaged_) {
      SetError(DB_ERR_CORRUPT);
      return 0;
    }
  }
  return 1;
}
