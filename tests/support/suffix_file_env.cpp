/*
 * Routes each file call by name. For checks whether the name ends with the suffix and then
 * forwards the call unchanged to the chosen layer on a match, or to the default layer otherwise.
 */
#include "support/suffix_file_env.h"

#include <utility>

SuffixFileEnv::SuffixFileEnv(std::string suffix, FileEnv* chosen)
    : suffix_(std::move(suffix)), chosen_(chosen) {}

FileEnv* SuffixFileEnv::For(const char* name) const {
  // A null name counts as empty, so it matches only an empty suffix.
  const std::string n = name ? name : "";
  const bool match = n.size() >= suffix_.size() &&
                     n.compare(n.size() - suffix_.size(), suffix_.size(), suffix_) == 0;
  return match ? chosen_ : FileEnv::Default();
}

std::unique_ptr<FileStream> SuffixFileEnv::Create(const char* name) {
  return For(name)->Create(name);
}

std::unique_ptr<FileStream> SuffixFileEnv::Open(const char* name, bool writable) {
  return For(name)->Open(name, writable);
}

int SuffixFileEnv::Exists(const char* name) { return For(name)->Exists(name); }

std::int64_t SuffixFileEnv::Size(const char* name) { return For(name)->Size(name); }
