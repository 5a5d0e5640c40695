// The start-up read: which settings file, which database, which keys.
#include <wx/filefn.h>
#include <wx/utils.h>

#include <filesystem>
#include <string>

#include "app/state/print_settings.h"
#include "app/state/app_settings.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"

namespace {

using harness::DatabaseTest;
using harness::ExpectMessage;

class LoadSettingsTest : public DatabaseTest {
 protected:
  // The variable is cleared after each test, so a path set by one test does not pick the settings
  // file of the next.
  void TearDown() override {
    wxUnsetEnv("QUILLCART");
    DatabaseTest::TearDown();
  }
  // Absolute path inside the test folder, in the same string form as the stored settings paths.
  std::string Abs(const std::string& name) const { return PathOf(name).string(); }
};

TEST_F(LoadSettingsTest, NoArgumentAndNoSettingsFile) {
  ExpectMessage("Cannot locate the previous database file!\nDefaulting to: qcarts.qdb");
  Start();
  ASSERT_NE(appSettings, nullptr);
  EXPECT_NE(appSettings->database, nullptr);
  EXPECT_TRUE(Exists("qcarts.qdb"));
  EXPECT_TRUE(Exists("qcarts.qix"));
  EXPECT_EQ(appSettings->dataFileName, "qcarts.qdb");
  EXPECT_EQ(appSettings->indexFileName, "qcarts.qix");
  EXPECT_EQ(appSettings->homeDirectory, "") << "no key is read";
  EXPECT_EQ(appSettings->startDirectory, Dir().string());
  EXPECT_EQ(appSettings->defaultHomeDirectory, Dir().string());
  // The settings path is absolute, joined with "/".
  EXPECT_EQ(appSettings->settingsPath, Abs("qcarts.ini"));
  EXPECT_TRUE(appSettings->SettingsWritable()) << "nothing there yet: the first write creates it";
  EXPECT_EQ(appSettings->platformName, "Linux");
  // The database opened is remembered, so the notice comes only once.
  EXPECT_EQ(ReadFile("qcarts.ini"), "DBFileName=qcarts\r\n");
  // The restart expects no message: the written DBFileName=qcarts is found, so the default notice
  // does not come again.
  Stop();
  Start();
  EXPECT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->dataFileName, "qcarts.qdb");
}

TEST_F(LoadSettingsTest, NoSettingsFileIsWrittenWhenTheDefaultDatabaseFailsToOpen) {
  // A folder named qcarts.qdb keeps the default database from opening; because nothing opened, no
  // settings file is created.
  std::filesystem::create_directory(PathOf("qcarts.qdb"));
  ExpectMessage("Cannot locate the previous database file!\nDefaulting to: qcarts.qdb");
  harness::ExpectMessageStartingWith("Database exception: ");
  Start();
  EXPECT_EQ(appSettings->database, nullptr);
  EXPECT_FALSE(Exists("qcarts.ini"));
}

TEST_F(LoadSettingsTest, OneArgumentNamesTheDatabase) {
  WriteFile("qcarts.ini", "DBFileName=other\nSalesTax=8\n");
  // The argument overrides the file's DBFileName, and the name is cut at its first dot:
  // "shop.list.qdb" becomes shop.qdb and shop.qix. Other keys, such as SalesTax, are still read.
  Start({"shop.list.qdb"});
  EXPECT_EQ(appSettings->dataFileName, "shop.qdb");
  EXPECT_EQ(appSettings->indexFileName, "shop.qix");
  EXPECT_TRUE(Exists("shop.qdb"));
  EXPECT_TRUE(Exists("shop.qix"));
  EXPECT_FALSE(Exists("other.qdb"));
  EXPECT_DOUBLE_EQ(appSettings->salesTax, 8.0) << "the other keys are still read";
}

TEST_F(LoadSettingsTest, OneArgumentWithoutSettingsFileNeedsNoNotice) {
  // A database named on the command line needs no settings file, so no notice is expected, yet the
  // keys are still read and the missing home falls back to the start folder.
  Start({"solo"});
  EXPECT_EQ(appSettings->dataFileName, "solo.qdb");
  EXPECT_EQ(appSettings->homeDirectory, Dir().string()) << "keys read: absent home is the start";
}

