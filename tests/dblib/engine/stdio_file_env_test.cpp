/*
 * Tests the default file environment and the FileHandle wrapper functions. Streams switch between
 * reading and writing without a seek by the caller, and ReadAt reads at an offset without moving
 * the position. Descriptors that the wrapper opens carry FD_CLOEXEC. On a null handle or a missing
 * file, each wrapper call returns its own failure value.
 */
#include <fcntl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dblib/engine/file_env.h"
#include "dblib/engine/file_io.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

class StdioEnvTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::string path_ = dir_.File("raw.bin");
};

// Switching between reading and writing needs no positioning by the caller.
TEST_F(StdioEnvTest, ReadAndWriteMixFreely) {
  auto s = FileEnv::Default()->Create(path_.c_str());
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Write("abcdef", 6), 6u);
  ASSERT_EQ(s->Seek(2, DB_FILE_SEEK_SET), 0);
  char buf[2];
  ASSERT_EQ(s->Read(buf, 2), 2u);
  EXPECT_EQ(std::string(buf, 2), "cd");
  // The read left the position at 4, so "XY" overwrites bytes 4 and 5, and the file becomes
  // "abcdXY".
  ASSERT_EQ(s->Write("XY", 2), 2u);  // straight after a read
  // The write left the position at 6, the end of the six-byte file, so the read returns 0.
  ASSERT_EQ(s->Read(buf, 1), 0u);    // straight after a write: at the end
  ASSERT_EQ(s->Seek(0, DB_FILE_SEEK_SET), 0);
  char all[6];
  ASSERT_EQ(s->Read(all, 6), 6u);
  EXPECT_EQ(std::string(all, 6), "abcdXY");
  EXPECT_EQ(s->Tell(), 6);
  ASSERT_EQ(s->Close(), 0);
  EXPECT_EQ(s->Close(), 0);  // closing twice is harmless
}

TEST_F(StdioEnvTest, ReadAtSeesFlushedBytesAndLeavesThePosition) {
  auto s = FileEnv::Default()->Create(path_.c_str());
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Write("0123456789", 10), 10u);
  ASSERT_EQ(s->Flush(), 0);
  char buf[4];
  ASSERT_EQ(s->ReadAt(buf, 4, 3), 0);
  EXPECT_EQ(std::string(buf, 4), "3456");
  EXPECT_EQ(s->Tell(), 10);
  // Reading 4 bytes at offset 8 needs bytes 8 to 11 of a 10-byte file, so ReadAt returns non-zero.
  EXPECT_NE(s->ReadAt(buf, 4, 8), 0);  // runs past the end
}

TEST_F(StdioEnvTest, DescriptorsAreCloseOnExec) {
  // Records which of the first 1024 descriptors are already open. The one FileCreate adds is then
  // the first number that is open now but was not before.
  std::vector<bool> before(1024);
  for (int i = 0; i < 1024; ++i) before[static_cast<std::size_t>(i)] = fcntl(i, F_GETFD) != -1;
  FileHandle* h = FileCreate(path_.c_str());
  ASSERT_NE(h, nullptr);
  int fd = -1;  // the descriptor the handle opened
  for (int i = 0; i < 1024 && fd < 0; ++i) {
    if (!before[static_cast<std::size_t>(i)] && fcntl(i, F_GETFD) != -1) fd = i;
  }
  ASSERT_GE(fd, 0);
  EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_EQ(FileClose(h), 0);
}

TEST_F(StdioEnvTest, WrapperRefusesWithoutAHandle) {
  char buf[1];
  // FileClose on null returns 0. Flush, Read, Write and Seek return 1, and Tell returns -1.
  EXPECT_EQ(FileClose(nullptr), 0);
  EXPECT_EQ(FileFlush(nullptr), 1);
  EXPECT_EQ(FileRead(nullptr, buf, 1), 1);
  EXPECT_EQ(FileWrite(nullptr, buf, 1), 1);
  EXPECT_EQ(FileSeek(nullptr, 0, 0), 1);
  EXPECT_EQ(FileTell(nullptr), -1);
  // The file does not exist yet, so FileOpen gives null, FileExists gives 0 and FileSize gives -1.
  // Once seven bytes are written, the last two give 1 and 7.
  EXPECT_EQ(FileOpen(path_.c_str(), 0), nullptr);
  EXPECT_EQ(FileExists(path_.c_str()), 0);
  EXPECT_EQ(FileSize(path_.c_str()), -1);
  WriteFileBytes(path_, Bytes(7, 1));
  EXPECT_EQ(FileExists(path_.c_str()), 1);
  EXPECT_EQ(FileSize(path_.c_str()), 7);
}

}  // namespace
