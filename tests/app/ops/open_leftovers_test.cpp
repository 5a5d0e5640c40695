// The temporary index files a killed run leaves beside the index file go at
// the next open of the list for writing, and only they: a name of exactly
// the program's form, a regular file of this user, whatever it holds. Any
// other name, another user's file, a link or a folder stays, as does
// everything beside a list another copy holds.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ops/index_leftovers.h"
#include "app/ops/temporary_names.h"
#include "app/ops/open_database.h"
#include "app/ops/rebuild_index.h"
#include "app/state/app_settings.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "support/faulty_file.h"

namespace {

namespace fs = std::filesystem;
using harness::IndexNames;

const std::vector<std::string> kNames = {"apple", "bread", "cheese", "dates", "eggs"};
constexpr int kKilled = 33;

// The permission bits of the file at path.
unsigned ModeOf(const fs::path& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 07777;
}

// The mode the library gives a file it creates: 0666 less the umask.
unsigned NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

class OpenLeftoversTest : public harness::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    WriteDefaultSettings();
    Start();
    for (const std::string& name : kNames) {
      EXPECT_EQ(harness::AddItem(appSettings->database, name), 0) << name;
    }
    Stop();
  }

  // The files beside the index whose names start with the index file's.
  std::vector<std::string> Temporaries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Dir())) {
      const std::string name = entry.path().filename().string();
      if (name.size() > 10 && name.starts_with("qcarts.qix")) names.push_back(name);
    }
    return names;
  }

  void Copy(const std::string& from, const std::string& to, unsigned mode) const {
    fs::copy_file(PathOf(from), PathOf(to), fs::copy_options::overwrite_existing);
    fs::permissions(PathOf(to), static_cast<fs::perms>(mode));
  }
};

// What a kill leaves: a temporary file named `form` and six letters or
// digits, empty or not, with this mode (0 for the mode a file the library
// creates gets).
struct Left {
  const char* form;
  bool empty;
  unsigned mode;
};

struct Kill {
  const char* what;
  bool damagedIndex;  // the kill comes in the open at start-up
  FileOp op;
  int k;
  // The rebuilt file got the index's permissions, the step before the
  // rename, which nothing counted stands between.
  bool permissionsCopied;
  std::vector<Left> left;
};

TEST_F(OpenLeftoversTest, WhatAKilledRebuildLeavesGoesAtTheNextOpen) {
  const char* const kRebuild = "qcarts.qix.rebuild-";
  const char* const kPlaceholder = "qcarts.qix.damaged-";
  const std::vector<Kill> kills = {
      {"Rebuild Index at its first write", false, FileOp::kWrite, 1, false,
       {{kRebuild, true, 0600}}},
      // The second close is the old index's, the last before the rename.
      {"Rebuild Index at the old index's close", false, FileOp::kClose, 2, false,
       {{kRebuild, false, 0600}}},
      {"Rebuild Index just before its rename", false, FileOp::kClose, 2, true,
       {{kRebuild, false, 0}}},
      // The first file created is the placeholder, the second the rebuild's.
      {"the start-up rebuild of a damaged index", true, FileOp::kCreate, 2, false,
       {{kPlaceholder, false, 0}, {kRebuild, true, 0600}}},
  };
  fs::copy_file(PathOf("qcarts.qdb"), PathOf("base.qdb"));
  fs::copy_file(PathOf("qcarts.qix"), PathOf("base.qix"));
  for (const Kill& kill : kills) {
    SCOPED_TRACE(kill.what);
    fs::copy_file(PathOf("base.qdb"), PathOf("qcarts.qdb"), fs::copy_options::overwrite_existing);
    fs::copy_file(PathOf("base.qix"), PathOf("qcarts.qix"), fs::copy_options::overwrite_existing);
    if (kill.damagedIndex) WriteFile("qcarts.qix", std::string(300, 'x'));

    const pid_t child = fork();
    if (child == 0) {
      FaultyFileEnv env;
      ScopedFileEnv installed(&env);
      // The old index is opened through the env, so its close is counted.
      if (!kill.damagedIndex) {
        Start();
        if (appSettings->database == nullptr) _exit(10);
      }
      env.ExitAt(kill.op, kill.k, kKilled);
      if (kill.damagedIndex) {
        Start();
      } else {
        RebuildIndexFile(0, 0);
      }
      _exit(11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), kKilled);

    std::vector<std::string> left = Temporaries();
    ASSERT_EQ(left.size(), kill.left.size());
    for (const Left& expected : kill.left) {
      const auto found = std::find_if(left.begin(), left.end(), [&](const std::string& name) {
        return IsTemporaryName(name, expected.form);
      });
      ASSERT_NE(found, left.end()) << expected.form;
      const fs::path path = PathOf(*found);
      left.erase(found);
      if (kill.permissionsCopied) fs::permissions(path, fs::status(PathOf("qcarts.qix")).permissions());
      EXPECT_EQ(fs::file_size(path) == 0, expected.empty) << path;
      EXPECT_EQ(ModeOf(path), expected.mode != 0 ? expected.mode : NewFileMode()) << path;
    }

    Start();
    ASSERT_NE(appSettings->database, nullptr);
    EXPECT_EQ(appSettings->writeAccess, 1);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    EXPECT_EQ(IndexNames(appSettings->database), kNames);
    Stop();
  }
}

