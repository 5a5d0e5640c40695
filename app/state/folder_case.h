// Whether a folder tells names apart by the case of their letters.
//
// FAT and exFAT sticks, NTFS and folders marked case-insensitive find a
// file under any case of its name: there "LIST.QDB" is list.qdb. Only the
// file system knows, so it is asked: an entry of the folder, looked up again
// under its name with the case of its letters swapped, must be that very
// entry. Where the swapped name is missing or another file the folder is
// case-sensitive. A file with more than one link is passed over (a second
// link may stand under the other case); a folder with no entry to try
// counts as case-sensitive. Letters are A-Z and a-z only.

#ifndef QUILLCART_APP_STATE_FOLDER_CASE_H_
#define QUILLCART_APP_STATE_FOLDER_CASE_H_

#include <string>

// True when folder ignores case in names; false when it does not, cannot
// be read, or has no entry that tells.
bool FolderIgnoresCase(const std::string& folder);

#endif  // QUILLCART_APP_STATE_FOLDER_CASE_H_
