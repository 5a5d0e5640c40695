/*
 * Keeps, for each open database, the blocks of failed adds, each with a CRC-32 print of its object
 * bytes. A process-wide registry maps each database to its list. PrintOf reads a block back after
 * checking that a live, item-sized block starts there. Keep, Adopt and Holds match these prints
 * against the list.
 */
#include "app/model/failed_adds.h"

#include <algorithm>
#include <cstdint>

#include "app/model/shopping_item.h"
#include "dblib/engine/block_header.h"
#include "dblib/engine/database_file.h"
#include "dblib/types/crc32.h"

namespace {

// A function-local static, so the registry exists before the first FailedAdds is built; Of returns
// the first list registered for a database.
std::vector<FailedAdds*>& Registry() {
  static std::vector<FailedAdds*> lists;
  return lists;
}

}  // namespace

FailedAdds::FailedAdds(const ObjectDatabase* db) : db_(db) { Registry().push_back(this); }

// Unregisters this list so that Of never returns a destroyed one.
FailedAdds::~FailedAdds() {
  std::vector<FailedAdds*>& lists = Registry();
  lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
}

FailedAdds* FailedAdds::Of(const ObjectDatabase* db) {
  if (db == nullptr) return nullptr;
  for (FailedAdds* list : Registry()) {
    if (list->db_ == db) return list;
  }
  return nullptr;
}

std::uint32_t FailedAdds::PrintOfImage(const unsigned char* image) {
  return Crc32(image, ITEM_OFFSET_RESERVED);
}

FailedAdds::Printed FailedAdds::PrintOf(DatabaseFile* file, Int32LE at, std::uint32_t* print) {
  if (file == nullptr) return Printed::kUnreadable;
  // An address read back from a marker may be anything: where no block can
  // start, or past the end, there is nothing of ours.
  const std::int64_t object = static_cast<int>(at);
  // Computed in 64 bits so that an address near the int limits cannot overflow when the header
  // size is subtracted or the object size added.
  const std::int64_t blockStart = object - file->BlockHeaderSize();
  if (blockStart < static_cast<int>(file->GetDynamicStart()) ||
      object + ITEM_OBJECT_SIZE > static_cast<int>(file->GetEndOfFile())) {
    return Printed::kNoItemBlock;
  }
  // The probe is not the news: the file's code stays what it was.
  const int earlier = file->GetError();
  BlockHeader header;
  const int rc = file->ReadBlockHeader(header, static_cast<int>(blockStart));
  Printed result = Printed::kYes;
  // A sync error means no block header sits at that place, so it counts as no item block rather
  // than as an unreadable file.
  if (rc == DB_ERR_SYNC || (rc == DB_ERR_NONE &&
                            (header.Status() != DB_BLOCK_NORMAL ||
                             static_cast<std::int64_t>(header.length.Bits()) <
                                 file->BlockHeaderSize() + ITEM_OBJECT_SIZE))) {
    result = Printed::kNoItemBlock;
  } else if (rc != DB_ERR_NONE) {
    result = Printed::kUnreadable;
  } else {
    unsigned char image[ITEM_OFFSET_RESERVED];
    if (file->Read(image, sizeof image, at) == DB_ERR_NONE) {
      *print = PrintOfImage(image);
    } else {
      result = Printed::kUnreadable;
    }
  }
  // Restored on every path, success included, so the probe leaves the caller's error code
  // unchanged.
  file->SetError(earlier);
  return result;
}

void FailedAdds::Keep(DatabaseFile* file, Int32LE at, const unsigned char* image) {
  std::uint32_t print = 0;
  if (PrintOf(file, at, &print) != Printed::kYes) print = PrintOfImage(image);
  blocks_.push_back({at, print, true});
  Changed();
}

void FailedAdds::Adopt(const std::vector<FailedBlock>& blocks, bool removable) {
  for (const FailedBlock& block : blocks) {
    // An entry is skipped only when both its address and its print match; the same address with
    // another print is added as a separate entry.
    const bool known = std::any_of(blocks_.begin(), blocks_.end(), [&](const FailedBlock& b) {
      return b.at == block.at && b.print == block.print;
    });
    if (!known) blocks_.push_back({block.at, block.print, removable});
  }
}

bool FailedAdds::Holds(DatabaseFile* file, Int32LE at) const {
  const auto listed = [&](const FailedBlock& b) { return b.at == at; };
  // The address check needs no file read, so an unlisted object is refused without touching the
  // file.
  if (std::none_of(blocks_.begin(), blocks_.end(), listed)) return false;
  std::uint32_t print = 0;
  if (PrintOf(file, at, &print) != Printed::kYes) return false;
  return std::any_of(blocks_.begin(), blocks_.end(),
                     [&](const FailedBlock& b) { return b.at == at && b.print == print; });
}

void FailedAdds::Changed() {
  if (onChange) onChange(blocks_);
}
