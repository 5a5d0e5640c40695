// Failures of the file layer, injected one at a time: what each operation
// reports and what is left on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "dblib/engine/database_file.h"
#include "engine_test_util.h"
#include "support/faulty_file.h"

namespace {

class FaultTest : public EngineTest {
 protected:
  void SetUp() override { scope_ = std::make_unique<ScopedFileEnv>(&env_); }
  FaultyFileEnv env_;
  std::unique_ptr<ScopedFileEnv> scope_;
};

TEST_F(FaultTest, FailedCloseStillReleasesTheStream) {
  {
    DatabaseFile f;
    ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
    env_.FailAt(FileOp::kClose, 1);
    EXPECT_EQ(f.Close(), DB_ERR_CLOSE);
    EXPECT_EQ(f.GetError(), DB_ERR_CLOSE);
    EXPECT_EQ(f.IsOpen(), 0);
    EXPECT_STREQ(f.GetFileName(), "closed.rzd");
    EXPECT_EQ(f.Close(), 0);
    // Create and Open may follow at once.
    EXPECT_EQ(f.Open(path_.c_str(), 1), 0);
    env_.FailAt(FileOp::kClose, 1);
    EXPECT_EQ(f.Create(path_.c_str(), 0, 'C'), DB_ERR_CLOSE);
    EXPECT_EQ(f.IsOpen(), 0);
  }
  EXPECT_EQ(env_.Count(FileOp::kClose), 2);  // nothing closed twice
}

TEST_F(FaultTest, FailedHeaderWriteInCloseStillCloses) {
  DatabaseFile f;
  ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
  env_.FailAt(FileOp::kWrite, 1);
  EXPECT_EQ(f.Close(), DB_ERR_WRITE);
  EXPECT_EQ(f.IsOpen(), 0);
  EXPECT_EQ(env_.Count(FileOp::kClose), 1);
}

TEST_F(FaultTest, FailedRepairLeavesTheFileClosed) {
  {
    DatabaseFile f;
    ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
  }
  PatchFile(path_, 40, Bytes(20, 0x55));  // longer than its header says
  const Bytes before = ReadFileBytes(path_);
  struct Case {
    FileOp op;
    int code;
  };
  for (const auto& c : {Case{FileOp::kWrite, DB_ERR_WRITE}, Case{FileOp::kFlush, DB_ERR_WRITE},
                        Case{FileOp::kReadAt, DB_ERR_READ}}) {
    WriteFileBytes(path_, before);
    env_.Heal();
    env_.FailAt(c.op, 1, true);
    const int closes = env_.Count(FileOp::kClose);
    const int writes = env_.Count(FileOp::kWrite);
    DatabaseFile f;
    EXPECT_EQ(f.Open(path_.c_str(), 1), c.code);
    EXPECT_EQ(f.IsOpen(), 0);
    EXPECT_EQ(env_.Count(FileOp::kClose), closes + 1);
    // Only the repairing header write was tried; closing wrote nothing.
    EXPECT_EQ(env_.Count(FileOp::kWrite), writes + 1);
  }
  env_.Heal();
  WriteFileBytes(path_, before);
  {
    env_.FailAt(FileOp::kWrite, 1, true);
    DatabaseFile f;
    EXPECT_EQ(f.Open(path_.c_str(), 1), DB_ERR_WRITE);
    env_.Heal();
    EXPECT_EQ(ReadFileBytes(path_), before);
  }
  env_.FailAt(FileOp::kOpen, 1);
  DatabaseFile f;
  EXPECT_EQ(f.Open(path_.c_str(), 1), DB_ERR_OPEN);
  EXPECT_EQ(ReadFileBytes(path_), before);
}

TEST_F(FaultTest, CreateFailures) {
  DatabaseFile f;
  env_.FailAt(FileOp::kCreate, 1);
  EXPECT_EQ(f.Create(path_.c_str(), 0, 'C'), DB_ERR_CREATE);
  EXPECT_EQ(f.IsOpen(), 0);
  env_.FailAt(FileOp::kWrite, 2);  // the lock header
  EXPECT_EQ(f.Create(path_.c_str(), 0, 'C'), DB_ERR_WRITE);
  EXPECT_EQ(f.IsOpen(), 1);  // open, the file incomplete
}

TEST_F(FaultTest, FlushFailures) {
  DatabaseFile f;
  ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
  env_.FailAt(FileOp::kFlush, 2);  // the header write's own flush passes
  EXPECT_EQ(f.Flush(), DB_ERR_WRITE);
  env_.FailAt(FileOp::kWrite, 1);
  EXPECT_EQ(f.Flush(), DB_ERR_WRITE);
  EXPECT_EQ(f.Flush(), 0);
}

// Fail the k-th write of a run of allocations and deletions for every k:
// whatever fails, no byte range is ever handed out to two live objects,
// and the file still opens and walks afterwards.
TEST_F(FaultTest, NoBlockIsHandedOutTwice) {
  const unsigned seed =
      static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed());
  for (int k = 1; k <= 120; ++k) {
    SCOPED_TRACE(k);
    std::mt19937 rng(seed);
    env_.Heal();
    DatabaseFile f;
    ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
    env_.FailAt(FileOp::kWrite, k);
    std::vector<std::pair<int, int>> live;  // object address, block length
    for (int step = 0; step < 40; ++step) {
      if (!live.empty() && rng() % 3 == 0) {
        const std::size_t i = rng() % live.size();
        if (f.Delete(live[i].first, rng() % 2) == 1) live.erase(live.begin() + static_cast<long>(i));
        continue;
      }
      const int size = static_cast<int>(rng() % 3) * 40 + 10;
      const int method = rng() % 2 ? DB_RECLAIM_FIRST_FIT : DB_RECLAIM_BEST_FIT;
      const int object = f.Alloc(size, method);
      if (object == 0) continue;
      const int block = object - 28;
      const int length = size + 32;
      for (const auto& [other, other_length] : live) {
        const int other_block = other - 28;
        EXPECT_TRUE(block + length <= other_block || other_block + other_length <= block)
            << "block " << block << " overlaps " << other_block;
      }
      live.emplace_back(object, length);
    }
    env_.Heal();
    ASSERT_EQ(f.Close(), 0);
    ASSERT_EQ(f.Open(path_.c_str(), 1), 0);
    EXPECT_GE(static_cast<int>(f.CountBlocks()), static_cast<int>(live.size()));
    for (const auto& [object, length] : live) {
      EXPECT_EQ(f.BlockLength(object), static_cast<unsigned>(length));
    }
    const int count = f.CountDeletedBlocks(nullptr, nullptr);
    EXPECT_GE(count, -1);
  }
}

