// DatabaseFile is one binary file of the record database and the object
// that opens, reads and writes it: a FileHeader, for revisions 'B' and 'C' a
// file lock header, a static area fixed at creation, and a dynamic area of
// blocks each holding one stored object (layouts in file_header.h,
// block_header.h and lock_header.h).
//
// Every operation that can fail stores an error code (db_errors.h) in the
// object; those returning a code return it too, those returning an address
// or a flag return 0 on failure and leave the code to GetError. Nothing here
// throws. File addresses are 32-bit signed: nothing is placed or reached past
// 2^31 - 1.
//
// Positioned runs: a caller positions the file once (an address, or Alloc,
// which leaves the file at the new object) and then reads or writes field
// after field at DB_CURRENT_ADDRESS.
//
// Design rules:
//  1. While the file is open the in-memory header is the authority. When it
//     holds changes that could not be written (headerDirty), nothing reloads
//     it from disk; the next successful header write clears the state.
//  2. Every byte read from the file is distrusted: block lengths, list links
//     and header fields are checked before use; damage is reported
//     (DB_ERR_SYNC, DB_ERR_CORRUPT) or, for the deleted-block list, the list
//     is abandoned. Every walk is bounded.
//  3. A failed Open writes nothing; a failed Close still releases the stream.
//  4. A header whose endOfFile lies past the file's real end is damage (a
//     cut file): walks and scans stop at the real end, and Alloc refuses
//     with DB_ERR_CORRUPT, writing nothing, rather than append at a false
//     end.

#ifndef QUILLCART_DBLIB_ENGINE_DATABASE_FILE_H_
#define QUILLCART_DBLIB_ENGINE_DATABASE_FILE_H_

#include <cstdint>
#include <functional>
#include <memory>

#include "dblib/engine/block_header.h"
#include "dblib/engine/db_constants.h"
#include "dblib/engine/db_errors.h"
#include "dblib/engine/file_header.h"
#include "dblib/engine/file_io.h"
#include "dblib/engine/lock_header.h"
#include "dblib/types/int32le.h"
#include "dblib/types/uint32le.h"

// File name kept while no file is open.
inline constexpr char DB_CLOSED_FILE_NAME[] = "closed.rzd";
// Room for a file name: at most 254 bytes and a NUL; longer names are refused.
inline constexpr int DB_FILE_NAME_SIZE = 255;
inline constexpr int DB_MAX_FILE_NAME_LENGTH = DB_FILE_NAME_SIZE - 1;

// Kinds of the last transfer or positioning (lastOperation).
inline constexpr int DB_OP_READ = 0;
inline constexpr int DB_OP_WRITE = 1;
inline constexpr int DB_OP_SEEK = 4;

// whence of Seek.
inline constexpr int DB_SEEK_SET = 0;
inline constexpr int DB_SEEK_CUR = 1;

// Open modes.
inline constexpr int DB_OPEN_READ_ONLY = 0;
inline constexpr int DB_OPEN_READ_WRITE = 1;

// Reclaim methods, the second argument of Alloc. Any other value: append.
inline constexpr int DB_RECLAIM_NONE = 0;
inline constexpr int DB_RECLAIM_BEST_FIT = 1;
inline constexpr int DB_RECLAIM_FIRST_FIT = 2;

// Best fit sorts surpluses into classes bounded by 0.25, 0.5 ... 2.5 times
// the requested block size.
inline constexpr int DB_SIZE_CLASS_COUNT = 10;
inline constexpr double DB_SIZE_CLASS_STEP = 0.25;

// Largest number of bytes PrevBlock reads at a time.
inline constexpr int DB_BACK_SCAN_STEP = 4000;

class DatabaseFile {
 public:
  // Closed: fileName "closed.rzd", revision 'C', error 0.
  DatabaseFile();
  // Closes the file.
  virtual ~DatabaseFile();
  DatabaseFile(const DatabaseFile&) = delete;
  DatabaseFile& operator=(const DatabaseFile&) = delete;

