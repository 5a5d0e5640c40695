/*
 * Tests Open on files built by Create: reading the header back, refusing damaged or missing files,
 * and what each mode may change on disk. A FaultyFileEnv installed through ScopedFileEnv logs
 * every file operation, so tests can prove that failed opens and read-only use issue no writes.
 * Read-write opens adopt a larger real file size into the header, while read-only opens keep the
 * stored header untouched. The revision byte is kept exactly as read and decides the header and
 * block sizes.
 */
#include <gtest/gtest.h>

#include <string>

#include "dblib/engine/database_file.h"
#include "engine_test_util.h"
#include "support/faulty_file.h"

namespace {

class OpenTest : public EngineTest {
 protected:
  // A revision 'C' file with one 100-byte object.
  void MakeFile() {
    DatabaseFile f;
    ASSERT_EQ(f.Create(path_.c_str(), 0, 'C'), 0);
    // The 100-byte object lands at 68 in a 132-byte block (28 + 100 + 4), so the file ends at 172.
    ASSERT_NE(static_cast<int>(f.Alloc(100, DB_RECLAIM_FIRST_FIT)), 0);
    ASSERT_EQ(f.Close(), 0);
  }
};

TEST_F(OpenTest, ReadsTheHeaderBack) {
  MakeFile();
  DatabaseFile f;
  ASSERT_EQ(f.Open(path_.c_str(), DB_OPEN_READ_WRITE), 0);
  EXPECT_EQ(f.IsOpen(), 1);
  EXPECT_EQ(f.IsWritable(), 1);
  EXPECT_EQ(f.GetRevision(), 'C');
  EXPECT_STREQ(f.GetSignature().get(), "RZDBASE");
  EXPECT_EQ(static_cast<int>(f.GetEndOfFile()), 40 + 132);
  EXPECT_EQ(static_cast<int>(f.GetDynamicStart()), 40);
  // The only block starts at 40, so it is also the last block, and a deletedList of 0 means the
  // list is empty.
  EXPECT_EQ(static_cast<int>(f.GetLastBlock()), 40);
  EXPECT_EQ(static_cast<int>(f.GetDeletedList()), 0);
  EXPECT_EQ(static_cast<int>(f.GetStaticAreaSize()), 0);
  EXPECT_EQ(f.ObjectLength(68), 100u);
}

// Every way Open can fail leaves the object closed and the file as it was.
TEST_F(OpenTest, FailuresWriteNothing) {
  struct Case {
    const char* what;
    std::size_t offset;
    Bytes patch;
    bool truncate;
    int code;
  };
  // Each case breaks a good file in one way: the signature's last byte changed, the file cut to 27
  // bytes (below the smallest 28-byte header), dynamicStart 39 below the 40-byte static start,
  // endOfFile below dynamicStart, or endOfFile negative as a signed word.
  const Case cases[] = {
      {"signature", 16, Hex("525A4442415358"), false, DB_ERR_WRONG_FILE_TYPE},
      {"short file", 0, {}, true, DB_ERR_READ},
      {"dynamicStart below the static area", 8, Le32(39), false, DB_ERR_CORRUPT},
      {"endOfFile below dynamicStart", 4, Le32(39), false, DB_ERR_CORRUPT},
      {"negative endOfFile", 4, Le32(0xFFFFFFF0u), false, DB_ERR_CORRUPT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeFile();
    Bytes image = ReadFileBytes(path_);
    if (c.truncate) image.resize(27);
    // For the truncated case the patch is empty, so this copy changes nothing.
    std::copy(c.patch.begin(), c.patch.end(), image.begin() + static_cast<long>(c.offset));
    WriteFileBytes(path_, image);
    // Read-only (0) and read-write (1) modes must both fail the same way.
    for (int mode : {0, 1}) {
      FaultyFileEnv env;
      ScopedFileEnv scope(&env);
      DatabaseFile f;
      EXPECT_EQ(f.Open(path_.c_str(), mode), c.code);
      EXPECT_EQ(f.GetError(), c.code);
      EXPECT_EQ(f.IsOpen(), 0);
      EXPECT_STREQ(f.GetFileName(), "closed.rzd");
      EXPECT_EQ(env.Count(FileOp::kWrite), 0);
      // Exactly one close is logged: the handle Open acquired is released before the error
      // returns.
      EXPECT_EQ(env.Count(FileOp::kClose), 1);
      EXPECT_EQ(ReadFileBytes(path_), image);
    }
  }
}

TEST_F(OpenTest, MissingFile) {
  DatabaseFile f;
  EXPECT_EQ(f.Open(path_.c_str(), 1), DB_ERR_OPEN);
  // Neither mode creates a missing file.
  EXPECT_EQ(f.Open(path_.c_str(), 0), DB_ERR_OPEN);
  EXPECT_EQ(f.IsOpen(), 0);
  EXPECT_FALSE(DatabaseFile::Exists(path_.c_str()));
}

TEST_F(OpenTest, OverlongNameIsRefusedNotCut) {
  MakeFile();
  DatabaseFile f;
  ASSERT_EQ(f.Open(path_.c_str(), 1), 0);
  const std::string long_name = path_ + std::string(255 - path_.size(), 'x');
  // A 255-character name is refused with DB_ERR_OPEN before the current file is closed, rather
  // than cut to fit.
  EXPECT_EQ(f.Open(long_name.c_str(), 1), DB_ERR_OPEN);
  EXPECT_EQ(f.IsOpen(), 1);
  EXPECT_STREQ(f.GetFileName(), path_.c_str());
}

TEST_F(OpenTest, ReadOnlyFileIsNeverWritten) {
  MakeFile();
  const Bytes before = ReadFileBytes(path_);
  FaultyFileEnv env;
  ScopedFileEnv scope(&env);
  {
    DatabaseFile f;
    ASSERT_EQ(f.Open(path_.c_str(), DB_OPEN_READ_ONLY), 0);
    EXPECT_EQ(f.IsWritable(), 0);
    const char data[4] = {1, 2, 3, 4};
    // In read-only mode Write, Alloc and Delete fail with DB_ERR_NO_WRITE, while Flush and Close
    // still return 0.
    EXPECT_EQ(f.Write(data, 4, 68, 1, 1), DB_ERR_NO_WRITE);
    EXPECT_EQ(static_cast<int>(f.Alloc(10, DB_RECLAIM_FIRST_FIT)), 0);
    EXPECT_EQ(f.GetError(), DB_ERR_NO_WRITE);
    EXPECT_EQ(f.Delete(68, 0), 0);
    EXPECT_EQ(f.GetError(), DB_ERR_NO_WRITE);
    EXPECT_EQ(f.Flush(), 0);
    EXPECT_EQ(f.Close(), 0);
  }
  // The environment spans Open too, so not even opening wrote anything.
  EXPECT_EQ(env.Count(FileOp::kWrite), 0);
  EXPECT_EQ(ReadFileBytes(path_), before);
}

TEST_F(OpenTest, LongerFileRepairsEndOfFile) {
  MakeFile();
  Bytes image = ReadFileBytes(path_);
  // Adds 50 bytes past the recorded end of file.
  image.resize(image.size() + 50, 0x11);
  WriteFileBytes(path_, image);
  const int size = static_cast<int>(image.size());
  {
    DatabaseFile f;
    // A reader keeps the stored header: the tail may be another handle's
    // append whose header is on its way.
    ASSERT_EQ(f.Open(path_.c_str(), DB_OPEN_READ_ONLY), 0);
    EXPECT_EQ(static_cast<int>(f.GetEndOfFile()), size - 50);
    EXPECT_EQ(f.IsHeaderDirty(), 0);
    EXPECT_EQ(ReadFileBytes(path_), image);
  }
  {
    DatabaseFile f;
    ASSERT_EQ(f.Open(path_.c_str(), DB_OPEN_READ_WRITE), 0);
    EXPECT_EQ(static_cast<int>(f.GetEndOfFile()), size);
    // The read-write open adopts the real size and writes it into the header on disk before any
    // Close.
    EXPECT_EQ(static_cast<int>(HeaderOf(ReadFileBytes(path_)).endOfFile), size);
  }
}

TEST_F(OpenTest, EndOfFileBeyondTheRealEndIsKept) {
  MakeFile();
  // Offset 4 is endOfFile. 5000 lies past the 172-byte file, yet Open keeps it rather than
  // shrinking it.
  PatchFile(path_, 4, Le32(5000));
  DatabaseFile f;
  ASSERT_EQ(f.Open(path_.c_str(), DB_OPEN_READ_WRITE), 0);
  EXPECT_EQ(static_cast<int>(f.GetEndOfFile()), 5000);
}

TEST_F(OpenTest, VersionIsNotLookedAt) {
  MakeFile();
  // Offset 24 is the four-byte word after the revision byte, and changing it does not stop Open.
  PatchFile(path_, 24, Le32(1));
  DatabaseFile f;
  EXPECT_EQ(f.Open(path_.c_str(), DB_OPEN_READ_WRITE), 0);
}

// An opened file keeps its revision byte as found.
TEST_F(OpenTest, RevisionByteIsTakenAsFound) {
  struct Case {
    char created;
    char patched;
    int staticStart;
    int blockHeader;
    unsigned blockLength;  // of a 10-byte object
  };
  // The byte is not folded on open, so 'b' stays 'b'. Block length is header size + 10, plus 4
  // trailing bytes for the 40-byte-header cases: 'c' gives 28 + 10 + 4 = 42, and ' ' gives 16 + 10
  // = 26.
  const Case cases[] = {
      {0, ' ', 28, 16, 26},
      {'B', 'b', 40, 16, 30},
      {'C', 'c', 40, 28, 42},
      {'A', 'x', 28, 16, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.patched);
    {
      DatabaseFile f;
      ASSERT_EQ(f.Create(path_.c_str(), 0, c.created), 0);
    }
    // Byte 23 is the revision byte. It is patched only after the creating object has gone out of
    // scope.
    PatchFile(path_, 23, {static_cast<unsigned char>(c.patched)});
    DatabaseFile f;
    ASSERT_EQ(f.Open(path_.c_str(), 1), 0);
    EXPECT_EQ(f.GetRevision(), c.patched);
    EXPECT_EQ(f.StaticAreaStart(), c.staticStart);
    EXPECT_EQ(f.BlockHeaderSize(), c.blockHeader);
    // Alloc on the reopened file builds the block with the patched revision's layout.
    const Int32LE object = f.Alloc(10, DB_RECLAIM_FIRST_FIT);
    ASSERT_NE(static_cast<int>(object), 0);
    EXPECT_EQ(f.BlockLength(object), c.blockLength);
    EXPECT_EQ(f.ObjectLength(object), 10u);
  }
}

TEST_F(OpenTest, OpenClosesWhatWasOpen) {
  MakeFile();
  const std::string other = dir_.File("other.qdb");
  DatabaseFile f;
  ASSERT_EQ(f.Create(other.c_str(), 0, 'C'), 0);
  // A 5-byte object takes a 37-byte block (28 + 5 + 4), so the other file should end at 77.
  ASSERT_NE(static_cast<int>(f.Alloc(5, DB_RECLAIM_FIRST_FIT)), 0);
  // Opening a second file first closes the one already open.
  ASSERT_EQ(f.Open(path_.c_str(), 1), 0);
  EXPECT_STREQ(f.GetFileName(), path_.c_str());
  // The first file's header went to disk as it closed.
  EXPECT_EQ(static_cast<int>(HeaderOf(ReadFileBytes(other)).endOfFile), 40 + 37);
}

}  // namespace
