// Damaged files must end every operation with the right code: no crash, no
// hang, no damage carried into other blocks.

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "dblib/engine/database_file.h"
#include "engine_test_util.h"
#include "support/faulty_file.h"

namespace {

constexpr int kBlock = 52;  // a 20-byte object in a revision 'C' file

class DamageTest : public EngineTest {
 protected:
  // Blocks A, B, C, D of 20-byte objects filled 'a'..'d'; B and D deleted,
  // so the list runs D -> B.
  void SetUp() override {
    DatabaseFile f;
    ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
    for (int i = 0; i < 4; ++i) {
      const int object = f.Alloc(20, DB_RECLAIM_FIRST_FIT);
      const std::vector<unsigned char> data(20, static_cast<unsigned char>('a' + i));
      ASSERT_EQ(f.Write(data.data(), 20, object, 1, 1), 0);
      blocks_.push_back(object - 28);
    }
    ASSERT_EQ(f.Delete(blocks_[1] + 28, 0), 1);
    ASSERT_EQ(f.Delete(blocks_[3] + 28, 0), 1);
    ASSERT_EQ(f.Close(), 0);
    base_ = ReadFileBytes(path_);
    eof_ = 40 + 4 * kBlock;
  }

  Bytes Damaged(std::size_t offset, const Bytes& patch) const {
    Bytes image = base_;
    std::copy(patch.begin(), patch.end(), image.begin() + static_cast<long>(offset));
    return image;
  }

