// Telling a folder that ignores case from one that does not, by asking the
// file system.
#include "app/state/folder_case.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/case_insensitive_folder.h"
#include "support/temp_dir.h"

namespace {

void Make(const std::string& path) { std::ofstream(path) << "x"; }

// However its entries are spelt, a folder where case counts says no: a
// second link under the other case is no proof, nor is a file of each case.
TEST(FolderCaseTest, AFolderWhereCaseCountsSaysNo) {
  struct Case {
    const char* what;
    std::vector<const char*> files;  // made in this order
    std::vector<const char*> links;  // a second link to the first file each
    std::vector<const char*> folders;
  };
  const Case cases[] = {
      {"one file", {"list.qdb"}, {}, {}},
      {"a file of each case", {"Notes", "NOTES"}, {}, {}},
      {"the same file under both cases", {"notes"}, {"NOTES"}, {}},
      {"a folder", {}, {}, {"Sub"}},
      {"no letters", {"123", "4.5"}, {}, {}},
      {"empty", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const char* name : c.folders) std::filesystem::create_directory(dir.File(name));
    for (const char* name : c.files) Make(dir.File(name));
    for (const char* name : c.links) {
      std::filesystem::create_hard_link(dir.File(c.files[0]), dir.File(name));
    }
    EXPECT_FALSE(FolderIgnoresCase(dir.path()));
  }
  EXPECT_FALSE(FolderIgnoresCase("/no/such/folder"));
}

TEST(FolderCaseTest, AFolderThatIgnoresCaseSaysYes) {
  TempDir dir;
  CaseInsensitiveFolder stick(dir.path());
  if (!stick.Ready()) GTEST_SKIP() << "no folder that ignores case: " << stick.Why();
  const std::string sub = stick.path() + "/Sub";
  std::filesystem::create_directory(sub);
  Make(sub + "/list.qdb");
  EXPECT_TRUE(FolderIgnoresCase(stick.path())) << "told by a folder in it";
  EXPECT_TRUE(FolderIgnoresCase(sub)) << "told by a file";
}

}  // namespace
