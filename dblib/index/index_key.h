// IndexKey is the abstract key of a B-tree index. The tree never knows what a
// key holds: it copies the key's bytes in and out of node entries through
// `data` and `child`, and asks the key to compare itself with another key of
// the same class. A user of the library derives its own key class, which
// points `data` at its own key bytes when it constructs the base.
//
// Node entry (the same bytes in memory and in the file):
//   OFFSET SIZE     DESCRIPTION
//   0      4        child: object address of the node holding the keys
//                   between this entry and the next; 0 in a leaf (Int32LE)
//   4      KeySize  the key data bytes, laid out by the key class
//
// Keys travel in pairs: every tree operation takes the caller's key and a
// scratch key of the same class, and changes the child word and data bytes
// of both. The tree compares only through IsEqual and IsGreater, always as
// "the key looked for" against "an entry copied into the scratch key", so a
// key class may read the other key through `data` or through the member
// `data` points at.

#ifndef QUILLCART_DBLIB_INDEX_INDEX_KEY_H_
#define QUILLCART_DBLIB_INDEX_INDEX_KEY_H_

#include "dblib/types/int32le.h"

// Bytes of the child word that opens every node entry.
inline constexpr int DB_ENTRY_CHILD_SIZE = 4;

class IndexKey {
 public:
  // child := 0; data := keyData (not owned; it must outlive the key).
  explicit IndexKey(void* keyData) noexcept;
  virtual ~IndexKey();

  // A shallow copy would leave two keys sharing one data buffer.
  IndexKey(const IndexKey&) = delete;
  IndexKey& operator=(const IndexKey&) = delete;

  // Number of key data bytes behind `data`.
  virtual int KeySize() const = 0;
  // Nonzero when this key equals `other` (duplicates for the tree).
  virtual int IsEqual(const IndexKey& other) const = 0;
  // Nonzero when this key sorts after `other`.
  virtual int IsGreater(const IndexKey& other) const = 0;

  // Bytes of one node entry holding this key: KeySize + 4.
  int EntrySize() const { return KeySize() + DB_ENTRY_CHILD_SIZE; }

  // Child-address word that travels with the key into and out of entries.
  Int32LE child;
  // The KeySize key data bytes, owned by the derived class.
  unsigned char* data;
};

#endif  // QUILLCART_DBLIB_INDEX_INDEX_KEY_H_