  std::vector<int> blocks_;
  Bytes base_;
  int eof_ = 0;
};

TEST_F(DamageTest, DamagedDeletedListIsAbandoned) {
  const std::size_t b = static_cast<std::size_t>(blocks_[1]);
  struct Case {
    const char* what;
    std::size_t offset;
    Bytes patch;
    int count;  // what CountDeletedBlocks reports
  };
  const Case cases[] = {
      {"bad check word", b, Hex("00000000"), -1},
      {"status N", b + 8, Hex("4E"), 0},
      {"points at itself", b + 12, Le32(static_cast<std::uint32_t>(blocks_[1])), 0},
      {"link -1", b + 12, Le32(0xFFFFFFFFu), -1},
      {"link into the header", b + 12, Le32(5), -1},
      {"link past the end", b + 12, Le32(static_cast<std::uint32_t>(eof_ + 100)), -1},
      {"two-block cycle", b + 12, Le32(static_cast<std::uint32_t>(blocks_[3])), 0},
      {"length 0", b + 4, Le32(0), -1},
      {"length below header and CRC", b + 4, Le32(31), -1},
      {"length past the end", b + 4, Le32(0x7FFFFFFFu), -1},
      {"head outside the dynamic area", 0, Le32(7), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes image = Damaged(c.offset, c.patch);
    {
      WriteFileBytes(path_, image);
      DatabaseFile f;
      ASSERT_EQ(f.Open(path_.c_str(), 1), 0);
      EXPECT_EQ(static_cast<int>(f.CountDeletedBlocks(nullptr, nullptr)), c.count);
      EXPECT_EQ(static_cast<int>(f.GetDeletedList()), -1);
      EXPECT_EQ(static_cast<int>(HeaderOf(ReadFileBytes(path_)).deletedList), -1);
      EXPECT_EQ(static_cast<int>(f.CountDeletedBlocks(nullptr, nullptr)), -1);
    }
    for (int method : {DB_RECLAIM_FIRST_FIT, DB_RECLAIM_BEST_FIT}) {
      WriteFileBytes(path_, image);
      DatabaseFile f;
      ASSERT_EQ(f.Open(path_.c_str(), 1), 0);
      // Nothing on the list fits 100 bytes, so the walk meets the damage.
      EXPECT_EQ(static_cast<int>(f.Alloc(100, method)), eof_ + 28) << method;
      EXPECT_EQ(f.GetError(), 0);
      EXPECT_EQ(static_cast<int>(f.GetDeletedList()), -1);
      // The damaged bytes were not touched.
      EXPECT_EQ(Slice(ReadFileBytes(path_), 40, 4 * kBlock), Slice(image, 40, 4 * kBlock));
    }
  }
}

TEST_F(DamageTest, AbandonedListStaysAbandoned) {
  WriteFileBytes(path_, Damaged(static_cast<std::size_t>(blocks_[1]) + 8, Hex("4E")));
  DatabaseFile f;
  ASSERT_EQ(f.Open(path_.c_str(), 1), 0);
  ASSERT_EQ(static_cast<int>(f.CountDeletedBlocks(nullptr, nullptr)), 0);
  ASSERT_EQ(f.Delete(blocks_[0] + 28, 0), 1);
  ASSERT_EQ(f.Remove(blocks_[2] + 28), 1);
  const Bytes image = ReadFileBytes(path_);
  EXPECT_EQ(Slice(image, static_cast<std::size_t>(blocks_[0]) + 8, 8), Hex("44000000 FFFFFFFF"));
  EXPECT_EQ(Slice(image, static_cast<std::size_t>(blocks_[2]) + 8, 8), Hex("52000000 FFFFFFFF"));
  EXPECT_EQ(static_cast<int>(f.GetDeletedList()), -1);
  EXPECT_EQ(f.Undelete(blocks_[0] + 28), 0);
  EXPECT_EQ(f.Undelete(blocks_[3] + 28), 0);
  EXPECT_EQ(static_cast<int>(f.Alloc(20, DB_RECLAIM_FIRST_FIT)), eof_ + 28);
}

TEST_F(DamageTest, UndeleteWalkAbandonsOnDamage) {
  // The walk from D reaches B's bad link before it finds C (never listed).
  WriteFileBytes(path_, Damaged(static_cast<std::size_t>(blocks_[2]) + 8, Hex("44")));
  PatchFile(path_, static_cast<std::size_t>(blocks_[1]) + 12, Le32(0xFFFFFFFFu));
  DatabaseFile f;
  ASSERT_EQ(f.Open(path_.c_str(), 1), 0);
  EXPECT_EQ(f.Undelete(blocks_[2] + 28), 0);
  EXPECT_EQ(static_cast<int>(f.GetDeletedList()), -1);
}

// Blocks the forward walks must step over.
TEST_F(DamageTest, DamagedBlocksAreSkippedAndRefused) {
  const std::size_t c = static_cast<std::size_t>(blocks_[2]);
  struct Case {
    const char* what;
    std::size_t offset;
    Bytes patch;
  };
  const Case cases[] = {
      {"bad check word", c, Hex("FEFF0000")},
      {"length 0", c + 4, Le32(0)},
      {"length 16", c + 4, Le32(16)},
      {"length past the end", c + 4, Le32(0xFFFFFFF0u)},
  };
  const int a = blocks_[0], d = blocks_[3];
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const Bytes image = Damaged(k.offset, k.patch);
    WriteFileBytes(path_, image);
    FaultyFileEnv env;
    ScopedFileEnv scope(&env);
    DatabaseFile f;
    ASSERT_EQ(f.Open(path_.c_str(), 1), 0);
    ASSERT_EQ(f.Undelete(d + 28), 1);  // make D live for the walks
    EXPECT_EQ(static_cast<int>(f.CountBlocks()), 3);
    EXPECT_EQ(static_cast<int>(f.FindObject(a + kBlock)), d + 28);
    EXPECT_EQ(static_cast<int>(f.FindBlock(static_cast<int>(c))), d);
    // Stepping from block to block stops at the damage, as at a bad check word.
    EXPECT_EQ(static_cast<int>(f.NextObject(a)), 0);
    EXPECT_EQ(f.GetError(), DB_ERR_SYNC);
    EXPECT_EQ(static_cast<int>(f.NextBlock(blocks_[1])), 0);
    EXPECT_EQ(f.GetError(), DB_ERR_SYNC);
    EXPECT_EQ(static_cast<int>(f.PrevBlock(d + 28)), a);

    const Bytes before = ReadFileBytes(path_);
    env.ClearLog();
    const int object = static_cast<int>(c) + 28;
    EXPECT_EQ(f.ObjectLength(object), 0u);
    EXPECT_EQ(f.GetError(), DB_ERR_SYNC);
    EXPECT_EQ(f.BlockLength(object), 0u);
    EXPECT_EQ(static_cast<unsigned>(f.WriteObjectCrc(object)), 0u);
    EXPECT_EQ(f.GetError(), DB_ERR_SYNC);
    std::uint32_t stored = 1, computed = 1;
    EXPECT_EQ(f.CheckObjectCrc(object, &stored, &computed), 0);
    EXPECT_EQ(f.GetError(), DB_ERR_SYNC);
    EXPECT_EQ(f.Delete(object, 0), 0);
    EXPECT_EQ(f.Undelete(object), 0);
    EXPECT_EQ(f.LockRecord(DB_WRITE_LOCK, static_cast<int>(c)), DB_ERR_SYNC);
    EXPECT_EQ(f.ResetRecordLock(static_cast<int>(c)), DB_ERR_SYNC);
    EXPECT_EQ(CountOps(env.Log(), "write"), 0);
    EXPECT_EQ(ReadFileBytes(path_), before);
  }
}

// A header whose end of file lies past the file's real end: the walks stop
// at the real end, and Alloc refuses rather than grow the file from the
// false end.
TEST_F(DamageTest, EndOfFileBeyondTheRealEnd) {
  const int a = blocks_[0], c = blocks_[2];
  struct Case {
    const char* what;
    std::size_t cut;   // the file's new length; 0: as it is
    int endOfFile;     // patched into the header; 0: as it is
    int blocks;        // CountBlocks
    int lastObject;    // the last live object found walking forward
  };
  const Case cases[] = {
      {"truncated in block C", static_cast<std::size_t>(c + 30), 0, 2, a + 28},
      {"truncated after block C", static_cast<std::size_t>(c + kBlock), 0, 3, c + 28},
      {"false end of file", 0, 64 << 20, 4, c + 28},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bytes image = base_;
    if (k.cut != 0) image.resize(k.cut);
    if (k.endOfFile != 0) {
      const Bytes end = Le32(static_cast<std::uint32_t>(k.endOfFile));
      std::copy(end.begin(), end.end(), image.begin() + 4);
    }
    WriteFileBytes(path_, image);
    FaultyFileEnv env;
    ScopedFileEnv scope(&env);
    DatabaseFile f;
    ASSERT_EQ(f.Open(path_.c_str(), 1), 0);
    EXPECT_EQ(static_cast<int>(f.CountBlocks()), k.blocks);
    int last = 0;
    for (int o = f.FindObject(0); o != 0; o = f.NextObject(o - 28)) last = o;
    EXPECT_EQ(last, k.lastObject);
    EXPECT_EQ(static_cast<int>(f.FindBlock(static_cast<int>(image.size()) - 20)), 0);
    EXPECT_EQ(static_cast<int>(f.PrevObject(static_cast<int>(image.size()))),
              k.lastObject == c + 28 ? c + 28 : a + 28);

    env.ClearLog();
    for (int method : {DB_RECLAIM_NONE, DB_RECLAIM_FIRST_FIT, DB_RECLAIM_BEST_FIT}) {
      EXPECT_EQ(static_cast<int>(f.Alloc(20, method)), 0) << method;
      EXPECT_EQ(f.GetError(), DB_ERR_CORRUPT) << method;
    }
    EXPECT_EQ(CountOps(env.Log(), "write"), 0);
    EXPECT_EQ(ReadFileBytes(path_), image);
  }
}

// A damaged stretch is searched in chunks, not a read per byte.
TEST_F(DamageTest, FindBlockReadsDamageInChunks) {
  Bytes image = base_;
  image.insert(image.begin() + blocks_[2], 100000, 0x5A);  // noise before C
  const std::uint32_t end = static_cast<std::uint32_t>(image.size());
  const Bytes e = Le32(end);
  std::copy(e.begin(), e.end(), image.begin() + 4);
  WriteFileBytes(path_, image);
  FaultyFileEnv env;
  ScopedFileEnv scope(&env);
  DatabaseFile f;
  ASSERT_EQ(f.Open(path_.c_str(), 0), 0);
  const int before = env.Count(FileOp::kRead);
  EXPECT_EQ(static_cast<int>(f.FindBlock(blocks_[2])), blocks_[2] + 100000);
  EXPECT_LT(env.Count(FileOp::kRead) - before, 40);
}

TEST_F(DamageTest, WalksOverAFileOfNoise) {
  // After the header: noise with stray check words and random lengths.
  std::mt19937 rng(static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed()));
  Bytes image = Slice(base_, 0, 40);
  for (int i = 0; i < 200; ++i) {
    const Bytes stray = BlockBytes(rng() % 2 ? rng() % 120 : rng(), rng() % 2 ? 'N' : 'D',
                                   static_cast<std::int32_t>(rng()));
    image.insert(image.end(), stray.begin(), stray.end());
    for (unsigned n = rng() % 40; n > 0; --n) image.push_back(static_cast<unsigned char>(rng()));
  }
  const auto size = static_cast<int>(image.size());
  std::copy_n(Le32(static_cast<std::uint32_t>(size)).begin(), 4, image.begin() + 4);
  std::copy_n(Le32(static_cast<std::uint32_t>(40 + 16 * (rng() % 100))).begin(), 4,
              image.begin());  // a deleted-list head somewhere in the noise
  WriteFileBytes(path_, image);

  DatabaseFile f;
  ASSERT_EQ(f.Open(path_.c_str(), 1), 0);
  EXPECT_GE(static_cast<int>(f.CountBlocks()), 0);
  for (int from = 0; from < size; from += 97) {
    const int found = f.FindObject(from);
    EXPECT_TRUE(found == 0 || (found > from && found < size)) << from << " " << found;
    const int next = f.NextObject(from);
    EXPECT_TRUE(next == 0 || (next > from && next < size)) << from << " " << next;
    const int prev = f.PrevObject(from);
    EXPECT_TRUE(prev == 0 || (prev >= 40 && prev < from)) << from << " " << prev;
  }
  const int count = f.CountDeletedBlocks(nullptr, nullptr);
  EXPECT_GE(count, -1);
  EXPECT_LE(count, size / 32);
  const int object = f.Alloc(20, DB_RECLAIM_FIRST_FIT);
  EXPECT_NE(object, 0);
}

}  // namespace
