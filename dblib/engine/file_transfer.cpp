// Positioning, reads and writes of a DatabaseFile, with write verification,
// and the transfers of the file and block headers.

#include <cstdint>
#include <limits>

#include "dblib/engine/database_file.h"
#include "dblib/types/crc32.h"

namespace {

// Largest position an address may take (2^31 - 1). Seek, Tell and Write refuse to go past it.
constexpr std::int64_t kMaxAddress = std::numeric_limits<std::int32_t>::max();
// Read-back for verification goes through a stack buffer of this size.
constexpr int kVerifyChunk = 4096;

}  // namespace

// Only DB_SEEK_SET and DB_SEEK_CUR are accepted. A positive relative move is checked against
// kMaxAddress before the stream moves: at 2147483000, a move of 1000 would reach 2147484000 and
// fails with DB_ERR_POSITION. A successful seek is recorded as the last operation, which spares
// Read and Write their own repositioning seek.
int DatabaseFile::Seek(Int32LE offset, int whence) {
  if (!IsReady()) return error = DB_ERR_NOT_READY;
  if (whence != DB_SEEK_SET && whence != DB_SEEK_CUR) return error = DB_ERR_SEEK;
  if (whence == DB_SEEK_CUR && offset > 0) {
    // Addresses are 32-bit: never move past 2^31 - 1.
    const std::int64_t cur = FileTell(stream);
    if (cur < 0) return error = DB_ERR_SEEK;
    if (cur + static_cast<int>(offset) > kMaxAddress) return error = DB_ERR_POSITION;
  }
  if (FileSeek(stream, static_cast<int>(offset), whence) != 0) {
    return error = DB_ERR_SEEK;
  }
  lastOperation = DB_OP_SEEK;
  return error = DB_ERR_NONE;
}

// An absolute seek is used when the position is unknown or the target lies behind; otherwise a
// relative one is used, so at 100 a target of 340 becomes Seek(240, DB_SEEK_CUR). The result comes
// from Tell, so a caller detects a failed move by comparing it with the address asked for.
Int32LE DatabaseFile::SeekTo(Int32LE address) {
  const Int32LE cur = Tell();
  if (address == DB_CURRENT_ADDRESS) return cur;
  const std::int64_t target = static_cast<int>(address);
  const std::int64_t here = static_cast<int>(cur);
  if (here < 0 || target < here) {
    Seek(address, DB_SEEK_SET);
  } else if (target > here) {
    Seek(static_cast<int>(target - here), DB_SEEK_CUR);
  } else {
    // The stream is already there, but the zero move still records a seek as the last operation.
    Seek(0, DB_SEEK_CUR);
  }
  return Tell();
}

Int32LE DatabaseFile::Tell() {
  if (!IsReady()) {
    error = DB_ERR_NOT_READY;
    return -1;
  }
  const std::int64_t pos = FileTell(stream);
  // A position outside 0 .. kMaxAddress is reported as -1 with DB_ERR_POSITION, so a valid address
  // is never negative.
  if (pos < 0 || pos > kMaxAddress) {
    error = DB_ERR_POSITION;
    return -1;
  }
  return static_cast<int>(pos);
}

int DatabaseFile::Read(void* buffer, int length, Int32LE address) {
  if (!IsReady()) return error = DB_ERR_NOT_READY;
  if (length < 0 || (buffer == nullptr && length > 0)) return error = DB_ERR_READ;
  // Reading on at the current position straight after a write first goes through a zero seek, as C
  // streams require between writing and reading.
  if (address == DB_CURRENT_ADDRESS) {
    if (lastOperation == DB_OP_WRITE) {
      const int rc = Seek(0, DB_SEEK_CUR);
      if (rc != DB_ERR_NONE) return rc;
    }
  } else {
    const int rc = Seek(address, DB_SEEK_SET);
    if (rc != DB_ERR_NONE) return rc;
  }
  if (FileRead(stream, buffer, length) != 0) return error = DB_ERR_READ;
  lastOperation = DB_OP_READ;
  return error = DB_ERR_NONE;
}

