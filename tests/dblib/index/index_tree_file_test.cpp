// The index file itself: creating, opening, closing, tree headers and their
// synchronisation, and what searches report at the ends of a tree.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "index_test_util.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

// Each test gets a fresh temporary directory, so every tree below starts from a file no earlier
// test touched. key_ is shared by the tests and by the trees they construct.
class IndexFileTest : public testing::Test {
 protected:
  std::string Path() const { return dir_.File("items.qix"); }

  // A new order-7 index of the 72-byte key, user value -1.
  std::unique_ptr<IndexTree> NewTree(int treeCount = 1) {
    auto tree = std::make_unique<IndexTree>(&key_, 7, -1);
    // This is EXPECT rather than ASSERT because an ASSERT cannot sit in a function that returns a
    // value. A failed Create still hands back the tree, and the test's next check fails instead.
    EXPECT_EQ(tree->Create(Path().c_str(), treeCount), DB_ERR_NONE);
    return tree;
  }

  // Its own key and scratch leave key_ alone. The last argument 1 writes the tree header after
  // each insert, so another handle on the file sees each key at once.
  // HeaderReachesTheFileOnlyWithFlush shows that 0 leaves the header unsaved.
  void InsertAll(IndexTree& tree, std::initializer_list<const char*> names) {
    NameKey key;
    NameKey scratch;
    for (const char* n : names) {
      key.Set(n);
      ASSERT_EQ(tree.Insert(key, scratch, 1), 1) << n;
    }
  }

  TempDir dir_;
  NameKey key_;
};

// Packs the seven header fields as little-endian 32-bit words, 28 bytes in all, in stored order.
// The key count is the third word, so it sits at file offset 48 for the header at 40.
Bytes TreeHeaderBytes(int order, int entrySize, int keys, int nodes, int height,
                      int root, int user) {
  Bytes b;
  for (int v : {order, entrySize, keys, nodes, height, root, user}) {
    const Bytes w = Le32(static_cast<std::uint32_t>(v));
    b.insert(b.end(), w.begin(), w.end());
  }
  return b;
}

// The file header fills bytes 0 to 39, with the signature at 16. The tree header takes 40 to 67
// and the root block's header 68 to 95, which puts the root at 96.
TEST_F(IndexFileTest, NewOneTreeFileBytes) {
  auto tree = NewTree();
  ASSERT_EQ(tree->Close(), DB_ERR_NONE);
  // File header, lock header, tree header, one empty root leaf at 96.
  Bytes expected = Hex("00000000 34020000 44000000 44000000") ;
  const Bytes sig = {'R', 'Z', 'D', 'B', 'A', 'S', 'E', 'C'};
  expected.insert(expected.end(), sig.begin(), sig.end());
  const Bytes tail = Hex("A00F0000 000000000000000000000000");
  expected.insert(expected.end(), tail.begin(), tail.end());
  const Bytes th = TreeHeaderBytes(7, 76, 0, 1, 1, 96, -1);
  expected.insert(expected.end(), th.begin(), th.end());
  const Bytes block = Hex("FEFE0000 F0010000 4E000000 00000000");
  expected.insert(expected.end(), block.begin(), block.end());
  expected.resize(564, 0);  // lock header, the empty node, unwritten tail, CRC slot
  EXPECT_EQ(ReadFileBytes(Path()), expected);
}

// A count of 0 or less still reserves one 28-byte header slot, so dynamicStart is 40 + 28 = 68.
// The first block header then follows at once.
TEST_F(IndexFileTest, TreeCountBelowOneStillMakesOneHeader) {
  for (int count : {0, -5}) {
    SCOPED_TRACE(count);
    auto tree = NewTree(count);
    EXPECT_EQ(tree->GetHeader().root, 96);
    ASSERT_EQ(tree->Close(), DB_ERR_NONE);
    const Bytes bytes = ReadFileBytes(Path());
    ASSERT_EQ(bytes.size(), 564u);
    EXPECT_EQ(Slice(bytes, 8, 4), Le32(68));  // dynamicStart: room for one header
    EXPECT_EQ(Slice(bytes, 40, 28), TreeHeaderBytes(7, 76, 0, 1, 1, 96, -1));
    EXPECT_EQ(Slice(bytes, 68, 4), Hex("FEFE0000"));
  }
}

