// Opening, creating and closing an index tree, and its header.

#include "dblib/index/index_tree.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "dblib/engine/db_errors.h"
#include "dblib/engine/file_header.h"

IndexTree::IndexTree(const IndexKey* key, Int32LE order, Int32LE userValue)
    : headerAddress(0),
      keyEntrySize_(key != nullptr ? key->EntrySize() : 0),
      knownEnd_(0),
      dynamicStart_(0) {
  header.order = order;
  header.entrySize = keyEntrySize_;
  header.userValue = userValue;
}

IndexTree::~IndexTree() { Close(); }

int IndexTree::Open(const char* name, int mode) {
  const int rc = Close();
  if (rc != DB_ERR_NONE) return rc;
  file.reset(new (std::nothrow) DatabaseFile);
  if (file == nullptr) return DB_ERR_NO_MEMORY;
  if (file->Open(name, mode) != DB_ERR_NONE) return file->GetError();
  return Init(0, file->StaticAreaStart());
}

int IndexTree::OpenAt(const char* name, Int32LE address, int mode) {
  const int rc = Close();
  if (rc != DB_ERR_NONE) return rc;
  file.reset(new (std::nothrow) DatabaseFile);
  if (file == nullptr) return DB_ERR_NO_MEMORY;
  if (file->Open(name, mode) != DB_ERR_NONE) return file->GetError();
  return Init(0, address);
}

int IndexTree::Create(const char* name, int treeCount) {
  const int rc = Close();
  if (rc != DB_ERR_NONE) return rc;
  file.reset(new (std::nothrow) DatabaseFile);
  if (file == nullptr) return DB_ERR_NO_MEMORY;
  // Room for at least the tree initialised here, so that its header never
  // lands on the first block.
  const std::int64_t trees = treeCount < 1 ? 1 : treeCount;
  const std::int64_t size = trees * DB_TREE_HEADER_SIZE;
  if (size > INT32_MAX) return file->SetError(DB_ERR_CREATE);
  if (file->Create(name, static_cast<int>(size), DB_REVISION_C) != DB_ERR_NONE) {
    return file->GetError();
  }
  return Init(1, file->StaticAreaStart());
}

int IndexTree::Attach(std::unique_ptr<DatabaseFile> newFile, int create,
                      Int32LE address) {
  const int rc = Close();
  if (rc != DB_ERR_NONE) return rc;
  if (newFile == nullptr) return DB_ERR_NO_MEMORY;
  file = std::move(newFile);
  return Init(create, address);
}

int IndexTree::Init(int create, Int32LE address) {
  if (file == nullptr) return DB_ERR_CLOSED_FILE;
  headerAddress = address;
  headerLoaded_ = 0;
  headerDirty_ = 0;
  pendingFree_.clear();
  dynamicStart_ = file->GetDynamicStart();
  knownEnd_ = file->GetEndOfFile();
  if (!create) return LoadHeader();

  // A tree header is never written over a block.
  if (file->IsReady() && !HeaderAddressIsSound(address)) return SetError(DB_ERR_CORRUPT);
  if (header.order < 1 || header.order > DB_MAX_ORDER ||
      header.entrySize != keyEntrySize_ ||
      header.entrySize < DB_ENTRY_CHILD_SIZE) {
    return SetError(DB_ERR_CREATE);
  }
  std::unique_ptr<IndexNode> root = MakeNode();
  if (root == nullptr) return SetError(DB_ERR_NO_MEMORY);
  const Int32LE at = file->Alloc(root->BlockSize(), DB_RECLAIM_FIRST_FIT);
  if (at == 0) return file->GetError();
  // The empty root goes first, so that a stored header never points at a
  // block that does not hold a node yet.
  int rc = WriteNode(*root, at);
  if (rc != DB_ERR_NONE) {
    RemoveBlock(at);
    return SetError(rc);
  }
  header.root = at;
  header.height = 1;
  header.keyCount = 0;
  header.nodeCount = 1;
  headerLoaded_ = 1;
  headerDirty_ = 1;
  return WriteHeader();
}

int IndexTree::Close() {
  if (file == nullptr) return DB_ERR_NONE;
  const int rc = WriteHeader();
  if (rc != DB_ERR_NONE) return rc;
  file.reset();
  headerLoaded_ = 0;
  headerDirty_ = 0;
  pendingFree_.clear();
  return DB_ERR_NONE;
}

std::unique_ptr<DatabaseFile> IndexTree::ReleaseFile() {
  headerLoaded_ = 0;
  headerDirty_ = 0;
  pendingFree_.clear();
  return std::move(file);
}

int IndexTree::WriteHeader() {
  if (file == nullptr) return DB_ERR_CLOSED_FILE;
  // Nothing to write on a read-only file, nor for a header that was never
  // loaded from headerAddress (it would land on someone else's bytes).
  if (!file->IsWritable() || !headerLoaded_) return DB_ERR_NONE;
  const int rc = file->Write(&header, DB_TREE_HEADER_SIZE, headerAddress, 1, 1);
  if (rc != DB_ERR_NONE) return rc;
  headerDirty_ = 0;
  return FreePendingBlocks();
}

