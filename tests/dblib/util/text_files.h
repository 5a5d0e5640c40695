// Whole files as std::string, byte for byte, for the settings-file tests.

#ifndef QUILLCART_TESTS_DBLIB_UTIL_TEXT_FILES_H_
#define QUILLCART_TESTS_DBLIB_UTIL_TEXT_FILES_H_

#include <fstream>
#include <iterator>
#include <string>

inline void WriteText(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The file's bytes; "<missing>" when it cannot be opened.
inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#endif  // QUILLCART_TESTS_DBLIB_UTIL_TEXT_FILES_H_
