// The database's base name and where it comes from at start-up.
#include "app/model/database_name.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseBaseNameTest, CutsAtTheFirstDotOfTheFileNameOnly) {
  const struct {
    const char* name;
    const char* base;
  } cases[] = {
      {"qcarts", "qcarts"},
      {"qcarts.qdb", "qcarts"},
      {"shop.list.qdb", "shop"},
      {"/home/a/my.lists/shop", "/home/a/my.lists/shop"},
      {"/home/a/my.lists/shop.qdb", "/home/a/my.lists/shop"},
      {"./shop.qix", "./shop"},
      {"../x.y/z.w.qdb", "../x.y/z"},
      {"/home/a/my.lists/", "/home/a/my.lists/"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DatabaseBaseName(c.name), c.base) << c.name;
}

TEST(ChooseDatabaseNameTest, ArgumentSettingOrDefault) {
  const std::string def = "qcarts.qdb";
  struct Case {
    const char* label;
    int argumentCount;
    bool loaded;
    const char* dbFileName;
    const char* name;
    DatabaseNameSource source;
  };
  const Case cases[] = {
      {"nothing at all", 0, false, nullptr, "qcarts.qdb", DatabaseNameSource::kNoSettings},
      {"no file, but the setting is not consulted", 0, false, "x", "qcarts.qdb",
       DatabaseNameSource::kNoSettings},
      {"one argument wins over the setting", 1, true, "other", "arg.qdb",
       DatabaseNameSource::kArgument},
      {"one argument without a settings file", 1, false, nullptr, "arg.qdb",
       DatabaseNameSource::kArgument},
      {"the setting", 0, true, "/d/shop", "/d/shop", DatabaseNameSource::kSetting},
      {"two arguments use the setting", 2, true, "two", "two", DatabaseNameSource::kSetting},
      {"setting missing", 0, true, nullptr, "qcarts.qdb", DatabaseNameSource::kSettingMissing},
      {"setting empty", 0, true, "", "qcarts.qdb", DatabaseNameSource::kSettingMissing},
      {"three arguments, unreadable file", 3, false, nullptr, "qcarts.qdb",
       DatabaseNameSource::kSettingMissing},
  };
  for (const Case& c : cases) {
    const DatabaseChoice choice =
        ChooseDatabaseName(c.argumentCount, "arg.qdb", c.loaded, c.dbFileName, def);
    EXPECT_EQ(choice.name, c.name) << c.label;
    EXPECT_EQ(choice.source, c.source) << c.label;
  }
}

}  // namespace