  // ---- Life cycle ----------------------------------------------------

  // Makes a new file (an existing one is emptied) with a static area of
  // staticAreaSize zero bytes and the revision SetRevision(revision). The
  // new file is exactly dynamicStart bytes long and holds no block.
  // A null, empty or over-long name, or a negative or overflowing size, is
  // refused with DB_ERR_CREATE before anything is touched.
  virtual int Create(const char* name, Int32LE staticAreaSize, char revision);
  // Opens an existing file; mode 0 read-only, any other read-write. Every
  // failure leaves the object closed and the file byte for byte as it was.
  virtual int Open(const char* name, int mode);
  // Writes the header back when writable, then closes. The object is closed
  // afterwards whatever happened; returns the first failure's code
  // (DB_ERR_CLOSE when the stream reported a close error).
  virtual int Close();
  // Writable: writes the header and flushes the stream. Read-only: nothing.
  virtual int Flush();
  // Allocates a block for an object of objectSize bytes, reusing a deleted
  // block by `reclaim` or appending. Returns the object address with the
  // file positioned there, or 0. When only the final header write failed the
  // address is still returned (the block is sound and the header stays dirty
  // in memory) and GetError reports the write's code. A reused block keeps
  // what the deleted object left in it, CRC slot included (after a split,
  // also the old bytes past the remainder's header); the caller overwrites
  // what it needs.
  virtual Int32LE Alloc(int objectSize, int reclaim);
  // Alloc that, when it reuses a deleted block, first zeroes the object's
  // first clearSize bytes (at most objectSize; flushed and verified) and
  // only then marks the block live. For a caller whose readers recognise an
  // object by its first bytes: a process that ends between the reuse and
  // the caller's own write must not leave the deleted object live again.
  // An appended block is not cleared (its bytes are new); clearSize 0 is
  // Alloc itself.
  Int32LE AllocClearing(int objectSize, int reclaim, int clearSize);

  // The revision from a letter: 0/' ' -> 0, 'A'/'a' -> 'A', 'B'/'b' -> 'B',
  // anything else -> 'C'.
  static char SetRevision(char letter);
  // Writes the header, the cleared file lock header and the last byte of the
  // static area of a new file.
  int InitHeader();

  // ---- Positioning and transfer --------------------------------------

  // whence DB_SEEK_SET or DB_SEEK_CUR.
  int Seek(Int32LE offset, int whence);
  // Moves to an absolute address (DB_CURRENT_ADDRESS: stays) and returns
  // the position reached; a failed seek leaves its code in error.
  Int32LE SeekTo(Int32LE address);
  // The current position; -1 when not ready (DB_ERR_NOT_READY) or when it
  // cannot be had or lies past 2^31 - 1 (DB_ERR_POSITION).
  Int32LE Tell();
  // Reads length bytes at address (DB_CURRENT_ADDRESS: where the file is).
  int Read(void* buffer, int length, Int32LE address);
  // Writes length bytes at address (DB_CURRENT_ADDRESS: where the file is).
  // flush 1 pushes them to the file; verify 1 reads them back and compares
  // CRC-32s (DB_ERR_CHECKSUM). Afterwards the file stands just after them.
  int Write(const void* buffer, int length, Int32LE address, int flush,
            int verify);

  // ---- Headers -------------------------------------------------------

  int ReadFileHeader();
  int WriteFileHeader();  // flushed and verified
  // 16 bytes at blockAddress; a wrong checkWord gives DB_ERR_SYNC with the
  // bytes left in h.
  int ReadBlockHeader(BlockHeader& h, Int32LE blockAddress);
  int WriteBlockHeader(const BlockHeader& h, Int32LE blockAddress);

  // ---- Checksums -----------------------------------------------------

