// File > Export, Import and Create Template through the real main frame: the
// file dialogs as the user sees them, the duplicate question in the real
// choice dialog, the grid rows and the status window afterwards.

#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ops/display_list.h"
#include "app/ops/display_list_fill.h"
#include "app/state/app_settings.h"
#include "app/state/operation_feedback.h"
#include "app/ui/event_window.h"
#include "app/ui/main_frame.h"
#include "gui_harness/harness.h"
#include "ui/edit_support.h"
#include "ui/grid_support.h"

namespace {

using harness::Command;
using harness::ExpectFileDialog;
using harness::ExpectMessage;

constexpr char kHeading[] =
    "Item Name\tBrand Name\tStore Name\tPrice\tQuantity\tPurchasing\tLine Total\t\r\n";

// The labels of the window's static texts, joined by line ends: the message
// of a choice dialog, which has no getter of its own.
wxString StaticTexts(wxWindow& window) {
  wxString text;
  for (wxWindow* child : window.GetChildren()) {
    if (auto* label = dynamic_cast<wxStaticText*>(child)) {
      text += (text.empty() ? "" : "\n") + label->GetLabel();
    }
    const wxString inner = StaticTexts(*child);
    if (!inner.empty()) text += (text.empty() ? "" : "\n") + inner;
  }
  return text;
}

class TextCommandsTest : public edittest::EditTest {
 protected:
  // Started with these items and a home directory for the file dialogs.
  MainFrame* StartIn(const std::vector<uitest::ItemText>& items) {
    std::filesystem::create_directory(PathOf("home"));
    MainFrame* frame = StartWith(items);
    appSettings->homeDirectory = Abs("home");
    return frame;
  }
  void TearDown() override {
    displayList.Clear();
    EditTest::TearDown();
  }
  std::string Abs(const std::string& name) const { return PathOf(name).string(); }

