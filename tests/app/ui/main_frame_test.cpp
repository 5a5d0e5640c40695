// The main frame as start-up builds it: menus, toolbar, status bar, splitter
// and status window, About, and closing with the geometry it remembers.

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/column_layout.h"
#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/ui/event_window.h"
#include "app/ui/frame_splitter.h"
#include "app/ui/main_frame.h"
#include "app/ui/startup.h"
#include "gui_harness/harness.h"
#include "gui_harness/program.h"
#include "ui/grid_support.h"

namespace {

using harness::ProgramTest;

// One entry of a menu: id (0 for a separator), label, help, check item.
struct Entry {
  // An id of 0 marks a separator, and the other fields are then not checked.
  int id;
  const char* label;
  // The status help text the item carries.
  const char* help;
  // Whether the item is a check item.
  bool check;
};

// One top-level menu: its title, then its entries in position order.
struct MenuSpec {
  const char* title;
  std::vector<Entry> entries;
};

const Entry kSep = {0, "", "", false};

// The menus come in menu bar order. An empty entry list tells the test to skip entry checks for
// that menu.
std::vector<MenuSpec> ExpectedMenus() {
  return {
      {"&File",
       {{ID_FILE_NEW, "New Database", "Create a new database", false},
        {ID_FILE_OPEN, "Open Database", "Open an existing database", false},
        kSep,
        {ID_FILE_IMPORT, "Import", "Import a text file into the database", false},
        {ID_FILE_EXPORT, "Export", "Export the database to a text file", false},
        {ID_FILE_TEMPLATE, "Create Template", "Create an import/export text template", false},
        kSep,
        {ID_FILE_BACKUP, "Backup", "Create a backup copy of this database", false},
        {ID_FILE_MERGE, "Merge", "Merge an existing database with this database", false},
        kSep,
        {ID_FILE_COMPARE_INDEX, "Compare Index", "Compare the index file to the data file", false},
        {ID_FILE_REBUILD_INDEX, "Rebuild Index", "Rebuild a damaged index file", false},
        kSep,
        {ID_FILE_STATS, "Database Stats", "Display the database statistics", false},
        kSep,
        {ID_FILE_EXIT, "E&xit\tAlt-X", "Exit this program", false}}},
      {"&Edit", {{ID_EDIT_PREFERENCES, "Pr&eferences...", "Edit user preferences", false}}},
      {"Data&base",
       {{ID_DB_FIND, "&Find\tAlt-F", "Find an object in the database", false},
        kSep,
        {ID_DB_ADD, "&Add\tAlt-A", "Add an object to the database", false},
        {ID_DB_CHANGE, "&Change\tAlt-C", "Change selected table item", false},
        {ID_DB_DELETE, "&Delete\tAlt-D", "Delete selected table item", false},
        kSep,
        {ID_DB_PURCHASE_ITEM, "Purchase Item\tF1", "Purchase selected table item", false},
        {ID_DB_PURCHASE_ALL, "Purchase All\tF2", "Purchase all items", false},
        {ID_DB_PURCHASE_NONE, "Purchase None\tF3", "Reset purchasing list", false},
        kSep,
        {ID_DB_GRAND_TOTAL, "Grand Total\tF5", "View the total cost of this purchase", false}}},
      {"&Print",
       {{ID_PRINT_PURCHASE, "Print Purchase", "Print only the items selected for purchasing", false},
        {ID_PRINT_PREVIEW_PURCHASE, "Preview Purchase",
         "Preview only the items selected for purchasing", false},
        kSep,
        {ID_PRINT_ALL, "Print All", "Print the database to a selected printer", false},
        {ID_PRINT_PREVIEW_ALL, "Preview All", "Preview the document before printing", false},
        kSep,
        {ID_PRINT_PAGE_SETUP, "Page Setup", "Setup the page options", false},
        kSep,
        {ID_PRINT_PRINTER_SETUP, "Printer Setup", "Setup the printer options", false}}},
      {"&View",
       {{ID_VIEW_ROW_LABELS, "View Row Labels", "View the database grid row labels", true},
        {ID_VIEW_COL_LABELS, "View Column Labels", "View the database grid column labels", true},
        kSep,
        {ID_VIEW_TOOLBAR, "View Toolbar", "Toggle the toolbar on and off", true},
        {ID_VIEW_MOVE_TOOLBAR, "Move Toolbar", "Move the toolbar", true},
        kSep,
        {ID_VIEW_STATUS_WINDOW, "View Status Window", "View the database status window", false},
        {ID_VIEW_CLOSE_STATUS, "Close Status Window", "Close the database status window", false},
        {ID_VIEW_SPLIT_VERTICAL, "Split Vertically", "Split window vertically", false},
        kSep,
        {ID_VIEW_CLEAR_STATUS, "Clear Status Window", "Clear the database status window", false}}},
      {"&Help", {}},  // labels carry the settings' names; checked separately
  };
}

TEST_F(ProgramTest, MenuBarFollowsTheCommandTable) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  wxMenuBar* bar = frame->GetMenuBar();
  const std::vector<MenuSpec> menus = ExpectedMenus();
  // Six menus, the last of them Help.
  ASSERT_EQ(menus.size(), bar->GetMenuCount());
  for (size_t m = 0; m < menus.size(); ++m) {
    // Titles keep their & mnemonics.
    EXPECT_EQ(menus[m].title, bar->GetMenuLabel(m)) << m;
    if (menus[m].entries.empty()) continue;
    wxMenu* menu = bar->GetMenu(m);
    ASSERT_EQ(menus[m].entries.size(), menu->GetMenuItemCount()) << menus[m].title;
    for (size_t i = 0; i < menus[m].entries.size(); ++i) {
      const Entry& want = menus[m].entries[i];
      const wxMenuItem* item = menu->FindItemByPosition(i);
      if (want.id == 0) {
        EXPECT_TRUE(item->IsSeparator()) << menus[m].title << " " << i;
        continue;
      }
      EXPECT_EQ(want.id, item->GetId()) << want.label;
      // GetItemLabel keeps the mnemonic and the tab-separated accelerator, so labels such as
      // "&Find\tAlt-F" are compared whole.
      EXPECT_EQ(want.label, item->GetItemLabel()) << want.label;
      EXPECT_EQ(want.help, item->GetHelp()) << want.label;
      EXPECT_EQ(want.check, item->IsCheckable()) << want.label;
    }
  }
  // The File menu is built in tear-off style.
  EXPECT_TRUE(bar->GetMenu(0)->GetStyle() & wxMENU_TEAROFF);

