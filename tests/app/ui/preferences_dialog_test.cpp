// The preferences dialog: what each button applies, in which order the keys
// reach the settings file, and what stops a save.

#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/statusbr.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "app/ops/database_title.h"
#include "app/ops/preferences.h"
#include "app/state/app_settings.h"
#include "app/ui/command_ids.h"
#include "app/ui/main_frame.h"
#include "app/ui/preferences_dialog.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/harness.h"
#include "ui/edit_support.h"

namespace {

using edittest::Click;
using harness::Command;
using harness::ExpectMessage;
using harness::ExpectMessageStartingWith;
using harness::ExpectModal;

constexpr long kDefaultQuestionStyle = wxYES_NO | wxCENTRE | wxICON_EXCLAMATION;
constexpr char kSettings[] = "DBFileName=qcarts\nSalesTax=7.126\n";

class PreferencesTest : public edittest::EditTest {
 protected:
  MainFrame* StartPrefs(const std::string& settings = kSettings) {
    WriteFile("qcarts.ini", settings);
    return Start();
  }
  // Runs Edit > Preferences with the script acting on the shown dialog.
  void WithDialog(const std::function<int(PreferencesDialog&)>& script) {
    ExpectModal<PreferencesDialog>([&](PreferencesDialog& d) { return script(d); });
    Command(frame(), ID_EDIT_PREFERENCES);
  }
  std::string Abs(const std::string& name) const { return PathOf(name).string(); }
  static std::string Title() { return appSettings->columnLayout.title; }
  // Whether the dialog has hidden itself (under the test hook it is never
  // really shown).
  static bool Hidden(PreferencesDialog& d) { return d.GetReturnCode() == wxID_CLOSE; }
  // The settings file's lines (this program writes CR LF; the test wrote LF).
  std::string Settings() const {
    std::string text = ReadFile("qcarts.ini");
    std::erase(text, '\r');
    return text;
  }
};

TEST_F(PreferencesTest, ShowsTheStoredValues) {
  StartPrefs(std::string(kSettings) + "RememberProgramSettings=TRUE\nHomeDirectory=" +
             PathOf("").string() + "\n");
  WithDialog([&](PreferencesDialog& d) {
    EXPECT_EQ(d.GetId(), ID_PREFS_DIALOG);
    EXPECT_EQ(d.GetTitle(), "Edit user preferences");
    EXPECT_EQ(d.titleText->GetValue(), "Quillcart");
    EXPECT_EQ(d.taxText->GetValue(), "7.126");
    EXPECT_EQ(d.homeText->GetValue(), PathOf("").string());
    EXPECT_TRUE(d.rememberBox->GetValue());
    // Every control at least its natural size.
    for (wxWindow* w : d.GetChildren()) {
      EXPECT_GE(w->GetSize().x, w->GetBestSize().x) << w->GetLabel();
      EXPECT_GE(w->GetSize().y, w->GetBestSize().y) << w->GetLabel();
    }
    return wxID_CLOSE;
  });
}

// The keys go to the file one by one, in the order of the save: the remember
// flag on every save, then the tax and the home directory when they differ.
TEST_F(PreferencesTest, AcceptWritesTheChangedKeysInOrder) {
  StartPrefs();
  WithDialog([&](PreferencesDialog& d) {
    Click(d, ID_PREFS_ACCEPT);
    EXPECT_TRUE(Hidden(d)) << "a complete save hides the dialog";
    return wxID_CLOSE;
  });
  EXPECT_EQ(Settings(), std::string(kSettings) + "RememberProgramSettings=FALSE\n")
      << "an unchanged tax of 7.126 is not rewritten";
  EXPECT_DOUBLE_EQ(appSettings->salesTax, 7.126);

  WithDialog([&](PreferencesDialog& d) {
    d.titleText->ChangeValue("Weekly shop");
    d.homeText->ChangeValue("newhome");  // relative to the start directory, not there yet
    d.taxText->ChangeValue("7.5%");
    d.rememberBox->SetValue(true);
    Click(d, ID_PREFS_ACCEPT);
    return wxID_CLOSE;
  });
  EXPECT_EQ(Settings(), "DBFileName=qcarts\nSalesTax=7.5\n"
                                    "RememberProgramSettings=TRUE\n"
                                    "HomeDirectory=" + Abs("newhome") + "\n");
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("newhome")));
  EXPECT_EQ(appSettings->homeDirectory, Abs("newhome"));
  EXPECT_DOUBLE_EQ(appSettings->salesTax, 7.5);
  EXPECT_EQ(appSettings->rememberProgramSettings, 1);
  EXPECT_EQ(Title(), "Weekly shop");
  EXPECT_EQ(frame()->GetStatusBar()->GetStatusText(1), "Weekly shop");

  // The title is in the data file: a restart shows it, and the tax.
  CloseProgram();
  Start();
  EXPECT_EQ(Title(), "Weekly shop");
  EXPECT_DOUBLE_EQ(appSettings->salesTax, 7.5);
  WithDialog([&](PreferencesDialog& d) {
    EXPECT_EQ(d.taxText->GetValue(), "7.50");
    EXPECT_EQ(d.homeText->GetValue(), Abs("newhome"));
    return wxID_CLOSE;
  });
}

