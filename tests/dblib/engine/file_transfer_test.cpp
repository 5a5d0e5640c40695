/*
 * Tests DatabaseFile's positioned reads and writes against the stream calls logged by a
 * FaultyFileEnv, on a file created with revision 'C'. The log shows which seeks the file inserts
 * between operations. GetLastOperation and Tell show what a transfer leaves behind: the last
 * stream operation and the position. Further cases cover Write's flush and verify arguments,
 * refusal of negative lengths and of positions past INT_MAX, verification by reading back, the
 * code each failing stream call produces, and a CRC computed with and without buffering.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "dblib/engine/database_file.h"
#include "dblib/types/crc32.h"
#include "engine_test_util.h"
#include "support/faulty_file.h"

namespace {

class TransferTest : public EngineTest {
 protected:
  void SetUp() override {
    scope_ = std::make_unique<ScopedFileEnv>(&env_);
    ASSERT_EQ(f_.Create(path_.c_str(), 64, 'C'), 0);
    env_.ClearLog();
  }
  // The logged stream calls, without the position queries.
  std::vector<std::string> Ops() const {
    std::vector<std::string> out;
    for (const auto& line : env_.Log()) {
      // Position queries are dropped, so the compared sequences list only the other stream calls.
      if (line == "tell") continue;
      out.push_back(line);
    }
    return out;
  }

  FaultyFileEnv env_;
  std::unique_ptr<ScopedFileEnv> scope_;
  DatabaseFile f_;
};

TEST_F(TransferTest, PositionedRunsFollowEachOther) {
  ASSERT_EQ(f_.Write("abcd", 4, 40, 1, 1), 0);
  // Verification reads the bytes back, so the last operation is a read; the position is 40 + 4 =
  // 44.
  EXPECT_EQ(f_.GetLastOperation(), DB_OP_READ);
  EXPECT_EQ(static_cast<int>(f_.Tell()), 44);
  env_.ClearLog();
  ASSERT_EQ(f_.Write("efgh", 4, DB_CURRENT_ADDRESS, 1, 1), 0);
  // The write after a verified write is preceded by a zero relative seek.
  EXPECT_EQ(Ops().front(), "seek 0 cur");
  EXPECT_EQ(static_cast<int>(f_.Tell()), 48);

  char buf[8] = {};
  ASSERT_EQ(f_.Read(buf, 2, 40), 0);
  // DB_CURRENT_ADDRESS continues at 42, where the 2-byte read from 40 stopped.
  ASSERT_EQ(f_.Read(buf + 2, 6, DB_CURRENT_ADDRESS), 0);
  EXPECT_EQ(std::string(buf, 8), "abcdefgh");
}

TEST_F(TransferTest, LastOperationAfterEachKindOfWrite) {
  struct Case {
    int flush, verify, last;
  };
  // The last operation shows which call ended the write: a plain write leaves write, flush only
  // ends with a seek, and any verify ends with a read. Tell is 50 + 2 = 52 in every case.
  for (const auto& c : {Case{0, 0, DB_OP_WRITE}, Case{1, 0, DB_OP_SEEK},
                        Case{1, 1, DB_OP_READ}, Case{0, 1, DB_OP_READ}}) {
    ASSERT_EQ(f_.Write("xy", 2, 50, c.flush, c.verify), 0);
    EXPECT_EQ(f_.GetLastOperation(), c.last) << c.flush << c.verify;
    EXPECT_EQ(static_cast<int>(f_.Tell()), 52);
  }
  ASSERT_EQ(f_.Seek(3, DB_SEEK_SET), 0);
  EXPECT_EQ(f_.GetLastOperation(), DB_OP_SEEK);
}

TEST_F(TransferTest, ReadAfterPlainWriteSeeksOnce) {
  ASSERT_EQ(f_.Write("1234", 4, 60, 0, 0), 0);
  env_.ClearLog();
  char buf[4];
  ASSERT_EQ(f_.Read(buf, 2, DB_CURRENT_ADDRESS), 0);
  ASSERT_EQ(f_.Read(buf, 2, DB_CURRENT_ADDRESS), 0);
  // Going from writing to reading needs a repositioning call between them, as stdio streams
  // require; one zero relative seek comes before the first read, and the second read follows
  // directly.
  EXPECT_EQ(Ops(), (std::vector<std::string>{"seek 0 cur", "read 2", "read 2"}));
}

TEST_F(TransferTest, UnverifiedWriteThenReadSeesTheBytes) {
  ASSERT_EQ(f_.Write("12345678", 8, 60, 0, 0), 0);
  ASSERT_EQ(f_.Write("ab", 2, DB_CURRENT_ADDRESS, 0, 0), 0);  // no seek between writes
  char buf[10];
  ASSERT_EQ(f_.Read(buf, 10, 60), 0);
  EXPECT_EQ(std::string(buf, 10), "12345678ab");
}

TEST_F(TransferTest, SeekToMovesTheShortestWay) {
  ASSERT_EQ(static_cast<int>(f_.SeekTo(50)), 50);
  env_.ClearLog();
  // The current address resolves from the known position without any seek.
  EXPECT_EQ(static_cast<int>(f_.SeekTo(DB_CURRENT_ADDRESS)), 50);
  EXPECT_EQ(CountOps(env_.Log(), "seek"), 0);
  EXPECT_EQ(static_cast<int>(f_.SeekTo(50)), 50);
  EXPECT_EQ(static_cast<int>(f_.SeekTo(70)), 70);
  EXPECT_EQ(static_cast<int>(f_.SeekTo(45)), 45);
  // Returning to 50 costs a zero relative seek, moving forward to 70 is 20 relative, and moving
  // back to 45 is an absolute seek.
  EXPECT_EQ(Ops(), (std::vector<std::string>{"seek 0 cur", "seek 20 cur", "seek 45 set"}));
}

TEST_F(TransferTest, NegativeLengthsAreRefused) {
  char buf[4];
  // Negative lengths are refused before any stream read or write, each with its own direction's
  // code.
  EXPECT_EQ(f_.Read(buf, -1, 40), DB_ERR_READ);
  EXPECT_EQ(f_.Write(buf, -1, 40, 1, 1), DB_ERR_WRITE);
  EXPECT_EQ(CountOps(env_.Log(), "write"), 0);
  EXPECT_EQ(CountOps(env_.Log(), "read"), 0);
}

TEST_F(TransferTest, ReadPastTheEnd) {
  char buf[8];
  // 100 + 8 runs past the file's end, so the read fails; a negative address already fails at the
  // seek.
  EXPECT_EQ(f_.Read(buf, 8, 100), DB_ERR_READ);
  EXPECT_EQ(f_.Read(buf, 8, -5), DB_ERR_SEEK);
}

TEST_F(TransferTest, AddressesStopAt2To31) {
  // At INT_MAX - 2, a 4-byte write would end at INT_MAX + 2, past the limit, so it and the one at
  // INT_MAX - 1 are refused without writing; a further 10-byte relative seek is refused too.
  EXPECT_EQ(static_cast<int>(f_.SeekTo(INT_MAX - 2)), INT_MAX - 2);
  env_.ClearLog();
  EXPECT_EQ(f_.Write("abcd", 4, DB_CURRENT_ADDRESS, 1, 1), DB_ERR_POSITION);
  EXPECT_EQ(f_.Write("abcd", 4, INT_MAX - 1, 1, 1), DB_ERR_POSITION);
  EXPECT_EQ(CountOps(env_.Log(), "write"), 0);
  EXPECT_EQ(f_.Seek(10, DB_SEEK_CUR), DB_ERR_POSITION);
  // The file length is unchanged, so the far positioning never extended the file.
  EXPECT_EQ(ReadFileBytes(path_).size(), 104u);
}

TEST_F(TransferTest, VerificationCatchesBytesThatDidNotLand) {
  // Corrupts the first positioned read, the one that reads the bytes back, so the comparison
  // fails; the next write's read-back is intact and passes.
  env_.CorruptReadAt(1);
  EXPECT_EQ(f_.Write("abcd", 4, 40, 1, 1), DB_ERR_CHECKSUM);
  EXPECT_STREQ(f_.ErrorText(), "Database exception: Checksum error");
  EXPECT_EQ(f_.Write("abcd", 4, 40, 1, 1), 0);
}

TEST_F(TransferTest, FailedTransfersReportTheirCodes) {
  struct Case {
    FileOp op;
    int code;
  };
  // Both write and flush failures map to DB_ERR_WRITE, and a failed position query maps to
  // DB_ERR_POSITION.
  for (const auto& c : {Case{FileOp::kWrite, DB_ERR_WRITE}, Case{FileOp::kFlush, DB_ERR_WRITE},
                        Case{FileOp::kReadAt, DB_ERR_READ}, Case{FileOp::kSeek, DB_ERR_SEEK},
                        Case{FileOp::kTell, DB_ERR_POSITION}}) {
    env_.Heal();
    env_.FailAt(c.op, 1);
    EXPECT_EQ(f_.Write("abcd", 4, 40, 1, 1), c.code) << static_cast<int>(c.op);
  }
  env_.Heal();
  // A plain Read goes through kRead rather than kReadAt, so the failure is injected there.
  env_.FailAt(FileOp::kRead, 1);
  char buf[4];
  EXPECT_EQ(f_.Read(buf, 4, 40), DB_ERR_READ);
}

TEST_F(TransferTest, ByteWiseCrcMatchesBuffered) {
  const char data[] = "the quick brown fox";
  ASSERT_EQ(f_.Write(data, 19, 45, 1, 1), 0);
  const std::uint32_t buffered = f_.ComputeCrc(19, 45, 1);
  // A third argument of 0 or 1 must give the same value, equal to Crc32 over the source bytes; a
  // range past the end returns 0 and leaves DB_ERR_READ.
  EXPECT_EQ(f_.ComputeCrc(19, 45, 0), buffered);
  EXPECT_EQ(f_.ComputeCrc(19, 45, 1), Crc32(data, 19));
  EXPECT_EQ(f_.ComputeCrc(4, 200, 1), 0u);
  EXPECT_EQ(f_.GetError(), DB_ERR_READ);
}

}  // namespace
