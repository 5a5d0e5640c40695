// The Help menu: the help file and the two links go to the desktop through
// ShellOpen (a recording launcher here, so no browser starts).

#include <gtest/gtest.h>

#include <fstream>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include <wx/menu.h>

#include "app/state/app_settings.h"
#include "app/ui/main_frame.h"
#include "app/ui/shell_open.h"
#include "gui_harness/harness.h"
#include "gui_harness/program.h"

namespace {

using harness::Command;

struct Launch {
  wxString target;
  bool isLink;
};

class HelpMenuTest : public harness::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    previousLauncher_ = SetShellLauncher([this](const wxString& target, bool isLink) {
      launches_.push_back({target, isLink});
      return true;
    });
    previousCheck_ = SetAssociationCheck([](const wxString&) { return true; });
  }
  void TearDown() override {
    SetShellLauncher(previousLauncher_);
    SetAssociationCheck(previousCheck_);
    ProgramTest::TearDown();
  }
  std::vector<Launch> launches_;

 private:
  ShellLauncher previousLauncher_;
  AssociationCheck previousCheck_;
};

TEST_F(HelpMenuTest, HelpTopicsOpensTheHelpFileBesideTheProgram) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  // No help file ships: the missing file is reported by name.
  harness::ExpectMessage("ShellExecute Error: Document 'qcarts.hlp' not found\n");
  Command(frame, ID_HELP_TOPICS);
  EXPECT_TRUE(launches_.empty());

  // One that exists is handed over as a document, not a link.
  WriteFile("qcarts.hlp", "help");
  Command(frame, ID_HELP_TOPICS);
  ASSERT_EQ(1u, launches_.size());
  EXPECT_EQ("qcarts.hlp", launches_[0].target);
  EXPECT_FALSE(launches_[0].isLink);
}

TEST_F(HelpMenuTest, ContactAndHomePageOpenTheirLinks) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  Command(frame, ID_HELP_CONTACT);
  Command(frame, ID_HELP_HOME_PAGE);
  ASSERT_EQ(2u, launches_.size());
  EXPECT_EQ(appSettings->contactUrl, launches_[0].target);
  EXPECT_TRUE(launches_[0].isLink);
  EXPECT_EQ(appSettings->homePageUrl, launches_[1].target);
  EXPECT_TRUE(launches_[1].isLink);
  EXPECT_TRUE(harness::DialogsSeen().empty());
}

// The README names menu entries as "Menu > Entry": each must be one the
// menu bar has.
TEST_F(HelpMenuTest, MenuEntriesTheReadmeNamesExist) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  std::ifstream file(QUILLCART_SOURCE_DIR "/README.md");
  ASSERT_TRUE(file.is_open());
  std::stringstream text;
  text << file.rdbuf();
  const std::string readme = text.str();
  // "Word > Capitalised Words": the menu, then the entry.
  auto isWordChar = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  auto isCapital = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
  int named = 0;
  for (size_t at = readme.find(" > "); at != std::string::npos; at = readme.find(" > ", at + 3)) {
    size_t begin = at;
    while (begin > 0 && isWordChar(readme[begin - 1])) --begin;
    size_t end = at + 3;
    while (end < readme.size() && isCapital(readme[end])) {
      size_t word = end;
      while (word < readme.size() && isWordChar(readme[word])) ++word;
      end = word;
      if (end + 1 < readme.size() && readme[end] == ' ' && isCapital(readme[end + 1])) ++end;
    }
    const std::string menu = readme.substr(begin, at - begin);
    const std::string entry = readme.substr(at + 3, end - at - 3);
    if (menu.empty() || entry.empty()) continue;
    ++named;
    EXPECT_NE(wxNOT_FOUND, frame->GetMenuBar()->FindMenuItem(menu, entry)) << menu << " > " << entry;
  }
  EXPECT_GT(named, 0);
}

}  // namespace
