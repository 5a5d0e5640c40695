// Damaged index files: each mutation of a sound three-level tree must end
// in DB_ERR_CORRUPT from the operations that meet it, never in a crash or a
// hang, and an operation that reports the damage writes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "index_test_util.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

// Ascending inserts with order 7 give three levels, which SetUp checks through the header's
// height.
constexpr int kKeys = 40;  // 10, 20, ... 400 inserted in order: three levels

// Where the parts of the sound tree lie.
struct Layout {
  // All Layout addresses are node object addresses, as given by the tree header and ReadNode.
  int root;
  int inner;  // the root's leftmost child
  int leaf0;  // the inner node's leftmost child
  int leaf1;  // the next leaf, right of the inner node's entry 0
  int fileSize;
};

// An entry starts 8 bytes into a node, after the count word at offset 0 and the leftChild word at
// offset 4, and each entry takes kEntrySize bytes.
int EntryAt(int node, int i) { return node + 8 + kEntrySize * i; }
// Node objects lie 28 bytes past their block start. The table writes the block's length at +4, its
// status at +8, and treats the word at +0 as a check word.
int BlockOf(int node) { return node - 28; }

struct Mutation {
  const char* name;
  std::function<void(Bytes&, const Layout&)> apply;
  // A list holding only "open" stands for all six operations, since each one opens the file first.
  std::vector<std::string> mustFail;  // operations that must give DB_ERR_CORRUPT
};

void SetWord(Bytes& b, int at, int value) {
  const Bytes w = Le32(static_cast<std::uint32_t>(value));
  std::copy(w.begin(), w.end(), b.begin() + at);
}

void SetName(Bytes& b, int entry, const std::string& name) {
  const Bytes k = KeyBytes(name);
  std::copy(k.begin(), k.end(), b.begin() + entry + 4);
}

const std::vector<Mutation>& Mutations() {
  // Tree header words sit at fixed file offsets: order at 40, entry size at 44, key count at 48,
  // node count at 52, height at 56 and root at 60. A count of 7 exceeds the six keys of order 7.
  // Order 8 implies a 7 * 76 + 8 = 540-byte node where the stored blocks hold 464. KeyName(1)
  // placed first in leaf1 and KeyName(45) placed last in leaf0 each break the order around
  // separator 40.
  static const std::vector<Mutation> table = {
      {"root count above maxKeys", [](Bytes& b, const Layout& l) { SetWord(b, l.root, 7); },
       {"find", "forward", "backward", "insert", "delete"}},
      {"root count negative", [](Bytes& b, const Layout& l) { SetWord(b, l.root, -1); },
       {"find", "forward", "insert", "delete"}},
      {"leaf count above maxKeys", [](Bytes& b, const Layout& l) { SetWord(b, l.leaf1, 100); },
       {"find", "forward", "delete"}},
      {"entry size of another key", [](Bytes& b, const Layout&) { SetWord(b, 44, 80); }, {"open"}},
      {"absurd order", [](Bytes& b, const Layout&) { SetWord(b, 40, 100000); }, {"open"}},
      {"order 0", [](Bytes& b, const Layout&) { SetWord(b, 40, 0); }, {"open"}},
      {"order of another node size", [](Bytes& b, const Layout&) { SetWord(b, 40, 8); },
       {"find", "forward", "insert"}},
      {"root in the static area", [](Bytes& b, const Layout&) { SetWord(b, 60, 40); }, {"open"}},
      {"root past the end", [](Bytes& b, const Layout& l) { SetWord(b, 60, l.fileSize + 100); },
       {"open"}},
      {"root 0 in a used header", [](Bytes& b, const Layout&) { SetWord(b, 60, 0); }, {"open"}},
      {"root inside a block", [](Bytes& b, const Layout& l) { SetWord(b, 60, l.root + 4); },
       {"find", "insert", "delete"}},
      {"height too small", [](Bytes& b, const Layout&) { SetWord(b, 56, 1); },
       {"find", "forward", "backward", "insert", "delete"}},
      {"height above the node count", [](Bytes& b, const Layout&) { SetWord(b, 56, 1000); },
       {"open"}},
      {"node count beyond the file", [](Bytes& b, const Layout&) { SetWord(b, 52, 100000); },
       {"open"}},
      {"negative key count", [](Bytes& b, const Layout&) { SetWord(b, 48, -1); }, {"open"}},
      {"child in the file header", [](Bytes& b, const Layout& l) { SetWord(b, EntryAt(l.root, 0), 12); },
       {"find", "backward"}},
      {"child loops to the root",
       [](Bytes& b, const Layout& l) { SetWord(b, EntryAt(l.root, 0), l.root); },
       {"find", "forward", "backward"}},
      {"leftChild loops to itself", [](Bytes& b, const Layout& l) { SetWord(b, l.inner + 4, l.inner); },
       {"find", "forward", "insert", "delete"}},
      {"leaf block removed", [](Bytes& b, const Layout& l) { SetWord(b, BlockOf(l.leaf1) + 8, 'R'); },
       {"find", "forward", "delete"}},
      {"leaf block of another length",
       [](Bytes& b, const Layout& l) { SetWord(b, BlockOf(l.leaf1) + 4, 500); },
       {"find", "forward", "delete"}},
      {"leaf check word broken", [](Bytes& b, const Layout& l) { SetWord(b, BlockOf(l.leaf1), 0); },
       {"find", "forward", "delete"}},
      {"successor below its separator",
       [](Bytes& b, const Layout& l) { SetName(b, EntryAt(l.leaf1, 0), KeyName(1)); },
       {"forward"}},
      {"predecessor above its separator",
       [](Bytes& b, const Layout& l) { SetName(b, EntryAt(l.leaf0, 2), KeyName(45)); },
       {"backward"}},
  };
  return table;
}