// With two slots (40 and 68) the first block header starts at 96, so the root is at 96 + 28 = 124.
TEST_F(IndexFileTest, SecondTreeOfATwoTreeFileIsBlank) {
  auto tree = NewTree(2);
  EXPECT_EQ(tree->GetHeader().root, 124);
  const Bytes bytes = ReadFileBytes(Path());
  EXPECT_EQ(Slice(bytes, 68, 28), Bytes(28, 0));
  ASSERT_EQ(tree->SelectTree(68, 1), DB_ERR_NONE);
  EXPECT_EQ(tree->GetHeaderAddress(), 68);
  NameKey key("milk");
  NameKey scratch;
  EXPECT_EQ(tree->Find(key, scratch, 0), 0);
  EXPECT_EQ(tree->GetError(), DB_ERR_NOT_FOUND);
  tree->SetError(DB_ERR_FILE_IN_USE);
  // First on a tree with no keys keeps an error set beforehand. Find, by contrast, sets NOT_FOUND
  // itself.
  EXPECT_EQ(tree->First(key, 0), 0);
  EXPECT_EQ(tree->GetError(), DB_ERR_FILE_IN_USE);
  // The blank header has no root, so the insert is refused and nothing is written. The final byte
  // comparison checks that.
  EXPECT_EQ(tree->Insert(key, scratch, 1), 0);
  EXPECT_EQ(tree->GetError(), DB_ERR_INSERT);
  ASSERT_EQ(tree->Close(), DB_ERR_NONE);
  EXPECT_EQ(ReadFileBytes(Path()), bytes);  // the blank header stays blank
}

TEST_F(IndexFileTest, StoredHeaderReplacesTheConstructorValues) {
  NewTree()->Close();
  // The order 29 and user value 5 given here are overwritten by the stored header.
  IndexTree tree(&key_, 29, 5);
  ASSERT_EQ(tree.Open(Path().c_str(), 1), DB_ERR_NONE);
  EXPECT_EQ(tree.GetHeader().order, 7);
  EXPECT_EQ(tree.GetHeader().userValue, -1);
  // Block size is (order − 1) × entrySize + 40: 6 × 76 + 40 = 496 for order 7.
  // AttachTakesTheFileOver checks the same rule for order 29.
  EXPECT_EQ(tree.NodeBlockSize(), 496);
  InsertAll(tree, {"a", "b", "c", "d", "e", "f", "g"});
  EXPECT_EQ(tree.GetHeader().height, 2);  // order 7 nodes: the seventh key split the root
}

TEST_F(IndexFileTest, OpenFailures) {
  IndexTree tree(&key_, 7, -1);
  EXPECT_EQ(tree.Open(Path().c_str(), 1), DB_ERR_OPEN);
  NewTree()->Close();
  Bytes bytes = ReadFileBytes(Path());
  // Byte 16 is the first signature byte. Changing it makes Open reject the file as the wrong type,
  // and the later Close must not write to it.
  bytes[16] = 'X';
  WriteFileBytes(Path(), bytes);
  EXPECT_EQ(tree.Open(Path().c_str(), 1), DB_ERR_WRONG_FILE_TYPE);
  EXPECT_EQ(tree.Close(), DB_ERR_NONE);
  EXPECT_EQ(ReadFileBytes(Path()), bytes);
}

TEST_F(IndexFileTest, ReadOnlyCloseWritesNothing) {
  {
    // The tree is destroyed at the end of this scope, and the read-only handle below opens what it
    // left on disk.
    auto tree = NewTree();
    InsertAll(*tree, {"milk"});
  }
  const Bytes before = ReadFileBytes(Path());
  IndexTree tree(&key_, 7, -1);
  // Open mode 0 refuses inserts with NO_WRITE. Flush and Close then write nothing, so the file
  // stays byte for byte as it was.
  ASSERT_EQ(tree.Open(Path().c_str(), 0), DB_ERR_NONE);
  NameKey key("bread");
  NameKey scratch;
  EXPECT_EQ(tree.Insert(key, scratch, 1), 0);
  EXPECT_EQ(tree.GetError(), DB_ERR_NO_WRITE);
  EXPECT_EQ(tree.Flush(), DB_ERR_NONE);
  EXPECT_EQ(tree.Close(), DB_ERR_NONE);
  EXPECT_EQ(ReadFileBytes(Path()), before);
}

