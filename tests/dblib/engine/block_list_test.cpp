/*
 * Tests how Delete, Remove and Undelete keep the deleted-block list of a revision 'C' file. Each
 * test starts from four live 20-byte objects and checks results through the API and through block
 * headers parsed from the bytes on disk. The list runs through each block's nextDeleted field from
 * the header's deletedList, and its entries are block offsets, 28 bytes below object addresses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dblib/engine/database_file.h"
#include "engine_test_util.h"
#include "support/faulty_file.h"

namespace {

// SetUp puts the first object at 68, just past the 40-byte file header and its 28-byte block
// header. Each later object is 52 bytes further on.
class ListTest : public EngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(f_.Create(path_.c_str(), 0, 'C'), 0);
    for (int i = 0; i < 4; ++i) {
      const int object = f_.Alloc(20, DB_RECLAIM_FIRST_FIT);
      ASSERT_NE(object, 0);
      const std::vector<unsigned char> data(20, static_cast<unsigned char>('a' + i));
      ASSERT_EQ(f_.Write(data.data(), 20, object, 1, 1), 0);
      objects_.push_back(object);
    }
  }
  // Parses the header of the block holding object from a fresh read of the disk file, so it sees
  // only what has reached the file.
  BlockHeader Block(int object) {
    return BlockAt(ReadFileBytes(path_), static_cast<std::size_t>(object - 28));
  }

  DatabaseFile f_;
  std::vector<int> objects_;  // four live 20-byte objects, blocks of 52
};

TEST_F(ListTest, DeleteLinksAtTheFront) {
  ASSERT_EQ(f_.Delete(objects_[1], 0), 1);
  ASSERT_EQ(f_.Remove(objects_[3]), 1);
  // New entries go on the front, so after deleting 1 and then removing 3 the list runs 3 -> 1, and
  // the 0 link ends it.
  EXPECT_EQ(static_cast<int>(HeaderOf(ReadFileBytes(path_)).deletedList), objects_[3] - 28);
  EXPECT_EQ(Block(objects_[3]).Status(), 'R');
  // The status word holds the letter in its low byte, with the upper bytes zero here, so 'R' reads
  // as 82.
  EXPECT_EQ(static_cast<unsigned>(Block(objects_[3]).status), 82u);
  EXPECT_EQ(static_cast<int>(Block(objects_[3]).nextDeleted), objects_[1] - 28);
  EXPECT_EQ(Block(objects_[1]).Status(), 'D');
  EXPECT_EQ(static_cast<int>(Block(objects_[1]).nextDeleted), 0);
  Int32LE deleted, removed;
  // The return value is the list length, split through the pointers into 'D' and 'R' entries;
  // CountBlocks still counts all four blocks.
  EXPECT_EQ(static_cast<int>(f_.CountDeletedBlocks(&deleted, &removed)), 2);
  EXPECT_EQ(static_cast<int>(deleted), 1);
  EXPECT_EQ(static_cast<int>(removed), 1);
  EXPECT_EQ(static_cast<int>(f_.CountDeletedBlocks(nullptr, nullptr)), 2);
  EXPECT_EQ(static_cast<int>(f_.CountBlocks()), 4);
}

TEST_F(ListTest, DeleteKeepsTheUpperStatusBytes) {
  // Writes a whole status word at block offset 8. Delete then replaces only the low byte with 'D',
  // and Undelete restores the low byte it had, leaving the upper three bytes as written.
  ASSERT_EQ(f_.Write("\x4E\x33\x22\x11", 4, objects_[0] - 28 + 8, 1, 1), 0);
  ASSERT_EQ(f_.Delete(objects_[0], 0), 1);
  EXPECT_EQ(static_cast<unsigned>(Block(objects_[0]).status), 0x11223344u);  // 'D' is 0x44
  ASSERT_EQ(f_.Undelete(objects_[0]), 1);
  EXPECT_EQ(static_cast<unsigned>(Block(objects_[0]).status), 0x1122334Eu);
}

TEST_F(ListTest, DeletedBlocksCannotBeDeletedAgain) {
  ASSERT_EQ(f_.Delete(objects_[0], 0), 1);
  ASSERT_EQ(f_.Remove(objects_[1]), 1);
  FaultyFileEnv env;
  ScopedFileEnv scope(&env);
  DatabaseFile g;
  ASSERT_EQ(f_.Close(), 0);
  ASSERT_EQ(g.Open(path_.c_str(), 1), 0);
  // Clearing the log after Open keeps any writes made by Open itself out of the count.
  env.ClearLog();
  // Both flag values are refused for a block already on the list, and Remove refuses a 'D' block
  // too; the write count shows no refusal touched the file.
  EXPECT_EQ(g.Delete(objects_[0], 0), 0);
  EXPECT_EQ(g.Delete(objects_[1], 1), 0);
  EXPECT_EQ(g.Remove(objects_[0]), 0);
  EXPECT_EQ(CountOps(env.Log(), "write"), 0);
}

TEST_F(ListTest, UndeleteRestoresTheObject) {
  const Bytes before = ReadFileBytes(path_);
  ASSERT_EQ(f_.Delete(objects_[2], 0), 1);
  ASSERT_EQ(f_.Delete(objects_[1], 0), 1);
  // Each Delete pushes onto the front, so deleting 2, 1 and then 0 leaves 0 at the head.
  ASSERT_EQ(f_.Delete(objects_[0], 0), 1);  // list: 0 -> 1 -> 2
  ASSERT_EQ(f_.Undelete(objects_[1]), 1);   // from the middle
  EXPECT_EQ(static_cast<int>(Block(objects_[0]).nextDeleted), objects_[2] - 28);
  ASSERT_EQ(f_.Undelete(objects_[0]), 1);   // the head
  ASSERT_EQ(f_.Undelete(objects_[2]), 1);   // the last
  EXPECT_EQ(static_cast<int>(f_.GetDeletedList()), 0);
  ASSERT_EQ(f_.Flush(), 0);
  // Byte equality with the image taken before any delete shows that Undelete restores each block's
  // status and link as well as the header's list head.
  EXPECT_EQ(ReadFileBytes(path_), before);
}

TEST_F(ListTest, UndeleteRefusals) {
  ASSERT_EQ(f_.Remove(objects_[0]), 1);
  EXPECT_EQ(f_.Undelete(objects_[0]), 0);  // removed for good
  EXPECT_EQ(f_.Undelete(objects_[1]), 0);  // live
  // A 'D' block that is not on the list.
  ASSERT_EQ(f_.Write("D", 1, objects_[2] - 28 + 8, 1, 1), 0);
  // Undelete finds the block by walking the list, so a hand-marked 'D' block that is not linked is
  // refused and the head stays at the removed block.
  EXPECT_EQ(f_.Undelete(objects_[2]), 0);
  EXPECT_EQ(static_cast<int>(f_.GetDeletedList()), objects_[0] - 28);
}

TEST_F(ListTest, LengthsOfObjectsAndBlocks) {
  EXPECT_EQ(f_.ObjectLength(objects_[0]), 20u);
  // 52 = 28-byte block header + 20 object bytes + 4 trailing bytes.
  EXPECT_EQ(f_.BlockLength(objects_[0]), 52u);
  ASSERT_EQ(static_cast<int>(f_.SeekTo(objects_[1])), objects_[1]);
  // DB_CURRENT_ADDRESS takes the address from the position SeekTo just set.
  EXPECT_EQ(f_.ObjectLength(DB_CURRENT_ADDRESS), 20u);
  // An address one byte into an object is not a block start, so it yields 0 and sets DB_ERR_SYNC.
  EXPECT_EQ(f_.ObjectLength(objects_[0] + 1), 0u);
  EXPECT_EQ(f_.GetError(), DB_ERR_SYNC);
}

}  // namespace
