/*
 * Gives each test a uniquely named folder under $TMPDIR or /tmp and deletes it recursively on
 * destruction. The running test's name goes into the folder name.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

std::string TestTag() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string tag = info != nullptr
                        ? std::string(info->test_suite_name()) + "-" + info->name()
                        : std::string("test");
  for (char& c : tag) {
    // Characters other than letters, digits and hyphens become underscores, so the tag is safe in
    // a path.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
  }
  if (tag.size() > 80) tag.resize(80);
  return tag;
}

}  // namespace

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = (base != nullptr && base[0] != '\0') ? base : "/tmp";
  pattern += "/quillcart-" + TestTag() + "-XXXXXX";
  // mkdtemp fills in the XXXXXX in place, so it needs a writable, null-terminated buffer.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
    return;
  }
  path_ = buf.data();
}

TempDir::~TempDir() {
  // If creation failed, path_ stays empty and nothing is removed.
  if (path_.empty()) return;
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::File(const std::string& name) const { return path_ + "/" + name; }