int DatabaseFile::Write(const void* buffer, int length, Int32LE address,
                        int flush, int verify) {
  if (!writable) return error = DB_ERR_NO_WRITE;
  if (length < 0 || (buffer == nullptr && length > 0)) return error = DB_ERR_WRITE;
  if (address == DB_CURRENT_ADDRESS) {
    if (lastOperation == DB_OP_READ) {
      const int rc = Seek(0, DB_SEEK_CUR);
      if (rc != DB_ERR_NONE) return rc;
    }
  } else {
    const int rc = Seek(address, DB_SEEK_SET);
    if (rc != DB_ERR_NONE) return rc;
  }
  const Int32LE pos = Tell();
  if (pos < 0) return error;
  // The whole range must end at or before kMaxAddress, and this is checked before any byte is
  // written: at 2147483640, a 16-byte write would end at 2147483656 and is refused.
  if (static_cast<std::int64_t>(static_cast<int>(pos)) + length > kMaxAddress) {
    return error = DB_ERR_POSITION;
  }
  if (FileWrite(stream, buffer, length) != 0) return error = DB_ERR_WRITE;
  lastOperation = DB_OP_WRITE;
  NoteWritten(static_cast<std::int64_t>(static_cast<int>(pos)) + length);

  if (flush == 1) {
    if (FileFlush(stream) != 0) return error = DB_ERR_WRITE;
    // After a flush, a zero seek sets the position again and records a seek as the last operation.
    const int rc = Seek(0, DB_SEEK_CUR);
    if (rc != DB_ERR_NONE) return rc;
  }
  if (verify == 1) {
    const int rc = VerifyWritten(buffer, length, static_cast<int>(pos), flush == 1);
    if (rc != DB_ERR_NONE) return rc;
  }
  return error = DB_ERR_NONE;
}

// Reads the just-written bytes back and compares CRC-32s. After a flush the
// bytes are read with a positioned read that leaves the stream where it
// stands (just after them); otherwise they are read through the stream,
// which ends at the same place.
int DatabaseFile::VerifyWritten(const void* buffer, int length,
                                std::int64_t pos, int flushed) {
  const std::uint32_t expected = Crc32(buffer, static_cast<std::size_t>(length));
  std::uint32_t actual = 0;
  if (flushed) {
    unsigned char chunk[kVerifyChunk];
    int done = 0;
    while (done < length) {
      // Each pass reads at most kVerifyChunk bytes, so 10000 bytes go as 4096, 4096 and 1808.
      const int n = length - done < kVerifyChunk ? length - done : kVerifyChunk;
      if (FileReadAt(stream, chunk, n, pos + done) != 0) return error = DB_ERR_READ;
      actual = Crc32Extend(actual, chunk, static_cast<std::size_t>(n));
      done += n;
    }
    // Recorded as a read, so a following Write at the current address seeks first.
    lastOperation = DB_OP_READ;
  } else {
    // Read through the stream from pos, which leaves the position just after the written bytes.
    const int rc = RangeCrc(length, static_cast<int>(pos), 1, actual);
    if (rc != DB_ERR_NONE) return rc;
  }
  if (actual != expected) return error = DB_ERR_CHECKSUM;
  return error = DB_ERR_NONE;
}

int DatabaseFile::ReadFileHeader() {
  // The header is read into a copy, so a failed read leaves the memory header untouched.
  FileHeader copy;
  const int rc = Read(&copy, DB_FILE_HEADER_SIZE, DB_START_ADDRESS);
  if (rc != DB_ERR_NONE) return rc;
  header = copy;
  headerDirty = 0;
  return DB_ERR_NONE;
}

int DatabaseFile::WriteFileHeader() {
  const int rc = Write(&header, DB_FILE_HEADER_SIZE, DB_START_ADDRESS, 1, 1);
  // On failure the header stays marked unsaved, so SyncHeader and the getters do not replace it
  // with the stored copy.
  headerDirty = rc == DB_ERR_NONE ? 0 : 1;
  return rc;
}

int DatabaseFile::ReadBlockHeader(BlockHeader& h, Int32LE blockAddress) {
  const int rc = Read(&h, DB_BLOCK_HEADER_SIZE, blockAddress);
  if (rc != DB_ERR_NONE) return rc;
  // Bytes that do not begin with DB_CHECK_WORD are not a block header, and this gives DB_ERR_SYNC.
  if (h.checkWord != DB_CHECK_WORD) return error = DB_ERR_SYNC;
  return DB_ERR_NONE;
}

int DatabaseFile::WriteBlockHeader(const BlockHeader& h, Int32LE blockAddress) {
  return Write(&h, DB_BLOCK_HEADER_SIZE, blockAddress, 1, 1);
}
