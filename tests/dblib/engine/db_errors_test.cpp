/*
 * Checks that DatabaseErrorText returns fixed message strings, and that the engine's constants
 * keep their numeric values and stored byte images, so any change to reported or stored values
 * fails here. The text tests use literal strings, codes on both sides of the valid range, and a
 * pairwise sweep over every code below DB_ERR_COUNT. The constant tests memcpy raw object bytes
 * and compare them with expected images, so they check layout in memory, padding included, and not
 * only value.
 */
#include "dblib/engine/db_errors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dblib/engine/database_file.h"
#include "dblib/engine/db_constants.h"

namespace {

TEST(DatabaseErrorText, KnownCodes) {
  EXPECT_STREQ(DatabaseErrorText(DB_ERR_NONE), "Database exception: No exception reported");
  EXPECT_STREQ(DatabaseErrorText(DB_ERR_RECORD_LOCK),
               "Database exception: Cannot lock the specified record");
  EXPECT_STREQ(DatabaseErrorText(DB_ERR_CHECKSUM), "Database exception: Checksum error");
  EXPECT_STREQ(DatabaseErrorText(DB_ERR_SYNC), "Database exception: Synchronization Error");
  EXPECT_STREQ(DatabaseErrorText(DB_ERR_UNDERFLOW), "Database exception: Math under-flow error");
  EXPECT_STREQ(DatabaseErrorText(DB_ERR_NOT_READY),
               "Database exception: File not ready for reading/writing");
}

TEST(DatabaseErrorText, CodesOutsideTheTableAreInvalid) {
  // Codes above the table and negative codes all fall back to one shared text; streaming the code
  // makes a failure name the value that broke.
  for (int code : {48, 1000, -1, -1000}) {
    EXPECT_STREQ(DatabaseErrorText(code), "Database exception: Invalid error code reported")
        << code;
  }
}

TEST(DatabaseErrorText, EveryTextIsDistinctAndPrefixed) {
  for (int code = 0; code < DB_ERR_COUNT; ++code) {
    const std::string text = DatabaseErrorText(code);
    // rfind with start position 0 can only match at the beginning, so a result of 0 means the text
    // starts with the prefix; any other start gives npos.
    EXPECT_EQ(text.rfind("Database exception: ", 0), 0u) << code;
    // Comparing each code only with lower codes checks every pair once.
    for (int other = 0; other < code; ++other) {
      EXPECT_NE(text, DatabaseErrorText(other)) << code << " vs " << other;
    }
  }
}

TEST(DbConstants, StoredImages) {
  unsigned char b[4];
  // Copies the first four bytes of the object as they lie in memory, so the byte order is compared
  // and not just the value.
  std::memcpy(b, &DB_CHECK_WORD, 4);
  EXPECT_EQ(0, std::memcmp(b, "\xFE\xFE\x00\x00", 4));
  std::memcpy(b, &DB_CURRENT_ADDRESS, 4);
  EXPECT_EQ(0, std::memcmp(b, "\xFF\xFF\xFF\xFF", 4));
  // Both address constants share the same all-ones image.
  std::memcpy(b, &DB_INVALID_ADDRESS, 4);
  EXPECT_EQ(0, std::memcmp(b, "\xFF\xFF\xFF\xFF", 4));
  EXPECT_EQ(static_cast<int>(DB_FILE_VERSION), 4000);
  EXPECT_EQ(static_cast<int>(DB_DEFAULT_ORDER), 29);
  EXPECT_EQ(static_cast<int>(DB_DEFAULT_ENTRY_SIZE), 64);
}

// Values other code and stored files may rely on.
TEST(DbConstants, CodesOfTheFileEngine) {
  EXPECT_EQ(DB_OP_READ, 0);
  EXPECT_EQ(DB_OP_WRITE, 1);
  EXPECT_EQ(DB_OP_SEEK, 4);
  EXPECT_EQ(DB_RECLAIM_NONE, 0);
  EXPECT_EQ(DB_RECLAIM_BEST_FIT, 1);
  EXPECT_EQ(DB_RECLAIM_FIRST_FIT, 2);
  EXPECT_EQ(DB_BLOCK_NORMAL, 78);
  EXPECT_EQ(DB_BLOCK_DELETED, 68);
  EXPECT_EQ(DB_BLOCK_REMOVED, 82);
  EXPECT_EQ(DB_READ_LOCK, 0);
  EXPECT_EQ(DB_WRITE_LOCK, 1);
  EXPECT_STREQ(DB_CLOSED_FILE_NAME, "closed.rzd");
  EXPECT_EQ(std::string(DB_SIGNATURE), "RZDBASE");
  const BlockHeader fresh;
  // memcmp covers all 16 bytes of a default-constructed BlockHeader, so padding or field order
  // that differs from this image fails.
  EXPECT_EQ(0, std::memcmp(&fresh, "\xFE\xFE\0\0\0\0\0\0N\0\0\0\0\0\0\0", 16));
  const FileHeader empty;
  // The zero buffer from std::string(28, '\0') requires a default FileHeader's first 28 bytes to
  // be all zero.
  EXPECT_EQ(0, std::memcmp(&empty, std::string(28, '\0').data(), 28));
}

}  // namespace
