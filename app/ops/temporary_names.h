// The names mkstemp and mkdtemp make: a fixed start and six letters or
// digits in place of "XXXXXX". Used to tell the program's own temporary
// files and folders from anything else in a folder.

#ifndef QUILLCART_APP_OPS_TEMPORARY_NAMES_H_
#define QUILLCART_APP_OPS_TEMPORARY_NAMES_H_

#include <string>
#include <vector>

// True when name is start followed by exactly six ASCII letters or digits.
bool IsTemporaryName(const std::string& name, const std::string& start);

// The paths of the entries in folder whose names IsTemporaryName accepts
// (none when the folder cannot be read).
std::vector<std::string> TemporaryNamesIn(const std::string& folder, const std::string& start);

#endif  // QUILLCART_APP_OPS_TEMPORARY_NAMES_H_