  // Help has seven items: four entries with a separator between each pair.
  wxMenu* help = bar->GetMenu(5);
  ASSERT_EQ(7u, help->GetMenuItemCount());
  const int helpIds[] = {ID_HELP_TOPICS, 0, ID_HELP_ABOUT, 0, ID_HELP_CONTACT, 0,
                         ID_HELP_HOME_PAGE};
  for (size_t i = 0; i < 7; ++i) {
    if (helpIds[i] == 0) {
      EXPECT_TRUE(help->FindItemByPosition(i)->IsSeparator());
    } else {
      EXPECT_EQ(helpIds[i], help->FindItemByPosition(i)->GetId());
    }
  }
  EXPECT_EQ("Help Topics", help->GetLabel(ID_HELP_TOPICS));
  EXPECT_EQ("On-line Help", help->GetHelpString(ID_HELP_TOPICS));
  // Three labels are built from the programName and makerName settings, so they are checked
  // against the settings and not against fixed text.
  EXPECT_EQ("About " + appSettings->programName, help->GetLabel(ID_HELP_ABOUT));
  EXPECT_EQ("Information about this program", help->GetHelpString(ID_HELP_ABOUT));
  EXPECT_EQ("Contact " + appSettings->makerName, help->GetLabel(ID_HELP_CONTACT));
  EXPECT_EQ("Contact information", help->GetHelpString(ID_HELP_CONTACT));
  EXPECT_EQ(appSettings->programName + " Home Page", help->GetLabel(ID_HELP_HOME_PAGE));
  EXPECT_EQ("Visit this program's home page", help->GetHelpString(ID_HELP_HOME_PAGE));
}

