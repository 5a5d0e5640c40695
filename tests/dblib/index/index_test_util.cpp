/*
 * NameKey keeps its whole key in its own 72-byte buffer and compares names byte by byte under an
 * ASCII lower-case fold, ignoring the address and class id. CheckTree runs Walker depth-first from
 * the header's root, recording keys and node addresses and keeping only the first problem. It then
 * checks the header's counts and sorts every block of the file into reached, freed, leaked or
 * wrong. WalkForward and WalkBackward drive the tree's First/Next and Last/Prev cursor calls.
 */
#include "index_test_util.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "dblib/engine/block_header.h"
#include "dblib/engine/db_errors.h"
#include "dblib/index/index_node.h"

namespace {

// Only 'A' to 'Z' are folded, so every other byte, including those above 127, compares by its raw
// value.
int Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

// Stops at the first folded difference, at a NUL both names share, or after kNameSize bytes. Bytes
// after a shared terminator never count.
int CompareNames(const unsigned char* a, const unsigned char* b) {
  for (int i = 0; i < kNameSize; ++i) {
    const int x = Fold(a[i]);
    const int y = Fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
  return 0;
}

}  // namespace

// The buffer is handed to the IndexKey base and then zeroed, so a default key has an empty name,
// address 0 and class id 0.
NameKey::NameKey() : IndexKey(bytes_) { std::memset(bytes_, 0, sizeof bytes_); }

NameKey::NameKey(const std::string& name, int address) : NameKey() {
  Set(name, address);
}

void NameKey::Set(const std::string& name, int address) {
  // A name longer than 64 bytes is cut to 64, and a name of exactly 64 bytes keeps no NUL. child
  // is reset so that a reused key carries no stale child word.
  const Bytes b = KeyBytes(name, address);
  std::memcpy(bytes_, b.data(), sizeof bytes_);
  child = 0;
}

std::string NameKey::Name() const {
  // With no NUL among the 64 name bytes, the whole field is the name.
  const auto* end = static_cast<const unsigned char*>(std::memchr(bytes_, 0, kNameSize));
  return std::string(reinterpret_cast<const char*>(bytes_),
                     end != nullptr ? static_cast<std::size_t>(end - bytes_) : kNameSize);
}

int NameKey::Address() const {
  Int32LE a;
  // The address word follows the 64 name bytes, where KeyBytes put it.
  std::memcpy(&a, bytes_ + kNameSize, sizeof a);
  return a;
}

// Both sides are read through the key's own member, not through `data`: a
// key class may do so, since the tree copies every entry it compares into
// the scratch key.
int NameKey::IsEqual(const IndexKey& other) const {
  // Because the address is ignored, two entries whose names match under the fold are equal
  // whatever addresses they carry.
  return CompareNames(bytes_, static_cast<const NameKey&>(other).bytes_) == 0;
}

int NameKey::IsGreater(const IndexKey& other) const {
  // Only a strictly later name gives 1, so equal names give 0 from IsGreater.
  return CompareNames(bytes_, static_cast<const NameKey&>(other).bytes_) > 0;
}

Bytes KeyBytes(const std::string& name, int address) {
  // The layout is the name zero-padded to 64 bytes, then the address, then kClassId, each as four
  // little-endian bytes, for 72 bytes in all.
  Bytes b(kKeySize, 0);
  std::memcpy(b.data(), name.data(), name.size() < kNameSize ? name.size() : kNameSize);
  const Bytes a = Le32(static_cast<std::uint32_t>(address));
  const Bytes c = Le32(kClassId);
  std::copy(a.begin(), a.end(), b.begin() + kNameSize);
  std::copy(c.begin(), c.end(), b.begin() + kNameSize + 4);
  return b;
}

Bytes EntryBytes(int child, const std::string& name, int address) {
  // The child word comes first, then the key: 4 + 72 = 76 bytes, which is kEntrySize.
  Bytes b = Le32(static_cast<std::uint32_t>(child));
  const Bytes k = KeyBytes(name, address);
  b.insert(b.end(), k.begin(), k.end());
  return b;
}

std::string KeyName(int n) {
  char buf[16];
  // Zero-padding to five digits makes string order match numeric order up to 99999, so 42 gives
  // "k00042".
  std::snprintf(buf, sizeof buf, "k%05d", n);
  return buf;
}

namespace {

// State for one CheckTree run: the header's height, the last key seen anywhere in the walk, and
// the result that collects keys, reached node addresses and the first problem.
struct Walker {
  IndexTree& tree;
  CheckOptions options;
  TreeCheck result;
  std::unique_ptr<NameKey> last;
  int height = 0;

  // Only the first problem is kept, and returning false makes every enclosing Visit stop.
  bool Fail(const std::string& what) {
    if (result.problem.empty()) result.problem = what;
    return false;
  }

