/*
 * Tests how Create lays out a new file and how a DatabaseFile behaves before any file is open. The
 * expected images give the header layout: deletedList, endOfFile and dynamicStart words, a further
 * word, a seven-byte signature, the revision byte at offset 23 and a four-byte word, padded to 40
 * bytes for revisions B and C. Bad arguments must be refused before any file is created or the
 * open one closed. A file that cannot be created leaves the object closed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "dblib/engine/database_file.h"
#include "engine_test_util.h"

namespace {

using CreateTest = EngineTest;

// A default object reports the closed name, revision 'C' and an empty signature. Calls on it fail
// with codes that GetError and ErrorText then report.
TEST_F(CreateTest, NewObjectIsClosed) {
  DatabaseFile f;
  EXPECT_EQ(f.IsOpen(), 0);
  EXPECT_STREQ(f.GetFileName(), "closed.rzd");
  EXPECT_EQ(f.GetRevision(), 'C');
  EXPECT_EQ(f.GetError(), 0);
  EXPECT_STREQ(f.GetSignature().get(), "");
  EXPECT_EQ(f.Close(), 0);
  EXPECT_EQ(static_cast<int>(f.Tell()), -1);
  EXPECT_EQ(f.GetError(), DB_ERR_NOT_READY);
  char buf[4];
  EXPECT_EQ(f.Read(buf, 4, 0), DB_ERR_NOT_READY);
  // Write reports DB_ERR_NO_WRITE rather than NOT_READY, and ErrorText then describes that latest
  // code.
  EXPECT_EQ(f.Write(buf, 4, 0, 1, 1), DB_ERR_NO_WRITE);
  EXPECT_STREQ(f.ErrorText(), "Database exception: Could not write to file");
}

TEST_F(CreateTest, RevisionCWithoutStaticAreaIs40Bytes) {
  DatabaseFile f;
  ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
  EXPECT_EQ(f.IsOpen(), 1);
  EXPECT_EQ(f.IsWritable(), 1);
  EXPECT_STREQ(f.GetFileName(), path_.c_str());
  EXPECT_STREQ(f.GetSignature().get(), "RZDBASE");
  EXPECT_EQ(f.StaticAreaStart(), 40);
  EXPECT_EQ(f.BlockHeaderSize(), 28);
  ASSERT_EQ(f.Close(), 0);
  // Offsets 4 and 8 both hold 40, so an empty file ends where its dynamic area starts. Twelve zero
  // bytes pad the header out to 40.
  EXPECT_EQ(ReadFileBytes(path_), Hex("00000000 28000000 28000000 00000000"
                                      "525A4442415345 43 A00F0000"
                                      "00000000 00000000 00000000"));
}

TEST_F(CreateTest, StaticAreaIsZeroFilled) {
  DatabaseFile f;
  ASSERT_EQ(f.Create(path_.c_str(), 100, 'C'), 0);
  EXPECT_EQ(static_cast<int>(f.GetStaticAreaSize()), 100);
  ASSERT_EQ(f.Close(), 0);
  const Bytes image = ReadFileBytes(path_);
  ASSERT_EQ(image.size(), 140u);
  // With a 100-byte static area the end of file and the dynamic start both move to 40 + 100 = 140.
  EXPECT_EQ(Slice(image, 0, 28), Hex("00000000 8C000000 8C000000 00000000"
                                     "525A4442415345 43 A00F0000"));
  // Bytes 28 to 139 are the header's twelve pad bytes followed by the static area, all zero.
  EXPECT_EQ(Slice(image, 28, 112), Bytes(112, 0));
}

TEST_F(CreateTest, RevisionsShapeTheFrame) {
  struct Case {
    char letter;
    char revision;
    std::size_t size;
    int staticStart;
    int blockHeader;
  };
  // Lowercase letters fold to uppercase and any other letter becomes 'C'. A zero byte or a space
  // gives revision 0 with a 28-byte header. B adds the 12 pad bytes, and C also grows the block
  // header from 16 to 28 bytes.
  const Case cases[] = {
      {0, 0, 28, 28, 16},      {' ', 0, 28, 28, 16},     {'A', 'A', 28, 28, 16},
      {'a', 'A', 28, 28, 16},  {'B', 'B', 40, 40, 16},   {'b', 'B', 40, 40, 16},
      {'C', 'C', 40, 40, 28},  {'c', 'C', 40, 40, 28},   {'x', 'C', 40, 40, 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.letter));
    EXPECT_EQ(DatabaseFile::SetRevision(c.letter), c.revision);
    DatabaseFile f;
    ASSERT_EQ(f.Create(path_.c_str(), 0, c.letter), 0);
    EXPECT_EQ(f.GetRevision(), c.revision);
    EXPECT_EQ(f.StaticAreaStart(), c.staticStart);
    EXPECT_EQ(f.BlockHeaderSize(), c.blockHeader);
    ASSERT_EQ(f.Close(), 0);
    const Bytes image = ReadFileBytes(path_);
    EXPECT_EQ(image.size(), c.size);
    EXPECT_EQ(image[23], static_cast<unsigned char>(c.revision));
  }
}

TEST_F(CreateTest, ExistingFileIsEmptied) {
  WriteFileBytes(path_, Bytes(500, 0xAB));
  DatabaseFile f;
  ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
  ASSERT_EQ(f.Close(), 0);
  EXPECT_EQ(ReadFileBytes(path_).size(), 40u);
}

TEST_F(CreateTest, BadArgumentsAreRefusedBeforeTouchingTheDisk) {
  // 255 bytes: one more than the name field holds.
  const std::string long_name = dir_.File(std::string(255 - dir_.path().size() - 1, 'n'));
  ASSERT_EQ(long_name.size(), 255u);
  // Both names are built to an exact length from the temp directory's path, so they straddle the
  // 254-character limit.
  const std::string fits = dir_.File(std::string(254 - dir_.path().size() - 1, 'n'));
  ASSERT_EQ(fits.size(), 254u);
  struct Case {
    const char* name;
    int staticSize;
  };
  // Every case must fail with DB_ERR_CREATE and leave no file. The cases are negative static
  // sizes, sizes whose offset past the 40-byte header overflows int, and overlong, empty or null
  // names.
  const Case cases[] = {
      {path_.c_str(), -1},
      {path_.c_str(), INT_MIN},
      {path_.c_str(), INT_MAX},       // 40 + INT_MAX overflows
      {path_.c_str(), INT_MAX - 39},  // dynamicStart would be 2^31
      {long_name.c_str(), 0},
      {"", 0},
      {nullptr, 0},
  };
  for (const auto& c : cases) {
    DatabaseFile f;
    EXPECT_EQ(f.Create(c.name, c.staticSize, 'C'), DB_ERR_CREATE);
    EXPECT_EQ(f.IsOpen(), 0);
    EXPECT_FALSE(DatabaseFile::Exists(path_.c_str()));
    EXPECT_FALSE(DatabaseFile::Exists(long_name.c_str()));
  }
  DatabaseFile f;
  // A name of exactly 254 characters is accepted and kept whole.
  EXPECT_EQ(f.Create(fits.c_str(), 0, 'C'), 0);
  EXPECT_STREQ(f.GetFileName(), fits.c_str());
}

TEST_F(CreateTest, RefusedCreateLeavesTheOpenFileAlone) {
  DatabaseFile f;
  ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
  // Arguments are checked before the open file is touched, so a bad static size leaves the first
  // file open and named.
  EXPECT_EQ(f.Create(dir_.File("other.qdb").c_str(), -5, 'C'), DB_ERR_CREATE);
  EXPECT_EQ(f.IsOpen(), 1);
  EXPECT_STREQ(f.GetFileName(), path_.c_str());
}

TEST_F(CreateTest, UncreatableFileLeavesTheObjectClosed) {
  DatabaseFile f;
  ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
  // A path in a missing directory fails only after the current file has been closed, so the object
  // ends closed with its default name.
  EXPECT_EQ(f.Create(dir_.File("missing/x.qdb").c_str(), 0, 'C'), DB_ERR_CREATE);
  EXPECT_EQ(f.IsOpen(), 0);
  EXPECT_STREQ(f.GetFileName(), "closed.rzd");
  EXPECT_STREQ(f.ErrorText(), "Database exception: Error creating file");
}

TEST_F(CreateTest, ExistsAndSizeOf) {
  EXPECT_EQ(DatabaseFile::Exists(path_.c_str()), 0);
  EXPECT_EQ(static_cast<int>(DatabaseFile::SizeOf(path_.c_str())), -1);
  DatabaseFile f;
  ASSERT_EQ(f.Create(path_.c_str(), 10, 'C'), 0);
  EXPECT_EQ(DatabaseFile::Exists(path_.c_str()), 1);
  // 50 = 40-byte header + 10-byte static area, already on disk while f is still open.
  EXPECT_EQ(static_cast<int>(DatabaseFile::SizeOf(path_.c_str())), 50);
}

}  // namespace
