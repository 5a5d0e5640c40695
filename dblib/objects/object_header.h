// ObjectHeader opens every stored object in a data file: the id of the
// object's class, which a reader compares with its own before it trusts the
// rest, and the object's own file address as Alloc returned it. A derived
// class allocates StoredSize + DB_OBJECT_HEADER_SIZE bytes so that the
// header and its fields follow each other in one block.
//
// ObjectHeader (at the object address):
//   OFFSET SIZE DESCRIPTION
//   0      4    classId: the derived class's id (Int32LE)
//   4      4    address: the object's own object address (Int32LE)
//
// Stored string (StoredObject::WriteString / ReadString):
//   OFFSET SIZE DESCRIPTION
//   0      4    length n (UInt32LE)
//   4      n    the text bytes, no terminating NUL
// A null text is stored as length 1 and one zero byte; an empty text as
// length 0 and nothing after it.

#ifndef QUILLCART_DBLIB_OBJECTS_OBJECT_HEADER_H_
#define QUILLCART_DBLIB_OBJECTS_OBJECT_HEADER_H_

#include <type_traits>

#include "dblib/types/int32le.h"

inline constexpr int DB_OBJECT_HEADER_SIZE = 8;

// Size of a stored string's length prefix.
inline constexpr int DB_STRING_LENGTH_SIZE = 4;
// Stored length of a null text, and its one byte of content.
inline constexpr int DB_NULL_STRING_LENGTH = 1;

struct ObjectHeader {
  // A new header holds 0 in both fields.
  constexpr ObjectHeader() noexcept = default;
  constexpr ObjectHeader(Int32LE id, Int32LE objectAddress) noexcept
      : classId(id), address(objectAddress) {}

  Int32LE classId;
  Int32LE address;
};

static_assert(sizeof(ObjectHeader) == DB_OBJECT_HEADER_SIZE);
static_assert(alignof(ObjectHeader) == 1);
static_assert(std::is_trivially_copyable_v<ObjectHeader>);

#endif  // QUILLCART_DBLIB_OBJECTS_OBJECT_HEADER_H_
