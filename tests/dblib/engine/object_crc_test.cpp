/*
 * Tests the per-object CRC of a database file. For revisions 'A', 'B' and 'C', WriteObjectCrc
 * returns the CRC-32 of an object's bytes and stores it little-endian just after them.
 * CheckObjectCrc returns 1 while the stored and recomputed values agree and 0 once a byte changes.
 * With revision 0 both calls report zero values and write nothing, and on a file that was never
 * created they fail with DB_ERR_NOT_READY.
 */
#include <gtest/gtest.h>

#include "dblib/engine/database_file.h"
#include "dblib/types/crc32.h"
#include "engine_test_util.h"
#include "support/faulty_file.h"

namespace {

using ObjectCrcTest = EngineTest;

TEST_F(ObjectCrcTest, WriteAndCheck) {
  for (char revision : {'A', 'B', 'C'}) {
    SCOPED_TRACE(revision);
    DatabaseFile f;
    ASSERT_EQ(f.Create(path_.c_str(), 0, revision), 0);
    const int object = f.Alloc(10, DB_RECLAIM_FIRST_FIT);
    ASSERT_EQ(f.Write("0123456789", 10, DB_CURRENT_ADDRESS, 1, 1), 0);
    const std::uint32_t expected = Crc32("0123456789", 10);
    EXPECT_EQ(static_cast<unsigned>(f.WriteObjectCrc(object)), expected);
    // The object address is also its file offset, so the CRC slot is the four bytes starting at
    // object + 10, right after the ten data bytes.
    EXPECT_EQ(Slice(ReadFileBytes(path_), static_cast<std::size_t>(object) + 10, 4),
              Le32(expected));
    std::uint32_t stored = 0, computed = 0;
    EXPECT_EQ(f.CheckObjectCrc(object, &stored, &computed), 1);
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(computed, expected);

    // Overwriting the byte at object + 3 turns "0123456789" into "012X456789". The slot still
    // holds the old CRC, so the check fails, and computed now reports the CRC of the changed
    // bytes.
    ASSERT_EQ(f.Write("X", 1, object + 3, 1, 1), 0);
    EXPECT_EQ(f.CheckObjectCrc(object, &stored, &computed), 0);
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(computed, Crc32("012X456789", 10));
    // Null out-pointers are accepted, and the result is still the comparison.
    EXPECT_EQ(f.CheckObjectCrc(object, nullptr, nullptr), 0);
  }
}

TEST_F(ObjectCrcTest, NoRevisionMeansNoSlot) {
  FaultyFileEnv env;
  ScopedFileEnv scope(&env);
  DatabaseFile f;
  ASSERT_EQ(f.Create(path_.c_str(), 0, 0), 0);
  const int object = f.Alloc(10, DB_RECLAIM_FIRST_FIT);
  ASSERT_EQ(f.Write("0123456789", 10, DB_CURRENT_ADDRESS, 1, 1), 0);
  env.ClearLog();
  EXPECT_EQ(static_cast<unsigned>(f.WriteObjectCrc(object)), 0u);
  std::uint32_t stored = 7, computed = 7;
  EXPECT_EQ(f.CheckObjectCrc(object, &stored, &computed), 1);
  EXPECT_EQ(stored, 0u);
  EXPECT_EQ(computed, 0u);
  // The log was cleared after the setup writes, so a count of zero "write" operations shows that
  // the CRC calls wrote no slot.
  EXPECT_EQ(CountOps(env.Log(), "write"), 0);
}

TEST_F(ObjectCrcTest, ClosedFile) {
  DatabaseFile f;
  // No file is open, so both calls fail whatever address they are given, and they leave
  // DB_ERR_NOT_READY as the error.
  EXPECT_EQ(static_cast<unsigned>(f.WriteObjectCrc(68)), 0u);
  EXPECT_EQ(f.CheckObjectCrc(68, nullptr, nullptr), 0);
  EXPECT_EQ(f.GetError(), DB_ERR_NOT_READY);
}

}  // namespace
