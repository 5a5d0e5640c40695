// The library's error codes. Every operation that can fail stores one of
// these in the object that failed (most often the DatabaseFile) and, unless
// it returns a flag or an address, returns it as well. 0 means success.
// DatabaseErrorText gives the fixed English text of a code.

#ifndef QUILLCART_DBLIB_ENGINE_DB_ERRORS_H_
#define QUILLCART_DBLIB_ENGINE_DB_ERRORS_H_

inline constexpr int DB_ERR_NONE = 0;
inline constexpr int DB_ERR_INVALID_CODE = 1;
inline constexpr int DB_ERR_ACCESS_VIOLATION = 2;
inline constexpr int DB_ERR_ASSERTION = 3;
inline constexpr int DB_ERR_WRONG_TYPE = 4;
inline constexpr int DB_ERR_BAD_ADDRESS = 5;
inline constexpr int DB_ERR_BAD_REFERENCE = 6;
inline constexpr int DB_ERR_BLOCK_ALLOC = 7;
inline constexpr int DB_ERR_CACHE_FULL = 8;
inline constexpr int DB_ERR_CHECKSUM = 9;
inline constexpr int DB_ERR_DIVIDE_BY_ZERO = 10;
inline constexpr int DB_ERR_DUPLICATE = 11;
inline constexpr int DB_ERR_NOT_FOUND = 12;
inline constexpr int DB_ERR_EOF = 13;
inline constexpr int DB_ERR_CLOSE = 14;
inline constexpr int DB_ERR_CORRUPT = 15;
inline constexpr int DB_ERR_CREATE = 16;
inline constexpr int DB_ERR_EXISTS = 17;
inline constexpr int DB_ERR_CLOSED_FILE = 18;
inline constexpr int DB_ERR_NOT_READY = 19;
inline constexpr int DB_ERR_NO_WRITE = 20;
inline constexpr int DB_ERR_OPEN = 21;
inline constexpr int DB_ERR_POSITION = 22;
inline constexpr int DB_ERR_READ = 23;
inline constexpr int DB_ERR_SEEK = 24;
inline constexpr int DB_ERR_WRITE = 25;
inline constexpr int DB_ERR_INSERT = 26;
inline constexpr int DB_ERR_NO_MEMORY = 27;
inline constexpr int DB_ERR_NO_DATABASE = 28;
inline constexpr int DB_ERR_NO_FILE = 29;
inline constexpr int DB_ERR_NO_OBJECTS = 30;
inline constexpr int DB_ERR_NULL_POINTER = 31;
inline constexpr int DB_ERR_OBJECT_EXISTS = 32;
inline constexpr int DB_ERR_FILE_IN_USE = 33;
inline constexpr int DB_ERR_OVERFLOW = 34;
inline constexpr int DB_ERR_PARSE = 35;
inline constexpr int DB_ERR_INVALID_PATH = 36;
inline constexpr int DB_ERR_READ_ONLY = 37;
inline constexpr int DB_ERR_STACK_EMPTY = 38;
inline constexpr int DB_ERR_STACK_FULL = 39;
inline constexpr int DB_ERR_SYNC = 40;
inline constexpr int DB_ERR_UNDERFLOW = 41;
inline constexpr int DB_ERR_WRONG_FILE_TYPE = 42;
inline constexpr int DB_ERR_LOCK_TYPE = 43;
inline constexpr int DB_ERR_FILE_LOCK_HEADER = 44;
inline constexpr int DB_ERR_FILE_LOCK = 45;
inline constexpr int DB_ERR_RECORD_LOCK_HEADER = 46;
inline constexpr int DB_ERR_RECORD_LOCK = 47;

// Number of codes in the table (0 .. DB_ERR_COUNT - 1).
inline constexpr int DB_ERR_COUNT = 48;

// The text of a code, a constant string the caller must not free. Every
// code outside the table gives the text of DB_ERR_INVALID_CODE.
const char* DatabaseErrorText(int code) noexcept;

#endif  // QUILLCART_DBLIB_ENGINE_DB_ERRORS_H_
