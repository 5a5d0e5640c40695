/*
 * Moves whole files into and out of byte vectors so format tests can check or corrupt on-disk
 * images. PatchFile chains ReadFileBytes and WriteFileBytes, while Hex and Le32 build expected
 * bytes.
 */
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>

Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty image, the same as an empty file.
  if (!in) return {};
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed write counts as a non-fatal test failure, so the test keeps running.
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

void PatchFile(const std::string& path, std::int64_t offset, const Bytes& bytes) {
  Bytes image = ReadFileBytes(path);
  if (image.size() < static_cast<std::size_t>(offset) + bytes.size()) {
    // The gap is zero-filled: 4 bytes at offset 10 into a 6-byte file grow it to 14 bytes, with
    // bytes 6 to 9 zero.
    image.resize(static_cast<std::size_t>(offset) + bytes.size(), 0);
  }
  std::copy(bytes.begin(), bytes.end(), image.begin() + offset);
  WriteFileBytes(path, image);
}

Bytes Hex(const std::string& text) {
  Bytes out;
  int nibbles = 0;
  unsigned value = 0;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    const int d = std::isdigit(static_cast<unsigned char>(c))
                      ? c - '0'
                      : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
    value = value * 16 + static_cast<unsigned>(d);
    // Two digits make one byte, high digit first, and a trailing lone digit is dropped.
    if (++nibbles == 2) {
      out.push_back(static_cast<unsigned char>(value));
      nibbles = 0;
      value = 0;
    }
  }
  return out;
}

// 0x12345678 gives 78 56 34 12.
Bytes Le32(std::uint32_t v) {
  return {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
}

Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t length) {
  if (offset >= bytes.size()) return {};
  // Length is clipped at the end, so Slice({1,2,3}, 1, 9) gives {2,3}.
  const std::size_t end = std::min(bytes.size(), offset + length);
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
               bytes.begin() + static_cast<std::ptrdiff_t>(end));
}