  // CRC-32 of length file bytes at address; 0 when a read fails.
  std::uint32_t ComputeCrc(int length, Int32LE address, int buffered);
  // Stores the object's CRC-32 in its block's CRC slot and returns it; 0 for
  // a file without a revision letter and on any failure.
  UInt32LE WriteObjectCrc(Int32LE objectAddress);
  // 1 when the stored CRC-32 matches the object (or the file has no
  // revision letter); stored/computed, when given, receive both values.
  int CheckObjectCrc(Int32LE objectAddress, std::uint32_t* stored,
                     std::uint32_t* computed);

  // ---- Queries -------------------------------------------------------

  int StaticAreaStart() const;  // 40 for 'B'/'C'/'b'/'c', else 28
  int BlockHeaderSize() const;  // 28 for 'C'/'c', else 16
  int IsReady() const;
  int IsOpen() const;
  int IsWritable() const;
  char GetRevision() const;
  const char* GetFileName() const;
  // A new NUL-terminated copy of the seven signature bytes; null when out of
  // memory.
  std::unique_ptr<char[]> GetSignature() const;
  int GetError() const;
  int SetError(int code);
  const char* ErrorText() const;
  // DB_OP_READ, DB_OP_WRITE or DB_OP_SEEK.
  int GetLastOperation() const;
  // 1 when the in-memory header holds changes not yet on disk.
  int IsHeaderDirty() const;

  static int Exists(const char* name);
  // The file's size, -1 when it cannot be had or exceeds 2^31 - 1.
  static Int32LE SizeOf(const char* name);

  // ---- Blocks --------------------------------------------------------

  // A reusable block of blockSize bytes, already unlinked (and split when
  // larger); 0 when none.
  Int32LE ReclaimFirstFit(int blockSize);
  Int32LE ReclaimBestFit(int blockSize);
  // Marks a live block 'D' (remove 0) or 'R' and puts it at the head of the
  // deleted list. 1 when done.
  int Delete(Int32LE objectAddress, int remove);
  int Remove(Int32LE objectAddress);
  // Takes a 'D' block off the list and makes it live again. 1 when done.
  int Undelete(Int32LE objectAddress);
  // Number of blocks with a sound header, whatever their status.
  Int32LE CountBlocks();
  // Length of the deleted list (counting 'D' and 'R' blocks into the given
  // counters), or DB_INVALID_ADDRESS when the list is not kept.
  Int32LE CountDeletedBlocks(Int32LE* deleted, Int32LE* removed);
  // Object or block length of the block of objectAddress
  // (DB_CURRENT_ADDRESS: the current position); 0 on failure.
  std::uint32_t ObjectLength(Int32LE objectAddress);
  std::uint32_t BlockLength(Int32LE objectAddress);

  // Header fields, reloaded first when the copy on disk differs (and the
  // memory copy holds no unsaved change).
  Int32LE GetDeletedList();
  Int32LE GetEndOfFile();
  Int32LE GetDynamicStart();
  Int32LE GetLastBlock();
  Int32LE GetStaticAreaSize();
  // 1 when the header was reloaded from disk, else 0.
  int SyncHeader();

  // Block address of the first sound block at or after `from` (0: the start
  // of the dynamic area); the file is left positioned there. 0 when none.
  Int32LE FindBlock(Int32LE from);
  // Object address of the first live block at or after `from`.
  Int32LE FindObject(Int32LE from);
  // Block address of the block after the one found at or after
  // blockAddress (so NextBlock(0) is the second block).
  Int32LE NextBlock(Int32LE blockAddress);
  // Object address of the first live block after the one found at or after
  // blockAddress.
  Int32LE NextObject(Int32LE blockAddress);
  // Block address of the nearest live block before the object's block.
  Int32LE PrevBlock(Int32LE objectAddress);
  // Object address of the nearest live block before the object's block.
  Int32LE PrevObject(Int32LE objectAddress);

  // ---- Locks (advisory words in the file) ----------------------------