class CorruptIndexTest : public testing::Test {
 protected:
  // Builds the sound image by inserting 40 ascending keys into a fresh tree. It records the root,
  // the root's leftmost child, and that child's first two leaves in the Layout, then closes the
  // tree before reading the file's bytes.
  void SetUp() override {
    NameKey key;
    NameKey scratch;
    IndexTree tree(&key, 7, -1);
    ASSERT_EQ(tree.Create(Path().c_str(), 1), DB_ERR_NONE);
    for (int n = 1; n <= kKeys; ++n) {
      key.Set(KeyName(10 * n));
      ASSERT_EQ(tree.Insert(key, scratch, 1), 1);
    }
    const TreeHeader& h = tree.GetHeader();
    ASSERT_EQ(h.height, 3);
    IndexNode node(h.entrySize, h.order);
    layout_.root = h.root;
    ASSERT_EQ(tree.ReadNode(node, layout_.root), DB_ERR_NONE);
    layout_.inner = node.leftChild;
    ASSERT_EQ(tree.ReadNode(node, layout_.inner), DB_ERR_NONE);
    layout_.leaf0 = node.leftChild;
    layout_.leaf1 = node.Child(0);
    ASSERT_EQ(tree.ReadNode(node, layout_.leaf0), DB_ERR_NONE);
    // leaf0 must hold three keys, because one mutation writes its entry 2.
    ASSERT_EQ(node.count, 3);
    ASSERT_EQ(tree.Close(), DB_ERR_NONE);
    sound_ = ReadFileBytes(Path());
    layout_.fileSize = static_cast<int>(sound_.size());
  }

  std::string Path() const { return dir_.File("damaged.qix"); }