TEST_F(LoadSettingsTest, TwoArgumentsTheSecondIsTheSettingsFile) {
  std::filesystem::create_directory(PathOf("cfg"));
  WriteFile("cfg/my.ini", "DBFileName=fromcfg\n");
  WriteFile("qcarts.ini", "DBFileName=fromcwd\n");
  wxSetEnv("QUILLCART", Abs("qcarts.ini"));
  // With two arguments, the second (made absolute) wins over both the variable and the working
  // folder's file, and the first is not opened at all.
  Start({"ignored.qdb", "cfg/my.ini"});
  EXPECT_EQ(appSettings->settingsPath, Abs("cfg/my.ini"));
  EXPECT_EQ(appSettings->dataFileName, "fromcfg.qdb");
  EXPECT_FALSE(Exists("ignored.qdb"));
}

TEST_F(LoadSettingsTest, ThreeArgumentsUseTheWorkingDirectory) {
  WriteFile("qcarts.ini", "DBFileName=three\n");
  // Three arguments are all ignored; the settings come from the working folder.
  Start({"a", "b", "c"});
  EXPECT_EQ(appSettings->settingsPath, Abs("qcarts.ini"));
  EXPECT_EQ(appSettings->dataFileName, "three.qdb");
}

TEST_F(LoadSettingsTest, VariableIsTheWholePath) {
  std::filesystem::create_directory(PathOf("etc.d"));
  WriteFile("etc.d/my.ini", "DBFileName=envdb\n");
  wxSetEnv("QUILLCART", Abs("etc.d/my.ini"));
  Start();
  EXPECT_EQ(appSettings->settingsPath, Abs("etc.d/my.ini"));
  EXPECT_EQ(appSettings->dataFileName, "envdb.qdb");
}

TEST_F(LoadSettingsTest, EmptyVariableCountsAsUnset) {
  WriteFile("qcarts.ini", "DBFileName=cwd\n");
  wxSetEnv("QUILLCART", "");
  Start();
  EXPECT_EQ(appSettings->settingsPath, Abs("qcarts.ini"));
  EXPECT_EQ(appSettings->dataFileName, "cwd.qdb");
}

// Without DBFileName, the message names the absolute settings path and the default database opens,
// while the other keys still apply.
TEST_F(LoadSettingsTest, MissingDatabaseKeyIsReported) {
  WriteFile("qcarts.ini", "SalesTax=7\n");
  ExpectMessage("DBFileName section missing in config file:\n" + Abs("qcarts.ini") +
                "\nDefaulting to: qcarts.qdb");
  Start();
  EXPECT_EQ(appSettings->dataFileName, "qcarts.qdb");
  EXPECT_NE(appSettings->database, nullptr);
  EXPECT_DOUBLE_EQ(appSettings->salesTax, 7.0);
}

TEST_F(LoadSettingsTest, DatabaseInADottedFolder) {
  std::filesystem::create_directory(PathOf("my.lists"));
  WriteFile("qcarts.ini", "DBFileName=" + Abs("my.lists/shop") + "\n");
  Start();
  // Only the file name loses its suffix; the dot in the folder name is kept, so no my.qdb appears.
  EXPECT_EQ(appSettings->dataFileName, Abs("my.lists/shop.qdb"));
  EXPECT_TRUE(Exists("my.lists/shop.qdb"));
  EXPECT_TRUE(Exists("my.lists/shop.qix"));
  EXPECT_FALSE(Exists("my.qdb"));
}

TEST_F(LoadSettingsTest, HomeDirectoryIsCreatedOrFallsBack) {
  // The home folder is created when its parent exists, and the working folder is left where it
  // was.
  WriteDefaultSettings("HomeDirectory=" + Abs("lists/home") + "\n");
  std::filesystem::create_directory(PathOf("lists"));
  Start();
  EXPECT_EQ(appSettings->homeDirectory, Abs("lists/home"));
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("lists/home")));
  EXPECT_EQ(wxGetCwd(), Dir().string()) << "the working directory is not changed";
  Stop();

  // A folder that cannot be made (its parent is a file): silently the start.
  WriteFile("plain", "x");
  WriteDefaultSettings("HomeDirectory=" + Abs("plain/home") + "\n");
  Start();
  EXPECT_EQ(appSettings->homeDirectory, Dir().string());
}

