// Shared helpers of the object-layer tests: a temporary folder with a data
// and an index file name, a database opened the way the application opens
// its own, and little-endian byte helpers.

#ifndef QUILLCART_TESTS_DBLIB_OBJECTS_OBJECTS_FIXTURE_H_
#define QUILLCART_TESTS_DBLIB_OBJECTS_OBJECTS_FIXTURE_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dblib/objects/object_database.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "test_record.h"

inline constexpr int kOrder = 7;
inline constexpr int kReadWrite = 2;
inline constexpr int kReadOnly = 0;
// A small static area keeps the test files small.
inline constexpr int kStaticArea = 100;

inline void PutLE32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

inline std::uint32_t GetLE32(const Bytes& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[offset + i];
  return value;
}

class ObjectsTest : public ::testing::Test {
 protected:
  // Opens (creating when absent) data + index with one slot, read/write.
  int OpenDefault(ObjectDatabase& db, int treeCount = 1) {
    return db.Open(dataName.c_str(), indexName.c_str(), &key, kOrder,
                   kReadWrite, 1, kStaticArea, treeCount);
  }

  TempDir dir;
  std::string dataName = dir.File("list.qdb");
  std::string indexName = dir.File("list.qix");
  TestKey key;
};

#endif  // QUILLCART_TESTS_DBLIB_OBJECTS_OBJECTS_FIXTURE_H_
