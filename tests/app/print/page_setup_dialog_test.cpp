// Print > Page Setup: the controls, what Accept, Cancel, Close and Default
// apply, and the settings keys they write.

#include <wx/statusbr.h>

#include <gtest/gtest.h>

#include <string>

#include "app/print/page_setup_dialog.h"
#include "app/state/print_settings.h"
#include "app/state/app_settings.h"
#include "app/ui/main_frame.h"
#include "gui_harness/harness.h"
#include "gui_harness/program.h"
#include "ui/edit_support.h"
#include "ui/grid_support.h"

namespace {

using edittest::Click;
using harness::Command;
using harness::ExpectMessage;

// Drives the Print > Page Setup dialog as a user would, starting the program on a known settings
// file, opening the dialog through its menu command, and working its controls and buttons while it
// is up. The results are judged from outside the dialog: the print settings, the column layout's
// title, the main frame's status bar, and the text of qcarts.ini. The tests hold that only changed
// values reach that file, and that a refused or failed title write leaves the dialog open.
class PageSetupTest : public harness::ProgramTest {
 protected:
  MainFrame* StartProgram() {
    // The default settings are written before Start, so each test begins from the same stored
    // values: font size 9 and paper Letter.
    WriteDefaultSettings();
    return Start();
  }
  // Opens the dialog from the menu; `use` works it while it is up (shown,
  // so that a hide is seen) and its return is the modal result.
  void WithDialog(const std::function<void(PageSetupDialog&)>& use) {
    // Set inside the hook so that the check after the command fails if the dialog never opened,
    // instead of the test passing with no checks run.
    bool used = false;
    harness::ExpectModal<PageSetupDialog>([&](PageSetupDialog& d) {
      used = true;
      d.Show();
      use(d);
      d.Hide();
      // The code handed back is always Cancel, so a test learns what a button did only from the
      // settings and the file, never from the modal result.
      return wxID_CANCEL;
    });
    Command(frame(), ID_PRINT_PAGE_SETUP);
    EXPECT_TRUE(used);
  }
  bool SettingsHave(const std::string& line) const {
    // The leading newline lets the file's first line match the "\n"+line+"\n" search, and removing
    // '\r' lets a CRLF file match too. Whole lines are compared, so "mswpFontSize=1" does not
    // match a stored "mswpFontSize=14".
    std::string text = "\n" + ReadFile("qcarts.ini");
    std::erase(text, '\r');
    return text.find("\n" + line + "\n") != std::string::npos;
  }
  bool SettingsMention(const std::string& key) const {
    // A plain substring search finds a key whatever its value, which proves an unchanged key was
    // never written at all.
    return ReadFile("qcarts.ini").find(key) != std::string::npos;
  }
};

TEST_F(PageSetupTest, ShowsTheStoredValuesAndTheSliderRanges) {
  // These are written before Start so that the dialog opens with them rather than with the
  // defaults.
  WriteDefaultSettings("mswpFontSize=12\nmswpLeftMargin=7\nmswpOrientation=landscape\n"
                       "mswpFont=Modern\nmswpPaperSize=A3\n");
  Start();
  WithDialog([](PageSetupDialog& d) {
    EXPECT_EQ("Page Setup", d.GetTitle());
    EXPECT_EQ(12, d.fontSize->GetValue());
    EXPECT_EQ(7, d.leftMargin->GetValue());
    EXPECT_EQ("Landscape", d.orientation->GetStringSelection());
    EXPECT_EQ("Modern", d.font->GetStringSelection());
    EXPECT_EQ("A3", d.paper->GetStringSelection());
    EXPECT_EQ("Quillcart", d.title->GetValue());
    // Both sliders share the range 1 to 20 and show their value labels.
    for (wxSlider* s : {d.fontSize, d.leftMargin}) {
      EXPECT_EQ(1, s->GetMin());
      EXPECT_EQ(20, s->GetMax());
      EXPECT_TRUE(s->HasFlag(wxSL_LABELS));
    }
    // Every control at least as large as it wants to be.
    for (wxWindow* w : d.GetChildren()) {
      EXPECT_GE(w->GetSize().x, w->GetBestSize().x) << w->GetLabel();
      EXPECT_GE(w->GetSize().y, w->GetBestSize().y) << w->GetLabel();
    }
  });
}

TEST_F(PageSetupTest, AcceptWithoutChangesSaysSoAndStays) {
  StartProgram();
  const std::string before = ReadFile("qcarts.ini");
  WithDialog([](PageSetupDialog& d) {
    // The expected message is set up before the click, because the box comes up while the click is
    // being handled.
    ExpectMessage("There are no changes to commit\n  ");
    Click(d, ID_PAGE_SETUP_ACCEPT);
    EXPECT_TRUE(d.IsShown());
  });
  // The whole file is compared, so even a rewrite with the same values would fail here.
  EXPECT_EQ(before, ReadFile("qcarts.ini"));
}

// Each change goes into the print settings and its own key; keys of values
// that did not change are not written.
TEST_F(PageSetupTest, AcceptAppliesAndWritesWhatChanged) {
  StartProgram();
  WithDialog([](PageSetupDialog& d) {
    d.paper->SetStringSelection("A4");
    d.font->SetStringSelection("Roman");
    Click(d, ID_PAGE_SETUP_ACCEPT);
    EXPECT_FALSE(d.IsShown());
  });
  EXPECT_EQ(PRINT_PAPER_A4, printSettings->paperType);
  EXPECT_EQ(wxPAPER_A4, printSettings->printData.GetPaperId());
  EXPECT_EQ(PRINT_FONT_ROMAN, printSettings->fontFamily);
  EXPECT_TRUE(SettingsHave("mswpPaperSize=A4"));
  EXPECT_TRUE(SettingsHave("mswpFont=Roman"));
  // The untouched values leave no key in the file at all, not even their old value.
  for (const char* key : {"mswpFontSize", "mswpOrientation", "mswpLeftMargin"}) {
    EXPECT_FALSE(SettingsMention(key)) << key;
  }
  // Field 1 of the status bar carries the database title after an Accept.
  EXPECT_EQ("Quillcart", frame()->GetStatusBar()->GetStatusText(1));

  WithDialog([](PageSetupDialog& d) {
    d.paper->SetStringSelection("Tabloid");
    d.orientation->SetStringSelection("Landscape");
    d.fontSize->SetValue(14);
    d.leftMargin->SetValue(3);
    Click(d, ID_PAGE_SETUP_ACCEPT);
  });
  EXPECT_EQ(wxPAPER_TABLOID, printSettings->printData.GetPaperId());
  EXPECT_EQ(static_cast<wxPaperSize>(8), printSettings->printData.GetPaperId());
  EXPECT_EQ(0, printSettings->portrait);
  EXPECT_EQ(wxLANDSCAPE, printSettings->printData.GetOrientation());
  EXPECT_EQ(14, printSettings->fontSize);
  EXPECT_FLOAT_EQ(3.0f, printSettings->leftMargin);
  EXPECT_TRUE(SettingsHave("mswpPaperSize=Tabloid"));
  EXPECT_TRUE(SettingsHave("mswpOrientation=Landscape"));
  EXPECT_TRUE(SettingsHave("mswpFontSize=14"));
  EXPECT_TRUE(SettingsHave("mswpLeftMargin=3"));
  // The paper key's line was rewritten with the new value rather than a second line being added.
  EXPECT_FALSE(SettingsMention("mswpPaperSize=A4"));  // changed in place
}

// With the database closed (a failed reopen), the title the last one held
// stays out of the status bar.
TEST_F(PageSetupTest, AcceptWithTheDatabaseClosedLeavesTheTitleFieldEmpty) {
  StartProgram();
  ASSERT_EQ("Quillcart", frame()->GetStatusBar()->GetStatusText(1));
  appSettings->CloseDatabase();
  // The field is cleared first, so the check below would notice if Accept put the old title back.
  frame()->SetStatusText("", 1);
  WithDialog([](PageSetupDialog& d) {
    d.paper->SetStringSelection("A4");
    Click(d, ID_PAGE_SETUP_ACCEPT);
    EXPECT_FALSE(d.IsShown());
  });
  EXPECT_EQ(PRINT_PAPER_A4, printSettings->paperType);
  EXPECT_EQ("", frame()->GetStatusBar()->GetStatusText(1));
}

TEST_F(PageSetupTest, CancelPutsTheStoredValuesBack) {
  StartProgram();
  WithDialog([](PageSetupDialog& d) {
    d.fontSize->SetValue(18);
    d.paper->SetStringSelection("Legal");
    d.title->ChangeValue("Groceries");
    Click(d, ID_PAGE_SETUP_CANCEL);
    EXPECT_TRUE(d.IsShown());
    // ReadControls counts the controls that differ from the stored values, so 0 means Cancel
    // restored every one of them.
    EXPECT_EQ(0, d.ReadControls());
    EXPECT_EQ(9, d.fontSize->GetValue());
    EXPECT_EQ("Letter", d.paper->GetStringSelection());
    EXPECT_EQ("Quillcart", d.title->GetValue());
  });
}

// Default only sets the controls; Close asks, and No discards them.
TEST_F(PageSetupTest, DefaultThenCloseAsksAndNoDiscards) {
  WriteDefaultSettings("mswpFontSize=12\nmswpPaperSize=A4\n");
  Start();
  WithDialog([](PageSetupDialog& d) {
    Click(d, ID_PAGE_SETUP_DEFAULT);
    EXPECT_EQ(9, d.fontSize->GetValue());
    EXPECT_EQ(10, d.leftMargin->GetValue());
    EXPECT_EQ("Portrait", d.orientation->GetStringSelection());
    EXPECT_EQ("Swiss", d.font->GetStringSelection());
    EXPECT_EQ("Letter", d.paper->GetStringSelection());
    // Two controls differ from what is stored: font size 12 became 9, and paper A4 became Letter.
    EXPECT_EQ(2, d.ReadControls());
    // Default changes only the controls; the print settings still hold 12.
    EXPECT_EQ(12, printSettings->fontSize);
    ExpectMessage("The configuration has been modifed!\nAccept these changes?\n", wxID_NO,
                  harness::kQuestionStyle);
    Click(d, ID_PAGE_SETUP_CLOSE);
    EXPECT_FALSE(d.IsShown());
  });
  EXPECT_EQ(12, printSettings->fontSize);
  EXPECT_EQ(PRINT_PAPER_A4, printSettings->paperType);
  EXPECT_TRUE(SettingsHave("mswpFontSize=12"));

  // Yes saves them; a Close without changes asks nothing.
  WithDialog([](PageSetupDialog& d) {
    Click(d, ID_PAGE_SETUP_DEFAULT);
    ExpectMessage("The configuration has been modifed!\nAccept these changes?\n", wxID_YES,
                  harness::kQuestionStyle);
    Click(d, ID_PAGE_SETUP_CLOSE);
    EXPECT_FALSE(d.IsShown());
  });
  EXPECT_EQ(9, printSettings->fontSize);
  EXPECT_TRUE(SettingsHave("mswpFontSize=9"));
  EXPECT_TRUE(SettingsHave("mswpPaperSize=Letter"));
  // After Yes nothing differs from what is stored, so Close hides the dialog without asking, and
  // no message is expected.
  WithDialog([](PageSetupDialog& d) {
    Click(d, ID_PAGE_SETUP_CLOSE);
    EXPECT_FALSE(d.IsShown());
  });
}

TEST_F(PageSetupTest, TheTitleIsStoredInTheDatabase) {
  StartProgram();
  WithDialog([](PageSetupDialog& d) {
    d.title->ChangeValue("Weekly shop");
    Click(d, ID_PAGE_SETUP_ACCEPT);
    EXPECT_FALSE(d.IsShown());
  });
  EXPECT_STREQ("Weekly shop", appSettings->columnLayout.title);
  EXPECT_EQ("Weekly shop", frame()->GetStatusBar()->GetStatusText(1));
  // Restarting the program reloads the title from the database, which shows it was written there
  // and not only held in memory.
  CloseProgram();
  Start();
  EXPECT_STREQ("Weekly shop", appSettings->columnLayout.title);
}

// A read-only database keeps its title; the print values are applied all
// the same and the dialog stays for another try.
TEST_F(PageSetupTest, ATitleOnAReadOnlyDatabaseIsRefused) {
  StartProgram();
  uitest::ReopenReadOnly();
  WithDialog([](PageSetupDialog& d) {
    d.title->ChangeValue("Weekly shop");
    d.fontSize->SetValue(11);
    ExpectMessage("You do not have write access to this database\n  ");
    Click(d, ID_PAGE_SETUP_ACCEPT);
    EXPECT_TRUE(d.IsShown());
    // The one remaining difference is the title; the font size was already applied despite the
    // refusal.
    EXPECT_EQ(1, d.ReadControls());
  });
  EXPECT_EQ(11, printSettings->fontSize);
  EXPECT_TRUE(SettingsHave("mswpFontSize=11"));
  EXPECT_STREQ("Quillcart", appSettings->columnLayout.title);
}

// A title the data file does not take is reported and not kept in memory;
// the dialog stays with the typed title.
TEST_F(PageSetupTest, ATitleTheFileDoesNotTakeIsReported) {
  // The guard undoes the failing-file hooks even when a failed assertion ends the test early.
  struct FailingFiles {
    FailingFiles() { edittest::InstallFailingFiles(); }
    ~FailingFiles() {
      edittest::FailWrites(false);
      edittest::UninstallFailingFiles();
    }
  } failing;
  StartProgram();
  // Writes start failing only after startup, so the program opens normally.
  edittest::FailWrites(true);
  WithDialog([](PageSetupDialog& d) {
    d.title->ChangeValue("Weekly shop");
    Click(d, ID_PAGE_SETUP_ACCEPT);
    EXPECT_TRUE(d.IsShown());
    EXPECT_EQ("Weekly shop", d.title->GetValue());
  });
  // Writes work again before the checks; the guard repeats this on an early exit.
  edittest::FailWrites(false);
  EXPECT_STREQ("Quillcart", appSettings->columnLayout.title);
  // The write error is reported in the status text, with the database exception after the message.
  EXPECT_TRUE(StatusText().Contains("Could not write the database title\n(1) Database exception: "))
      << StatusText();
  EXPECT_EQ("Quillcart", frame()->GetStatusBar()->GetStatusText(1));
}

}  // namespace
