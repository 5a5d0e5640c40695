// Helpers shared by the engine tests: a fixture with a private folder and a
// database path, and readers for headers inside a file image.

#ifndef QUILLCART_TESTS_DBLIB_ENGINE_ENGINE_TEST_UTIL_H_
#define QUILLCART_TESTS_DBLIB_ENGINE_ENGINE_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dblib/engine/database_file.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

class EngineTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::string path_ = dir_.File("test.qdb");
};

inline BlockHeader BlockAt(const Bytes& image, std::size_t at) {
  BlockHeader h;
  if (at + sizeof(h) <= image.size()) std::memcpy(&h, image.data() + at, sizeof(h));
  return h;
}

inline FileHeader HeaderOf(const Bytes& image) {
  FileHeader h;
  if (image.size() >= sizeof(h)) std::memcpy(&h, image.data(), sizeof(h));
  return h;
}

inline Bytes BlockBytes(std::uint32_t length, int status, std::int32_t next) {
  Bytes b = Hex("FE FE 00 00");
  for (auto v : {Le32(length), Le32(static_cast<std::uint32_t>(status)),
                 Le32(static_cast<std::uint32_t>(next))}) {
    b.insert(b.end(), v.begin(), v.end());
  }
  return b;
}

// Counts the log lines that start with `prefix`.
template <class Log>
int CountOps(const Log& log, const std::string& prefix) {
  int n = 0;
  for (const auto& line : log) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

#endif  // QUILLCART_TESTS_DBLIB_ENGINE_ENGINE_TEST_UTIL_H_
