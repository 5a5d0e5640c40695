// Helpers for the index tests: a 72-byte key shaped like the application's
// item key (64-byte name compared with an ASCII lower-case fold, object
// address, class id) that compares through its own member rather than
// through `data`, and a walker that checks every invariant of a stored
// tree against its header and the file's blocks.

#ifndef QUILLCART_TESTS_DBLIB_INDEX_INDEX_TEST_UTIL_H_
#define QUILLCART_TESTS_DBLIB_INDEX_INDEX_TEST_UTIL_H_

#include <set>
#include <string>
#include <vector>

#include "dblib/index/index_key.h"
#include "dblib/index/index_tree.h"
#include "support/file_bytes.h"

inline constexpr int kNameSize = 64;
inline constexpr int kKeySize = 72;
inline constexpr int kEntrySize = 76;
inline constexpr int kClassId = 1024;

class NameKey : public IndexKey {
 public:
  NameKey();
  explicit NameKey(const std::string& name, int address = 0);

  void Set(const std::string& name, int address = 0);
  std::string Name() const;
  int Address() const;

  int KeySize() const override { return kKeySize; }
  int IsEqual(const IndexKey& other) const override;
  int IsGreater(const IndexKey& other) const override;

 private:
  unsigned char bytes_[kKeySize];
};

// The 72 key bytes of name / address, as stored.
Bytes KeyBytes(const std::string& name, int address = 0);
// One stored entry: child word, then the key bytes.
Bytes EntryBytes(int child, const std::string& name, int address = 0);
// Fixed-width names that sort the way their numbers do: "k00042".
std::string KeyName(int n);

struct TreeCheck {
  std::string problem;  // empty when every invariant holds
  std::vector<std::string> keys;  // in walk order
  std::set<int> reachable;        // node addresses
  std::set<int> leaked;           // live node-sized blocks nobody reaches
};

struct CheckOptions {
  bool allowEmptyNodes = false;  // left by removals without rebalancing
  bool allowLeaks = false;       // blocks a failed change could not free
};

// Walks the tree from its working header: keys strictly ascending, every
// leaf at depth height, keyCount and nodeCount right, reachable blocks
// live ('N') and of the node size, every other block removed ('R') and on
// the deleted list.
TreeCheck CheckTree(IndexTree& tree, CheckOptions options = {});

// Keys of a tree in order through First / Next, and through Last / Prev.
std::vector<std::string> WalkForward(IndexTree& tree);
std::vector<std::string> WalkBackward(IndexTree& tree);

#endif  // QUILLCART_TESTS_DBLIB_INDEX_INDEX_TEST_UTIL_H_