TEST_F(ProgramTest, DefaultViewChecksAndWindows) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  wxMenuBar* bar = frame->GetMenuBar();
  // By default row labels are off, column labels and the toolbar are on, and Move Toolbar is off.
  EXPECT_FALSE(bar->IsChecked(ID_VIEW_ROW_LABELS));
  EXPECT_TRUE(bar->IsChecked(ID_VIEW_COL_LABELS));
  EXPECT_TRUE(bar->IsChecked(ID_VIEW_TOOLBAR));
  EXPECT_FALSE(bar->IsChecked(ID_VIEW_MOVE_TOOLBAR));

  EXPECT_EQ(ID_MAIN_WINDOW, frame->GetId());
  EXPECT_EQ("frame", frame->GetName());
  EXPECT_EQ(ID_SPLITTER, frame->splitter->GetId());
  EXPECT_EQ(ID_STATUS_WINDOW, frame->statusWindow->GetId());
  // The grid and the frame share the id ID_MAIN_WINDOW.
  EXPECT_EQ(ID_MAIN_WINDOW, frame->grid->GetId());
  EXPECT_EQ(frame->grid, frame->splitter->GetWindow1());
  EXPECT_EQ(frame->statusWindow, frame->splitter->GetWindow2());
  EXPECT_EQ(wxSPLIT_HORIZONTAL, frame->splitter->GetSplitMode());
  // The sash starts at the position held in the settings.
  EXPECT_EQ(appSettings->splitterPosition, frame->splitter->GetSashPosition());
  EXPECT_TRUE(frame->statusWindow->IsMultiLine());
  EXPECT_FALSE(frame->statusWindow->IsEditable());
  // The status window is multi-line, read-only and uses a 10-point font.
  EXPECT_EQ(10, frame->statusWindow->GetFont().GetPointSize());

  // Grid at start: column labels 25 high, no row labels, black lines.
  EXPECT_EQ(25, frame->grid->GetColLabelSize());
  EXPECT_EQ(0, frame->grid->GetRowLabelSize());
  EXPECT_EQ(*wxBLACK, frame->grid->GetGridLineColour());

  // The event window is built hidden, a child of the frame.
  ASSERT_NE(nullptr, frame->eventWindow);
  EXPECT_FALSE(frame->eventWindow->IsShown());
  EXPECT_EQ(frame, frame->eventWindow->GetParent());

  EXPECT_TRUE(frame->GetIcon().IsOk());
}

TEST_F(ProgramTest, StatusBarNamesTheDataFileAndTitle) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  wxStatusBar* status = frame->GetStatusBar();
  ASSERT_NE(nullptr, status);
  // Field 0 names the data file and field 1 holds the program title.
  EXPECT_EQ(2, status->GetFieldsCount());
  EXPECT_EQ("status_line", status->GetName());
  EXPECT_EQ(appSettings->dataFileName, status->GetStatusText(0));
  EXPECT_EQ("Quillcart", status->GetStatusText(1));
}

TEST_F(ProgramTest, StatusWindowOpensWithTheBanner) {
  WriteDefaultSettings();
  Start();
  const wxString banner = "Quillcart version 4.0 for Linux\nCopyright (c) 2001 " +
                          appSettings->makerName + "\nAll rights reserved\n";
  // The status window opens with the banner, a blank line, the home page link, a blank line and
  // the line Database engine idle.
  EXPECT_EQ(banner + "\n" + appSettings->homePageUrl + "\n\nDatabase engine idle\n",
            StatusText());
  // ProgramBanner returns the banner part alone, and the About box reuses it.
  EXPECT_EQ(banner, ProgramBanner());
}

TEST_F(ProgramTest, AboutBoxShowsTheBanner) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  harness::ExpectMessage(ProgramBanner(), wxID_OK, wxOK | wxICON_INFORMATION, "About Box");
  harness::Command(frame, ID_HELP_ABOUT);
  // No expectation is left pending, so the message box was shown as expected.
  EXPECT_EQ(0u, harness::PendingExpectations());
}

TEST_F(ProgramTest, ToolbarFollowsTheToolTable) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  wxToolBar* bar = frame->GetToolBar();
  ASSERT_NE(nullptr, bar);
  EXPECT_EQ(ID_TOOLBAR, bar->GetId());
  EXPECT_EQ("toolbar", bar->GetName());
  EXPECT_TRUE(bar->HasFlag(wxTB_HORIZONTAL));
  EXPECT_TRUE(bar->HasFlag(wxTB_FLAT));
  struct Tool {
    int id;
    // Help strings are compared exactly, spaces included.
    const char* help;
  } const tools[] = {
      {ID_FILE_NEW, "Create New Database "}, {ID_FILE_OPEN, "Open Existing Database"},
      {0, nullptr},
      {ID_PRINT_PURCHASE, "Print Purchase"}, {ID_PRINT_PREVIEW_PURCHASE, "Print Preview Purchase"},
      {ID_PRINT_PAGE_SETUP, "Page Setup"},
      {0, nullptr},
      {ID_DB_ADD, "Add Object"}, {ID_DB_FIND, "Find Object"}, {ID_DB_DELETE, "Delete Object"},
      {ID_DB_PURCHASE_ITEM, "Purchase Object"},
      {0, nullptr},
      {ID_FILE_IMPORT, "Import text file"}, {ID_FILE_EXPORT, "Export to text file"},
      {0, nullptr},
      {ID_EDIT_PREFERENCES, "Edit user preferences"},
      {0, nullptr},
      {ID_HELP_TOPICS, "Online Help"},
  };
  // 18 positions in all: 13 tools and 5 separators.
  ASSERT_EQ(std::size(tools), bar->GetToolsCount());
  for (size_t i = 0; i < std::size(tools); ++i) {
    const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
    if (tools[i].id == 0) {
      EXPECT_TRUE(tool->IsSeparator()) << i;
      continue;
    }
    EXPECT_EQ(tools[i].id, tool->GetId()) << i;
    EXPECT_EQ(tools[i].help, tool->GetShortHelp()) << i;
    // Tools carry only short help, cannot be toggled and each has a bitmap.
    EXPECT_EQ("", tool->GetLongHelp()) << i;
    EXPECT_FALSE(tool->CanBeToggled()) << i;
    EXPECT_TRUE(tool->GetNormalBitmap().IsOk()) << i;
  }
}

