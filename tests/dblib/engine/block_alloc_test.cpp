#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "dblib/engine/database_file.h"
#include "engine_test_util.h"
#include "support/faulty_file.h"

namespace {

class AllocTest : public EngineTest {
 protected:
  void SetUp() override { ASSERT_EQ(f_.Create(path_.c_str(), 0, 'C'), 0); }

  // Allocates an object of `size` bytes filled with `fill`.
  int Put(int size, unsigned char fill = 0x5A, int reclaim = DB_RECLAIM_FIRST_FIT) {
    const Int32LE object = f_.Alloc(size, reclaim);
    EXPECT_NE(static_cast<int>(object), 0);
    std::vector<unsigned char> data(static_cast<std::size_t>(size), fill);
    EXPECT_EQ(f_.Write(data.data(), size, DB_CURRENT_ADDRESS, 1, 1), 0);
    return object;
  }
  BlockHeader Block(int blockAddress) {
    return BlockAt(ReadFileBytes(path_), static_cast<std::size_t>(blockAddress));
  }

  DatabaseFile f_;
};

TEST_F(AllocTest, AppendOnANewFile) {
  const Int32LE object = f_.Alloc(100, DB_RECLAIM_FIRST_FIT);
  EXPECT_EQ(static_cast<int>(object), 40 + 28);
  EXPECT_EQ(static_cast<int>(f_.Tell()), 68);
  const Bytes image = ReadFileBytes(path_);
  ASSERT_EQ(image.size(), 40u + 132u);
  EXPECT_EQ(Slice(image, 40, 28), Hex("FEFE0000 84000000 4E000000 00000000"
                                      "00000000 00000000 00000000"));
  const FileHeader h = HeaderOf(image);
  EXPECT_EQ(static_cast<int>(h.endOfFile), 172);
  EXPECT_EQ(static_cast<int>(h.lastBlock), 40);
  EXPECT_EQ(static_cast<int>(h.deletedList), 0);
}

TEST_F(AllocTest, GoldenImageOfTwoItems) {
  ASSERT_EQ(f_.Create(path_.c_str(), 100, 'C'), 0);
  EXPECT_EQ(Put(285, 0x11), 140 + 28);
  EXPECT_EQ(Put(285, 0x22), 140 + 317 + 28);
  ASSERT_EQ(f_.Close(), 0);
  const Bytes image = ReadFileBytes(path_);
  ASSERT_EQ(image.size(), 140u + 2 * 317u);
  EXPECT_EQ(Slice(image, 0, 16), Hex("00000000 06030000 8C000000 C9010000"));
  EXPECT_EQ(Slice(image, 140, 16), Hex("FEFE0000 3D010000 4E000000 00000000"));
  EXPECT_EQ(Slice(image, 457, 16), Hex("FEFE0000 3D010000 4E000000 00000000"));
  EXPECT_EQ(Slice(image, 168, 285), Bytes(285, 0x11));
  EXPECT_EQ(Slice(image, 453, 4), Bytes(4, 0));  // the CRC slot stays as allocation left it
}

TEST_F(AllocTest, ExactFitIsReusedWhole) {
  const int a = Put(50);
  const int b = Put(50);
  Put(50);
  const int eof = f_.GetEndOfFile();
  ASSERT_EQ(f_.Delete(b, 0), 1);
  EXPECT_EQ(static_cast<int>(f_.GetDeletedList()), b - 28);
  EXPECT_EQ(static_cast<int>(f_.Alloc(50, DB_RECLAIM_FIRST_FIT)), b);
  EXPECT_EQ(static_cast<int>(f_.GetDeletedList()), 0);
  EXPECT_EQ(static_cast<int>(f_.GetEndOfFile()), eof);
  const BlockHeader h = Block(b - 28);
  EXPECT_EQ(h.Status(), 'N');
  EXPECT_EQ(static_cast<int>(h.nextDeleted), 0);
  EXPECT_EQ(static_cast<unsigned>(h.length), 82u);
  (void)a;
}

// A block longer than the request by at most a header and CRC slot is
// skipped; longer still, it is split.
TEST_F(AllocTest, SkipBandAndSplit) {
  struct Case {
    int extra;
    bool reused;
  };
  const Case cases[] = {{-1, false}, {1, false}, {31, false}, {32, false},
                        {33, true},  {200, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra);
    ASSERT_EQ(f_.Create(path_.c_str(), 0, 'C'), 0);
    const int big = Put(100 + c.extra, 0x77);
    Put(10);  // keeps the deleted block from being the last one
    ASSERT_EQ(f_.Delete(big, 0), 1);
    const int eof = f_.GetEndOfFile();
    const int got = f_.Alloc(100, DB_RECLAIM_FIRST_FIT);
    if (!c.reused) {
      EXPECT_EQ(got, eof + 28);
      EXPECT_EQ(static_cast<int>(f_.GetDeletedList()), big - 28);
      continue;
    }
    EXPECT_EQ(got, big);
    const int remainder = big - 28 + 132;
    EXPECT_EQ(static_cast<int>(f_.GetDeletedList()), remainder);
    const Bytes image = ReadFileBytes(path_);
    EXPECT_EQ(Slice(image, static_cast<std::size_t>(remainder), 16),
              BlockBytes(static_cast<std::uint32_t>(c.extra), 'R', 0));
    // Only the remainder's 16-byte header is written; the rest is old data.
    EXPECT_EQ(Slice(image, static_cast<std::size_t>(remainder) + 16, 12), Bytes(12, 0x77));
    EXPECT_EQ(static_cast<unsigned>(BlockAt(image, static_cast<std::size_t>(big - 28)).length),
              132u);
    EXPECT_EQ(static_cast<int>(f_.GetEndOfFile()), eof);
  }
}

TEST_F(AllocTest, RemainderTakesTheBlocksPlaceInTheList) {
  const int small = Put(10);
  Put(1);
  const int big = Put(300);
  Put(1);
  const int last = Put(10);
  Put(1);
  // List order is newest first: small -> big -> last.
  ASSERT_EQ(f_.Delete(last, 0), 1);
  ASSERT_EQ(f_.Delete(big, 1), 1);
  ASSERT_EQ(f_.Delete(small, 0), 1);
  ASSERT_EQ(f_.Alloc(100, DB_RECLAIM_FIRST_FIT), big);
  const int remainder = big - 28 + 132;
  EXPECT_EQ(static_cast<int>(Block(small - 28).nextDeleted), remainder);
  EXPECT_EQ(static_cast<int>(Block(remainder).nextDeleted), last - 28);
  Int32LE deleted, removed;
  EXPECT_EQ(static_cast<int>(f_.CountDeletedBlocks(&deleted, &removed)), 3);
  EXPECT_EQ(static_cast<int>(deleted), 2);
  EXPECT_EQ(static_cast<int>(removed), 1);
}

// What an allocation leaves in the file, byte for byte: the block header and
// the cleared record lock header, for a split the remainder's header; a
// reused block keeps the deleted object's bytes (and a split one the old
// bytes in its CRC slot and past the remainder's header) unless the caller
// asks for its first bytes to be cleared. An appended block is never cleared.
TEST_F(AllocTest, ReusedBytesStayUnlessTheCallerAsksForClearing) {
  struct Case {
    const char* what;
    int deletedSize;  // object size of the deleted block; 0: none, append
    int objectSize;
    int clearSize;  // 0: plain Alloc
    int writes;     // of plain Alloc; the clearing of a reuse adds one
  };
  const Case cases[] = {
      {"exact fit", 100, 100, 0, 4},
      {"exact fit, cleared", 100, 100, 8, 4},
      {"split", 300, 100, 0, 6},
      {"split, cleared", 300, 100, 8, 6},
      {"split, cleared no further than the object", 100, 5, 8, 6},
      {"append", 0, 100, 0, 4},
      {"append, cleared", 0, 100, 8, 4},
  };
  FaultyFileEnv env;
  ScopedFileEnv scope(&env);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(f_.Create(path_.c_str(), 0, 'C'), 0);
    int deleted = 0;
    if (c.deletedSize > 0) {
      deleted = Put(c.deletedSize, 0x77);
      Put(10);
      ASSERT_EQ(f_.Delete(deleted, 0), 1);
    }
    const int eof = f_.GetEndOfFile();
    const Bytes before = ReadFileBytes(path_);
    const int writesBefore = env.Count(FileOp::kWrite);
    const int got = c.clearSize == 0
                        ? f_.Alloc(c.objectSize, DB_RECLAIM_FIRST_FIT)
                        : f_.AllocClearing(c.objectSize, DB_RECLAIM_FIRST_FIT, c.clearSize);
    const int writes = env.Count(FileOp::kWrite) - writesBefore;

    const int block = deleted != 0 ? deleted - 28 : eof;
    ASSERT_EQ(got, block + 28);
    EXPECT_EQ(static_cast<int>(f_.Tell()), got);
    const std::uint32_t size = static_cast<std::uint32_t>(c.objectSize) + 32;
    Bytes expected = before;
    if (deleted == 0) expected.resize(static_cast<std::size_t>(eof) + size, 0);
    const auto put = [&](int at, const Bytes& bytes) {
      std::copy(bytes.begin(), bytes.end(), expected.begin() + at);
    };
    put(block, BlockBytes(size, 'N', 0));
    put(block + 16, Bytes(12, 0));
    if (deleted != 0 && c.deletedSize != c.objectSize) {
      put(block + static_cast<int>(size),
          BlockBytes(static_cast<std::uint32_t>(c.deletedSize - c.objectSize), 'R', 0));
    }
    const int cleared = deleted != 0 ? std::min(c.clearSize, c.objectSize) : 0;
    put(got, Bytes(static_cast<std::size_t>(cleared), 0));
    const Bytes after = ReadFileBytes(path_);
    ASSERT_EQ(after.size(), expected.size());
    // Past the file header, whose fields the other tests check.
    EXPECT_EQ(Slice(after, 28, after.size() - 28), Slice(expected, 28, expected.size() - 28));
    EXPECT_EQ(writes, c.writes + (cleared > 0 ? 1 : 0));
  }
}