// An append whose block header or record lock header cannot be written
// gives its stretch back: the next append takes the same place, and a walk
// meets every block.
TEST_F(FaultTest, FailedAppendGivesItsStretchBack) {
  for (const int failing : {2, 3}) {  // block header, record lock header
    SCOPED_TRACE(failing == 2 ? "block header" : "record lock header");
    DatabaseFile f;
    ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
    const int first = f.Alloc(10, DB_RECLAIM_FIRST_FIT);
    ASSERT_NE(first, 0);
    const int end = f.GetEndOfFile();
    // Alloc writes: the last byte, the block header, the record lock
    // header, then the file header.
    env_.FailAt(FileOp::kWrite, failing);
    EXPECT_EQ(static_cast<int>(f.Alloc(10, DB_RECLAIM_FIRST_FIT)), 0);
    EXPECT_EQ(static_cast<int>(f.GetEndOfFile()), end);
    EXPECT_EQ(static_cast<int>(f.GetLastBlock()), first - 28);
    const int next = f.Alloc(10, DB_RECLAIM_FIRST_FIT);
    EXPECT_EQ(next, end + 28);
    EXPECT_EQ(static_cast<int>(f.CountBlocks()), 2);
    EXPECT_EQ(static_cast<int>(f.NextObject(first - 28)), next);
    EXPECT_EQ(f.Close(), 0);
  }
}

// A clearing reuse of a deleted block that stops at any of its writes (the
// process ends there) never leaves the block live with the deleted object's
// first bytes in it: they are cleared before the block is marked live.
TEST_F(FaultTest, AReusedBlockIsNeverLiveWithTheDeletedObject) {
  for (const bool split : {false, true}) {
    for (int k = 1;; ++k) {
      SCOPED_TRACE(std::string(split ? "split" : "exact fit") + ", stopped at write " +
                   std::to_string(k));
      env_.Heal();
      int object = 0;
      {
        DatabaseFile f;
        ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
        object = f.Alloc(split ? 200 : 100, DB_RECLAIM_FIRST_FIT);
        ASSERT_NE(object, 0);
        const Bytes deleted(split ? 200 : 100, 0x5A);
        ASSERT_EQ(f.Write(deleted.data(), static_cast<int>(deleted.size()), object, 1, 1), 0);
        ASSERT_NE(f.Alloc(10, DB_RECLAIM_NONE), 0);  // keeps the block off the end
        ASSERT_EQ(f.Delete(object, 0), 1);
        // From here on every write fails, as if the process had ended there.
        env_.FailAt(FileOp::kWrite, k, true);
        const int reused = f.AllocClearing(100, DB_RECLAIM_FIRST_FIT, 8);
        env_.Heal();
        if (reused != 0) {
          EXPECT_EQ(reused, object);
          f.Close();
          break;
        }
        f.Close();
      }
      const Bytes image = ReadFileBytes(path_);
      const BlockHeader block = BlockAt(image, static_cast<std::size_t>(object - 28));
      if (block.Status() == DB_BLOCK_NORMAL) {
        EXPECT_EQ(Slice(image, static_cast<std::size_t>(object), 8), Bytes(8, 0));
      }
      ASSERT_LT(k, 20);
    }
  }
}

}  // namespace