  std::function<void(wxDialog&)> Expecting(const wxString& message, long style) const {
    const wxString folder = Abs("home");
    return [=](wxDialog& dialog) {
      auto& file = dynamic_cast<wxFileDialog&>(dialog);
      EXPECT_EQ(message, file.GetMessage());
      EXPECT_EQ("*.txt", file.GetWildcard());
      EXPECT_EQ(folder, file.GetDirectory());
      EXPECT_EQ(style, file.GetWindowStyleFlag() & (wxFD_OPEN | wxFD_SAVE | wxFD_OVERWRITE_PROMPT |
                                                   wxFD_FILE_MUST_EXIST));
    };
  }
};

TEST_F(TextCommandsTest, ExportWritesEveryItemWhateverTheDisplayListHolds) {
  MainFrame* frame = StartIn({{"pears", "Orchard", "", "2.5", "3", "Y"}, {"apples", "", "", "1", "1", "N"}});
  // A search left one entry in the list: the menu command exports all.
  ASSERT_EQ(1, FillPurchaseList());
  ExpectFileDialog(Abs("home/out.txt"), wxID_OK,
                   Expecting("Export to file:", wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
  Command(frame, ID_FILE_EXPORT);
  EXPECT_EQ(std::string(kHeading) + "apples\tNone\tNone\t1.00\t1\tNO\t1.00\r\n"
                                    "pears\tOrchard\tNone\t2.50\t3\tYES\t7.50\r\n",
            ReadFile("home/out.txt"));
  EXPECT_TRUE(StatusText().EndsWith("Exporting database to: " + Abs("home/out.txt") +
                                    "\nExported 2 objects.\n"))
      << StatusText();
  EXPECT_EQ(Dir(), std::filesystem::current_path());
}

TEST_F(TextCommandsTest, ExportOfAnEmptyDatabaseIsRefused) {
  MainFrame* frame = StartIn({});
  ExpectMessage("The database index is empty\n  ");
  Command(frame, ID_FILE_EXPORT);
}

TEST_F(TextCommandsTest, TemplateWritesTheHeadingLine) {
  MainFrame* frame = StartIn({});
  ExpectFileDialog(Abs("home/blank.txt"), wxID_OK,
                   Expecting("Template file to create:", wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
  Command(frame, ID_FILE_TEMPLATE);
  EXPECT_EQ(kHeading, ReadFile("home/blank.txt"));
  EXPECT_TRUE(StatusText().EndsWith("Creating template file: " + Abs("home/blank.txt") +
                                    "\nFinished.\n"))
      << StatusText();
}

TEST_F(TextCommandsTest, TemplateOverTheDatabaseIsRefused) {
  MainFrame* frame = StartIn({{"milk", "", "", "1", "1", "N"}});
  const std::string before = ReadFile("qcarts.qdb");
  ExpectFileDialog(Abs("qcarts.qdb"));
  ExpectMessage("This file is in use by the program:\n" + Abs("qcarts.qdb") + " ");
  Command(frame, ID_FILE_TEMPLATE);
  EXPECT_EQ(before, ReadFile("qcarts.qdb"));
}

// The duplicate question in the real choice dialog: the first duplicate is
// updated, the second quits the import.
TEST_F(TextCommandsTest, ImportAsksAboutDuplicatesAndFillsTheGrid) {
  MainFrame* frame = StartIn({{"Milk", "Old", "", "1", "1", "N"}, {"Tea", "Old", "", "1", "1", "N"}});
  WriteFile("home/in.txt", std::string(kHeading) + "Bread\tB\tS\t2.00\t1\tYES\t2.00\r\n"
                                              "MILK\tNew\tS\t3.00\t2\tNO\t6.00\r\n"
                                              "Tea\tNew\n"
                                              "Zucchini\n");
  ExpectFileDialog(Abs("home/in.txt"), wxID_OK,
                   Expecting("Import from file:", wxFD_OPEN | wxFD_FILE_MUST_EXIST));
  std::vector<wxString> messages;
  auto answer = [&messages](int choice) {
    return [&messages, choice](wxSingleChoiceDialog& d) {
      EXPECT_EQ("Importing Objects", d.GetTitle());
      messages.push_back(StaticTexts(d));
      d.SetSelection(choice);
      return wxID_OK;
    };
  };
  harness::ExpectModal<wxSingleChoiceDialog>(answer(0));
  harness::ExpectModal<wxSingleChoiceDialog>(answer(3));
  Command(frame, ID_FILE_IMPORT);

  ASSERT_EQ(2u, messages.size());
  EXPECT_EQ("MILK entry already exists.\n Select your choice and click on OK", messages[0]);
  EXPECT_EQ("Tea entry already exists.\n Select your choice and click on OK", messages[1]);
  const std::vector<std::string> names = uitest::NameColumn(frame->grid);
  ASSERT_LE(3u, names.size());
  EXPECT_EQ((std::vector<std::string>{"Bread", "Milk", "Tea"}),
            std::vector<std::string>(names.begin(), names.begin() + 3));
  // The updated row shows the stored item: its stored name, the new fields.
  EXPECT_EQ((std::vector<std::string>{"Milk", "New", "S", "3.00", "2", "", "6.00"}),
            uitest::RowTexts(frame->grid, 1));
  ShoppingItem tea;
  ASSERT_TRUE(uitest::LoadItem("Tea", &tea));
  EXPECT_STREQ("Old", tea.brand);
  EXPECT_FALSE(uitest::LoadItem("Zucchini", &tea));
  EXPECT_TRUE(StatusText().EndsWith("Updating object: Milk\nImport cancled.\n"
                                    "Imported 1 objects.\nUpdated 1 objects.\n"))
      << StatusText();
  // Quit at the prompt ends the changes too: the status window shows again.
  EXPECT_FALSE(frame->statusWindow->IsFrozen());
  EXPECT_EQ(0, frame->grid->GetBatchCount());

  // The monitor stays up with the import's lines; the next operation's log
  // starts empty.
  EXPECT_TRUE(frame->eventWindow->logText->GetValue().StartsWith("Importing objects..."))
      << frame->eventWindow->logText->GetValue();
  Feedback().BeginProgress(3);
  EXPECT_EQ("", frame->eventWindow->logText->GetValue());
  Feedback().EndProgress();
}

TEST_F(TextCommandsTest, ImportIntoAReadOnlyDatabaseIsRefused) {
  MainFrame* frame = StartIn({{"milk", "", "", "1", "1", "N"}});
  uitest::ReopenReadOnly();
  ExpectMessage("You do not have write access to this database\n  ");
  Command(frame, ID_FILE_IMPORT);
}

}  // namespace
