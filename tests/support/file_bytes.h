// Whole-file byte images for format tests: read, write, patch, and build
// expected images from hex text.

#ifndef QUILLCART_TESTS_SUPPORT_FILE_BYTES_H_
#define QUILLCART_TESTS_SUPPORT_FILE_BYTES_H_

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// The file's bytes; empty when it cannot be read.
Bytes ReadFileBytes(const std::string& path);
// Replaces the file with exactly these bytes.
void WriteFileBytes(const std::string& path, const Bytes& bytes);
// Overwrites bytes in place at `offset` (the file grows if needed).
void PatchFile(const std::string& path, std::int64_t offset, const Bytes& bytes);
// "FE FE 00 00" -> {0xFE, 0xFE, 0, 0}; whitespace is ignored.
Bytes Hex(const std::string& text);
// The little-endian image of a 32-bit value.
Bytes Le32(std::uint32_t v);
// A slice of an image.
Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t length);

#endif  // QUILLCART_TESTS_SUPPORT_FILE_BYTES_H_
