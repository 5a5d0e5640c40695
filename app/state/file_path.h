// File names between the toolkit and the database library.
//
// The library takes file names as zero-terminated bytes. They are converted
// the way the toolkit's own file functions convert them (wxString::fn_str),
// so wxFileExists, wxRemoveFile and the library always mean the same file.

#ifndef QUILLCART_APP_STATE_FILE_PATH_H_
#define QUILLCART_APP_STATE_FILE_PATH_H_

#include <wx/string.h>

#include <string>

inline std::string FilePathBytes(const wxString& path) {
  const wxCharBuffer bytes = path.fn_str();
  return bytes.data() != nullptr ? std::string(bytes.data()) : std::string();
}

inline wxString FilePathFromBytes(const char* bytes) {
  return wxString(bytes, *wxConvFileName);
}

// True when both paths name one existing file (device and inode), however
// they are spelt: relative or absolute, through a link.
bool SameFile(const wxString& a, const wxString& b);

// Removes the file at path without a toolkit message (the caller reports);
// true when nothing is left there. A folder there is not removed.
bool RemoveQuietly(const wxString& path);

#endif  // QUILLCART_APP_STATE_FILE_PATH_H_
