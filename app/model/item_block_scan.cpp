#include "app/model/item_block_scan.h"

#include <cstdint>

#include "dblib/engine/block_header.h"
#include "dblib/engine/database_file.h"
#include "dblib/engine/db_errors.h"
#include "dblib/objects/stored_object.h"

ScanResult ScanObjects(DatabaseFile* file, int classId, int objectSize,
                       const std::function<ScanStep(Int32LE)>& visit, ScanFailure* failure,
                       const std::function<ScanStep()>& atPosition) {
  ScanFailure ignored;
  ScanFailure& failed = failure != nullptr ? *failure : ignored;
  failed = ScanFailure::kNone;
  // The header's end of file may lie past the file's real end (a failed
  // append leaves it so): the blocks end where the file does.
  int64_t end = static_cast<int>(file->GetEndOfFile());
  const int64_t size = static_cast<int>(DatabaseFile::SizeOf(file->GetFileName()));
  if (size >= 0 && size < end) end = size;
  const int64_t headerSize = file->BlockHeaderSize();
  int64_t a = static_cast<int>(file->FindBlock(0));
  if (a <= 0) return ScanResult::kEnd;  // no block at all
  for (;;) {
    if (atPosition && atPosition() == ScanStep::kStop) return ScanResult::kStopped;
    if (a + headerSize >= end) break;
    BlockHeader block;
    if (file->Read(&block, DB_BLOCK_HEADER_SIZE, static_cast<int>(a)) != DB_ERR_NONE) {
      failed = ScanFailure::kBlockHeader;
      return ScanResult::kFailed;
    }
    const int64_t length = block.length.Bits();
    if (block.checkWord.Bits() != DB_CHECK_WORD.Bits() || length < headerSize) {
      // Not a block start: the engine searches the damaged stretch for the
      // next sound block a chunk at a time (a byte-by-byte search of a
      // large damaged file would take minutes).
      // A 0 from the search is the end unless it set an error code.
      const int earlier = file->GetError();
      file->SetError(DB_ERR_NONE);
      const int64_t next = static_cast<int>(file->FindBlock(static_cast<int>(a + 1)));
      if (next <= a && file->GetError() != DB_ERR_NONE) {
        failed = ScanFailure::kBlockHeader;
        return ScanResult::kFailed;
      }
      file->SetError(earlier);
      // No sound block up to the end: the stretch runs to it.
      a = next > a ? next : end;
      continue;
    }
    if (block.Status() == DB_BLOCK_NORMAL &&
        length >= headerSize + DB_OBJECT_HEADER_SIZE) {
      const int64_t o = a + headerSize;
      ObjectHeader header;
      if (file->Read(&header, DB_OBJECT_HEADER_SIZE, static_cast<int>(o)) != DB_ERR_NONE) {
        failed = ScanFailure::kObjectHeader;
        return ScanResult::kFailed;
      }
      if (static_cast<int>(header.classId) == classId && length >= headerSize + objectSize) {
        if (visit(static_cast<int>(o)) == ScanStep::kStop) return ScanResult::kStopped;
      }
    }
    a += length;
  }
  return ScanResult::kEnd;
}