TEST_F(IndexFileTest, HeaderReachesTheFileOnlyWithFlush) {
  auto tree = NewTree();
  NameKey key("milk");
  NameKey scratch;
  ASSERT_EQ(tree->Insert(key, scratch, 0), 1);
  EXPECT_EQ(tree->KeyCount(), 1);
  EXPECT_EQ(tree->IsHeaderDirty(), 1);
  // Offset 48 is the stored key count, still 0 because the insert passed 0.
  EXPECT_EQ(Slice(ReadFileBytes(Path()), 48, 4), Le32(0));
  // A synchronising search keeps the newer working copy.
  key.Set("MILK");
  EXPECT_EQ(tree->Find(key, scratch, 1), 1);
  EXPECT_EQ(tree->KeyCount(), 1);
  ASSERT_EQ(tree->Flush(), DB_ERR_NONE);
  EXPECT_EQ(tree->IsHeaderDirty(), 0);
  EXPECT_EQ(Slice(ReadFileBytes(Path()), 48, 4), Le32(1));
}

TEST_F(IndexFileTest, FindGivesBackTheStoredBytes) {
  auto tree = NewTree();
  NameKey key("Milk", 500);
  NameKey scratch;
  ASSERT_EQ(tree->Insert(key, scratch, 1), 1);
  key.Set("MILK", 0);
  // A successful Find copies the stored entry into key, so both the original spelling and the
  // address 500 come back.
  ASSERT_EQ(tree->Find(key, scratch, 1), 1);
  EXPECT_EQ(key.Name(), "Milk");
  EXPECT_EQ(key.Address(), 500);

  const Bytes before = ReadFileBytes(Path());
  key.Set("mILK", 7);
  // A name differing only in case counts as a duplicate. The insert is refused and the file is
  // left untouched.
  EXPECT_EQ(tree->Insert(key, scratch, 1), 0);
  EXPECT_EQ(tree->GetError(), DB_ERR_DUPLICATE);
  EXPECT_EQ(ReadFileBytes(Path()), before);
}

TEST_F(IndexFileTest, ResultsAtTheEnds) {
  auto tree = NewTree();
  NameKey key("milk");
  NameKey scratch;
  EXPECT_EQ(tree->Find(key, scratch, 0), 0);
  EXPECT_EQ(tree->GetError(), DB_ERR_NOT_FOUND);
  tree->SetError(DB_ERR_FILE_IN_USE);
  // First and Last on an empty tree keep the error set beforehand, while Next and Prev set
  // NOT_FOUND.
  EXPECT_EQ(tree->First(key, 1), 0);
  EXPECT_EQ(tree->GetError(), DB_ERR_FILE_IN_USE);
  EXPECT_EQ(tree->Last(key, 1), 0);
  EXPECT_EQ(tree->GetError(), DB_ERR_FILE_IN_USE);
  EXPECT_EQ(tree->Next(key, scratch, 0), 0);
  EXPECT_EQ(tree->GetError(), DB_ERR_NOT_FOUND);
  EXPECT_EQ(tree->Prev(key, scratch, 0), 0);
  EXPECT_EQ(tree->GetError(), DB_ERR_NOT_FOUND);

  InsertAll(*tree, {"beans", "flour", "milk", "apples", "pears", "rice", "tea", "eggs"});
  key.Set("tea");
  tree->SetError(DB_ERR_FILE_IN_USE);
  // Stepping past the largest key fails, but the preset error and the key are kept. Stepping
  // before the smallest key, just below, sets NOT_FOUND instead.
  EXPECT_EQ(tree->Next(key, scratch, 1), 0);
  EXPECT_EQ(tree->GetError(), DB_ERR_FILE_IN_USE);
  EXPECT_EQ(key.Name(), "tea");
  key.Set("apples");
  EXPECT_EQ(tree->Prev(key, scratch, 1), 0);
  EXPECT_EQ(tree->GetError(), DB_ERR_NOT_FOUND);
  key.Set("cheese");  // not stored, though larger and smaller keys are
  // Next and Prev need the given key to be stored. From an absent key they fail even though
  // neighbours exist, and they leave the key as it was.
  EXPECT_EQ(tree->Next(key, scratch, 0), 0);
  EXPECT_EQ(tree->GetError(), DB_ERR_NOT_FOUND);
  EXPECT_EQ(tree->Prev(key, scratch, 0), 0);
  EXPECT_EQ(tree->GetError(), DB_ERR_NOT_FOUND);
  EXPECT_EQ(key.Name(), "cheese");

  const std::vector<std::string> sorted = {"apples", "beans", "eggs",  "flour",
                                           "milk",   "pears", "rice",  "tea"};
  EXPECT_EQ(WalkForward(*tree), sorted);
  EXPECT_EQ(WalkBackward(*tree), std::vector<std::string>(sorted.rbegin(), sorted.rend()));
}