TEST_F(LoadSettingsTest, RememberedViewAndGeometry) {
  // "true" in lower case is accepted and FALSE gives 0. Width 99 comes back as 735 and splitter 49
  // as 255, while height 640 and x 12 are kept; the absent y gives 0.
  WriteDefaultSettings(
      "RememberProgramSettings=true\nRememberFrameSize=TRUE\nViewStatusWindow=FALSE\n"
      "MainFrameWidth=99\nMainFrameHeight=640\nSplitterPosition=49\nMainFrameXPosition=12\n");
  Start();
  EXPECT_EQ(appSettings->rememberProgramSettings, 1);
  EXPECT_EQ(appSettings->viewStatusWindow, 0);
  EXPECT_EQ(appSettings->frameWidth, 735);
  EXPECT_EQ(appSettings->frameHeight, 640);
  EXPECT_EQ(appSettings->splitterPosition, 255);
  EXPECT_EQ(appSettings->frameX, 12);
  EXPECT_EQ(appSettings->frameY, 0);
}

TEST_F(LoadSettingsTest, PrintKeysReachThePrintData) {
  // Lower-case "a4" selects paper type 4 and A4 in the print data, Landscape clears portrait, and
  // the left margin of 0 is read as 10.
  WriteDefaultSettings(
      "mswpPaperSize=a4\nmswpOrientation=Landscape\nmswpFont=script\nmswpFontSize=14\n"
      "mswpLeftMargin=0\n");
  Start();
  ASSERT_NE(printSettings, nullptr);
  EXPECT_EQ(printSettings->paperType, 4);
  EXPECT_EQ(printSettings->printData.GetPaperId(), wxPAPER_A4);
  EXPECT_EQ(printSettings->portrait, 0);
  EXPECT_EQ(printSettings->printData.GetOrientation(), wxLANDSCAPE);
  EXPECT_EQ(printSettings->fontFamily, 4);
  EXPECT_EQ(printSettings->fontSize, 14);
  EXPECT_FLOAT_EQ(printSettings->leftMargin, 10.0f);
}

TEST_F(LoadSettingsTest, UnknownPaperKeepsTheDefaultAndIsStillApplied) {
  WriteDefaultSettings("mswpPaperSize=A5\n");
  Start();
  // A change made to the print data during a session is not kept: on the next start the loaded
  // default is applied again, giving paper type 0 and letter.
  printSettings->printData.SetPaperId(wxPAPER_A3);
  Stop();
  Start();
  EXPECT_EQ(printSettings->paperType, 0);
  EXPECT_EQ(printSettings->printData.GetPaperId(), wxPAPER_LETTER);
}

TEST_F(LoadSettingsTest, SettingsAreWrittenOnlyWhereTheyWereFound) {
  WriteDefaultSettings();
  Start();
  ASSERT_TRUE(appSettings->SettingsWritable());
  EXPECT_TRUE(appSettings->WriteSettingBool("ViewToolBar", false));
  EXPECT_TRUE(appSettings->WriteSettingInt("MainFrameWidth", 800));
  EXPECT_TRUE(appSettings->WriteSetting("DBFileName", "shop"));
  // The existing key is rewritten in place and new keys are appended, with booleans written as
  // TRUE or FALSE; each rewritten or added line ends in "\r\n".
  EXPECT_EQ(ReadFile("qcarts.ini"), "DBFileName=shop\r\nViewToolBar=FALSE\r\nMainFrameWidth=800\r\n");
}

TEST_F(LoadSettingsTest, AFolderAsSettingsFileIsNeverWritten) {
  // A folder at the settings path gives the default notice, refuses every write and stays empty.
  std::filesystem::create_directory(PathOf("qcarts.ini"));
  ExpectMessage("Cannot locate the previous database file!\nDefaulting to: qcarts.qdb");
  Start();
  EXPECT_FALSE(appSettings->SettingsWritable());
  EXPECT_FALSE(appSettings->WriteSetting("DBFileName", "x"));
  EXPECT_TRUE(std::filesystem::is_empty(PathOf("qcarts.ini")));
}

TEST_F(LoadSettingsTest, SettingsFileWrittenAfterTheWorkingDirectoryMoved) {
  WriteDefaultSettings();
  Start();
  std::filesystem::create_directory(PathOf("elsewhere"));
  ASSERT_TRUE(wxSetWorkingDirectory(Abs("elsewhere")));
  EXPECT_TRUE(appSettings->WriteSettingBool("ViewRowLabels", true));
  wxSetWorkingDirectory(Dir().string());
  EXPECT_FALSE(Exists("elsewhere/qcarts.ini"));
  // The write goes to the absolute path found at start, not to the new working folder; the
  // untouched first line keeps its "\n" while the appended line ends in "\r\n".
  EXPECT_EQ(ReadFile("qcarts.ini"), "DBFileName=qcarts\nViewRowLabels=TRUE\r\n");
}

}  // namespace