TEST_F(PreferencesTest, ZeroTaxSurvivesARestartAndLettersReadAsZero) {
  StartPrefs();
  WithDialog([&](PreferencesDialog& d) {
    d.taxText->ChangeValue("none");
    Click(d, ID_PREFS_ACCEPT);
    return wxID_CLOSE;
  });
  EXPECT_EQ(appSettings->salesTax, 0.0);
  EXPECT_NE(Settings().find("SalesTax=0\n"), std::string::npos) << Settings();
  CloseProgram();
  Start();
  EXPECT_EQ(appSettings->salesTax, 0.0);
}

// A changed title with a read-only database stops the save after the
// remember flag; the dialog stays up.
TEST_F(PreferencesTest, TitleOnAReadOnlyDatabaseStopsTheSave) {
  WriteFile("qcarts.ini", kSettings);
  Start();
  CloseProgram();
  std::filesystem::permissions(PathOf("qcarts.qdb"), std::filesystem::perms::owner_read);
  Start();
  // Permissions do not hold back root: mark it as the read-only fall-back does.
  appSettings->writeAccess = 0;
  WithDialog([&](PreferencesDialog& d) {
    d.titleText->ChangeValue("Other");
    d.taxText->ChangeValue("9");
    d.rememberBox->SetValue(true);
    ExpectMessage("You do not have write access to this database\n  ");
    Click(d, ID_PREFS_ACCEPT);
    EXPECT_FALSE(Hidden(d)) << "the dialog stays shown";
    return wxID_CLOSE;
  });
  EXPECT_EQ(Settings(), std::string(kSettings) + "RememberProgramSettings=TRUE\n");
  EXPECT_DOUBLE_EQ(appSettings->salesTax, 7.126);
  EXPECT_EQ(Title(), "Quillcart");
}

TEST_F(PreferencesTest, HomeDirectoryThatCannotBeMadeStopsAfterTheTax) {
  StartPrefs();
  WriteFile("plainfile", "x");
  WithDialog([&](PreferencesDialog& d) {
    d.homeText->ChangeValue(Abs("plainfile/sub"));
    d.taxText->ChangeValue("8");
    ExpectMessage("Could not change your home directory  ");
    Click(d, ID_PREFS_ACCEPT);
    EXPECT_FALSE(Hidden(d));
    return wxID_CLOSE;
  });
  EXPECT_DOUBLE_EQ(appSettings->salesTax, 8.0);
  EXPECT_EQ(appSettings->homeDirectory, Dir().string());
  EXPECT_EQ(Settings().find("HomeDirectory"), std::string::npos);
}

// A title whose write fails is put back in memory and reported; the rest of
// the save goes on.
TEST_F(PreferencesTest, FailedTitleWriteIsPutBackAndReported) {
  edittest::InstallFailingFiles();
  StartPrefs();
  WithDialog([&](PreferencesDialog& d) {
    d.titleText->ChangeValue("Lost title");
    d.taxText->ChangeValue("5");
    edittest::FailWrites(true);
    Click(d, ID_PREFS_ACCEPT);
    edittest::FailWrites(false);
    return wxID_CLOSE;
  });
  EXPECT_EQ(Title(), "Quillcart");
  EXPECT_EQ(frame()->GetStatusBar()->GetStatusText(1), "Quillcart");
  EXPECT_TRUE(StatusText().Contains(wxString(TITLE_NOT_WRITTEN_TEXT) + "(1) Database exception: "))
      << StatusText();
  EXPECT_DOUBLE_EQ(appSettings->salesTax, 5.0);
  CloseProgram();
  Start();
  EXPECT_EQ(Title(), "Quillcart");
}

