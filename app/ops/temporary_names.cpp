/*
 * Recognises mkstemp-style names, a given start followed by six ASCII letters or digits, and lists
 * matching folder entries as joined paths.
 */
#include "app/ops/temporary_names.h"

#include <dirent.h>

#include <algorithm>

namespace {

constexpr std::string::size_type kUniqueLength = 6;

bool UniqueChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool IsTemporaryName(const std::string& name, const std::string& start) {
  // The length is checked first, so both ranges lie inside name. With start ".qc", ".qcAb12Z9"
  // passes, while ".qcAb12Z" and ".qc-b12Z9" fail.
  return name.size() == start.size() + kUniqueLength && name.compare(0, start.size(), start) == 0 &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(start.size()), name.end(),
                     UniqueChar);
}

std::vector<std::string> TemporaryNamesIn(const std::string& folder, const std::string& start) {
  std::vector<std::string> paths;
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return paths;
  // Entries of any type match, folders included, in readdir's order.
  while (const dirent* entry = ::readdir(listing)) {
    if (IsTemporaryName(entry->d_name, start)) paths.push_back(folder + "/" + entry->d_name);
  }
  ::closedir(listing);
  return paths;
}
