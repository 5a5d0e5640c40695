// Walking the blocks of the dynamic area forwards and backwards, counting
// them, and the lengths of single blocks. Walks trust only sound blocks
// (block_check.cpp): anything else is skipped a byte at a time (searched in
// chunks read whole), every walk moves strictly forward or backward, so each
// one ends, and none reads past the file's real end.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "dblib/engine/database_file.h"

namespace {
// Bytes FindBlock reads at a time while it searches for a block start.
constexpr int kFindChunk = 8192;
}  // namespace

std::uint32_t DatabaseFile::ObjectLength(Int32LE objectAddress) {
  BlockHeader h;
  if (ReadObjectBlock(objectAddress, h) != DB_ERR_NONE) return 0;
  return static_cast<unsigned>(h.length) -
         static_cast<unsigned>(BlockHeaderSize() + CrcSlotSize());
}

std::uint32_t DatabaseFile::BlockLength(Int32LE objectAddress) {
  BlockHeader h;
  if (ReadObjectBlock(objectAddress, h) != DB_ERR_NONE) return 0;
  return h.length;
}

Int32LE DatabaseFile::FindBlock(Int32LE from) {
  SyncHeader();
  const std::int64_t start = static_cast<int>(header.dynamicStart);
  const std::int64_t end = DataEnd();
  if (start >= end) return 0;
  std::int64_t address = from == 0 ? start : static_cast<int>(from);
  if (address >= end) return 0;
  address = std::max(address, start);  // never take static-area bytes for a block
  unsigned char chunk[kFindChunk];
  // Each pass reads the candidates address .. address + n - 16 whole.
  while (address + BlockHeaderSize() < end) {
    if (!IsReady()) return 0;
    const int n = static_cast<int>(std::min<std::int64_t>(kFindChunk, end - address));
    if (Read(chunk, n, static_cast<int>(address)) != DB_ERR_NONE) return 0;
    for (int i = 0; i + DB_BLOCK_HEADER_SIZE <= n; ++i) {
      const std::int64_t p = address + i;
      if (p + BlockHeaderSize() >= end) return 0;
      BlockHeader h;
      std::memcpy(&h, chunk + i, DB_BLOCK_HEADER_SIZE);
      if (BlockIsSound(h, p)) {
        SeekTo(static_cast<int>(p));
        return static_cast<int>(p);
      }
    }
    address += n - DB_BLOCK_HEADER_SIZE + 1;
  }
  return 0;
}

Int32LE DatabaseFile::FindObject(Int32LE from) {
  Int32LE block = FindBlock(from);
  while (block != 0) {
    BlockHeader h;
    if (ReadSoundBlockHeader(h, block) != DB_ERR_NONE) return 0;
    if (h.Status() == DB_BLOCK_NORMAL) return block + BlockHeaderSize();
    block = FindBlock(block + static_cast<int>(static_cast<unsigned>(h.length)));
  }
  return 0;
}

Int32LE DatabaseFile::NextBlock(Int32LE blockAddress) {
  if (header.dynamicStart == header.endOfFile) return 0;
  const Int32LE block = FindBlock(blockAddress);
  if (block == 0) return 0;
  BlockHeader h;
  if (ReadSoundBlockHeader(h, block) != DB_ERR_NONE) return 0;
  const std::int64_t next = static_cast<std::int64_t>(static_cast<int>(block)) +
                            static_cast<unsigned>(h.length);
  if (next >= DataEnd()) return 0;
  if (ReadSoundBlockHeader(h, static_cast<int>(next)) != DB_ERR_NONE) return 0;
  return static_cast<int>(next);
}

Int32LE DatabaseFile::NextObject(Int32LE blockAddress) {
  Int32LE block = NextBlock(blockAddress);
  while (block != 0) {
    BlockHeader h;
    if (ReadSoundBlockHeader(h, block) != DB_ERR_NONE) return 0;
    if (h.Status() == DB_BLOCK_NORMAL) return block + BlockHeaderSize();
    block = NextBlock(block);
  }
  return 0;
}

Int32LE DatabaseFile::PrevBlock(Int32LE objectAddress) {
  SyncHeader();
  const std::int64_t first = static_cast<int>(header.dynamicStart);
  const std::int64_t end = DataEnd();
  if (first >= end || objectAddress == 0) return 0;
  const std::int64_t start =
      static_cast<std::int64_t>(static_cast<int>(objectAddress)) - BlockHeaderSize();
  if (start <= first || start > end) return 0;

  const int window = static_cast<int>(std::min<std::int64_t>(start - first, DB_BACK_SCAN_STEP));
  std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[window]);
  if (buffer == nullptr) {
    error = DB_ERR_NO_MEMORY;
    return 0;
  }
  unsigned char check[4];
  std::memcpy(check, &DB_CHECK_WORD, sizeof(check));

  // Windows are read from the top down; `carry` keeps the lowest three bytes
  // of the window above so a check word across a seam is still seen.
  unsigned char carry[3] = {0, 0, 0};
  std::int64_t high = start;
  while (high > first) {
    const std::int64_t low = std::max(first, high - window);
    const int count = static_cast<int>(high - low);
    if (!IsReady() || Read(buffer.get(), count, static_cast<int>(low)) != DB_ERR_NONE) {
      return 0;
    }
    auto byte_at = [&](std::int64_t q) {
      return q < high ? buffer[q - low] : carry[q - high];
    };
    for (std::int64_t p = std::min(high - 1, start - 4); p >= low; --p) {
      const bool qualifies =
          p == first || (byte_at(p) == check[0] && byte_at(p + 1) == check[1] &&
                         byte_at(p + 2) == check[2] && byte_at(p + 3) == check[3]);
      if (!qualifies) continue;
      BlockHeader h;
      if (Read(&h, DB_BLOCK_HEADER_SIZE, static_cast<int>(p)) != DB_ERR_NONE) return 0;
      // The first block's check word is not tested; any other candidate
      // must be a sound block.
      if (h.Status() == DB_BLOCK_NORMAL && (p == first || BlockIsSound(h, p))) {
        return static_cast<int>(p);
      }
    }
    for (int i = 0; i < 3; ++i) carry[i] = byte_at(low + i);
    high = low;
  }
  return 0;
}

Int32LE DatabaseFile::PrevObject(Int32LE objectAddress) {
  const Int32LE block = PrevBlock(objectAddress);
  if (block == 0) return 0;
  BlockHeader h;
  if (ReadSoundBlockHeader(h, block) != DB_ERR_NONE) return 0;
  return block + BlockHeaderSize();
}

Int32LE DatabaseFile::CountBlocks() {
  SyncHeader();
  Int32LE count = 0;
  std::int64_t address = static_cast<int>(FindBlock(0));
  while (address != 0 && address < DataEnd()) {
    if (!IsReady()) break;
    BlockHeader h;
    if (Read(&h, DB_BLOCK_HEADER_SIZE, static_cast<int>(address)) != DB_ERR_NONE) break;
    if (!BlockIsSound(h, address)) {
      const std::int64_t next = static_cast<int>(FindBlock(static_cast<int>(address)));
      if (next != 0 && next <= address) break;  // the file changed under us
      address = next;
      continue;
    }
    address += static_cast<unsigned>(h.length);
    ++count;
    SeekTo(static_cast<int>(address));
  }
  return count;
}