enum class Made { kIndexCopy, kDataCopy, kEmpty, kNote, kLink, kFolder, kOtherUsers };

struct Entry {
  const char* name;
  Made made;
  unsigned mode;
  bool goes;
};

// Only a regular file of this user, named exactly as the program names its
// temporary index files, is taken for one.
TEST_F(OpenLeftoversTest, OnlyItsOwnTemporaryNamesGo) {
  const std::vector<Entry> entries = {
      {"qcarts.qix.rebuild-Q7mZ2a", Made::kIndexCopy, 0644, true},
      {"qcarts.qix.rebuild-a1B2c3", Made::kEmpty, 0600, true},
      {"qcarts.qix.rebuild-MYDATA", Made::kDataCopy, 0640, true},
      {"qcarts.qix.damaged-Zz0099", Made::kIndexCopy, 0644, true},
      {"qcarts.qix.damaged-000000", Made::kNote, 0000, true},
      // The user's copies under names the older versions' leftovers had.
      {"qcarts.qix240501", Made::kIndexCopy, 0600, false},
      {"qcarts.qixMYDATA", Made::kDataCopy, 0600, false},
      {"qcarts.qixQ7mZ2a", Made::kIndexCopy, 0600, false},
      // Near misses.
      {"qcarts.qix.rebuild-Q7mZ2", Made::kIndexCopy, 0600, false},
      {"qcarts.qix.rebuild-Q7mZ2ab", Made::kIndexCopy, 0600, false},
      {"qcarts.qix.damaged-Q7-Z2a", Made::kIndexCopy, 0600, false},
      {"qcarts.qix.rebuilt-Q7mZ2a", Made::kIndexCopy, 0600, false},
      {"qcarts.qix.Rebuild-Q7mZ2a", Made::kIndexCopy, 0600, false},
      {"qcarts.qix.rebuildQ7mZ2a", Made::kIndexCopy, 0600, false},
      {"qcarts.qdb.rebuild-Q7mZ2a", Made::kDataCopy, 0600, false},
      {"other.qix.rebuild-Q7mZ2a", Made::kIndexCopy, 0600, false},
      {"xqcarts.qix.rebuild-Q7mZ2a", Made::kIndexCopy, 0600, false},
      // The right name on what no rebuild of this user's makes.
      {"qcarts.qix.rebuild-S9pX4c", Made::kLink, 0, false},
      {"qcarts.qix.damaged-T1qY5d", Made::kFolder, 0, false},
      {"qcarts.qix.rebuild-U2rZ6e", Made::kOtherUsers, 0600, false},
  };
  Copy("qcarts.qix", "index.copy", 0600);
  std::vector<std::string> kept = {"index.copy"};
  for (const Entry& entry : entries) {
    const fs::path path = PathOf(entry.name);
    switch (entry.made) {
      case Made::kIndexCopy:
        Copy("qcarts.qix", entry.name, entry.mode);
        break;
      case Made::kDataCopy:
        Copy("qcarts.qdb", entry.name, entry.mode);
        break;
      case Made::kEmpty:
        WriteFile(entry.name, "");
        fs::permissions(path, static_cast<fs::perms>(entry.mode));
        break;
      case Made::kNote:
        WriteFile(entry.name, "a note of the user's");
        fs::permissions(path, static_cast<fs::perms>(entry.mode));
        break;
      case Made::kLink:
        fs::create_symlink(PathOf("index.copy"), path);
        break;
      case Made::kFolder:
        fs::create_directory(path);
        WriteFile(std::string(entry.name) + "/inside", "");
        kept.push_back(std::string(entry.name) + "/inside");
        break;
      case Made::kOtherUsers:
        Copy("qcarts.qix", entry.name, entry.mode);
        // Only the superuser can give a file away.
        if (chown(path.c_str(), geteuid() + 4242, static_cast<gid_t>(-1)) != 0) {
          fs::remove(path);
          continue;
        }
        break;
    }
    if (!entry.goes) kept.push_back(entry.name);
  }

  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 1);
  for (const Entry& entry : entries) {
    if (entry.goes) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(PathOf(entry.name)))) << entry.name;
    }
  }
  for (const std::string& name : kept) {
    EXPECT_TRUE(fs::exists(fs::symlink_status(PathOf(name)))) << name;
  }
  EXPECT_TRUE(ReadFile("qcarts.qix240501") == ReadFile("index.copy")) << "the copy is whole";
  EXPECT_EQ(IndexNames(appSettings->database), kNames);
}