  void ClearFileLockHeader(LockHeader& header);
  void ClearRecordLockHeader(LockHeader& header);
  int ReadFileLockHeader(LockHeader& header);
  int WriteFileLockHeader(const LockHeader& header);
  int ReadRecordLockHeader(LockHeader& header, Int32LE blockAddress);
  int WriteRecordLockHeader(const LockHeader& header, Int32LE blockAddress);
  // type DB_READ_LOCK or DB_WRITE_LOCK.
  int LockFile(int type);
  int UnlockFile(int type);
  int ResetFileLock();
  // blockAddress DB_CURRENT_ADDRESS: where the file stands.
  int LockRecord(int type, Int32LE blockAddress);
  int UnlockRecord(int type, Int32LE blockAddress);
  int ResetRecordLock(Int32LE blockAddress);

 protected:
  char fileName[DB_FILE_NAME_SIZE];
  char revision;
  FileHeader header;
  FileHandle* stream;
  int lastOperation;
  int error;
  int isOpen;
  int streamOpen;
  int readable;
  int writable;
  // The in-memory header holds changes a failed write did not save.
  int headerDirty;
  // The file's length as last learned (from the file system at open and
  // header reloads, then from our own writes); kUnknownLength when unknown.
  std::int64_t fileLength;
  static constexpr std::int64_t kUnknownLength = INT64_MAX;

 private:
  // Revision traits.
  int HasCrcSlot() const;
  int HasFileLock() const;
  int HasRecordLock() const;
  int CrcSlotSize() const;

  // Life cycle and transfers.
  void MarkClosed();
  int FailOpen(int code);
  int HeaderLooksSound(const FileHeader& h) const;
  // 1 while the in-memory header holds changes this handle must still write.
  int HoldsUnsavedHeader() const;
  int ReadHeaderCopy(FileHeader& copy);
  int AdoptHeader(const FileHeader& copy);
  Int32LE ReloadIfChanged(const Int32LE FileHeader::*field);
  int VerifyWritten(const void* buffer, int length, std::int64_t pos,
                    int flushed);
  int RangeCrc(int length, Int32LE address, int buffered, std::uint32_t& crc);

  // Where the blocks end: endOfFile, or the real end of a file shorter
  // than its header says.
  std::int64_t DataEnd() const;
  // Asks the file system for the length when endOfFile claims more than is
  // known.
  void LearnFileLength();
  // Records bytes written up to `end`.
  void NoteWritten(std::int64_t end);

  // Block checks.
  int BlockIsSound(const BlockHeader& h, std::int64_t blockAddress) const;
  int ReadSoundBlockHeader(BlockHeader& h, Int32LE blockAddress);
  Int32LE BlockAddressOf(Int32LE objectAddress);
  int ReadObjectBlock(Int32LE objectAddress, BlockHeader& h);

  // Deleted-block list.
  int LinkIsSound(Int32LE link) const;
  std::int64_t ListWalkLimit() const;
  int CheckListEntry(Int32LE at, BlockHeader& h);
  // One entry of a deleted-list walk: the entry at `at` with its header h,
  // and its predecessor (0 and an unused header for the list's head).
  // Returns 1 to stop the walk there.
  using ListStep = std::function<int(Int32LE at, BlockHeader& h, Int32LE previous,
                                     BlockHeader& previousHeader)>;
  // Walks the deleted list from its head, each entry checked before step
  // sees it, at most ListWalkLimit steps. Returns kListStopped when step
  // stopped it, kListOk at the end of the list, kListReadFailed when a read
  // failed, or the damage found (deleted_list.h), the list then abandoned.
  int WalkDeletedList(const ListStep& step);
  void AbandonDeletedList();
  int Relink(Int32LE previous, BlockHeader& previousHeader, Int32LE next);
  int SplitBlock(Int32LE block, const BlockHeader& h, int blockSize,
                 Int32LE previous, BlockHeader& previousHeader);

  // Locks.
  int LockWord(int fileLock, Int32LE base, int type, int lock);
  int RecordLockWord(Int32LE blockAddress, int type, int lock);
  int WriteLockWord(Int32LE address, const UInt32LE& word);
};

#endif  // QUILLCART_DBLIB_ENGINE_DATABASE_FILE_H_
