#include <gtest/gtest.h>

#include <vector>

#include "dblib/engine/database_file.h"
#include "engine_test_util.h"

namespace {

class WalkTest : public EngineTest {
 protected:
  void SetUp() override { ASSERT_EQ(f_.Create(path_.c_str(), 0, 'C'), 0); }

  int Put(int size, unsigned char fill = 0x33) {
    const int object = f_.Alloc(size, DB_RECLAIM_FIRST_FIT);
    EXPECT_NE(object, 0);
    const std::vector<unsigned char> data(static_cast<std::size_t>(size), fill);
    EXPECT_EQ(f_.Write(data.data(), size, object, 1, 1), 0);
    return object;
  }

  DatabaseFile f_;
};

TEST_F(WalkTest, EmptyFileHasNoBlocks) {
  EXPECT_EQ(static_cast<int>(f_.FindBlock(0)), 0);
  EXPECT_EQ(static_cast<int>(f_.FindObject(0)), 0);
  EXPECT_EQ(static_cast<int>(f_.NextBlock(0)), 0);
  EXPECT_EQ(static_cast<int>(f_.NextObject(0)), 0);
  EXPECT_EQ(static_cast<int>(f_.PrevBlock(100)), 0);
  EXPECT_EQ(static_cast<int>(f_.CountBlocks()), 0);
}

TEST_F(WalkTest, ForwardOverDeletedBlocks) {
  const int a = Put(10), b = Put(20), c = Put(30), d = Put(40);
  ASSERT_EQ(f_.Delete(b, 0), 1);
  ASSERT_EQ(f_.Remove(c), 1);
  const int ba = a - 28, bb = b - 28, bc = c - 28, bd = d - 28;

  EXPECT_EQ(static_cast<int>(f_.FindBlock(0)), ba);
  EXPECT_EQ(static_cast<int>(f_.Tell()), ba);
  EXPECT_EQ(static_cast<int>(f_.FindBlock(ba + 1)), bb);
  EXPECT_EQ(static_cast<int>(f_.FindObject(0)), a);
  EXPECT_EQ(static_cast<int>(f_.FindObject(bb)), d);
  EXPECT_EQ(static_cast<int>(f_.NextBlock(0)), bb);  // 0 finds the first block, so: the second
  EXPECT_EQ(static_cast<int>(f_.NextBlock(bb)), bc);
  EXPECT_EQ(static_cast<int>(f_.NextBlock(bd)), 0);
  EXPECT_EQ(static_cast<int>(f_.NextObject(ba)), d);  // over 'D' and 'R'
  EXPECT_EQ(static_cast<int>(f_.NextObject(bd)), 0);
  EXPECT_EQ(static_cast<int>(f_.FindBlock(f_.GetEndOfFile())), 0);
  EXPECT_EQ(static_cast<int>(f_.CountBlocks()), 4);
}

TEST_F(WalkTest, BackwardOverDeletedBlocks) {
  const int a = Put(10), b = Put(20), c = Put(30);
  EXPECT_EQ(static_cast<int>(f_.PrevBlock(a)), 0);
  EXPECT_EQ(static_cast<int>(f_.PrevBlock(b)), a - 28);
  EXPECT_EQ(static_cast<int>(f_.PrevObject(b)), a);
  ASSERT_EQ(f_.Delete(b, 0), 1);
  EXPECT_EQ(static_cast<int>(f_.PrevBlock(c)), a - 28);
  EXPECT_EQ(static_cast<int>(f_.PrevObject(c)), a);
  EXPECT_EQ(static_cast<int>(f_.PrevBlock(0)), 0);
  EXPECT_EQ(static_cast<int>(f_.PrevBlock(f_.GetEndOfFile() + 100)), 0);
}

// The backward scan reads 4000 bytes at a time; a check word cut in two by
// a window edge is still found.
TEST_F(WalkTest, BackwardScanAcrossWindowSeams) {
  for (int cut = 0; cut <= 4; ++cut) {
    SCOPED_TRACE(cut);
    ASSERT_EQ(f_.Create(path_.c_str(), 0, 'C'), 0);
    Put(10);                               // the first block
    const int live = Put(100);             // 132-byte block, the one to find
    const int gap = Put(3836 + cut);       // deleted filler
    const int target = Put(10);
    ASSERT_EQ(f_.Delete(gap, 1), 1);
    // The live block starts 4000 + cut bytes below the target block, so
    // cut = 1..3 puts the first window's lower edge inside its check word.
    ASSERT_EQ(target - live, 4000 + cut);
    EXPECT_EQ(static_cast<int>(f_.PrevBlock(target)), live - 28);
  }
}

TEST_F(WalkTest, LongBackwardScan) {
  const int a = Put(10);
  std::vector<int> fillers;
  for (int i = 0; i < 5; ++i) fillers.push_back(Put(3000));
  const int z = Put(10);
  for (int filler : fillers) ASSERT_EQ(f_.Delete(filler, 0), 1);
  EXPECT_EQ(static_cast<int>(f_.PrevObject(z)), a);
}

TEST_F(WalkTest, DamagedFirstBlockIsScannedPast) {
  const int a = Put(10), b = Put(10);
  ASSERT_EQ(f_.Write("\0\0\0\0", 4, a - 28, 1, 1), 0);
  EXPECT_EQ(static_cast<int>(f_.FindBlock(0)), b - 28);
  EXPECT_EQ(static_cast<int>(f_.FindObject(0)), b);
  // Backwards, the first block's check word is not tested; reading its
  // header for the object address then fails.
  EXPECT_EQ(static_cast<int>(f_.PrevBlock(b)), a - 28);
  EXPECT_EQ(static_cast<int>(f_.PrevObject(b)), 0);
  EXPECT_EQ(f_.GetError(), DB_ERR_SYNC);
}

// Object bytes that look like a sound block header are taken for one once
// the scan has to search.
TEST_F(WalkTest, LookAlikeHeadersInObjectData) {
  const int a = Put(200, 0);
  const int b = Put(10);
  const int fake = a + 40;
  Bytes lookalike = BlockBytes(60, 'N', 0);
  ASSERT_EQ(f_.Write(lookalike.data(), 16, fake, 1, 1), 0);
  // Forward: only after damage does the byte scan meet the look-alike.
  EXPECT_EQ(static_cast<int>(f_.FindBlock(0)), a - 28);
  ASSERT_EQ(f_.Write("\0", 1, a - 28, 1, 1), 0);
  EXPECT_EQ(static_cast<int>(f_.FindBlock(0)), fake);
  // Backward: a check word with 'N' eight bytes on is a candidate.
  EXPECT_EQ(static_cast<int>(f_.PrevBlock(b)), fake);
  // ... unless its length could not be a block.
  ASSERT_EQ(f_.Write("\0\0\0\0", 4, fake + 4, 1, 1), 0);
  EXPECT_EQ(static_cast<int>(f_.PrevBlock(b)), a - 28);
}

}  // namespace
