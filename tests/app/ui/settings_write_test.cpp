// Settings writes made while the main window is open that cannot reach the
// settings file: each command says so in the status window, once, however
// many keys it wrote.

#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/ops/settings_write.h"
#include "app/print/page_setup_dialog.h"
#include "app/state/app_settings.h"
#include "app/ui/command_ids.h"
#include "app/ui/main_frame.h"
#include "gui_harness/harness.h"
#include "gui_harness/program.h"
#include "ui/edit_support.h"

namespace {

using harness::Command;
using harness::ExpectFileDialog;

class SettingsWriteTest : public harness::ProgramTest {
 protected:
  // Started remembering program settings; then the settings file's place is
  // taken by a folder, which no write reaches (root's included).
  MainFrame* StartUnwritable() {
    WriteDefaultSettings("RememberProgramSettings=TRUE\n");
    MainFrame* frame = Start();
    std::filesystem::remove(PathOf("qcarts.ini"));
    std::filesystem::create_directory(PathOf("qcarts.ini"));
    return frame;
  }
  // How often the command put the report into the status window.
  int Reports(const std::function<void()>& command) {
    const wxString report =
        wxString(SETTINGS_WRITE_ERROR_TEXT) + PathOf("qcarts.ini").string() + "\n";
    const size_t before = StatusText().length();
    command();
    wxString added = StatusText().Mid(before);
    int count = 0;
    for (size_t at = added.find(report); at != wxString::npos; at = added.find(report, at + 1)) {
      ++count;
    }
    return count;
  }
};

TEST_F(SettingsWriteTest, EachCommandReportsAFailedWriteOnce) {
  MainFrame* frame = StartUnwritable();
  std::filesystem::create_directory(PathOf("home"));
  const std::string other = PathOf("home/other.qdb").string();
  const std::string first = PathOf("qcarts.qdb").string();
  struct Step {
    const char* what;
    std::function<void()> command;
  } const steps[] = {
      {"row labels", [&] { Command(frame, ID_VIEW_ROW_LABELS); }},
      {"toolbar moved", [&] { Command(frame, ID_VIEW_MOVE_TOOLBAR); }},
      {"status window closed", [&] { Command(frame, ID_VIEW_CLOSE_STATUS); }},
      {"page setup, two keys",
       [&] {
         harness::ExpectModal<PageSetupDialog>([](PageSetupDialog& d) {
           d.Show();
           d.paper->SetStringSelection("A4");
           d.font->SetStringSelection("Roman");
           edittest::Click(d, ID_PAGE_SETUP_ACCEPT);
           d.Hide();
           return wxID_CANCEL;
         });
         Command(frame, ID_PRINT_PAGE_SETUP);
       }},
      {"new database",
       [&] {
         ExpectFileDialog(other);
         Command(frame, ID_FILE_NEW);
       }},
      {"open database",
       [&] {
         ExpectFileDialog(first);
         Command(frame, ID_FILE_OPEN);
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(1, Reports(s.command)) << StatusText();
    EXPECT_EQ(0u, harness::PendingExpectations());
  }
  EXPECT_EQ(first, appSettings->dataFileName.utf8_string()) << "the open still happened";
}

// A write that reaches the file says nothing.
TEST_F(SettingsWriteTest, AWriteThatSucceedsSaysNothing) {
  WriteDefaultSettings("RememberProgramSettings=TRUE\n");
  MainFrame* frame = Start();
  EXPECT_EQ(0, Reports([&] { Command(frame, ID_VIEW_ROW_LABELS); }));
}

}  // namespace
