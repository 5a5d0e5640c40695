// StoredObject is the abstract base of every object kept in the data file of
// an ObjectDatabase. It binds the object to its database and to its file
// address, writes and reads the ObjectHeader that opens every stored object
// and the length-prefixed stored strings (layouts in object_header.h), and
// forwards key operations to the B-tree of one of the database's index
// slots. A derived class supplies the five operations that make it
// persistent: Read, Write, Find, Delete and StoredSize.
//
// The object does not own its database; the database must outlive it or be
// detached by closing. An object without a database (default-made, or
// whose Attach was refused) never touches a file: every operation returns
// DB_ERR_NO_DATABASE, 0 or null. The same holds while the bound database has
// no data file (after Close).
//
// Error codes are those of db_errors.h; operations returning 1 / 0 leave the
// reason in the data file's or the index file's error code, which the
// ObjectDatabase gives access to.

#ifndef QUILLCART_DBLIB_OBJECTS_STORED_OBJECT_H_
#define QUILLCART_DBLIB_OBJECTS_STORED_OBJECT_H_

#include <memory>

#include "dblib/objects/object_header.h"
#include "dblib/types/int32le.h"

class DatabaseFile;
class IndexKey;
class IndexTree;
class ObjectDatabase;

class StoredObject {
 public:
  StoredObject(const StoredObject&) = default;
  StoredObject& operator=(const StoredObject&) = default;
  virtual ~StoredObject() = default;

  // ---- What the derived class supplies --------------------------------

  // Reads the ObjectHeader and the fields at address; 0 when read.
  virtual int Read(Int32LE address) = 0;
  // Allocates a block (StoredSize + DB_OBJECT_HEADER_SIZE bytes), writes
  // the header and the fields and, when the database uses indexes, adds the
  // keys; 0 when written.
  virtual int Write() = 0;
  // Looks the object up by its key: 1 with `address` set when found, else 0.
  virtual int Find() = 0;
  // Deletes the object and its keys; 1 when deleted.
  virtual int Delete() = 0;
  // Bytes of the object's fields, without the ObjectHeader.
  virtual int StoredSize() = 0;

  // ---- Binding -------------------------------------------------------

  // 0 and binds the object to db; DB_ERR_NO_DATABASE with nothing changed
  // when db is null or has no data file.
  int Attach(ObjectDatabase* db);
  ObjectDatabase* GetDatabase() const { return database; }
  Int32LE GetAddress() const { return address; }
  void SetAddress(Int32LE a) { address = a; }
  // 1 when the bound database keeps index slots.
  int UsingIndexes() const;

  // ---- Headers and strings -------------------------------------------

  // The 8 header bytes at address (DB_CURRENT_ADDRESS: where the file
  // stands), written with flush and verify. Error code.
  int WriteObjectHeader(const ObjectHeader& header, Int32LE address);
  int ReadObjectHeader(ObjectHeader& header, Int32LE address);

  // Stored size of a text: its length + 4, or 5 for a null text.
  static int StringSize(const char* text);
  // Writes text (may be null) as a stored string at address. Error code.
  int WriteString(const char* text, Int32LE address);
  // Reads the stored string at address into a new NUL-terminated buffer;
  // null when it cannot be read, when its length reaches past the end of
  // the file (DB_ERR_CORRUPT in the data file) or when the buffer cannot be
  // had (DB_ERR_NO_MEMORY in the data file).
  std::unique_ptr<char[]> ReadString(Int32LE address);

  // ---- Whole-object operations ---------------------------------------

  // onlyIfAbsent != 0 and Find succeeds: 1, nothing written. Else Write:
  // 1 when it returned 0, else 0.
  int Store(int onlyIfAbsent);
  // Marks the object at address deleted (status 'D'); 1 when done.
  int DeleteAt(Int32LE address);
  // Read at address; on success `address` becomes it and the result is 1.
  // On failure 0 and `address` unchanged.
  int ReadAt(Int32LE address);
  // Read of the object's own address; 1 on success.
  int Reread();
  // The result of Find.
  int Exists();

  // ---- Keys ----------------------------------------------------------
  // Each works on the tree of index slot `slot`, with key the entry to
  // insert, find or delete and scratch a key of the same class for the
  // tree's working copies. 1 / 0; a slot without an open tree gives 0 and
  // changes nothing.

  int AddKey(IndexKey& key, IndexKey& scratch, int slot, int flush);
  // On success the stored entry has been copied into key.
  int FindKey(IndexKey& key, IndexKey& scratch, int slot, int sync);
  int DeleteKey(IndexKey& key, IndexKey& scratch, int slot, int flush);

 protected:
  // No database, address 0.
  StoredObject() = default;
  // Attach(db) with its result ignored: a database without a data file
  // leaves the object unbound.
  explicit StoredObject(ObjectDatabase* db);

  // The bound database's data file, or null.
  DatabaseFile* DataFile() const;
  // The open tree of the bound database's slot, or null.
  IndexTree* Tree(int slot) const;

  ObjectDatabase* database = nullptr;
  // The object's file address; 0 while it has not been stored or found.
  Int32LE address;
};

#endif  // QUILLCART_DBLIB_OBJECTS_STORED_OBJECT_H_