TEST_F(ProgramTest, ToolReachesTheMenuCommandsHandler) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  // The About tool does not exist; Help Topics does, and both it and the menu
  // item open the help file (missing here).
  const wxString notFound = "ShellExecute Error: Document 'qcarts.hlp' not found\n";
  harness::ExpectMessage(notFound);
  // The click is sent through the toolbar's handler and reaches the same command handler as the
  // menu item, which reports the missing help file.
  wxCommandEvent click(wxEVT_TOOL, ID_HELP_TOPICS);
  click.SetEventObject(frame->GetToolBar());
  frame->GetToolBar()->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(0u, harness::PendingExpectations());
}

TEST_F(ProgramTest, RememberedViewSettingsShapeTheFrame) {
  // Boolean values are read in any letter case.
  WriteDefaultSettings(
      "RememberProgramSettings=true\n"
      "ViewStatusWindow=FALSE\nViewRowLabels=TRUE\nViewColLabels=false\nViewToolBar=FALSE\n");
  MainFrame* frame = Start();
  wxMenuBar* bar = frame->GetMenuBar();
  EXPECT_TRUE(bar->IsChecked(ID_VIEW_ROW_LABELS));
  EXPECT_FALSE(bar->IsChecked(ID_VIEW_COL_LABELS));
  EXPECT_FALSE(bar->IsChecked(ID_VIEW_TOOLBAR));
  // With the toolbar turned off there is no toolbar at all, not a hidden one.
  EXPECT_EQ(nullptr, frame->GetToolBar());
  EXPECT_FALSE(frame->splitter->IsSplit());
  EXPECT_TRUE(frame->grid->IsShown());
  EXPECT_FALSE(frame->statusWindow->IsShown());
  // Row labels show at the default width and are centred, while hidden column labels have a size
  // of 0.
  EXPECT_EQ(WXGRID_DEFAULT_ROW_LABEL_WIDTH, frame->grid->GetRowLabelSize());
  EXPECT_EQ(0, frame->grid->GetColLabelSize());
  int horizontal = 0;
  int vertical = 0;
  frame->grid->GetRowLabelAlignment(&horizontal, &vertical);
  EXPECT_EQ(wxALIGN_CENTRE, horizontal);
}

TEST_F(ProgramTest, GeometryIsSavedAndRestoredWithBothRememberFlags) {
  WriteDefaultSettings("RememberProgramSettings=TRUE\nRememberFrameSize=TRUE\n");
  MainFrame* frame = Start();
  frame->SetClientSize(640, 420);
  frame->Move(30, 40);
  frame->splitter->SetSashPosition(150);
  // The window manager may apply size and position later, so the test waits for both.
  ASSERT_TRUE(harness::WaitFor([&] { return frame->GetClientSize() == wxSize(640, 420); }));
  ASSERT_TRUE(harness::WaitFor([&] { return frame->GetPosition() == wxPoint(30, 40); }));
  // The sash is read back rather than taken as 150, since the position saved is the one the
  // splitter reports.
  const int sash = frame->splitter->GetSashPosition();
  CloseProgram();
  EXPECT_EQ(nullptr, appSettings);
  EXPECT_EQ(nullptr, mainFrame);

  // Lines end with LF or CR LF, the last one perhaps with nothing.
  std::string ini = "\n" + ReadFile("qcarts.ini") + "\n";
  // Dropping CR and wrapping the text in newlines lets each key match as a whole line, the first
  // and last lines included.
  std::erase(ini, '\r');
  EXPECT_NE(std::string::npos, ini.find("\nMainFrameWidth=640\n")) << ini;
  EXPECT_NE(std::string::npos, ini.find("\nMainFrameHeight=420\n")) << ini;
  EXPECT_NE(std::string::npos, ini.find("\nMainFrameXPosition=30\n")) << ini;
  EXPECT_NE(std::string::npos, ini.find("\nMainFrameYPosition=40\n")) << ini;
  EXPECT_NE(std::string::npos, ini.find("\nSplitterPosition=" + std::to_string(sash) + "\n"))
      << ini;

  frame = Start();
  EXPECT_TRUE(harness::WaitFor([&] { return frame->GetClientSize() == wxSize(640, 420); }));
  EXPECT_TRUE(harness::WaitFor([&] { return frame->GetPosition() == wxPoint(30, 40); }));
  // A fresh start restores the size, the position and the sash from the saved keys.
  EXPECT_EQ(sash, frame->splitter->GetSashPosition());
}