// A second handle on the file (a read-only observer) sees every change the
// writer flushed, at once: nothing it read before may stand in for the file.
TEST_F(IndexFileTest, HeaderChangedNumbersTheFieldThatDiffers) {
  auto writer = NewTree();
  IndexTree reader(&key_, 7, -1);
  // A second handle on the same file that never writes, so anything it reports must come from what
  // the writer flushed.
  ASSERT_EQ(reader.Open(Path().c_str(), DB_OPEN_READ_ONLY), DB_ERR_NONE);
  EXPECT_EQ(reader.HeaderChanged(0), DB_HEADER_SAME);
  NameKey key("a");
  NameKey scratch;
  EXPECT_EQ(reader.Find(key, scratch, 1), 0);

  InsertAll(*writer, {"a"});
  // The writer's flushed insert changed only the key count. Asking with 0 and again with 1 reports
  // the same field, and after asking with 1 the reader's count is 1.
  EXPECT_EQ(reader.HeaderChanged(0), DB_HEADER_KEY_COUNT);
  EXPECT_EQ(reader.HeaderChanged(1), DB_HEADER_KEY_COUNT);
  EXPECT_EQ(reader.KeyCount(), 1);
  key.Set("a");
  EXPECT_EQ(reader.Find(key, scratch, 1), 1);

  InsertAll(*writer, {"b", "c", "d", "e", "f"});  // the root leaf is full
  key.Set("f");
  EXPECT_EQ(reader.Find(key, scratch, 1), 1);
  EXPECT_EQ(reader.KeyCount(), 6);
  InsertAll(*writer, {"g"});  // the root splits
  // The split changed the root as well as the counts, and asking with 0 reports ROOT.
  EXPECT_EQ(reader.HeaderChanged(0), DB_HEADER_ROOT);
  EXPECT_EQ(reader.HeaderChanged(1), DB_HEADER_KEY_COUNT);
  // After asking with 1 the reader holds the writer's 28 header bytes exactly.
  EXPECT_EQ(std::memcmp(&reader.GetHeader(), &writer->GetHeader(), DB_TREE_HEADER_SIZE), 0);
  EXPECT_EQ(reader.KeyCount(), 7);
  key.Set("g");
  EXPECT_EQ(reader.Find(key, scratch, 1), 1);
  EXPECT_EQ(WalkForward(reader),
            (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));

  // Removing what the observer has just read is seen too.
  NameKey gone("c");
  ASSERT_EQ(writer->Delete(gone, scratch, 1), 1);
  key.Set("c");
  // The writer deleted "c" and flushed, so the reader's synchronised Find must fail even though it
  // found "c" in the walk just before.
  EXPECT_EQ(reader.Find(key, scratch, 1), 0);
  EXPECT_EQ(reader.GetError(), DB_ERR_NOT_FOUND);
  EXPECT_EQ(reader.KeyCount(), 6);
  EXPECT_EQ(WalkForward(reader), (std::vector<std::string>{"a", "b", "d", "e", "f", "g"}));
}