  bool Visit(int address, int depth, bool isRoot) {
    const std::string at = " at node " + std::to_string(address);
    // Depth counts from 1 at the root, so a leaf must sit at a depth equal to the header's height.
    if (depth > height) return Fail("deeper than height" + at);
    // Reaching an address twice means a cycle or a shared child. Stopping here also keeps a
    // looping tree from recursing forever.
    if (!result.reachable.insert(address).second) return Fail("node reached twice" + at);
    DatabaseFile& file = *tree.GetFile();
    BlockHeader block;
    // Node addresses point at the object, so the block header starts BlockHeaderSize bytes
    // earlier.
    if (file.ReadBlockHeader(block, address - file.BlockHeaderSize()) != DB_ERR_NONE) {
      return Fail("unreadable block header" + at);
    }
    if (block.Status() != DB_BLOCK_NORMAL) return Fail("node block not live" + at);
    if (static_cast<int>(static_cast<unsigned>(block.length)) != tree.NodeBlockSize()) {
      return Fail("node block of the wrong size" + at);
    }
    const TreeHeader& h = tree.GetHeader();
    IndexNode node(h.entrySize, h.order);
    if (tree.ReadNode(node, address) != DB_ERR_NONE) return Fail("unreadable node" + at);
    // Only the root may be empty, unless allowEmptyNodes admits the nodes that removals without
    // rebalancing leave behind.
    if (node.count <= 0 && !isRoot && !options.allowEmptyNodes) return Fail("empty node" + at);
    // leftChild 0 marks a leaf, and every entry of a leaf must also have child 0. In an inner node
    // no entry may have child 0.
    const bool leaf = node.leftChild == 0;
    for (int i = 0; i < node.count; ++i) {
      if ((node.Child(i) == 0) != leaf) return Fail("leaf and inner links mixed" + at);
    }
    if (leaf && depth != height) return Fail("leaf above the bottom level" + at);
    // An in-order walk visits the leftChild subtree, then each entry followed by its child's
    // subtree. Keys therefore come out ascending, and last carries across node boundaries.
    if (!leaf && !Visit(node.leftChild, depth + 1, false)) return false;
    for (int i = 0; i < node.count; ++i) {
      auto key = std::make_unique<NameKey>();
      node.GetEntry(*key, i);
      // Each key must be strictly greater than the one before it, which also rejects duplicates.
      if (last != nullptr && !key->IsGreater(*last)) {
        return Fail("keys out of order: " + last->Name() + " then " + key->Name() + at);
      }
      result.keys.push_back(key->Name());
      last = std::move(key);
      if (!leaf && !Visit(node.Child(i), depth + 1, false)) return false;
    }
    return true;
  }
};

}  // namespace

TreeCheck CheckTree(IndexTree& tree, CheckOptions options) {
  // height stays 0 until the header has been checked, and an empty tree is never visited.
  Walker w{tree, options, {}, nullptr, 0};
  const TreeHeader& h = tree.GetHeader();
  if (tree.GetFile() == nullptr) {
    w.Fail("no file");
    return w.result;
  }
  // Root 0 is valid only in a blank header, and then there is nothing else to check.
  if (h.root == 0) {
    if (!h.IsBlank()) w.Fail("root 0 in a header that is not blank");
    return w.result;
  }
  w.height = h.height;
  if (!w.Visit(h.root, 1, true)) return w.result;
  // The counts are compared only after a complete walk, because Visit returns early on the first
  // failure.
  if (static_cast<int>(w.result.keys.size()) != h.keyCount) {
    w.Fail("keyCount " + std::to_string(h.keyCount) + " but " +
           std::to_string(w.result.keys.size()) + " keys");
  }
  if (static_cast<int>(w.result.reachable.size()) != h.nodeCount) {
    w.Fail("nodeCount " + std::to_string(h.nodeCount) + " but " +
           std::to_string(w.result.reachable.size()) + " nodes");
  }

  DatabaseFile& file = *tree.GetFile();
  std::set<int> onList;
  int guard = 0;
  // Collects the blocks on the deleted list by following nextDeleted. The guard stops after a
  // million steps so that a looping list cannot hang the check.
  for (int b = file.GetDeletedList(); b > 0 && guard < 1000000; ++guard) {
    onList.insert(b);
    BlockHeader bh;
    if (file.ReadBlockHeader(bh, b) != DB_ERR_NONE) {
      w.Fail("deleted list broken at " + std::to_string(b));
      break;
    }
    b = bh.nextDeleted;
  }
  // Every block in the file must either be a reached node or be removed and on the deleted list. A
  // live block reached by neither is a leak, allowed only with allowLeaks.
  for (int b = file.FindBlock(0); b != 0; b = file.NextBlock(b)) {
    BlockHeader bh;
    if (file.ReadBlockHeader(bh, b) != DB_ERR_NONE) {
      w.Fail("unreadable block " + std::to_string(b));
      break;
    }
    const int object = b + file.BlockHeaderSize();
    // reachable holds object addresses, so the block address is shifted by the header size before
    // the lookup.
    if (w.result.reachable.count(object) != 0) continue;
    if (bh.Status() == DB_BLOCK_REMOVED && onList.count(b) != 0) continue;
    if (bh.Status() == DB_BLOCK_NORMAL) {
      w.result.leaked.insert(object);
      if (!options.allowLeaks) w.Fail("live block nobody reaches at " + std::to_string(b));
      continue;
    }
    // Anything else, such as a removed block missing from the list or any other status, is a
    // problem.
    w.Fail("free block not removed or not on the list at " + std::to_string(b));
  }
  return w.result;
}

std::vector<std::string> WalkForward(IndexTree& tree) {
  std::vector<std::string> out;
  NameKey key;
  NameKey scratch;
  // First fills key with the smallest entry, and Next then steps from key with scratch as its work
  // key. The million-key cap ends a cursor that never stops.
  if (!tree.First(key, 0)) return out;
  do {
    out.push_back(key.Name());
  } while (tree.Next(key, scratch, 0) && out.size() < 1000000);
  return out;
}

std::vector<std::string> WalkBackward(IndexTree& tree) {
  std::vector<std::string> out;
  NameKey key;
  NameKey scratch;
  // Last starts from the largest entry, and Prev steps backward under the same cap.
  if (!tree.Last(key, 0)) return out;
  do {
    out.push_back(key.Name());
  } while (tree.Prev(key, scratch, 0) && out.size() < 1000000);
  return out;
}
