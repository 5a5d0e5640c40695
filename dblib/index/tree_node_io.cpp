// Reading and writing single nodes of the index file.

#include <cstring>
#include <new>

#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"

int IndexTree::WriteNode(const IndexNode& node, Int32LE address) {
  if (file == nullptr) return DB_ERR_CLOSED_FILE;
  if (address == DB_CURRENT_ADDRESS) {
    address = file->Tell();
    if (address < 0) return file->GetError();
  }
  if (!NodeAddressIsSound(address) || node.count < 0 || node.count > node.maxKeys) {
    return SetError(DB_ERR_CORRUPT);
  }
  // count, leftChild and the entries in use go out as one write. A failed
  // write may still have moved part of the bytes: the caller puts the old
  // node back.
  const int length = DB_NODE_HEADER_SIZE + node.count * node.entrySize;
  if (length > writeBufferSize_) {
    writeBuffer_.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(length)]);
    writeBufferSize_ = writeBuffer_ != nullptr ? length : 0;
    if (writeBuffer_ == nullptr) return SetError(DB_ERR_NO_MEMORY);
  }
  unsigned char* out = writeBuffer_.get();
  std::memcpy(out, &node.count, sizeof(Int32LE));
  std::memcpy(out + sizeof(Int32LE), &node.leftChild, sizeof(Int32LE));
  if (node.count > 0) {
    std::memcpy(out + DB_NODE_HEADER_SIZE, node.EntryAt(0),
                static_cast<std::size_t>(node.count * node.entrySize));
  }
  return file->Write(out, length, address, 0, 0);
}

int IndexTree::ReadNode(IndexNode& node, Int32LE address) {
  if (file == nullptr) return DB_ERR_CLOSED_FILE;
  if (!node.IsAllocated()) return SetError(DB_ERR_NO_MEMORY);
  if (address == DB_CURRENT_ADDRESS) {
    address = file->Tell();
    if (address < 0) return file->GetError();
  }
  if (!NodeAddressIsSound(address)) return SetError(DB_ERR_CORRUPT);

  // The block header and the whole node area come in one read: the address
  // must be a live block of exactly this tree's node size.
  const int headerSize = file->BlockHeaderSize();
  const int length = headerSize + node.BlockSize();
  if (length > readBufferSize_) {
    readBuffer_.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(length)]);
    readBufferSize_ = readBuffer_ != nullptr ? length : 0;
    if (readBuffer_ == nullptr) return SetError(DB_ERR_NO_MEMORY);
  }
  unsigned char* head = readBuffer_.get();
  const int rc = file->Read(head, length, address - headerSize);
  if (rc != DB_ERR_NONE) return rc;
  BlockHeader block;
  std::memcpy(&block, head, sizeof block);
  Int32LE count;
  Int32LE leftChild;
  std::memcpy(&count, head + headerSize, sizeof count);
  std::memcpy(&leftChild, head + headerSize + sizeof count, sizeof leftChild);
  if (block.checkWord != DB_CHECK_WORD || block.Status() != DB_BLOCK_NORMAL ||
      block.length != static_cast<unsigned>(NodeBlockSize()) || count < 0 ||
      count > node.maxKeys) {
    return SetError(DB_ERR_CORRUPT);
  }
  if (count > 0) {
    std::memcpy(node.EntryAt(0), head + headerSize + DB_NODE_HEADER_SIZE,
                static_cast<std::size_t>(count * node.entrySize));
  }
  node.count = count;
  node.leftChild = leftChild;
  return DB_ERR_NONE;
}

int IndexTree::ReadNodeAt(IndexNode& node, Int32LE address) {
  const int rc = ReadNode(node, address);
  if (rc == DB_ERR_NONE) node.address = address;
  return rc;
}