TEST_F(PreferencesTest, CloseAsksOnlyWhenSomethingChanged) {
  StartPrefs();
  // Unchanged: no question, nothing written.
  WithDialog([&](PreferencesDialog& d) {
    Click(d, ID_PREFS_CLOSE);
    EXPECT_TRUE(Hidden(d));
    return wxID_CLOSE;
  });
  EXPECT_EQ(Settings(), kSettings);

  // Changed, answered No: hidden, nothing applied.
  WithDialog([&](PreferencesDialog& d) {
    d.taxText->ChangeValue("9");
    ExpectMessage(PREFS_MODIFIED_QUESTION, wxID_NO, harness::kQuestionStyle);
    Click(d, ID_PREFS_CLOSE);
    EXPECT_TRUE(Hidden(d));
    return wxID_CLOSE;
  });
  EXPECT_DOUBLE_EQ(appSettings->salesTax, 7.126);
  EXPECT_EQ(Settings(), kSettings);

  // Changed, answered Yes: saved. The field was filled again from the stored values.
  WithDialog([&](PreferencesDialog& d) {
    EXPECT_EQ(d.taxText->GetValue(), "7.126");
    d.rememberBox->SetValue(true);
    ExpectMessage(PREFS_MODIFIED_QUESTION, wxID_YES, harness::kQuestionStyle);
    Click(d, ID_PREFS_CLOSE);
    return wxID_CLOSE;
  });
  EXPECT_EQ(appSettings->rememberProgramSettings, 1);
  EXPECT_EQ(Settings(), std::string(kSettings) + "RememberProgramSettings=TRUE\n");
}

TEST_F(PreferencesTest, DefaultAsksAndCancelRestores) {
  std::filesystem::create_directory(PathOf("home"));
  StartPrefs(std::string(kSettings) + "HomeDirectory=" + Abs("home") + "\n");
  WithDialog([&](PreferencesDialog& d) {
    d.titleText->ChangeValue("Typed");
    ExpectMessage(PREFS_DEFAULT_QUESTION, wxID_NO, kDefaultQuestionStyle);
    Click(d, ID_PREFS_DEFAULT);
    EXPECT_EQ(d.titleText->GetValue(), "Typed") << "No changes nothing";
    EXPECT_EQ(d.taxText->GetValue(), "7.126");

    ExpectMessage(PREFS_DEFAULT_QUESTION, wxID_YES, kDefaultQuestionStyle);
    Click(d, ID_PREFS_DEFAULT);
    EXPECT_EQ(d.titleText->GetValue(), "Quillcart");
    EXPECT_EQ(d.taxText->GetValue(), "6.00");
    EXPECT_EQ(d.homeText->GetValue(), Dir().string());
    EXPECT_FALSE(d.rememberBox->GetValue());

    Click(d, ID_PREFS_CANCEL);
    EXPECT_FALSE(Hidden(d)) << "Cancel keeps the dialog";
    EXPECT_EQ(d.taxText->GetValue(), "7.126");
    EXPECT_EQ(d.homeText->GetValue(), Abs("home"));
    return wxID_CLOSE;
  });
  EXPECT_DOUBLE_EQ(appSettings->salesTax, 7.126);
  EXPECT_EQ(Settings(), std::string(kSettings) + "HomeDirectory=" + Abs("home") + "\n");
}

TEST_F(PreferencesTest, BrowseCancelledChangesNothing) {
  std::filesystem::create_directory(PathOf("picked"));
  StartPrefs();
  WithDialog([&](PreferencesDialog& d) {
    const wxString before = d.homeText->GetValue();
    ExpectModal<wxDirDialog>([&](wxDirDialog& dir) {
      EXPECT_EQ(dir.GetMessage(), PREFS_BROWSE_MESSAGE);
      wxSetWorkingDirectory(PathOf("picked").string());  // as a folder dialog may
      return wxID_CANCEL;
    });
    Click(d, ID_PREFS_BROWSE);
    EXPECT_EQ(d.homeText->GetValue(), before);
    EXPECT_EQ(wxGetCwd(), Dir().string());
    return wxID_CLOSE;
  });
}