TEST_F(AllocTest, FirstFitTakesTheFirstUsableNotTheSmallest) {
  const int small = Put(150);
  Put(1);
  const int large = Put(400);
  Put(1);
  ASSERT_EQ(f_.Delete(small, 0), 1);
  ASSERT_EQ(f_.Delete(large, 0), 1);  // list: large -> small
  EXPECT_EQ(static_cast<int>(f_.Alloc(100, DB_RECLAIM_FIRST_FIT)), large);
}

// Surpluses are given as multiples of the request; best fit prefers the
// lowest size class (0.25, 0.5, ... 2.5 times the request).
TEST_F(AllocTest, BestFitBySizeClass) {
  // The request is a 400-byte object: a 432-byte block.
  struct Case {
    const char* what;
    std::vector<int> surpluses;  // in list order
    int expected;                // index into surpluses, -1 = append
  };
  const Case cases[] = {
      {"0.6 then 0.3 takes the lower class", {259, 130}, 1},
      {"0.3 then 0.4 keeps the first of one class", {130, 173}, 0},
      {"only above 2.5 times appends", {1100, 1200}, -1},
      {"an exact fit wins at once", {259, 0, 130}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(f_.Create(path_.c_str(), 0, 'C'), 0);
    std::vector<int> objects;
    for (int s : c.surpluses) {
      objects.push_back(Put(400 + s));
      Put(1);
    }
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) ASSERT_EQ(f_.Delete(*it, 0), 1);
    const int eof = f_.GetEndOfFile();
    const int got = f_.Alloc(400, DB_RECLAIM_BEST_FIT);
    if (c.expected < 0) {
      EXPECT_EQ(got, eof + 28);
    } else {
      EXPECT_EQ(got, objects[static_cast<std::size_t>(c.expected)]);
    }
  }
}

