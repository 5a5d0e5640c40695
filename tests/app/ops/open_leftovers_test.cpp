// What a killed index rebuild leaves beside the index file goes at the next
// open of the list for writing, and only that: files of other names, other
// owners or other content stay, as does everything beside a list another
// copy holds.

#include <sys/wait.h>
#include <unistd.h>
#include <wx/filename.h>

#include <filesystem>
#include <string>
#include <vector>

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

  // A copy of the index as a killed rebuild leaves it: readable by its
  // owner only.
  void IndexCopy(const std::string& name) const {
    fs::copy_file(PathOf("qcarts.qix"), PathOf(name));
    fs::permissions(PathOf(name), fs::perms::owner_read | fs::perms::owner_write);
  }
};

// A process killed while Rebuild Index writes its new file.
TEST_F(OpenLeftoversTest, AKilledRebuildLeavesNothingForTheNextOpen) {
  const pid_t child = fork();
  if (child == 0) {
    Start();
    if (appSettings->database == nullptr) _exit(10);
    FaultyFileEnv env;
    ScopedFileEnv installed(&env);
    env.ExitAt(FileOp::kClose, 1, 33);
    RebuildIndexFile(0, 0);
    _exit(11);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 33);
  const std::vector<std::string> left = Temporaries();
  ASSERT_EQ(left.size(), 1u) << "the kill left the rebuild's file";
  ASSERT_GT(fs::file_size(PathOf(left[0])), 0u);

  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 1);
  EXPECT_TRUE(Temporaries().empty());
  EXPECT_EQ(IndexNames(appSettings->database), kNames);
}

// Only a regular file of this user, named as the program names its
// temporary index files, readable by its owner alone and starting as a
// database file, is taken for one.
TEST_F(OpenLeftoversTest, OnlyItsOwnLeftoversGo) {
  // Made exactly as the program makes its temporary names.
  const wxString made = wxFileName::CreateTempFileName(
      wxString::FromUTF8((PathOf("qcarts.qix").string() + ".damaged-")));
  ASSERT_FALSE(made.empty());
  fs::copy_file(PathOf("qcarts.qix"), made.utf8_string(), fs::copy_options::overwrite_existing);
  fs::permissions(made.utf8_string(), fs::perms::owner_read | fs::perms::owner_write);
  IndexCopy("qcarts.qixQ7mZ2a");
  const std::vector<std::string> ours = {fs::path(made.utf8_string()).filename().string(),
                                         "qcarts.qixQ7mZ2a"};

  std::vector<std::string> kept;
  for (const char* name : {"qcarts.qixQ7mZ2", "qcarts.qixQ7mZ2ab", "qcarts.qixQ7-Z2a",
                           "other.qixQ7mZ2a", "qcarts.qdbQ7mZ2a"}) {
    IndexCopy(name);
    kept.push_back(name);
  }
  // A copy the user made under a like name keeps the index's mode.
  fs::copy_file(PathOf("qcarts.qix"), PathOf("qcarts.qixV3sA7f"));
  kept.push_back("qcarts.qixV3sA7f");
  WriteFile("qcarts.qixR8nW3b", "a note of the user's");
  kept.push_back("qcarts.qixR8nW3b");
  IndexCopy("index.copy");
  fs::create_symlink(PathOf("index.copy"), PathOf("qcarts.qixS9pX4c"));
  kept.push_back("qcarts.qixS9pX4c");
  fs::create_directory(PathOf("qcarts.qixT1qY5d"));
  kept.push_back("qcarts.qixT1qY5d");
  IndexCopy("qcarts.qixU2rZ6e");
  if (chown(PathOf("qcarts.qixU2rZ6e").c_str(), geteuid() + 4242, static_cast<gid_t>(-1)) == 0) {
    kept.push_back("qcarts.qixU2rZ6e");
  } else {
    fs::remove(PathOf("qcarts.qixU2rZ6e"));
  }

  Start();
  ASSERT_NE(appSettings->database, nullptr);
  for (const std::string& name : ours) EXPECT_FALSE(fs::exists(PathOf(name))) << name;
  for (const std::string& name : kept) {
    EXPECT_TRUE(fs::symlink_status(PathOf(name)).type() != fs::file_type::not_found) << name;
  }
  EXPECT_EQ(IndexNames(appSettings->database), kNames);
}

// Another copy holding the list may be rebuilding its index right now.
TEST_F(OpenLeftoversTest, TheFilesBesideAListAnotherCopyHoldsStay) {
  IndexCopy("qcarts.qixQ7mZ2a");
  const pid_t child = harness::ForkLockHolder(PathOf("qcarts.qdb").string());
  ASSERT_GE(child, 0);
  harness::ExpectMessage(wxString(DATABASE_IN_USE_TEXT) + "qcarts.qdb");
  Start();
  harness::EndLockHolder(child);
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 0);
  EXPECT_TRUE(fs::exists(PathOf("qcarts.qixQ7mZ2a")));

  // Once that copy is gone, the file is a leftover.
  OpenDatabase(1);
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 1);
  EXPECT_FALSE(fs::exists(PathOf("qcarts.qixQ7mZ2a")));
}

}  // namespace
