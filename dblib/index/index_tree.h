// IndexTree is one B-tree of IndexKey entries kept in an index file: a
// revision 'C' DatabaseFile whose static area holds one TreeHeader per tree
// (tree_header.h) and whose blocks hold the nodes (index_node.h), one node
// per block. The tree owns its DatabaseFile while attached.
//
// Results: operations returning an error code return 0 or a code of
// db_errors.h; searches and changes return 1 (done) or 0 (not done, the
// reason in GetError). Every code is kept in the index file's object.
//
// Design rules:
//  1. Nothing but the header is kept between calls: every node is read from
//     the file each time it is needed. Another handle may change nodes and
//     leave the stored header byte for byte as it was (an insert and a
//     delete), so no node read before may answer a later call.
//  2. The in-memory header changes with each insertion or deletion and
//     reaches the file by WriteHeader (Flush, Close, the flush argument).
//     While it holds unsaved changes (IsHeaderDirty) no synchronising call
//     replaces it with the stored one.
//  3. Every byte read from the file is distrusted. A stored header or node
//     that cannot be right (count outside 0..maxKeys, another entry size,
//     an absurd order, addresses outside the file's areas, a block that is
//     not a live node block of this tree's size, a descent deeper than the
//     height, a walk that does not move) gives DB_ERR_CORRUPT, and an
//     operation that finds damage writes nothing: insertions and deletions
//     read every node they need before their first write.
//  4. A change that must allocate allocates all its blocks before writing
//     a node; it frees blocks only after its last node write. When a node
//     write fails, the nodes already rewritten get their old contents back
//     and the new blocks are freed. Node blocks are freed with
//     DatabaseFile::Remove and reused first fit.
//
// Key and scratch arguments are keys of the tree's key class (index_key.h);
// scratch is working space. A search returning 1 has copied the entry found
// into key (child word and stored key bytes); returning 0 it leaves key as
// it was.

#ifndef QUILLCART_DBLIB_INDEX_INDEX_TREE_H_
#define QUILLCART_DBLIB_INDEX_INDEX_TREE_H_

#include <memory>
#include <vector>

#include "dblib/engine/database_file.h"
#include "dblib/index/address_list.h"
#include "dblib/index/index_key.h"
#include "dblib/index/index_node.h"
#include "dblib/index/tree_header.h"
#include "dblib/types/int32le.h"

class TreeEdit;

class IndexTree {
 public:
  // Closed tree: headerAddress 0; header zeroed, then order, entrySize :=
  // key->EntrySize() and userValue. The key is only asked for its entry
  // size; the tree keeps no reference to it. The stored header of an opened
  // tree must have the same entry size.
  IndexTree(const IndexKey* key, Int32LE order, Int32LE userValue);
  // Close, its result ignored.
  virtual ~IndexTree();
  IndexTree(const IndexTree&) = delete;
  IndexTree& operator=(const IndexTree&) = delete;

  // ---- Files -----------------------------------------------------------

  // Closes what is open (a failure returns its code and keeps the old file),
  // then opens an existing index file and loads its first tree.
  int Open(const char* name, int mode);
  // As Open, for the tree whose header lies at headerAddress.
  int OpenAt(const char* name, Int32LE headerAddress, int mode);
  // Closes what is open, creates a new index file with room for treeCount
  // tree headers (at least one) and initialises the first tree as an empty
  // tree; the other headers stay all zero.
  int Create(const char* name, int treeCount);
  // Closes what is open and takes `file` over (created or opened by the
  // caller), then Init(create, headerAddress). When the old file cannot be
  // closed its code is returned and `file` is destroyed.
  int Attach(std::unique_ptr<DatabaseFile> file, int create,
             Int32LE headerAddress);
  // create != 0: a new empty tree (one root leaf) with its header at
  // headerAddress; else the stored header there is loaded. headerAddress
  // must lie in the static area (DB_ERR_CORRUPT otherwise).
  int Init(int create, Int32LE headerAddress);
  // Writes the header (when writable) and closes the file. When the header
  // cannot be written its code is returned and the file stays attached.
  int Close();
  // Gives the file to the caller without closing it; the tree is closed.
  std::unique_ptr<DatabaseFile> ReleaseFile();

  // ---- Header ----------------------------------------------------------

