// Where the settings file is found, and when it may be written.
#include "app/model/settings_path.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One case for ResolveSettingsPath: a null environment stands for an unset variable, and expected
// is the full path the call must return.
struct PathCase {
  const char* label;
  std::vector<std::string> args;
  const char* environment;
  std::string expected;
};

TEST(ResolveSettingsPathTest, ChoosesArgumentVariableOrWorkingDirectory) {
  const std::string cwd = "/home/ann/lists";
  // When there are exactly two arguments, the second one wins. With one or three arguments the
  // variable is used instead, and with no usable variable the file qcarts.ini in the working
  // directory is used. Relative paths are joined to the working directory.
  const PathCase cases[] = {
      {"no argument, no variable", {}, nullptr, "/home/ann/lists/qcarts.ini"},
      {"empty variable counts as unset", {}, "", "/home/ann/lists/qcarts.ini"},
      {"variable is the whole path", {}, "/etc/cfg/my.ini", "/etc/cfg/my.ini"},
      {"relative variable is made absolute", {}, "cfg/my.ini", "/home/ann/lists/cfg/my.ini"},
      {"one argument names a database, not settings", {"shop"}, "/v.ini", "/v.ini"},
      {"two arguments: the second", {"ignored", "/x/two.ini"}, "/v.ini", "/x/two.ini"},
      {"two arguments, relative second", {"ignored", "two.ini"}, nullptr,
       "/home/ann/lists/two.ini"},
      {"three arguments: the variable", {"a", "b", "c"}, "/v.ini", "/v.ini"},
      {"three arguments, no variable", {"a", "b", "/c.ini"}, nullptr,
       "/home/ann/lists/qcarts.ini"},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(ResolveSettingsPath(c.args, c.environment, cwd), c.expected) << c.label;
  }
}

TEST(ResolveSettingsPathTest, JoinsWithTheNativeSeparator) {
  const std::string path = ResolveSettingsPath({}, nullptr, "/w");
  EXPECT_EQ(path, "/w/qcarts.ini");
  // No backslash may appear, so the join uses the forward slash of this platform.
  EXPECT_EQ(path.find('\\'), std::string::npos);
}

class SettingsMayBeWrittenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qc-settings-XXXXXX").string();
    // mkdtemp creates a uniquely named directory by filling in the XXXXXX in place, and TearDown
    // removes it with all its contents.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(SettingsMayBeWrittenTest, ReadFileOrNothingYet) {
  std::ofstream(Path("qcarts.ini")) << "SalesTax=5\n";
  // A file that was read may be written back, and so may a path where nothing exists yet.
  EXPECT_TRUE(SettingsMayBeWritten(true, Path("qcarts.ini")));
  EXPECT_TRUE(SettingsMayBeWritten(false, Path("missing.ini")));
}

TEST_F(SettingsMayBeWrittenTest, NeverAFolderOrAFileThatWasNotRead) {
  std::filesystem::create_directory(Path("folder.ini"));
  EXPECT_FALSE(SettingsMayBeWritten(false, Path("folder.ini")));
  // Even when something claimed to have read it.
  EXPECT_FALSE(SettingsMayBeWritten(true, Path("folder.ini")));
  std::ofstream(Path("unreadable.ini")) << "x=1\n";
  // A plain file that exists but was not read is refused, and so is an empty path.
  EXPECT_FALSE(SettingsMayBeWritten(false, Path("unreadable.ini")));
  EXPECT_FALSE(SettingsMayBeWritten(false, ""));
}

}  // namespace