  // Runs one operation on a fresh copy of image; returns 0 or the error it
  // ended with, and checks that a reported damage left the file untouched.
  int Run(const std::string& op, const Bytes& image) {
    WriteFileBytes(Path(), image);
    NameKey key;
    NameKey scratch;
    int result = DB_ERR_NONE;
    {
      IndexTree tree(&key, 7, -1);
      const int opened = tree.Open(Path().c_str(), 1);
      if (opened != DB_ERR_NONE) {
        result = opened;
      } else if (op == "find") {
        // Stops at the first failed Find and keeps that call's error.
        for (int n = 1; n <= kKeys && result == DB_ERR_NONE; ++n) {
          key.Set(KeyName(10 * n));
          if (!tree.Find(key, scratch, 1)) result = tree.GetError();
        }
      } else if (op == "forward" || op == "backward") {
        const bool forward = op == "forward";
        // The error is cleared first so that a normal end can be told apart. Forward must end with
        // no error and backward with DB_ERR_NOT_FOUND, and either must have seen exactly 40 keys.
        tree.SetError(DB_ERR_NONE);
        int seen = 0;
        if (forward ? tree.First(key, 1) : tree.Last(key, 1)) {
          ++seen;
          while (seen <= kKeys && (forward ? tree.Next(key, scratch, 1)
                                           : tree.Prev(key, scratch, 1))) {
            ++seen;
          }
        }
        const int error = tree.GetError();
        const bool normalEnd = forward ? error == DB_ERR_NONE : error == DB_ERR_NOT_FOUND;
        // A wrong count with no error becomes -1, so it is never taken for success.
        if (!normalEnd || seen != kKeys) result = error != DB_ERR_NONE ? error : -1;
      } else if (op == "insert") {
        // "k00015" sorts between 10 and 20, so the insert lands in leaf0, which has room.
        key.Set(KeyName(15));
        if (!tree.Insert(key, scratch, 1)) result = tree.GetError();
      } else if (op == "delete") {
        key.Set(KeyName(60));  // in leaf1: the leaf falls under half
        if (!tree.Delete(key, scratch, 1)) result = tree.GetError();
      }
    }
    // Only a reported corruption requires an unchanged file, because other outcomes may
    // legitimately write.
    if (result == DB_ERR_CORRUPT) {
      EXPECT_EQ(ReadFileBytes(Path()), image) << op << " wrote to a damaged file";
    }
    return result;
  }

  TempDir dir_;
  Layout layout_{};
  Bytes sound_;
};

TEST_F(CorruptIndexTest, SoundTreePassesEveryOperation) {
  for (const char* op : {"open", "find", "forward", "backward", "insert", "delete"}) {
    EXPECT_EQ(Run(op, sound_), DB_ERR_NONE) << op;
  }
}

TEST_F(CorruptIndexTest, MutationTable) {
  for (const Mutation& m : Mutations()) {
    SCOPED_TRACE(m.name);
    Bytes image = sound_;
    m.apply(image, layout_);
    for (const char* op : {"open", "find", "forward", "backward", "insert", "delete"}) {
      const int result = Run(op, image);
      const bool must = std::find(m.mustFail.begin(), m.mustFail.end(), op) != m.mustFail.end() ||
                        (m.mustFail.size() == 1 && m.mustFail[0] == "open");
      if (must) {
        EXPECT_EQ(result, DB_ERR_CORRUPT) << op;
      }
    }
  }
}

TEST_F(CorruptIndexTest, TreeHeaderOutsideTheStaticArea) {
  NameKey key;
  NameKey scratch;
  IndexTree tree(&key, 7, -1);
  // Addresses 0, 28, 68, 96 and the file end are refused as a tree header location, while 40 is
  // accepted below. After a refused open, Find and Insert fail, Close still succeeds, and the file
  // keeps its sound bytes.
  for (int address : {0, 28, 68, 96, layout_.fileSize}) {
    SCOPED_TRACE(address);
    EXPECT_EQ(tree.OpenAt(Path().c_str(), address, 1), DB_ERR_CORRUPT);
    key.Set(KeyName(10));
    EXPECT_EQ(tree.Find(key, scratch, 1), 0);
    EXPECT_EQ(tree.Insert(key, scratch, 1), 0);
    EXPECT_EQ(tree.Close(), DB_ERR_NONE);
    EXPECT_EQ(ReadFileBytes(Path()), sound_);
  }
  ASSERT_EQ(tree.OpenAt(Path().c_str(), 40, 1), DB_ERR_NONE);
  // SelectTree with 68 is refused in the same way, and the file stays unchanged.
  EXPECT_EQ(tree.SelectTree(68, 1), DB_ERR_CORRUPT);
  EXPECT_EQ(tree.Close(), DB_ERR_NONE);
  EXPECT_EQ(ReadFileBytes(Path()), sound_);
}

}  // namespace
