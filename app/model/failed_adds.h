// FailedAdds: the blocks of failed adds in one open list.
//
// An add whose record or key cannot be written removes its block again.
// When that removal fails too (a disk that stays full), the block stays live
// without a key, and a rebuild of the index would bring back an item the
// user was told was not added. Such a block is kept here with a print of
// what the add left in it: the CRC-32 of the object's first
// ITEM_OFFSET_RESERVED bytes (object header and fields), read back from the
// file (or, when that read fails, of the bytes the add meant to write).
//
// The print is the proof. A block is passed over by the scans that compare
// and rebuild the index, and removed, only while it is live, long enough
// for an item, and its bytes still give the print. A data file put back,
// replaced or made anew under the same name holds other bytes there, so
// its block is an ordinary block again and nothing stored is lost.
//
// One FailedAdds belongs to one open ObjectDatabase: the list's owner makes
// it beside the database (and its lock and marker) and destroys it with it,
// and items find it through their database (Of). An item written to a
// database without one keeps nothing.

#ifndef QUILLCART_APP_MODEL_FAILED_ADDS_H_
#define QUILLCART_APP_MODEL_FAILED_ADDS_H_

#include <cstdint>
#include <functional>
#include <vector>

#include "dblib/types/int32le.h"

class DatabaseFile;
class ObjectDatabase;

struct FailedBlock {
  Int32LE at;           // object address
  std::uint32_t print;  // CRC-32 of the object header and fields
  // False for a block listed by a marker this run does not own (no lock):
  // left out of this run's scans, removed only by a run that holds the lock.
  bool removable = true;
};

class FailedAdds {
 public:
  // Registers itself as db's list until it is destroyed.
  explicit FailedAdds(const ObjectDatabase* db);
  ~FailedAdds();
  FailedAdds(const FailedAdds&) = delete;
  FailedAdds& operator=(const FailedAdds&) = delete;

  // The list of db; null when its owner made none.
  static FailedAdds* Of(const ObjectDatabase* db);

  enum class Printed {
    kYes,         // *print is the block's
    kNoItemBlock, // no live block long enough for an item starts there
    kUnreadable,  // a read failed: nothing can be told now
  };
  // The print of the block at object address `at` as the file holds it. The
  // file's error code stays as it was.
  static Printed PrintOf(DatabaseFile* file, Int32LE at, std::uint32_t* print);
  // The print of an object image (ITEM_OFFSET_RESERVED bytes).
  static std::uint32_t PrintOfImage(const unsigned char* image);

  // Keeps the block of a failed add, printed as the file holds it now, else
  // as `image` (what the add meant to write).
  void Keep(DatabaseFile* file, Int32LE at, const unsigned char* image);
  // Blocks an earlier run listed (read from a marker: not trusted; the print
  // decides at every use).
  void Adopt(const std::vector<FailedBlock>& blocks, bool removable);
  // Whether the object at `at` is a listed block whose bytes still give its
  // print.
  bool Holds(DatabaseFile* file, Int32LE at) const;

  const std::vector<FailedBlock>& Blocks() const { return blocks_; }
  std::vector<FailedBlock>& MutableBlocks() { return blocks_; }
  // Tells the owner (onChange) that the list changed.
  void Changed();

  // Whether any write to the database failed since it was opened (its index
  // may then not match the data file).
  bool writeFailed = false;
  // Called with the whole list whenever it changes, so that the owner can
  // write it where the next run finds it.
  std::function<void(const std::vector<FailedBlock>&)> onChange;

 private:
  const ObjectDatabase* db_;
  std::vector<FailedBlock> blocks_;
};

#endif  // QUILLCART_APP_MODEL_FAILED_ADDS_H_
