// Stored strings of StoredObject: a 4-byte length and the text bytes
// (layout in object_header.h).

#include <cstdint>
#include <cstring>
#include <new>

#include "dblib/engine/database_file.h"
#include "dblib/engine/db_errors.h"
#include "dblib/objects/object_database.h"
#include "dblib/objects/stored_object.h"
#include "dblib/types/uint32le.h"

namespace {

// The one content byte of a stored null text.
const char kNullStringByte = 0;

}  // namespace

int StoredObject::StringSize(const char* text) {
  if (text == nullptr) return DB_STRING_LENGTH_SIZE + DB_NULL_STRING_LENGTH;
  return static_cast<int>(std::strlen(text)) + DB_STRING_LENGTH_SIZE;
}

int StoredObject::WriteString(const char* text, Int32LE at) {
  DatabaseFile* file = DataFile();
  if (file == nullptr) return DB_ERR_NO_DATABASE;
  const std::size_t length =
      text != nullptr ? std::strlen(text) : DB_NULL_STRING_LENGTH;
  // A file address is 32-bit: no longer text can be stored.
  if (length > static_cast<std::size_t>(INT32_MAX) - DB_STRING_LENGTH_SIZE)
    return database->SetDataFileError(DB_ERR_WRITE);
  const UInt32LE n(static_cast<unsigned>(length));
  const char* bytes = text != nullptr ? text : &kNullStringByte;

  if (file->Write(&n, DB_STRING_LENGTH_SIZE, at, 1, 1) != DB_ERR_NONE ||
      (length > 0 && file->Write(bytes, static_cast<int>(length),
                                 DB_CURRENT_ADDRESS, 1, 1) != DB_ERR_NONE))
    return database->GetDataFileError();
  return DB_ERR_NONE;
}

std::unique_ptr<char[]> StoredObject::ReadString(Int32LE at) {
  DatabaseFile* file = DataFile();
  if (file == nullptr) return nullptr;
  UInt32LE n;
  if (file->Read(&n, DB_STRING_LENGTH_SIZE, at) != DB_ERR_NONE) return nullptr;

  // The stored length is distrusted: it must fit in what the file holds
  // after it, or a damaged word would make us allocate and read gigabytes.
  // The size comes from the file system; should the name no longer lead
  // there (a relative name after a change of directory), the header's end
  // of file bounds it instead.
  const std::int64_t position = static_cast<int>(file->Tell());
  std::int64_t size =
      static_cast<int>(DatabaseFile::SizeOf(file->GetFileName()));
  if (size < 0) size = static_cast<int>(file->GetEndOfFile());
  if (position < 0 ||
      static_cast<std::int64_t>(static_cast<unsigned>(n)) > size - position) {
    file->SetError(DB_ERR_CORRUPT);
    return nullptr;
  }

  const std::size_t length = static_cast<unsigned>(n);
  std::unique_ptr<char[]> text(new (std::nothrow) char[length + 1]);
  if (!text) {
    file->SetError(DB_ERR_NO_MEMORY);
    return nullptr;
  }
  if (length > 0 &&
      file->Read(text.get(), static_cast<int>(length),
                 Int32LE(static_cast<int>(position))) != DB_ERR_NONE)
    return nullptr;
  text[length] = '\0';
  return text;
}