  // Writes the 28 header bytes, flushed and verified; nothing (and 0) on a
  // read-only file.
  int WriteHeader();
  // Loads the stored header; a damaged one gives DB_ERR_CORRUPT and leaves
  // the working copy as it was.
  int ReadHeader();
  // WriteHeader, then DatabaseFile::Flush.
  int Flush();
  // With flush, Flush first (its failure is returned and nothing changes);
  // then switches to the tree whose header lies at headerAddress.
  int SelectTree(Int32LE headerAddress, int flush);
  // With flush, Flush first (its failure is returned); then ReadHeader.
  int Reload(int flush);
  // Compares the stored header with the working copy field by field
  // (DB_HEADER_* numbers): without reload, the last field that differs;
  // with reload, the working copy is replaced at the first difference
  // (unless it holds unsaved changes) and that field's number is returned.
  // DB_HEADER_UNREADABLE when the stored header cannot be read.
  int HeaderChanged(int reload);
  // 1 while the working header holds changes not yet written.
  int IsHeaderDirty() const { return headerDirty_; }

  // ---- Nodes -----------------------------------------------------------

  // Bytes of one node block: the node's BlockSize, the block header and,
  // when the file has a revision letter, the 4-byte CRC slot.
  int NodeBlockSize() const;
  // count, leftChild and the entries in use at address (DB_CURRENT_ADDRESS:
  // where the file stands), neither flushed nor verified.
  int WriteNode(const IndexNode& node, Int32LE address);
  // Reads the node at address; node.address is not changed. The block must
  // be a live block of this tree's node size inside the dynamic area and
  // the count must fit the node (else DB_ERR_CORRUPT).
  int ReadNode(IndexNode& node, Int32LE address);

  // ---- Searches (sync != 0: bring the header up to date first) ---------

  // The entry equal to key.
  int Find(IndexKey& key, IndexKey& scratch, int sync);
  // The smallest / largest entry. An empty tree gives 0 with the error code
  // unchanged.
  int First(IndexKey& key, int sync);
  int Last(IndexKey& key, int sync);
  // The entry after / before key, which must be in the tree. Next from the
  // last key gives 0 with the error code unchanged; Prev from the first
  // key gives 0 with DB_ERR_NOT_FOUND.
  int Next(IndexKey& key, IndexKey& scratch, int sync);
  int Prev(IndexKey& key, IndexKey& scratch, int sync);

  // ---- Changes (flush != 0: write the header afterwards; a failed flush
  // keeps its code in the file, yet the change is done and gives 1) ------

  // Adds key (DB_ERR_DUPLICATE when an equal key is stored). Afterwards key
  // holds the last separator passed upwards by a split.
  int Insert(IndexKey& key, IndexKey& scratch, int flush);
  // Removes the entry equal to key, rebalancing (DB_ERR_NOT_FOUND when
  // absent). A key removed from an inner node is replaced by its successor,
  // which is left in key.
  int Delete(IndexKey& key, IndexKey& scratch, int flush);
  // Removes without borrowing or merging: nodes may stay under half full or
  // empty; empty nodes are freed when a later successor search meets them.
  int DeleteNoRebalance(IndexKey& key, IndexKey& scratch, int flush);

  // ---- State -----------------------------------------------------------

  int IsEmpty() const { return header.keyCount == 0; }
  Int32LE KeyCount() const { return header.keyCount; }
  // The file's error code (DB_ERR_CLOSED_FILE while no file is attached).
  int GetError() const;
  // Stores code in the file and returns it.
  int SetError(int code);
  const char* ErrorText() const;

  DatabaseFile* GetFile() const { return file.get(); }
  Int32LE GetHeaderAddress() const { return headerAddress; }
  const TreeHeader& GetHeader() const { return header; }

 protected:
  std::unique_ptr<DatabaseFile> file;
  Int32LE headerAddress;
  TreeHeader header;

 private:
  friend class TreeEdit;

