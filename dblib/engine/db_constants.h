// Named values shared by the file engine, the index, the object layer and
// the application. They are portable values because they are compared with,
// and copied into, stored fields.
//
// Sizes, letters and codes that belong to one on-disk structure live in the
// header of that structure (file_header.h, block_header.h, lock_header.h).

#ifndef QUILLCART_DBLIB_ENGINE_DB_CONSTANTS_H_
#define QUILLCART_DBLIB_ENGINE_DB_CONSTANTS_H_

#include "dblib/types/int32le.h"
#include "dblib/types/uint32le.h"

// First word of every block header (bytes FE FE 00 00); any other value
// means the address is not the start of a block.
inline constexpr UInt32LE DB_CHECK_WORD{0xFEFEu};

// File address of the file header.
inline constexpr Int32LE DB_START_ADDRESS{0};

// As an address argument of Read, Write and SeekTo: the current position.
inline constexpr Int32LE DB_CURRENT_ADDRESS{-1};

// As the header's deleted-list head: the list is no longer kept.
// Same value as DB_CURRENT_ADDRESS; the place of use tells them apart.
inline constexpr Int32LE DB_INVALID_ADDRESS{-1};

// Version word written into every new file's header (never tested on open).
inline constexpr Int32LE DB_FILE_VERSION{4000};

// B-tree order and node entry size that a new index slot starts with.
inline constexpr Int32LE DB_DEFAULT_ORDER{29};
inline constexpr Int32LE DB_DEFAULT_ENTRY_SIZE{64};

#endif  // QUILLCART_DBLIB_ENGINE_DB_CONSTANTS_H_