// The temporary name keeps its whole form and lies beside the index file,
// named by its full path, whatever the working folder is.
TEST_F(OpenLeftoversTest, TemporaryIndexFilesAreMadeBesideTheIndex) {
  fs::create_directory(PathOf("lists"));
  const std::string made = MakeTemporaryIndexFile("lists/shop.qix", INDEX_REBUILD_PART);
  ASSERT_FALSE(made.empty());
  EXPECT_TRUE(fs::path(made).is_absolute()) << made;
  EXPECT_TRUE(fs::equivalent(fs::path(made).parent_path(), PathOf("lists"))) << made;
  EXPECT_TRUE(IsTemporaryName(fs::path(made).filename().string(), "shop.qix.rebuild-")) << made;
  EXPECT_EQ(fs::file_size(made), 0u);
  EXPECT_EQ(ModeOf(made), 0600u);
  EXPECT_NE(MakeTemporaryIndexFile("lists/shop.qix", INDEX_REBUILD_PART), made);
  EXPECT_EQ(MakeTemporaryIndexFile("missing/shop.qix", INDEX_PLACEHOLDER_PART), "");
}

// Another copy holding the list may be rebuilding its index right now.
TEST_F(OpenLeftoversTest, TheFilesBesideAListAnotherCopyHoldsStay) {
  Copy("qcarts.qix", "qcarts.qix.rebuild-Q7mZ2a", 0600);
  const pid_t child = harness::ForkLockHolder(PathOf("qcarts.qdb").string());
  ASSERT_GE(child, 0);
  harness::ExpectMessage(wxString(DATABASE_IN_USE_TEXT) + "qcarts.qdb");
  Start();
  harness::EndLockHolder(child);
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 0);
  EXPECT_TRUE(fs::exists(PathOf("qcarts.qix.rebuild-Q7mZ2a")));

  // Once that copy is gone, the file is a leftover.
  OpenDatabase(1);
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 1);
  EXPECT_FALSE(fs::exists(PathOf("qcarts.qix.rebuild-Q7mZ2a")));
}

}  // namespace