// Many synchronised finds by an observer between the writer's inserts, as
// two programs on one list do: every answer must be the file's.
TEST_F(IndexFileTest, ObserverFindsEveryFlushedKey) {
  auto writer = NewTree();
  IndexTree reader(&key_, 7, -1);
  ASSERT_EQ(reader.Open(Path().c_str(), DB_OPEN_READ_ONLY), DB_ERR_NONE);
  NameKey key;
  NameKey scratch;
  int wrong = 0;
  for (int n = 0; n < 300; ++n) {
    // 7919 is prime and does not divide 300, so n × 7919 mod 300 visits 0..299 once each with no
    // duplicate insert. For example, n = 1 gives 119 and n = 2 gives 238.
    const int k = (n * 7919) % 300;  // an order that splits all over the tree
    key.Set(KeyName(k));
    ASSERT_EQ(writer->Insert(key, scratch, 1), 1);
    key.Set(KeyName(k));
    // Failures are counted instead of asserted, so one bad answer does not flood the output across
    // 300 rounds.
    if (reader.Find(key, scratch, 1) != 1) ++wrong;
    if (reader.KeyCount() != n + 1) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(IndexFileTest, HeaderChangedOnAnUnopenedFile) {
  IndexTree tree(&key_, 7, -1);
  // An unopened DatabaseFile is refused as NOT_READY.
  EXPECT_EQ(tree.Attach(std::make_unique<DatabaseFile>(), 0, 40), DB_ERR_NOT_READY);
  const TreeHeader before = tree.GetHeader();
  // Asking with 1 on such a file reports UNREADABLE and leaves the header as it was.
  EXPECT_EQ(tree.HeaderChanged(1), DB_HEADER_UNREADABLE);
  EXPECT_EQ(std::memcmp(&before, &tree.GetHeader(), DB_TREE_HEADER_SIZE), 0);
}

TEST_F(IndexFileTest, AttachTakesTheFileOver) {
  auto file = std::make_unique<DatabaseFile>();
  // The static area is sized for three 28-byte headers, 84 bytes, so the slots are at 40, 68 and
  // 96.
  ASSERT_EQ(file->Create(Path().c_str(), 3 * DB_TREE_HEADER_SIZE, 'C'), DB_ERR_NONE);
  IndexTree tree(&key_, 29, -1);
  // A header address outside the static area would land on a block.
  EXPECT_EQ(tree.Attach(std::move(file), 1, 40 + 3 * DB_TREE_HEADER_SIZE), DB_ERR_CORRUPT);
  file = tree.ReleaseFile();
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(tree.Attach(std::move(file), 1, 40 + DB_TREE_HEADER_SIZE), DB_ERR_NONE);
  // The first block header starts after the static area, at 40 + 84 = 124, so the root sits at 124
  // + 28 = 152.
  EXPECT_EQ(tree.GetHeader().root, 40 + 84 + 28);
  EXPECT_EQ(tree.NodeBlockSize(), 28 * 76 + 8 + 32);
  ASSERT_EQ(tree.Close(), DB_ERR_NONE);
  // After Close the tree reports CLOSED_FILE, so it no longer holds a file.
  EXPECT_EQ(tree.GetError(), DB_ERR_CLOSED_FILE);
  const Bytes bytes = ReadFileBytes(Path());
  // Attach wrote only the slot it was given: 40 stays blank and 68 holds the new header.
  EXPECT_EQ(Slice(bytes, 40, 28), Bytes(28, 0));
  EXPECT_EQ(Slice(bytes, 68, 28), TreeHeaderBytes(29, 76, 0, 1, 1, 152, -1));
}

TEST_F(IndexFileTest, SwitchingTreesFlushesFirst) {
  auto tree = NewTree(2);
  InsertAll(*tree, {"milk"});
  NameKey key("tea");
  NameKey scratch;
  // "tea" is inserted with an unsaved header. Selecting the other tree with 1 writes it first, and
  // switching back with 0 then reads a stored header that already counts both keys.
  ASSERT_EQ(tree->Insert(key, scratch, 0), 1);
  ASSERT_EQ(tree->SelectTree(68, 1), DB_ERR_NONE);
  ASSERT_EQ(tree->SelectTree(40, 0), DB_ERR_NONE);
  EXPECT_EQ(tree->KeyCount(), 2);
  EXPECT_EQ(tree->Find(key, scratch, 1), 1);
}

}  // namespace
