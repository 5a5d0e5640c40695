// CRC-32 of file ranges and the optional per-object checksum kept in the
// 4-byte slot after each object of a file with a revision letter.

#include <cstdint>
#include <memory>
#include <new>

#include "dblib/engine/database_file.h"
#include "dblib/types/crc32.h"

int DatabaseFile::RangeCrc(int length, Int32LE address, int buffered,
                           std::uint32_t& crc) {
  // crc is zeroed first, so it is 0 after any failure.
  crc = 0;
  if (length < 0) return error = DB_ERR_READ;
  // With buffered 1 the whole range is read into one heap block. When that allocation fails, or
  // buffered is not 1, the range is read one byte at a time from address.
  if (buffered == 1) {
    std::unique_ptr<unsigned char[]> buffer(
        new (std::nothrow) unsigned char[length > 0 ? length : 1]);
    if (buffer != nullptr) {
      const int rc = Read(buffer.get(), length, address);
      if (rc != DB_ERR_NONE) return rc;
      crc = Crc32(buffer.get(), static_cast<std::size_t>(length));
      return DB_ERR_NONE;
    }
    // No memory for the whole range: fall back to reading byte by byte.
  }
  const Int32LE reached = SeekTo(address);
  // For a given address the stream must have landed exactly there. An error the seek already set
  // is kept; otherwise the code is DB_ERR_SEEK.
  if (reached < 0 || (address != DB_CURRENT_ADDRESS && reached != address)) {
    return error != DB_ERR_NONE ? error : (error = DB_ERR_SEEK);
  }
  // The register is preset to all ones and inverted at the end, as in standard CRC-32.
  std::uint32_t reg = 0xFFFFFFFFu;
  for (int i = 0; i < length; ++i) {
    unsigned char byte = 0;
    const int rc = Read(&byte, 1, DB_CURRENT_ADDRESS);
    if (rc != DB_ERR_NONE) return rc;
    reg = Crc32Step(byte, reg);
  }
  crc = length > 0 ? reg ^ 0xFFFFFFFFu : 0;
  return error = DB_ERR_NONE;
}

std::uint32_t DatabaseFile::ComputeCrc(int length, Int32LE address,
                                       int buffered) {
  std::uint32_t crc = 0;
  // Any failure gives 0, which a caller cannot tell from a true CRC of 0; the code stays in the
  // file's error.
  if (RangeCrc(length, address, buffered, crc) != DB_ERR_NONE) return 0;
  return crc;
}

UInt32LE DatabaseFile::WriteObjectCrc(Int32LE objectAddress) {
  if (!HasCrcSlot()) return 0u;
  if (!IsReady()) {
    error = DB_ERR_NOT_READY;
    return 0u;
  }
  BlockHeader h;
  if (ReadObjectBlock(objectAddress, h) != DB_ERR_NONE) return 0u;
  // The bytes covered are the block length less the block header and the CRC slot. With a block
  // length of 64 and a 16-byte block header, n is 44, and the CRC is written at objectAddress +
  // 44.
  const int n = static_cast<int>(h.length) - BlockHeaderSize() - DB_CRC_SIZE;
  std::uint32_t crc = 0;
  if (RangeCrc(n, objectAddress, 1, crc) != DB_ERR_NONE) return 0u;
  const UInt32LE stored(crc);
  if (Write(&stored, DB_CRC_SIZE, objectAddress + n, 1, 1) != DB_ERR_NONE) {
    return 0u;
  }
  return stored;
}

int DatabaseFile::CheckObjectCrc(Int32LE objectAddress, std::uint32_t* stored,
                                 std::uint32_t* computed) {
  if (stored != nullptr) *stored = 0;
  if (computed != nullptr) *computed = 0;
  // A file without CRC slots has nothing to check, so it passes with 1.
  if (!HasCrcSlot()) return 1;
  if (!IsReady()) {
    error = DB_ERR_NOT_READY;
    return 0;
  }
  BlockHeader h;
  if (ReadObjectBlock(objectAddress, h) != DB_ERR_NONE) return 0;
  const int n = static_cast<int>(h.length) - BlockHeaderSize() - DB_CRC_SIZE;
  std::uint32_t crc = 0;
  if (RangeCrc(n, objectAddress, 1, crc) != DB_ERR_NONE) return 0;
  UInt32LE slot;
  if (Read(&slot, DB_CRC_SIZE, objectAddress + n) != DB_ERR_NONE) return 0;
  if (stored != nullptr) *stored = slot;
  if (computed != nullptr) *computed = crc;
  return slot == crc ? 1 : 0;
}
