// Database > Find, the find dialog's search and question, and the display
// dialog: stepping through the hits (past entries whose item is gone),
// Change and Delete of the shown item, and the changes it shows.

#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/model/item_search.h"
#include "app/ops/display_list.h"
#include "app/ops/item_entry.h"
#include "app/print/item_printout.h"
#include "app/print/print_commands.h"
#include "app/state/print_settings.h"
#include "app/state/app_settings.h"
#include "app/ui/change_item_dialog.h"
#include "app/ui/display_list_dialog.h"
#include "app/ui/find_item_dialog.h"
#include "app/state/long_operation.h"
#include "app/ui/main_frame.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "ui/edit_support.h"
#include "ui/grid_support.h"

namespace {

using edittest::Click;
using harness::ExpectMessage;
using harness::kQuestionStyle;
using Shown = std::vector<std::string>;
using Names = std::vector<std::string>;

// Seven empty strings, one for each display text: name, brand, store, price, quantity, purchasing
// and line total. This is what the display dialog shows when it has no item.
const Shown kNothing = {"", "", "", "", "", "", ""};
// This status line is added once each time browsing or a command meets a list entry whose item is
// no longer in the database.
const char kGone[] = "Skipped an item that is no longer in the database\n";

class FindDisplayTest : public edittest::EditTest {
 protected:
  void TearDown() override {
    EditTest::TearDown();
    // The display list and its cursor are shared beyond the fixture, so they are cleared after
    // each test to keep the next one from starting with old hits.
    displayList.Clear();
    displayList.ResetCursor();
  }
  MainFrame* StartFruit() {
    // Acme makes three of these items: Apples, Cherries and Dates. Line totals are price times
    // quantity: 3.00, 1.50, 4.00 and 9.30.
    return StartWith({{"Apples", "Acme", "Corner", "1.50", "2", "N"},
                      {"Bananas", "Bob", "Market", "0.25", "6", "Y"},
                      {"Cherries", "Acme", "Market", "4.00", "1", "N"},
                      {"Dates", "Acme", "", "3.10", "3", "N"}});
  }
  FindItemDialog& Find() { return *frame()->findDialog; }
  DisplayListDialog& Display() { return *frame()->displayDialog; }

