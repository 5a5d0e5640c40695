// ReplacingFile's check that a rename over the target can succeed, decided
// before anything is written. The rules are tested as a table (the test
// runs as the superuser, who passes most of them), the facts on real files.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ops/replacing_file.h"
#include "support/file_flags.h"
#include "support/temp_dir.h"

namespace {

// Each row starts from a base that is allowed: a writable folder owned by another user, holding an
// existing file also owned by another, renamed by user kMe. One change is applied and
// RenameAllowed is checked against the expected answer.
TEST(ReplacingFileTest, RenameIsAllowedByTheSystemsRules) {
  constexpr uid_t kMe = 1000;
  constexpr uid_t kOther = 1001;
  ReplaceFacts base;
  base.folderWritable = true;
  base.folderOwner = kOther;
  base.targetExists = true;
  base.targetOwner = kOther;
  base.user = kMe;
  struct Case {
    const char* what;
    // A lambda with no captures converts to this plain function pointer, so the whole table can be
    // a constant array.
    void (*change)(ReplaceFacts&);
    bool allowed;
  } cases[] = {
      {"another's file in a plain folder", [](ReplaceFacts&) {}, true},
      {"a folder without write access", [](ReplaceFacts& f) { f.folderWritable = false; }, false},
      {"a new file", [](ReplaceFacts& f) { f.targetExists = false; }, true},
      {"a new file, folder not writable",
       [](ReplaceFacts& f) {
         f.targetExists = false;
         f.folderWritable = false;
       },
       false},
      {"an immutable file", [](ReplaceFacts& f) { f.targetFixed = true; }, false},
      {"an immutable file, superuser",
       [](ReplaceFacts& f) {
         // An immutable target stays refused even for user 0, while the sticky-folder rows below
         // let user 0 through.
         f.targetFixed = true;
         f.user = 0;
       },
       false},
      {"a folder", [](ReplaceFacts& f) { f.targetFolder = true; }, false},
      {"another's file, sticky folder", [](ReplaceFacts& f) { f.folderSticky = true; }, false},
      {"own file, sticky folder",
       [](ReplaceFacts& f) {
         // In a sticky folder only the target's owner, the folder's owner or user 0 may replace an
         // existing file. These rows set each of them in turn against the refused base of
         // another's file.
         f.folderSticky = true;
         f.targetOwner = kMe;
       },
       true},
      {"another's file in own sticky folder",
       [](ReplaceFacts& f) {
         f.folderSticky = true;
         f.folderOwner = kMe;
       },
       true},
      {"another's file, sticky folder, superuser",
       [](ReplaceFacts& f) {
         f.folderSticky = true;
         f.user = 0;
       },
       true},
      {"a new file, sticky folder", [](ReplaceFacts& f) {
         // A sticky folder limits only existing files, so a new name in a writable sticky folder
         // is allowed.
         f.folderSticky = true;
         f.targetExists = false;
       },
       true},
  };
  for (const Case& c : cases) {
    // Each row copies the base, so changes never add up from one row to the next.
    ReplaceFacts facts = base;
    c.change(facts);
    EXPECT_EQ(c.allowed, RenameAllowed(facts)) << c.what;
  }
}

TEST(ReplacingFileTest, FactsComeFromTheFileSystem) {
  TempDir dir;
  const std::string folder = dir.File("sticky");
  std::filesystem::create_directory(folder);
  // 01777 gives the folder write access for all plus the sticky bit. The test creates list.txt
  // itself, so its owner is the effective user.
  ASSERT_EQ(0, chmod(folder.c_str(), 01777));
  std::ofstream(folder + "/list.txt") << "x";
  ReplaceFacts facts = FactsFor(folder + "/list.txt");
  EXPECT_TRUE(facts.folderWritable);
  EXPECT_TRUE(facts.folderSticky);
  EXPECT_TRUE(facts.targetExists);
  EXPECT_FALSE(facts.targetFolder);
  EXPECT_FALSE(facts.targetFixed);
  EXPECT_EQ(geteuid(), facts.user);
  EXPECT_EQ(geteuid(), facts.targetOwner);

  facts = FactsFor(folder + "/new.txt");
  EXPECT_FALSE(facts.targetExists);
  // When the folder does not exist, it counts as not writable.
  EXPECT_FALSE(FactsFor(dir.File("missing/new.txt")).folderWritable);
  EXPECT_TRUE(FactsFor(folder).targetFolder);
  // A folder as target is refused by CanReplace as a whole.
  EXPECT_FALSE(CanReplace(folder));

  ScopedImmutable fixed(folder + "/list.txt");
  // Setting the immutable flag needs privilege, so without it the rest of the test cannot run.
  if (!fixed.Set()) GTEST_SKIP() << "no immutable files here (needs CAP_LINUX_IMMUTABLE)";
  EXPECT_TRUE(FactsFor(folder + "/list.txt").targetFixed);
  EXPECT_FALSE(CanReplace(folder + "/list.txt"));
  ReplacingFile file(folder + "/list.txt");
  EXPECT_FALSE(file.Open()) << "refused before anything is written";
  // Only list.txt is in the folder, so Open made no temporary file before refusing.
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder),
                             std::filesystem::directory_iterator()));
}

// The temporary name is short and in the target's folder, so the longest
// name the folder takes can be replaced.
TEST(ReplacingFileTest, ReplacesATargetWithTheLongestName) {
  TempDir dir;
  // The target name is 255 characters, the longest the test takes a folder to accept.
  const std::string target = dir.File(std::string(255, 'n'));
  std::ofstream(target) << "old";
  ReplacingFile file(target);
  ASSERT_TRUE(file.Open());
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    ++entries;
    if (e.path().string() != target) {
      // Any entry other than the target is the temporary file, and its name has 9 characters.
      EXPECT_EQ(9u, e.path().filename().string().size());
    }
  }
  // The target and the temporary file live side by side while the file is open.
  EXPECT_EQ(2, entries);
  ASSERT_TRUE(file.Write("new"));
  ASSERT_TRUE(file.Commit());
  std::ifstream in(target);
  std::string text;
  in >> text;
  EXPECT_EQ("new", text);
  // After Commit the temporary file has been renamed over the target, so one entry remains.
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.path()),
                             std::filesystem::directory_iterator()));
}

}  // namespace
