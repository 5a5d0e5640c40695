// Writing whole files and appending to them, with every write checked.
//
// ReplaceFileContents replaces a file so that a reader, or the next start
// after a crash, sees either the old file whole or the new one whole.
// The new bytes go to a temporary file in the same folder (so the final
// rename stays within one file system), every write is checked, the data
// is flushed to disk and the close checked, and only then is the temporary
// renamed over the original. The original's permission bits are kept.
// When the path is a symbolic link, the file it points to is replaced and
// the link stays.

#ifndef QUILLCART_DBLIB_UTIL_FILE_WRITE_H_
#define QUILLCART_DBLIB_UTIL_FILE_WRITE_H_

#include <cstddef>

// Returns true when path now holds exactly the given bytes. On false the
// original file is untouched and no temporary file is left behind.
bool ReplaceFileContents(const char* path, const char* bytes,
                         std::size_t size);

// Writes all size bytes to the descriptor, resuming after short writes and
// interruptions. False on the first failed write.
bool WriteFully(int fd, const char* bytes, std::size_t size);

#endif  // QUILLCART_DBLIB_UTIL_FILE_WRITE_H_
