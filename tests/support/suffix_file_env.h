// A file layer that sends the files of one name suffix to a chosen layer
// (a FaultyFileEnv, say) and every other file to the default one.

#ifndef QUILLCART_TESTS_SUPPORT_SUFFIX_FILE_ENV_H_
#define QUILLCART_TESTS_SUPPORT_SUFFIX_FILE_ENV_H_

#include <cstdint>
#include <memory>
#include <string>

#include "dblib/engine/file_env.h"

// Opens files whose name ends with `suffix` through `chosen` and every other
// file through the default layer, so that a test can fail the writes of the
// data file alone, or of the index file alone.
class SuffixFileEnv : public FileEnv {
 public:
  SuffixFileEnv(std::string suffix, FileEnv* chosen);
  std::unique_ptr<FileStream> Create(const char* name) override;
  std::unique_ptr<FileStream> Open(const char* name, bool writable) override;
  int Exists(const char* name) override;
  std::int64_t Size(const char* name) override;

 private:
  FileEnv* For(const char* name) const;
  std::string suffix_;
  FileEnv* chosen_;
};

#endif  // QUILLCART_TESTS_SUPPORT_SUFFIX_FILE_ENV_H_