TEST_F(ProgramTest, GeometryIsNotSavedWithoutBothRememberFlags) {
  for (const char* flags : {"RememberProgramSettings=TRUE\n", "RememberFrameSize=TRUE\n"}) {
    WriteDefaultSettings(flags);
    MainFrame* frame = Start();
    frame->SetClientSize(640, 420);
    CloseProgram();
    // With only one of the two flags, nothing is added: the file stays exactly as
    // WriteDefaultSettings wrote it.
    EXPECT_EQ(std::string("DBFileName=qcarts\n") + flags, ReadFile("qcarts.ini")) << flags;
  }
}

// A fixture that starts the program without ProgramTest's own closing, for
// tests in which the program closes itself.
class SelfClosingProgram : public harness::GuiTest {
 protected:
  // Writes its own settings and keeps only a weak reference, since the frame may destroy itself
  // during the test.
  MainFrame* Start() {
    WriteFile("qcarts.ini", "DBFileName=qcarts\n");
    wxArrayString args;
    args.Add("quillcart");
    watched_ = StartProgram(args);
    harness::ProcessPending();
    return watched_.get();
  }
  // True once the frame is gone within WaitFor's wait.
  bool Gone() { return harness::WaitFor([&] { return watched_.get() == nullptr; }); }
  void TearDown() override {
    // A frame still open at the end is closed by force, and the test waits for it before the
    // program is ended.
    if (watched_.get() != nullptr) {
      watched_->Close(true);
      Gone();
    }
    EndProgram();
    GuiTest::TearDown();
  }
  wxWeakRef<MainFrame> watched_;
};

TEST_F(SelfClosingProgram, ExitClosesWithoutAskingAndReleasesTheDatabase) {
  MainFrame* frame = Start();
  ASSERT_NE(nullptr, appSettings->database);
  // Exit asks nothing, and both the frame and settings globals become null.
  harness::Command(frame, ID_FILE_EXIT);
  EXPECT_TRUE(Gone());
  EXPECT_EQ(nullptr, mainFrame);
  EXPECT_EQ(nullptr, appSettings);
  EXPECT_TRUE(harness::DialogsSeen().empty());
}

TEST_F(SelfClosingProgram, CloseDuringALoadWaitsUntilTheLoadHasEnded) {
  MainFrame* frame = Start();
  uitest::StoreItems({{"Apples", "", "", "1", "1", "N"},
                      {"Bread", "", "", "2", "1", "N"},
                      {"Cheese", "", "", "3", "1", "N"}});
  bool aliveAfterClose = false;
  bool runningAtClose = false;
  // The close box is pressed while the load yields to the toolkit.
  wxTheApp->CallAfter([&] {
    runningAtClose = LongOperation::Running();
    frame->Close();
    aliveAfterClose = watched_.get() != nullptr && !frame->IsBeingDeleted();
  });
  // ReloadGrid returns only when the load is done. All three rows are there, and only then does
  // the deferred close run.
  frame->ReloadGrid();
  EXPECT_TRUE(runningAtClose);
  EXPECT_TRUE(aliveAfterClose);
  // The load finished with the frame and the database in place.
  ASSERT_NE(nullptr, watched_.get());
  EXPECT_EQ("Cheese", frame->grid->GetCellValue(2, 0));
  // Then the deferred close runs.
  EXPECT_TRUE(Gone());
  EXPECT_EQ(nullptr, appSettings);
}

}  // namespace