  // Types the text, picks the field and presses Search; the question that
  // follows (if any) is answered `answer`.
  void Search(const std::string& text, int field, const wxString& question = "",
              int answer = wxID_YES) {
    // ChangeValue sets the text without sending a text event, so only the Search click starts the
    // search.
    Find().searchText->ChangeValue(wxString::FromUTF8(text));
    Find().fieldChoice->SetSelection(field);
    // The answer has to be queued before the click, because the question is modal and appears
    // while the click is being handled.
    if (!question.empty()) ExpectMessage(question, answer, kQuestionStyle);
    Click(Find(), ID_FIND_SEARCH);
  }
  // Finds every item made by Acme and displays them.
  void DisplayAcme() {
    harness::Command(frame(), ID_DB_FIND);
    // The lower-case "acme" finds the three items branded "Acme", so the search ignores case.
    Search("acme", COL_BRAND, "Found 3 matching objects\nDisplay the objects?\n");
    ASSERT_TRUE(Display().IsShown());
  }
  Shown ShownItem() {
    Shown s;
    // The dialog's texts are read in order into one vector, which matches the layout of kNothing.
    for (wxTextCtrl* t : Display().controls.texts) s.push_back(t->GetValue().utf8_string());
    return s;
  }
  std::string ShownName() { return ShownItem()[0]; }
  void Press(int id) { Click(Display(), id); }
  std::string StatusTail() {
    const wxString all = StatusText();
    // Only the last 200 characters are kept for failure output; shorter text is taken whole.
    return all.substr(all.size() > 200 ? all.size() - 200 : 0).utf8_string();
  }
};

TEST_F(FindDisplayTest, FindNeedsItems) {
  // With an empty database, Find shows a message and never opens its dialog.
  MainFrame* frame = StartWith({});
  ExpectMessage("The database index is empty\n  ");
  harness::Command(frame, ID_DB_FIND);
  EXPECT_FALSE(Find().IsShown());
}

TEST_F(FindDisplayTest, FindShowsTheDialogWithTheDatabasesHeadings) {
  StartFruit();
  harness::Command(frame(), ID_DB_FIND);
  EXPECT_TRUE(Find().IsShown());
  EXPECT_FALSE(Find().IsModal());
  // The field choice lists the database's three text headings in column order, and Item Name is
  // picked at first.
  ASSERT_EQ(3u, Find().fieldChoice->GetCount());
  EXPECT_EQ("Item Name", Find().fieldChoice->GetString(0));
  EXPECT_EQ("Brand Name", Find().fieldChoice->GetString(1));
  EXPECT_EQ("Store Name", Find().fieldChoice->GetString(2));
  EXPECT_EQ(COL_ITEM_NAME, Find().fieldChoice->GetSelection());
}

// One hit is asked about in the singular. No keeps the find dialog and its text. The list is
// filled, but it has no cursor, so nothing is on display.
TEST_F(FindDisplayTest, OneHitAskedInTheSingularAndNoKeepsTheFindDialog) {
  StartFruit();
  harness::Command(frame(), ID_DB_FIND);
  Search("cherries", COL_ITEM_NAME, "Found 1 matching object\nDisplay the object?", wxID_NO);
  EXPECT_TRUE(Find().IsShown());
  EXPECT_FALSE(Display().IsShown());
  EXPECT_EQ("cherries", Find().searchText->GetValue());
  EXPECT_FALSE(displayList.IsEmpty());
  EXPECT_EQ(CursorState::kNone, displayList.cursorState());
}

TEST_F(FindDisplayTest, YesShowsTheFirstHitInTheDisplayDialog) {
  StartFruit();
  DisplayAcme();
  EXPECT_FALSE(Find().IsShown());
  EXPECT_EQ(1, Display().IsShownFlag());
  // The purchasing flag N shows as NO, and the line total is 1.50 × 2 = 3.00.
  EXPECT_EQ((Shown{"Apples", "Acme", "Corner", "1.50", "2", "NO", "3.00"}), ShownItem());
  Press(ID_DISPLAY_NEXT);
  EXPECT_EQ((Shown{"Cherries", "Acme", "Market", "4.00", "1", "NO", "4.00"}), ShownItem());
  Press(ID_DISPLAY_CLOSE);
  EXPECT_FALSE(Display().IsShown());
  EXPECT_EQ(0, Display().IsShownFlag());
}

TEST_F(FindDisplayTest, EnterSearchesAndMessagesComeForBlankAndMissTexts) {
  StartFruit();
  harness::Command(frame(), ID_DB_FIND);
  // Text made only of spaces counts as no text.
  Find().searchText->ChangeValue("   ");
  ExpectMessage("You must enter a string to search for\n  ");
  // Enter in the search text does the same as the Search button.
  wxCommandEvent enter(wxEVT_TEXT_ENTER, ID_FIND_TEXT);
  enter.SetEventObject(Find().searchText);
  Find().searchText->GetEventHandler()->ProcessEvent(enter);

  ExpectMessage("No matching objects were found\n  ");
  Search("*", COL_ITEM_NAME);
  ExpectMessage("No matching objects were found\n  ");
  // "m*k" finds nothing even though Market contains "Mark", so the pattern must match the whole
  // field. "*R*" then finds Corner, Market and Market, but not the empty store of Dates.
  Search("m*k", COL_STORE);
  Search("*R*", COL_STORE, "Found 3 matching objects\nDisplay the objects?\n", wxID_NO);
  EXPECT_TRUE(Find().IsShown());
  // Closing the find dialog keeps its text and field for the next time it opens.
  Click(Find(), ID_FIND_CLOSE);
  EXPECT_FALSE(Find().IsShown());
  EXPECT_EQ("*R*", Find().searchText->GetValue());
  EXPECT_EQ(COL_STORE, Find().fieldChoice->GetSelection());
}

// The Acme list is Apples, Cherries, Dates. Next from the last entry shows the message and wraps
// to the first, and Prior from the first wraps to the last.
TEST_F(FindDisplayTest, NextAndPriorWrapAtBothEnds) {
  StartFruit();
  DisplayAcme();
  Press(ID_DISPLAY_NEXT);
  Press(ID_DISPLAY_NEXT);
  EXPECT_EQ("Dates", ShownName());
  ExpectMessage("Reached the end of the list\n  ");
  Press(ID_DISPLAY_NEXT);
  EXPECT_EQ("Apples", ShownName());
  ExpectMessage("Reached the beginning of the list\n  ");
  Press(ID_DISPLAY_PRIOR);
  EXPECT_EQ("Dates", ShownName());
  Press(ID_DISPLAY_PRIOR);
  EXPECT_EQ("Cherries", ShownName());
}

TEST_F(FindDisplayTest, ASingleHitShowsItselfAgainAfterTheMessage) {
  StartFruit();
  harness::Command(frame(), ID_DB_FIND);
  Search("bob", COL_BRAND, "Found 1 matching object\nDisplay the object?");
  ExpectMessage("Reached the end of the list\n  ");
  Press(ID_DISPLAY_NEXT);
  EXPECT_EQ("Bananas", ShownName());
  ExpectMessage("Reached the beginning of the list\n  ");
  Press(ID_DISPLAY_PRIOR);
  // Bananas shows Y as YES, and its line total is 0.25 × 6 = 1.50.
  EXPECT_EQ((Shown{"Bananas", "Bob", "Market", "0.25", "6", "YES", "1.50"}), ShownItem());
}

// An item deleted from the main window is passed over, never shown.
TEST_F(FindDisplayTest, NextPassesOverAnItemDeletedBehindItsBack) {
  StartFruit();
  DisplayAcme();
  // The item is deleted through the database directly, not through the display dialog, so the list
  // still holds its entry.
  ASSERT_EQ(DeleteResult::kDeleted, DeleteItemNamed(appSettings->database, "Cherries"));
  Press(ID_DISPLAY_NEXT);
  EXPECT_EQ("Dates", ShownName());
  // Passing over Cherries adds one status line; going back over it with Prior adds a second.
  EXPECT_TRUE(StatusText().EndsWith(kGone)) << StatusTail();
  Press(ID_DISPLAY_PRIOR);
  EXPECT_EQ("Apples", ShownName());
  EXPECT_TRUE(StatusText().EndsWith(std::string(kGone) + kGone)) << StatusTail();
  // Across the end, the entry is passed over as well.
  ExpectMessage("Reached the beginning of the list\n  ");
  Press(ID_DISPLAY_PRIOR);
  EXPECT_EQ("Dates", ShownName());
  ExpectMessage("Reached the end of the list\n  ");
  Press(ID_DISPLAY_NEXT);
  EXPECT_EQ("Apples", ShownName());
}

// The block of a deleted item is reused by the next one added: the entry
// does not show that item.
TEST_F(FindDisplayTest, AnotherItemInTheBlockOfTheListedOneIsNotShown) {
  StartFruit();
  DisplayAcme();
  ShoppingItem cherries;
  ASSERT_TRUE(uitest::LoadItem("Cherries", &cherries));
  ASSERT_EQ(DeleteResult::kDeleted, DeleteItemNamed(appSettings->database, "Cherries"));
  // This checks that Figs really took Cherries' block, so the test covers an address that is
  // reused.
  ASSERT_EQ(cherries.GetAddress(), uitest::StoreItem({"Figs", "Acme", "", "1", "1", "N"}));
  Press(ID_DISPLAY_NEXT);
  EXPECT_EQ("Dates", ShownName());
  EXPECT_TRUE(StatusText().EndsWith(kGone)) << StatusTail();
}

// An item renamed by the change dialog keeps its entry.
TEST_F(FindDisplayTest, ARenamedItemKeepsItsEntry) {
  MainFrame* frame = StartFruit();
  DisplayAcme();
  // Grid rows follow the item order, so row 2 is Cherries. SyncCursor makes the frame's current
  // item follow the selection before the Change command.
  SelectRow(2);
  frame->SyncCursor();
  // The handler acts as the user in the modal change dialog that the next command opens; the value
  // it returns becomes the modal result.
  harness::ExpectModal<ChangeItemDialog>([](ChangeItemDialog& d) {
    EXPECT_EQ("Cherries", d.controls.texts[0]->GetValue());
    d.controls.texts[0]->ChangeValue("Morellos");
    Click(d, ID_CHANGE_ACCEPT);
    return ID_CHANGE_ACCEPT;
  });
  harness::Command(frame, ID_DB_CHANGE);
  Press(ID_DISPLAY_NEXT);
  EXPECT_EQ("Morellos", ShownName());
}

TEST_F(FindDisplayTest, WhenEveryItemIsGoneTheFieldsAreEmptied) {
  StartFruit();
  DisplayAcme();
  for (const char* name : {"Apples", "Cherries", "Dates"}) {
    ASSERT_EQ(DeleteResult::kDeleted, DeleteItemNamed(appSettings->database, name));
  }
  // All three entries are gone, so Next passes over each of them, wraps at the end, and is left
  // with nothing to show.
  ExpectMessage("Reached the end of the list\n  ");
  Press(ID_DISPLAY_NEXT);
  EXPECT_EQ(kNothing, ShownItem());
  EXPECT_TRUE(StatusText().EndsWith(std::string(kGone) + kGone + kGone)) << StatusTail();
}

TEST_F(FindDisplayTest, ChangeAndDeleteRefuseAnItemThatIsGone) {
  StartFruit();
  DisplayAcme();
  ASSERT_EQ(DeleteResult::kDeleted, DeleteItemNamed(appSettings->database, "Apples"));
  const wxString before = StatusText();
  // Change and Delete of a gone item only add the status line. The grid still has all four rows.
  Press(ID_DISPLAY_CHANGE);  // no change dialog: the harness would fail on it
  EXPECT_EQ(before + kGone, StatusText());
  Press(ID_DISPLAY_DELETE);  // no question
  EXPECT_EQ(before + kGone + kGone, StatusText());
  EXPECT_EQ(4, frame()->grid->GetNumberRows());
}

// After a delete, the next entry is shown; deleting the last entry shows the first. The grid and
// the database index both lose the item.
TEST_F(FindDisplayTest, DeleteShowsTheNextThenTheFirstThenNothing) {
  MainFrame* frame = StartFruit();
  DisplayAcme();
  Press(ID_DISPLAY_NEXT);
  ExpectMessage("Delete item: Cherries\n", wxID_YES, kQuestionStyle);
  Press(ID_DISPLAY_DELETE);
  EXPECT_EQ("Dates", ShownName());
  EXPECT_TRUE(StatusText().EndsWith("Deleted item: Cherries\n")) << StatusTail();
  EXPECT_EQ((Names{"Apples", "Bananas", "Dates"}), uitest::NameColumn(frame->grid));
  EXPECT_EQ((Names{"Apples", "Bananas", "Dates"}), harness::IndexNames(appSettings->database));

  ExpectMessage("Delete item: Dates\n", wxID_YES, kQuestionStyle);
  Press(ID_DISPLAY_DELETE);  // the last entry: the first is shown
  EXPECT_EQ("Apples", ShownName());
  // A No leaves both the item and its entry in place.
  ExpectMessage("Delete item: Apples\n", wxID_NO, kQuestionStyle);
  Press(ID_DISPLAY_DELETE);
  EXPECT_EQ("Apples", ShownName());
  ExpectMessage("Delete item: Apples\n", wxID_YES, kQuestionStyle);
  Press(ID_DISPLAY_DELETE);
  EXPECT_EQ(kNothing, ShownItem());
  // When the last entry is deleted, the fields are emptied but the dialog stays open.
  EXPECT_TRUE(Display().IsShown());
  // Bananas is left because it was never in the Acme list.
  EXPECT_EQ((Names{"Bananas"}), uitest::NameColumn(frame->grid));

  // No cursor and an empty list: Next and Prior do nothing, Change and
  // Delete say the list is empty.
  Press(ID_DISPLAY_NEXT);
  Press(ID_DISPLAY_PRIOR);
  EXPECT_EQ(kNothing, ShownItem());
  ExpectMessage("The display list is empty\n  ");
  Press(ID_DISPLAY_CHANGE);
  ExpectMessage("The display list is empty\n  ");
  Press(ID_DISPLAY_DELETE);
}

TEST_F(FindDisplayTest, ChangeEditsTheShownItemAndTheDialogShowsTheChange) {
  MainFrame* frame = StartFruit();
  DisplayAcme();
  Press(ID_DISPLAY_NEXT);  // Cherries, grid row 2
  // The grid cursor is moved to Apples, so the test can show that Change acts on the displayed
  // item and not on the grid's current one.
  frame->grid->SetGridCursor(0, 0);
  frame->SyncCursor();
  harness::ExpectModal<ChangeItemDialog>([](ChangeItemDialog& d) {
    EXPECT_EQ("Cherries", d.controls.texts[0]->GetValue());
    d.controls.texts[1]->ChangeValue("Zest");
    d.controls.texts[3]->ChangeValue("5.00");
    Click(d, ID_CHANGE_ACCEPT);
    return ID_CHANGE_ACCEPT;
  });
  Press(ID_DISPLAY_CHANGE);
  // The line total follows the new price: 5.00 × 1 = 5.00.
  EXPECT_EQ((Shown{"Cherries", "Zest", "Market", "5.00", "1", "NO", "5.00"}), ShownItem());
  // The item's own row was refreshed, not the grid's current one.
  EXPECT_EQ("Zest", frame->grid->GetCellValue(2, 1));
  EXPECT_EQ("Acme", frame->grid->GetCellValue(0, 1));
}

// A change made in the main window shows here when it is the shown item.
TEST_F(FindDisplayTest, ChangesFromTheGridAndTheChangeCommandShowHere) {
  MainFrame* frame = StartFruit();
  DisplayAcme();  // Apples shown
  // Row 0, column 2 is Apples' store. Apples is on display, so the dialog shows the edit at once.
  ASSERT_TRUE(uitest::EditCell(frame->grid, 0, 2, "Deli"));
  EXPECT_EQ("Deli", ShownItem()[2]);
  ASSERT_TRUE(uitest::EditCell(frame->grid, 3, 2, "Farm"));  // Dates: not shown
  EXPECT_EQ("Apples", ShownName());
  EXPECT_EQ("Deli", ShownItem()[2]);

  SelectRow(0);
  frame->SyncCursor();
  harness::ExpectModal<ChangeItemDialog>([](ChangeItemDialog& d) {
    d.controls.texts[0]->ChangeValue("Apricots");
    Click(d, ID_CHANGE_ACCEPT);
    return ID_CHANGE_ACCEPT;
  });
  harness::Command(frame, ID_DB_CHANGE);
  EXPECT_EQ("Apricots", ShownName());

  // Another item changed through the change dialog leaves the shown one.
  SelectRow(1);
  frame->SyncCursor();
  harness::ExpectModal<ChangeItemDialog>([](ChangeItemDialog& d) {
    EXPECT_EQ("Bananas", d.controls.texts[0]->GetValue());
    d.controls.texts[1]->ChangeValue("Bix");
    Click(d, ID_CHANGE_ACCEPT);
    return ID_CHANGE_ACCEPT;
  });
  harness::Command(frame, ID_DB_CHANGE);
  EXPECT_EQ("Apricots", ShownName());
  EXPECT_EQ("Acme", ShownItem()[1]);
}

// Making a new database through the file dialog empties both the display list and the shown
// fields.
TEST_F(FindDisplayTest, OpeningAnotherDatabaseClearsTheFields) {
  MainFrame* frame = StartFruit();
  DisplayAcme();
  harness::ExpectFileDialog(wxString::FromUTF8(PathOf("other.qdb").string()));
  harness::Command(frame, ID_FILE_NEW);
  EXPECT_EQ(kNothing, ShownItem());
  ExpectMessage("The display list is empty\n  ");
  Press(ID_DISPLAY_NEXT);
}

// A search made while the dialog stays open drops its cursor: the shown
// item is no entry of the new list, so nothing is done to it.
TEST_F(FindDisplayTest, AfterANewSearchTheShownItemIsLeftAlone) {
  // The new search is answered No, so it replaces the list but leaves no cursor. Apples stays on
  // screen but is not an entry of the new list.
  StartFruit();
  DisplayAcme();
  harness::Command(frame(), ID_DB_FIND);
  Search("market", COL_STORE, "Found 2 matching objects\nDisplay the objects?\n", wxID_NO);
  // With no cursor, Next does nothing, even though the new list has entries.
  Press(ID_DISPLAY_NEXT);
  EXPECT_EQ("Apples", ShownName());
  ExpectMessage("This object could not be modified\n  ");
  Press(ID_DISPLAY_CHANGE);
  ExpectMessage("This object could not be modified\n  ");
  Press(ID_DISPLAY_DELETE);
  // All four items are still in the database index, so Delete touched nothing.
  EXPECT_EQ(4u, harness::IndexNames(appSettings->database).size());
}

TEST_F(FindDisplayTest, RefusedWhileALongOperationRuns) {
  StartFruit();
  DisplayAcme();
  LongOperation busy;
  // Each display button is refused with the same message while the guard is alive, and the shown
  // item does not move.
  for (int id : {ID_DISPLAY_NEXT, ID_DISPLAY_PRIOR, ID_DISPLAY_CHANGE, ID_DISPLAY_DELETE}) {
    ExpectMessage("Wait until the running operation has finished\n  ");
    Press(id);
  }
  EXPECT_EQ("Apples", ShownName());
  ExpectMessage("Wait until the running operation has finished\n  ");
  // The find dialog's Search is refused as well.
  Click(Find(), ID_FIND_SEARCH);
}

TEST_F(FindDisplayTest, ChangeAndDeleteNeedAWritableDatabase) {
  StartFruit();
  DisplayAcme();
  // The database is opened again read-only before Change and Delete are pressed.
  uitest::ReopenReadOnly();
  ExpectMessage("You do not have write access to this database\n  ");
  Press(ID_DISPLAY_CHANGE);
  ExpectMessage("You do not have write access to this database\n  ");
  Press(ID_DISPLAY_DELETE);
}

// Print takes the list as it stands and leaves the cursor where it was.
TEST_F(FindDisplayTest, PrintPrintsTheListAndKeepsTheShownEntry) {
  StartFruit();
  DisplayAcme();
  Press(ID_DISPLAY_NEXT);  // Cherries
  std::vector<int> printed;
  PrintOutcome outcome = PrintOutcome::kPrinted;
  const PrintRunner previous =
      SetPrintRunner([&](wxWindow* parent, wxPrintDialogData&, wxPrintout& p) {
        EXPECT_EQ(&Display(), parent);
        auto* printout = dynamic_cast<ItemPrintout*>(&p);
        printed.push_back(printout != nullptr ? printout->EntryCount() : -1);
        return outcome;
      });
  Press(ID_DISPLAY_PRINT);
  EXPECT_EQ(std::vector<int>{3}, printed);
  EXPECT_EQ(1, printSettings->printDisplayList);
  // Purchase total: 3.00 + 4.00 + 9.30 = 16.30, over all three Acme items.
  EXPECT_DOUBLE_EQ(1.5 * 2 + 4.0 + 3.1 * 3, appSettings->purchaseTotal);
  Press(ID_DISPLAY_NEXT);
  EXPECT_EQ("Dates", ShownName());

  outcome = PrintOutcome::kFailed;
  ExpectMessage("There was a problem printing.\nPerhaps your current printer is not set correctly?",
                wxID_OK, harness::kAnyStyle, "Printing");
  Press(ID_DISPLAY_PRINT);
  outcome = PrintOutcome::kCancelled;
  ExpectMessage("Print operation canceled", wxID_OK, harness::kAnyStyle, "Printing");
  Press(ID_DISPLAY_PRINT);
  // The failed and cancelled runs still reached the runner and only changed the message, so three
  // runs are recorded.
  EXPECT_EQ(3u, printed.size());
  EXPECT_EQ("Dates", ShownName());
  ExpectMessage("Reached the end of the list\n  ");
  Press(ID_DISPLAY_NEXT);
  EXPECT_EQ("Apples", ShownName());

  // The database is checked first.
  {
    LongOperation busy;
    ExpectMessage("Wait until the running operation has finished\n  ");
    Press(ID_DISPLAY_PRINT);
  }
  // The refused print never reached the runner.
  EXPECT_EQ(3u, printed.size());
  SetPrintRunner(previous);
}

// Export writes the list as it stands and leaves the cursor where it was.
TEST_F(FindDisplayTest, ExportWritesTheListAndKeepsTheShownEntry) {
  StartFruit();
  DisplayAcme();
  Press(ID_DISPLAY_NEXT);  // Cherries
  const std::string path = PathOf("acme.txt").string();
  harness::ExpectFileDialog(wxString::FromUTF8(path), wxID_OK, [&](wxDialog& d) {
    // The save dialog's parent must be the display dialog.
    EXPECT_EQ(&Display(), d.GetParent());
  });
  Press(ID_DISPLAY_EXPORT);
  const std::string text = ReadFile("acme.txt");
  // Export writes one line per entry with tab-separated fields; Bananas, which is not in the list,
  // is left out.
  EXPECT_NE(std::string::npos, text.find("Apples\tAcme\tCorner")) << text;
  EXPECT_NE(std::string::npos, text.find("Dates\tAcme\t")) << text;
  EXPECT_EQ(std::string::npos, text.find("Bananas")) << text;
  // After the file dialog, the working directory is still the fixture's directory.
  EXPECT_EQ(Dir(), std::filesystem::current_path());
  Press(ID_DISPLAY_NEXT);
  EXPECT_EQ("Dates", ShownName());

  LongOperation busy;
  ExpectMessage("Wait until the running operation has finished\n  ");
  Press(ID_DISPLAY_EXPORT);
}

// ---- Entries whose item is gone ----------------------------------------

class GoneEntryTest : public FindDisplayTest {
 protected:
  // Acme's three items displayed, then Cherries deleted in the main window.
  void DisplayAcmeAndDeleteCherries() {
    StartFruit();
    DisplayAcme();
    ASSERT_TRUE(uitest::LoadItem("Cherries", &cherries));
    ASSERT_EQ(DeleteResult::kDeleted, DeleteItemNamed(appSettings->database, "Cherries"));
  }
  // Figs, of another brand, takes the deleted Cherries' block.
  void AddFigsInCherriesBlock() {
    // Figs is of another brand and is priced at 100, so counting it by mistake would show clearly
    // in any total or export.
    ASSERT_EQ(cherries.GetAddress(), uitest::StoreItem({"Figs", "Bix", "", "100", "1", "N"}));
  }
  int GoneLines() {
    const std::string all = StatusText().utf8_string();
    int count = 0;
    // The search starts again one past each match, so every kGone line in the status text is
    // counted.
    for (size_t at = all.find(kGone); at != std::string::npos; at = all.find(kGone, at + 1)) {
      ++count;
    }
    return count;
  }
  ShoppingItem cherries;
};

TEST_F(GoneEntryTest, ExportWritesOnlyTheListedItemsStillThere) {
  DisplayAcmeAndDeleteCherries();
  const std::string path = PathOf("acme.txt").string();
  // Round 1 exports with Cherries' block empty, and round 2 with Figs in it. The status text
  // builds up, so the gone count is 1 and then 2.
  for (int round = 1; round <= 2; ++round) {
    if (round == 2) AddFigsInCherriesBlock();
    harness::ExpectFileDialog(wxString::FromUTF8(path));
    Press(ID_DISPLAY_EXPORT);
    const std::string text = ReadFile("acme.txt");
    EXPECT_NE(std::string::npos, text.find("\nApples\t")) << text;
    EXPECT_NE(std::string::npos, text.find("\nDates\t")) << text;
    EXPECT_EQ(std::string::npos, text.find("Cherries")) << text;
    EXPECT_EQ(std::string::npos, text.find("Figs")) << text;
    EXPECT_EQ(round, GoneLines()) << StatusTail();
    EXPECT_TRUE(StatusText().EndsWith("Exported 2 objects.\n")) << StatusTail();
  }
  EXPECT_EQ("Apples", ShownName());
}

// Both prints draw two entries. The total is 3.00 + 9.30 = 12.30, with neither Cherries nor the
// 100 of Figs in it.
TEST_F(GoneEntryTest, PrintDrawsAndTotalsOnlyTheListedItemsStillThere) {
  DisplayAcmeAndDeleteCherries();
  std::vector<int> printed;
  std::vector<double> totals;
  const PrintRunner previous =
      SetPrintRunner([&](wxWindow*, wxPrintDialogData&, wxPrintout& p) {
        auto* printout = dynamic_cast<ItemPrintout*>(&p);
        printed.push_back(printout != nullptr ? printout->EntryCount() : -1);
        totals.push_back(printout != nullptr ? printout->Total() : -1.0);
        return PrintOutcome::kPrinted;
      });
  Press(ID_DISPLAY_PRINT);
  AddFigsInCherriesBlock();
  Press(ID_DISPLAY_PRINT);
  SetPrintRunner(previous);
  EXPECT_EQ((std::vector<int>{2, 2}), printed);
  ASSERT_EQ(2u, totals.size());
  EXPECT_NEAR(12.30, totals[0], 1e-9);
  EXPECT_NEAR(12.30, totals[1], 1e-9);
  EXPECT_NEAR(12.30, appSettings->purchaseTotal, 1e-9);
  EXPECT_EQ(2, GoneLines()) << StatusTail();
}

// A change of the item that took over the block of a listed, deleted one
// leaves that entry gone: browsing passes over it and Delete never reaches
// the new item.
TEST_F(GoneEntryTest, ChangingTheItemInTheBlockDoesNotRenameTheEntry) {
  DisplayAcmeAndDeleteCherries();
  AddFigsInCherriesBlock();
  // The grid is reloaded so that Figs, stored directly, appears as row 3.
  frame()->ReloadGrid();
  ASSERT_EQ((Names{"Apples", "Bananas", "Dates", "Figs"}), uitest::NameColumn(frame()->grid));
  SelectRow(3);
  frame()->SyncCursor();
  harness::ExpectModal<ChangeItemDialog>([](ChangeItemDialog& d) {
    EXPECT_EQ("Figs", d.controls.texts[0]->GetValue());
    d.controls.texts[1]->ChangeValue("Bixby");
    Click(d, ID_CHANGE_ACCEPT);
    return ID_CHANGE_ACCEPT;
  });
  harness::Command(frame(), ID_DB_CHANGE);

  // Next from Apples passes over the gone entry to Dates. Deleting Dates then wraps to Apples, and
  // Figs is still in the index.
  Press(ID_DISPLAY_NEXT);
  EXPECT_EQ("Dates", ShownName());
  EXPECT_TRUE(StatusText().EndsWith(kGone)) << StatusTail();
  ExpectMessage("Delete item: Dates\n", wxID_YES, kQuestionStyle);
  Press(ID_DISPLAY_DELETE);
  EXPECT_EQ("Apples", ShownName());
  ShoppingItem figs;
  EXPECT_TRUE(uitest::LoadItem("Figs", &figs));
  EXPECT_EQ((Names{"Apples", "Bananas", "Figs"}), harness::IndexNames(appSettings->database));
}

// A delete that fails says the item was not found, and the entry stays.
TEST_F(FindDisplayTest, AFailedDeleteSaysTheItemWasNotFound) {
  // Failing files are installed before StartFruit opens the database, and writes are made to fail
  // only around the Delete.
  edittest::InstallFailingFiles();
  StartFruit();
  DisplayAcme();
  edittest::FailWrites(true);
  ExpectMessage("Delete item: Apples\n", wxID_YES, kQuestionStyle);
  Press(ID_DISPLAY_DELETE);
  // Writes work again before the checks, so the later Next runs normally.
  edittest::FailWrites(false);
  EXPECT_TRUE(StatusText().EndsWith("Could not find item: Apples in the database\n"))
      << StatusTail();
  // The entry stays, so Next still goes on to Cherries.
  EXPECT_EQ("Apples", ShownName());
  Press(ID_DISPLAY_NEXT);
  EXPECT_EQ("Cherries", ShownName());
}

// ---- Layout ---------------------------------------------------------------

void ExpectNaturalSizesWithoutOverlap(wxDialog& dialog) {
  // Every child of the dialog must have an id below 32767, be at least its best size, and lie
  // inside the client area. Then each pair of children that are not static boxes is checked for
  // overlap.
  std::vector<wxWindow*> controls;
  for (wxWindow* w : dialog.GetChildren()) {
    controls.push_back(w);
    EXPECT_LT(w->GetId(), 32767);
    const wxSize best = w->GetBestSize();
    const wxSize size = w->GetSize();
    EXPECT_GE(size.x, best.x) << w->GetLabel();
    EXPECT_GE(size.y, best.y) << w->GetLabel();
    const wxRect inside(wxPoint(0, 0), dialog.GetClientSize());
    EXPECT_TRUE(inside.Contains(w->GetRect())) << w->GetLabel();
  }
  for (size_t i = 0; i < controls.size(); ++i) {
    for (size_t j = i + 1; j < controls.size(); ++j) {
      // A static box surrounds the controls inside it, so it would always overlap them.
      if (dynamic_cast<wxStaticBox*>(controls[i]) || dynamic_cast<wxStaticBox*>(controls[j])) {
        continue;  // a box frames what lies inside it
      }
      EXPECT_FALSE(controls[i]->GetRect().Intersects(controls[j]->GetRect()))
          << controls[i]->GetLabel() << " / " << controls[j]->GetLabel();
    }
  }
}

TEST_F(FindDisplayTest, BothDialogsGiveEveryControlItsNaturalSize) {
  StartFruit();
  EXPECT_EQ(ID_FIND_DIALOG, Find().GetId());
  EXPECT_EQ("Find Database Object", Find().GetTitle());
  ExpectNaturalSizesWithoutOverlap(Find());
  // The search text has to take Enter, so that Enter can start a search.
  EXPECT_TRUE(Find().searchText->HasFlag(wxTE_PROCESS_ENTER));

  EXPECT_EQ(ID_DISPLAY_DIALOG, Display().GetId());
  EXPECT_EQ("Displaying Database Object", Display().GetTitle());
  ExpectNaturalSizesWithoutOverlap(Display());
  // All seven display texts are read-only and drawn in the grey given by LineTotalGrey.
  for (wxTextCtrl* t : Display().controls.texts) {
    ASSERT_NE(nullptr, t);
    EXPECT_FALSE(t->IsEditable());
    EXPECT_EQ(LineTotalGrey(), t->GetForegroundColour());
  }
  // The display dialog shows purchasing as YES or NO text among its texts, so it has no purchase
  // control.
  EXPECT_EQ(nullptr, Display().controls.purchase);
  const char* labels[] = {"Next", "Prior", "Close", "Change", "Print", "Export", "Delete"};
  const int ids[] = {ID_DISPLAY_NEXT,  ID_DISPLAY_PRIOR,  ID_DISPLAY_CLOSE, ID_DISPLAY_CHANGE,
                     ID_DISPLAY_PRINT, ID_DISPLAY_EXPORT, ID_DISPLAY_DELETE};
  // Each of the seven buttons must exist under its id and carry its label.
  for (int i = 0; i < 7; ++i) {
    wxWindow* button = Display().FindWindow(ids[i]);
    ASSERT_NE(nullptr, button) << labels[i];
    EXPECT_EQ(labels[i], button->GetLabel());
  }
  // Captions are the settings' column names.
  EXPECT_EQ("Purchasing", Display().controls.captions[5]->GetLabel());
  EXPECT_EQ("Line Total", Display().controls.captions[6]->GetLabel());
}

}  // namespace