int IndexTree::ReadHeader() {
  if (file == nullptr) return DB_ERR_CLOSED_FILE;
  // An unready file reports itself through the read.
  if (file->IsReady() && !HeaderAddressIsSound(headerAddress)) {
    return SetError(DB_ERR_CORRUPT);
  }
  TreeHeader stored;
  const int rc = file->Read(&stored, DB_TREE_HEADER_SIZE, headerAddress);
  if (rc != DB_ERR_NONE) return rc;
  if (!HeaderIsSound(stored)) return SetError(DB_ERR_CORRUPT);
  header = stored;
  headerLoaded_ = 1;
  headerDirty_ = 0;
  // Blocks a newer, unsaved header dropped are still in the stored tree.
  pendingFree_.clear();
  return DB_ERR_NONE;
}

int IndexTree::LoadHeader() {
  const int rc = ReadHeader();
  if (rc != DB_ERR_NONE) {
    // The working copy belongs to no stored tree now: leave it empty, so
    // that nothing reads through it and nothing writes it back.
    header.keyCount = 0;
    header.nodeCount = 0;
    header.height = 0;
    header.root = 0;
    headerLoaded_ = 0;
    headerDirty_ = 0;
    pendingFree_.clear();
  }
  return rc;
}

int IndexTree::Flush() {
  if (file == nullptr) return DB_ERR_CLOSED_FILE;
  const int rc = WriteHeader();
  if (rc != DB_ERR_NONE) return rc;
  return file->Flush();
}

int IndexTree::SelectTree(Int32LE address, int flush) {
  if (file == nullptr) return DB_ERR_CLOSED_FILE;
  if (flush) {
    const int rc = Flush();
    if (rc != DB_ERR_NONE) return rc;
  }
  headerAddress = address;
  return LoadHeader();
}

int IndexTree::Reload(int flush) {
  if (file == nullptr) return DB_ERR_CLOSED_FILE;
  if (flush) {
    const int rc = Flush();
    if (rc != DB_ERR_NONE) return rc;
  }
  return ReadHeader();
}

int IndexTree::HeaderChanged(int reload) {
  storedHeaderDamaged_ = 0;
  if (file == nullptr) return DB_HEADER_UNREADABLE;
  TreeHeader stored;
  if (file->Read(&stored, DB_TREE_HEADER_SIZE, headerAddress) != DB_ERR_NONE) {
    return DB_HEADER_UNREADABLE;
  }
  const Int32LE TreeHeader::*const fields[] = {
      &TreeHeader::order,     &TreeHeader::entrySize, &TreeHeader::keyCount,
      &TreeHeader::nodeCount, &TreeHeader::height,    &TreeHeader::root,
      &TreeHeader::userValue};
  int result = DB_HEADER_SAME;
  for (int f = 0; f < 7; ++f) {
    if (stored.*fields[f] == header.*fields[f]) continue;
    // A working copy with unsaved changes is newer than the stored one.
    if (reload && !headerDirty_) {
      if (Reload(0) == DB_ERR_CORRUPT) storedHeaderDamaged_ = 1;
    }
    result = f + 1;
  }
  return result;
}

int IndexTree::GetError() const {
  return file != nullptr ? file->GetError() : DB_ERR_CLOSED_FILE;
}

int IndexTree::SetError(int code) {
  return file != nullptr ? file->SetError(code) : code;
}

const char* IndexTree::ErrorText() const {
  return DatabaseErrorText(GetError());
}

int IndexTree::FinishChange(int code, const TreeHeader& before, int flush) {
  if (std::memcmp(&before, &header, DB_TREE_HEADER_SIZE) != 0) headerDirty_ = 1;
  deferRootFree_ = 0;
  if (code != DB_ERR_NONE) {
    SetError(code);
    return 0;
  }
  // The change is in the tree whether or not the header reaches the disk
  // now; a failed flush leaves its code in the file and the header dirty.
  if (flush) Flush();
  return 1;
}

int IndexTree::FreePendingBlocks() {
  int first = DB_ERR_NONE;
  std::vector<Int32LE> blocks;
  blocks.swap(pendingFree_);
  for (const Int32LE block : blocks) {
    const int rc = RemoveBlock(block);
    if (rc != DB_ERR_NONE && first == DB_ERR_NONE) first = rc;
  }
  return first;
}

int IndexTree::RemoveBlock(Int32LE address) {
  if (file->Remove(address)) return DB_ERR_NONE;
  const int rc = file->GetError();
  // Remove refuses a block that is no longer live without a code of its own.
  return rc != DB_ERR_NONE ? rc : SetError(DB_ERR_CORRUPT);
}

int IndexTree::NodeOrder() const {
  return header.order < DB_MIN_ORDER ? DB_MIN_ORDER : static_cast<int>(header.order);
}

std::unique_ptr<IndexNode> IndexTree::MakeNode() const {
  std::unique_ptr<IndexNode> node(new (std::nothrow) IndexNode(header.entrySize, header.order));
  if (node == nullptr || !node->IsAllocated()) return nullptr;
  return node;
}
