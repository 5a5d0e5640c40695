// ObjectDatabase is what a program opens to store objects: one data file (a
// revision 'C' DatabaseFile) that holds the objects, and a table of index
// slots, each holding a B-tree in an index file of its own (index_slot.h).
// It opens or creates both kinds of file in one call, tells whether the
// data file already existed and whether an index file had to be made anew,
// hands the data file and the trees to stored objects, closes everything in
// a fixed order (the data file first, then the slots from 0 up) and gives
// access to the error codes and texts of each file.
//
// The database owns its data file and slot table; each slot owns its tree,
// each tree its index file. Destroying the database closes and frees all of
// them, whatever failed. The Release calls hand ownership to the caller.
//
// An open that fails part way leaves what it opened open ("half open");
// Close or destruction cleans up. mode 0 opens files read-only, any other
// value read/write; a file that an open has to create is always read/write.
//
// States:
//   closed              construction, Close: no data file, no slot table
//   open, no indexes    Open with useIndex 0: GetIndex gives null
//   open with indexes   Open with useIndex 1, OpenShared, OpenMany
//   half open           an open that failed after some step

#ifndef QUILLCART_DBLIB_OBJECTS_OBJECT_DATABASE_H_
#define QUILLCART_DBLIB_OBJECTS_OBJECT_DATABASE_H_

#include <memory>

#include "dblib/engine/database_file.h"
#include "dblib/objects/index_slot.h"
#include "dblib/types/int32le.h"

class IndexKey;
class IndexTree;

class ObjectDatabase {
 public:
  ObjectDatabase() = default;
  ObjectDatabase(const ObjectDatabase&) = delete;
  ObjectDatabase& operator=(const ObjectDatabase&) = delete;
  // Closes, then frees whatever is left.
  ~ObjectDatabase();

  // ---- Opening and closing -------------------------------------------

  // Opens dataName, or creates it with staticAreaSize bytes of static area
  // when it does not exist. useIndex 1: one index slot, whose file
  // indexName is opened (data file present), or created with room for
  // treeCount trees (data file absent, or index file absent: then
  // IndexCreated(0) is 1). Error code; DB_ERR_NO_MEMORY when the slot table
  // cannot be had.
  int Open(const char* dataName, const char* indexName, const IndexKey* key,
           Int32LE order, int mode, int useIndex, Int32LE staticAreaSize,
           int treeCount);
  // Opens or creates dataName and takes over a slot table whose trees the
  // caller opened. The table is moved from only on success; a null table
  // means no indexes.
  int OpenShared(const char* dataName,
                 std::unique_ptr<IndexSlotTable>&& indexes, int mode,
                 Int32LE staticAreaSize);
  // As Open with count index files indexNames[0 .. count - 1] (at most
  // DB_MAX_INDEXES), each created with one tree when absent. count <= 0
  // opens the data file only and reads nothing of indexNames.
  int OpenMany(const char* dataName, const char* const* indexNames, int count,
               const IndexKey* key, Int32LE order, int mode,
               Int32LE staticAreaSize);
  // Closes the data file, then every slot from 0 up. Goes on past a
  // failure and returns the first error; whatever failed to close is kept
  // (its error stays readable) and the slot table is kept with it.
  int Close();

  // Closes any data file, then creates or opens name as the data file.
  // After a failed create or open the closed file object stays, so that
  // its error can be read.
  int CreateDataFile(const char* name, Int32LE staticAreaSize);
  int OpenDataFile(const char* name, int mode);
  // 0 without a data file. A failed close keeps the file object.
  int CloseDataFile();

  // Closes the slot, then makes a tree(key, order, -1) there and creates
  // the index file with room for treeCount trees (at least 1), the first
  // initialised empty. The tree keeps the file even when creating it
  // failed, so its error can be read.
  int CreateIndex(const char* name, int slot, const IndexKey* key,
                  Int32LE order, int treeCount);
  // Closes the slot, then makes a tree(key, order, -1) there and opens the
  // existing index file name with mode.
  int OpenIndex(const char* name, int slot, const IndexKey* key, Int32LE order,
                int mode);
  // Closes and frees the slot's tree (0 when it has none); clears inUse. A
  // failed close keeps the tree.
  int CloseIndex(int slot);

  // Hand the data file and/or the slot table to the caller without
  // closing them.
  struct Released {
    std::unique_ptr<DatabaseFile> dataFile;
    std::unique_ptr<IndexSlotTable> indexes;
  };
  [[nodiscard]] Released Release();
  [[nodiscard]] std::unique_ptr<DatabaseFile> ReleaseDataFile();
  [[nodiscard]] std::unique_ptr<IndexSlotTable> ReleaseIndexes();

  // ---- Queries -------------------------------------------------------

  DatabaseFile* GetDataFile() const { return dataFile.get(); }
  // The slot's open tree; null without a slot table, for a slot outside
  // it, or for a closed slot.
  IndexTree* GetIndex(unsigned slot) const;
  int UsesIndexes() const { return useIndexes == 1; }
  int DataFileExisted() const { return dataFileExisted == 1; }
  // 1 when the last open created the slot's index file beside an existing
  // data file; 0 for a slot that does not exist.
  int IndexCreated(int slot) const;

  // ---- Errors --------------------------------------------------------
  // Without a data file, or without an open tree in the slot, these give
  // DB_ERR_NO_DATABASE (or its text) and store nothing.

  int GetDataFileError() const;
  int SetDataFileError(int code);
  int GetIndexError(int slot) const;
  int SetIndexError(int code, int slot);
  const char* DataFileErrorText() const;
  const char* IndexErrorText(int slot) const;

 private:
  // The slot of the table, or null without a table or outside it.
  IndexSlot* Slot(int slot) const;
  // Steps 3 and 4 of the opens: the data file, then whether it existed.
  int OpenOrCreateDataFile(const char* dataName, int mode,
                           Int32LE staticAreaSize);
  // Opens the slot's index file, or creates it with treeCount trees when
  // absent (marking the slot created when the data file existed).
  int OpenOrCreateIndex(const char* name, int slot, const IndexKey* key,
                        Int32LE order, int mode, int treeCount);

  std::unique_ptr<DatabaseFile> dataFile;
  std::unique_ptr<IndexSlotTable> indexes;
  int dataFileExisted = 0;
  int useIndexes = 0;
};

#endif  // QUILLCART_DBLIB_OBJECTS_OBJECT_DATABASE_H_