TEST_F(AllocTest, OtherReclaimMethodsAppend) {
  const int a = Put(50);
  Put(1);
  ASSERT_EQ(f_.Delete(a, 0), 1);
  for (int method : {DB_RECLAIM_NONE, 7, -1}) {
    const int eof = f_.GetEndOfFile();
    EXPECT_EQ(static_cast<int>(f_.Alloc(50, method)), eof + 28) << method;
  }
  EXPECT_EQ(static_cast<int>(f_.GetDeletedList()), a - 28);
}

TEST_F(AllocTest, NoRevisionMeansNoCrcSlot) {
  ASSERT_EQ(f_.Create(path_.c_str(), 0, 0), 0);
  EXPECT_EQ(static_cast<int>(f_.Alloc(10, DB_RECLAIM_FIRST_FIT)), 28 + 16);
  EXPECT_EQ(ReadFileBytes(path_).size(), 28u + 26u);
  EXPECT_EQ(f_.BlockLength(44), 26u);
  EXPECT_EQ(f_.ObjectLength(44), 10u);
}

TEST_F(AllocTest, RefusedSizes) {
  FaultyFileEnv env;
  ScopedFileEnv scope(&env);
  ASSERT_EQ(f_.Create(path_.c_str(), 0, 'C'), 0);
  env.ClearLog();
  for (int size : {-1, INT_MIN, INT_MAX, INT_MAX - 31}) {
    EXPECT_EQ(static_cast<int>(f_.Alloc(size, DB_RECLAIM_FIRST_FIT)), 0) << size;
    EXPECT_EQ(f_.GetError(), DB_ERR_BLOCK_ALLOC);
  }
  EXPECT_EQ(CountOps(env.Log(), "write"), 0);
}

TEST_F(AllocTest, NeverPastTheLargestAddress) {
  ASSERT_EQ(f_.Close(), 0);
  // A file (sparse) and its header both ending just short of 2^31 - 1.
  PatchFile(path_, 4, Le32(INT_MAX - 100));
  ASSERT_EQ(truncate(path_.c_str(), INT_MAX - 100), 0);
  ASSERT_EQ(f_.Open(path_.c_str(), 1), 0);
  EXPECT_EQ(static_cast<int>(f_.Alloc(100, DB_RECLAIM_FIRST_FIT)), 0);
  EXPECT_EQ(f_.GetError(), DB_ERR_BLOCK_ALLOC);
  EXPECT_EQ(static_cast<int>(f_.GetEndOfFile()), INT_MAX - 100);
  EXPECT_EQ(DatabaseFile::SizeOf(path_.c_str()), INT_MAX - 100);
}

}  // namespace