// A relative HomeDirectory is stored absolute at start-up, as the dialog
// stores one: Close with nothing touched has nothing to ask.
TEST_F(PreferencesTest, RelativeHomeDirectoryIsNoChange) {
  std::filesystem::create_directory(PathOf("home"));
  StartPrefs(std::string(kSettings) + "HomeDirectory=home\n");
  EXPECT_EQ(appSettings->homeDirectory, Abs("home"));
  const size_t seen = harness::DialogsSeen().size();
  WithDialog([&](PreferencesDialog& d) {
    EXPECT_EQ(d.homeText->GetValue(), Abs("home"));
    Click(d, ID_PREFS_CLOSE);  // a question here would find no answer queued
    EXPECT_TRUE(Hidden(d));
    return wxID_CLOSE;
  });
  EXPECT_EQ(harness::DialogsSeen().size(), seen + 1) << "only the dialog itself";
  EXPECT_EQ(Settings(), std::string(kSettings) + "HomeDirectory=home\n");
}

// The field reads back as the stored number, and a change of less than a
// cent is a change, for Close's question and for Accept alike.
TEST_F(PreferencesTest, TaxChangesOfLessThanACentAreKept) {
  StartPrefs("DBFileName=qcarts\nSalesTax=8.88\n");
  WithDialog([&](PreferencesDialog& d) {
    EXPECT_EQ(d.taxText->GetValue(), "8.88");
    d.taxText->ChangeValue("8.875");
    ExpectMessage(PREFS_MODIFIED_QUESTION, wxID_NO, harness::kQuestionStyle);
    Click(d, ID_PREFS_CLOSE);
    return wxID_CLOSE;
  });
  WithDialog([&](PreferencesDialog& d) {
    d.taxText->ChangeValue("8.875");
    Click(d, ID_PREFS_ACCEPT);
    return wxID_CLOSE;
  });
  EXPECT_EQ(appSettings->salesTax, 8.875);
  EXPECT_EQ(Settings(), "DBFileName=qcarts\nSalesTax=8.875\nRememberProgramSettings=FALSE\n");

  WithDialog([&](PreferencesDialog& d) {
    EXPECT_EQ(d.taxText->GetValue(), "8.875") << "not 8.88 (or 8.87), which would read as another value";
    d.taxText->ChangeValue("8.87");
    Click(d, ID_PREFS_ACCEPT);
    return wxID_CLOSE;
  });
  EXPECT_EQ(appSettings->salesTax, 8.87);
  EXPECT_NE(Settings().find("SalesTax=8.87\n"), std::string::npos) << Settings();
}

// With no database open the status bar's title field stays empty.
TEST_F(PreferencesTest, AcceptWithoutADatabaseLeavesTheTitleFieldEmpty) {
  WriteFile("qcarts.qdb", "this is not a data file, only some bytes of text.");
  WriteFile("qcarts.qix", "nor is this an index");
  ExpectMessageStartingWith("Database exception: ");
  StartPrefs();
  ASSERT_EQ(appSettings->database, nullptr);
  ASSERT_EQ(frame()->GetStatusBar()->GetStatusText(1), "");
  WithDialog([&](PreferencesDialog& d) {
    d.taxText->ChangeValue("5");
    Click(d, ID_PREFS_ACCEPT);
    EXPECT_TRUE(Hidden(d));
    return wxID_CLOSE;
  });
  EXPECT_DOUBLE_EQ(appSettings->salesTax, 5.0);
  EXPECT_EQ(frame()->GetStatusBar()->GetStatusText(0), "");
  EXPECT_EQ(frame()->GetStatusBar()->GetStatusText(1), "");
}

// A settings file that cannot be written is reported, once per save; the
// values hold for this run.
TEST_F(PreferencesTest, FailedSettingsWritesAreReported) {
  StartPrefs();
  // The settings file's place taken by a folder: no write can reach it.
  std::filesystem::remove(PathOf("qcarts.ini"));
  std::filesystem::create_directory(PathOf("qcarts.ini"));
  WithDialog([&](PreferencesDialog& d) {
    d.taxText->ChangeValue("9");
    d.homeText->ChangeValue("elsewhere");
    ExpectMessage(wxString(SETTINGS_WRITE_ERROR_TEXT) + Abs("qcarts.ini") + " ");
    Click(d, ID_PREFS_ACCEPT);
    EXPECT_TRUE(Hidden(d));
    return wxID_CLOSE;
  });
  EXPECT_EQ(harness::PendingExpectations(), 0u);
  EXPECT_DOUBLE_EQ(appSettings->salesTax, 9.0);
  EXPECT_EQ(appSettings->homeDirectory, Abs("elsewhere"));
}

}  // namespace
