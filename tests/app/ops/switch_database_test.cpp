// New Database onto the open database under another spelling of its name:
// the files are the same, so the open database is closed and replaced
// rather than refused as a file in use.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ops/switch_database.h"
#include "app/state/app_settings.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"

namespace {

class SwitchDatabaseTest : public harness::OpenDatabaseTest {};

TEST_F(SwitchDatabaseTest, NewDatabaseKnowsTheOpenOneUnderAnotherSpelling) {
  ASSERT_NE(appSettings->database, nullptr);
  ASSERT_EQ(harness::AddItem(appSettings->database, "Butter"), 0);
  // A link to the folder spells the same files differently.
  std::filesystem::create_directory_symlink(Dir(), PathOf("alias"));
  EXPECT_TRUE(CreateNewDatabase(PathOf("alias/qcarts.qdb").string()));
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 1);
  EXPECT_TRUE(harness::IndexNames(appSettings->database).empty()) << "a new, empty list";
}

}  // namespace