  // Insertion and deletion (tree_insert.cpp, tree_delete.cpp,
  // tree_delete_plain.cpp); each returns an error code.
  int InsertKey(IndexKey& key, IndexKey& scratch);
  int RemoveKey(IndexKey& key, IndexKey& scratch);
  int RemoveKeyNoRebalance(IndexKey& key, IndexKey& scratch);
  // The descent both removals share: loads the nodes from the root to the
  // one holding key into edit, pushing each ancestor's address on path
  // when one is given (nearest on top). s and i: the node and entry found.
  // An error code; DB_ERR_NOT_FOUND when key is absent.
  int DescendToKey(TreeEdit& edit, IndexKey& key, IndexKey& scratch,
                   AddressList* path, int& depth, IndexNode*& s, int& i);
  // Loads the leftmost path of the subtree at `down` into edit, pushing
  // every address on path (the leaf on top); q: the leaf. An error code.
  int DescendLeftmost(TreeEdit& edit, Int32LE down, int& depth,
                      AddressList& path, IndexNode*& q);
  // g: the new root's working node, its block already allocated.
  int GrowRoot(TreeEdit& edit, IndexNode& g, IndexKey& key);
  int ShrinkRoot(TreeEdit& edit);
  int ShrinkRootNode(TreeEdit& edit, IndexNode& root);
  int RestoreNode(TreeEdit& edit, IndexNode& parent, int i, IndexKey& scratch);
  int BorrowFromLeft(TreeEdit& edit, IndexNode& parent, int k,
                     IndexKey& scratch);
  int BorrowFromRight(TreeEdit& edit, IndexNode& parent, int k,
                      IndexKey& scratch);
  int MergeNodes(TreeEdit& edit, IndexNode& parent, int k, IndexKey& scratch);
  // Wraps a change: runs it, marks the header dirty when it changed, and
  // flushes when asked. 1 / 0.
  int FinishChange(int code, const TreeHeader& before, int flush);

  // Checks on stored values (tree_checks.cpp).
  int HeaderIsSound(const TreeHeader& h) const;
  int HeaderAddressIsSound(Int32LE address) const;
  int NodeAddressIsSound(Int32LE address);
  int KeysFit(const IndexKey& key, const IndexKey& scratch);
  // For searches: sync first when asked; 0 when the tree cannot be searched.
  int PrepareSearch(int sync);
  // One step down a search: the node at addr, met at `depth` levels from
  // the root, into node. 1, or 0 with the code stored (a descent deeper
  // than the height is damage).
  int ReadLevel(IndexNode& node, Int32LE addr, int depth);
  // ReadNode, then node.address := address.
  int ReadNodeAt(IndexNode& node, Int32LE address);
  // Follows the leftmost (toLast 0) or rightmost children from addr down
  // to a leaf, which is left in node; depth counts the levels passed. With
  // needEntries a node without entries on a rightmost path ends the walk
  // with DB_ERR_NOT_FOUND. 1, or 0 with the code stored.
  int DescendEdge(IndexNode& node, Int32LE addr, int& depth, int toLast, int needEntries);
  // Next and Prev: sync when asked, a tree to step in, keys that fit. 1 /
  // 0 with the code stored.
  int PrepareStep(IndexKey& key, IndexKey& scratch, int sync);
  // First (toLast 0) and Last.
  int EdgeEntry(IndexKey& key, int sync, int toLast);

  // Node order used for the node size and the split point: the stored
  // order raised to DB_MIN_ORDER.
  int NodeOrder() const;
  // A working node of this tree's shape; null when memory runs out.
  std::unique_ptr<IndexNode> MakeNode() const;
  // Frees pending root blocks once the header that dropped them is stored.
  int FreePendingBlocks();
  // DatabaseFile::Remove of a node block; an error code.
  int RemoveBlock(Int32LE address);
  // Loads the header at headerAddress for a tree being switched to; on
  // failure the working copy is left as a tree that was never initialised.
  int LoadHeader();

  // The key's entry size given to the constructor.
  int keyEntrySize_;
  // The working header holds changes that are not on disk.
  int headerDirty_ = 0;
  // The last stored header met by a synchronising call was damaged.
  int storedHeaderDamaged_ = 0;
  // Set while a change runs with flush: the block of a root dropped by
  // ShrinkRoot is freed only after the header is written.
  int deferRootFree_ = 0;
  std::vector<Int32LE> pendingFree_;
  // The working header was loaded from, or written to, headerAddress: only
  // then may it be written back there.
  int headerLoaded_ = 0;
  // End of the dynamic area as last seen; refreshed when a node address
  // lies beyond it.
  Int32LE knownEnd_;
  // Start of the dynamic area, fixed for the life of an open file.
  Int32LE dynamicStart_;
  // Scratch buffers for node writes and reads.
  std::unique_ptr<unsigned char[]> writeBuffer_;
  int writeBufferSize_ = 0;
  std::unique_ptr<unsigned char[]> readBuffer_;
  int readBufferSize_ = 0;
};

#endif  // QUILLCART_DBLIB_INDEX_INDEX_TREE_H_
