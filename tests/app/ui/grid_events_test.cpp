// Grid events: cell edits written to the database, refused edits, clicks and
// double clicks, and column headings and widths written to the data file.

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/model/column_layout.h"
#include "app/model/shopping_item.h"
#include "app/ops/item_entry.h"
#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/ui/add_item_dialog.h"
#include "app/ui/change_item_dialog.h"
#include "app/ui/event_window.h"
#include "app/ui/main_frame.h"
#include "dblib/engine/database_file.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/harness.h"
#include "gui_harness/program.h"
#include "support/faulty_file.h"
#include "support/suffix_file_env.h"
#include "ui/grid_support.h"

namespace {

using Row = std::vector<std::string>;
using uitest::ItemText;

// Stored layout offsets, from the start of the data file's static area.
constexpr int kNamesOffset = 92;
// Headings take 27 bytes per column from kNamesOffset and widths take 4 bytes per column from
// here, as the tests below index them.
constexpr int kWidthsOffset = 64;

// Every test starts the program with default settings and three stored items, which show as rows 0
// to 2 (Apples, Bread, Milk) with columns name, brand, store, price, quantity, purchase and line
// total.
class GridEventTest : public harness::ProgramTest {
 protected:
  // Items are stored only after Start, because StoreItems writes into the database the program
  // opened; the reload then makes the grid show them.
  void SetUp() override {
    ProgramTest::SetUp();
    WriteDefaultSettings();
    Start();
    uitest::StoreItems({{"Apples", "Orchard", "Market", "0.50", "10", "N"},
                        {"Bread", "Rye", "Bakery", "3", "1", "Y"},
                        {"Milk", "Dairyland", "Corner", "2.50", "2", "N"}});
    frame()->ReloadGrid();
  }
  wxGrid* grid() { return frame()->grid; }
  // A missing item fails the test with its name, yet still returns a default item so the caller's
  // checks fail instead of stopping.
  ShoppingItem Stored(const char* name) {
    ShoppingItem item;
    EXPECT_TRUE(uitest::LoadItem(name, &item)) << name;
    return item;
  }
  // Reads the data file from disk, so the bytes are the ones actually written; the offset counts
  // from the static area start that the open database reports.
  std::string StaticAreaBytes(int offset, int length) {
    const std::string data = ReadFile("qcarts.qdb");
    const int start = appSettings->database->GetDataFile()->StaticAreaStart();
    return data.substr(static_cast<size_t>(start + offset), static_cast<size_t>(length));
  }
  // The status window's text added since `before`.
  std::string StatusSince(const wxString& before) {
    // Relies on the status text only growing, so dropping the old prefix leaves the new lines.
    return StatusText().Mid(before.length()).utf8_string();
  }
};

// After each write the row shows the stored item, as a load shows it.
TEST_F(GridEventTest, TheRowShowsWhatWasStored) {
  const std::string longBrand(70, 'b');
  // The cases run in order on Milk's row, so each builds on the last. The "9" price meets quantity
  // 2 from the case before and gives a line total of 18.00, and the 70-character brand shows as 63
  // characters.
  const struct {
    int col;
    std::string typed;
    Row shown;
  } cases[] = {
      {3, "xyz", {"Milk", "Dairyland", "Corner", "0.00", "2", "", "0.00"}},
      {4, "-3", {"Milk", "Dairyland", "Corner", "0.00", "-3", "", "0.00"}},
      {4, "2.5", {"Milk", "Dairyland", "Corner", "0.00", "2", "", "0.00"}},
      {3, "9", {"Milk", "Dairyland", "Corner", "9.00", "2", "", "18.00"}},
      {4, "1e3", {"Milk", "Dairyland", "Corner", "9.00", "1", "", "9.00"}},
      {1, longBrand, {"Milk", std::string(63, 'b'), "Corner", "9.00", "1", "", "9.00"}},
      {5, "1", {"Milk", std::string(63, 'b'), "Corner", "9.00", "1", "1", "9.00"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(uitest::EditCell(grid(), 2, c.col, wxString::FromUTF8(c.typed))) << c.typed;
    EXPECT_EQ(c.shown, uitest::RowTexts(grid(), 2)) << c.typed;
  }
  // A fresh load of the stored items must give the row the last edit left.
  frame()->ReloadGrid();
  EXPECT_EQ(cases[std::size(cases) - 1].shown, uitest::RowTexts(grid(), 2)) << "as a load shows it";
}

TEST_F(GridEventTest, EditsOfEachColumnReachTheDatabase) {
  wxString before = StatusText();
  ASSERT_TRUE(uitest::EditCell(grid(), 1, 1, "Sourdough Inc"));
  ASSERT_TRUE(uitest::EditCell(grid(), 1, 2, "Main Street"));
  ShoppingItem bread = Stored("Bread");
  EXPECT_STREQ("Sourdough Inc", bread.brand);
  EXPECT_STREQ("Main Street", bread.store);
  // Each successful write adds one "Updated item" line.
  EXPECT_EQ("Updated item: Bread\nUpdated item: Bread\n", StatusSince(before));

  // A price typed with dollar signs: stored without, line total rewritten,
  // the cell shows the stored price.
  ASSERT_TRUE(uitest::EditCell(grid(), 2, 3, "$2.$50"));
  // The dollar signs are dropped, giving a price of 2.5; times Milk's quantity of 2, that gives a
  // line total of 5.0.
  ShoppingItem milk = Stored("Milk");
  EXPECT_DOUBLE_EQ(2.5, milk.price);
  EXPECT_DOUBLE_EQ(5.0, milk.lineTotal);
  EXPECT_EQ("2.50", grid()->GetCellValue(2, 3));
  EXPECT_EQ("5.00", grid()->GetCellValue(2, 6));

  // A quantity's leading digits count; none at all is 0.
  ASSERT_TRUE(uitest::EditCell(grid(), 2, 4, "3x"));
  EXPECT_EQ(3, Stored("Milk").quantity);
  // Quantity 3 times the price of 2.50 gives 7.50.
  EXPECT_EQ("7.50", grid()->GetCellValue(2, 6));
  ASSERT_TRUE(uitest::EditCell(grid(), 2, 4, "abc"));
  EXPECT_EQ(0, Stored("Milk").quantity);
  EXPECT_DOUBLE_EQ(0.0, Stored("Milk").lineTotal);
  EXPECT_EQ("0.00", grid()->GetCellValue(2, 6));

  // The purchase check box writes Y and N.
  ASSERT_TRUE(uitest::EditCell(grid(), 0, 5, "1"));
  EXPECT_EQ('Y', Stored("Apples").purchaseFlag);
  ASSERT_TRUE(uitest::EditCell(grid(), 0, 5, ""));
  EXPECT_EQ('N', Stored("Apples").purchaseFlag);
  EXPECT_TRUE(StatusText().EndsWith("Updated item: Apples\nUpdated item: Apples\n"));
  // The frame remembers the last edited cell and the name in its row.
  EXPECT_EQ(0, frame()->currentRow);
  EXPECT_EQ(5, frame()->currentCol);
  EXPECT_EQ("Apples", frame()->currentName);
}

TEST_F(GridEventTest, TypingIntoACellWithTheKeyboard) {
  grid()->SetGridCursor(2, 1);
  // A key pressed on the cursor cell opens its editor with that character already typed.
  ASSERT_TRUE(harness::PressKey(grid(), 'k'));
  ASSERT_TRUE(grid()->IsCellEditControlShown());
  wxGridCellEditor* editor = grid()->GetCellEditor(2, 1);
  wxWindow* control = editor->GetWindow();
  // GetCellEditor hands out a reference that must be released.
  editor->DecRef();
  ASSERT_EQ(control, wxWindow::FindFocus());
  // Straight on in the editor, as a user types.
  wxUIActionSimulator typist;
  typist.Char('o');
  typist.Char(WXK_RETURN);
  harness::WaitFor([&] { return !grid()->IsCellEditControlShown(); }, 2000);
  EXPECT_FALSE(grid()->IsCellEditControlShown());
  // Compared in lower case, so only the letters typed are checked.
  EXPECT_EQ("ko", wxString(Stored("Milk").brand).Lower());
  EXPECT_TRUE(StatusText().EndsWith("Updated item: Milk\n"));
}

TEST_F(GridEventTest, PlaceholderRowEditFindsNoItem) {
  grid()->AppendRows(1);
  const wxString before = StatusText();
  // An appended row has an empty name, so the lookup reports an empty name between the two spaces.
  ASSERT_TRUE(uitest::EditCell(grid(), 3, 1, "Acme"));
  EXPECT_EQ("Could not find item:  in the database\n", StatusSince(before));
}

TEST_F(GridEventTest, ItemMissingFromTheDatabaseIsReported) {
  ShoppingItem milk = Stored("Milk");
  // The row still shows Milk after the delete, so the edit looks up a name the database no longer
  // holds.
  ASSERT_TRUE(milk.Delete());
  const wxString before = StatusText();
  ASSERT_TRUE(uitest::EditCell(grid(), 2, 1, "Acme"));
  EXPECT_EQ("Could not find item: Milk in the database\n", StatusSince(before));
}

TEST_F(GridEventTest, NameAndLineTotalCellsCannotBeEdited) {
  grid()->AppendRows(1);
  for (int col : {0, 6}) {
    // A filled row's cells are read-only ...
    grid()->SetGridCursor(0, col);
    // Name (0) and line total (6) are the columns checked.
    EXPECT_FALSE(grid()->CanEnableCellControl()) << col;
    // ... and a placeholder's editor is refused when it would open.
    grid()->SetGridCursor(3, col);
    grid()->EnableCellEditControl();
    EXPECT_FALSE(grid()->IsCellEditControlShown()) << col;
  }
  // Not even through an editor that was somehow opened: a typed name would
  // make a row that looks like an item.
  wxGridEvent changing(grid()->GetId(), wxEVT_GRID_CELL_CHANGING, grid(), 3, 0);
  changing.SetString("Apples");
  grid()->GetEventHandler()->ProcessEvent(changing);
  EXPECT_FALSE(changing.IsAllowed());
}

TEST_F(GridEventTest, EditOnAReadOnlyDatabaseIsRefusedAndReported) {
  uitest::ReopenReadOnly();
  const wxString before = StatusText();
  // The editor opens, so EditCell succeeds; the write is what gets refused.
  EXPECT_TRUE(uitest::EditCell(grid(), 2, 1, "Acme"));
  EXPECT_EQ(
      "Could not update item: Milk in the database\n"
      "You do not have write access to this database\n",
      StatusSince(before));
  // The cell returns to the stored brand, not the typed one.
  EXPECT_EQ("Dairyland", grid()->GetCellValue(2, 1));
  EXPECT_STREQ("Dairyland", Stored("Milk").brand);
}

// A price or quantity whose line total would not be finite is refused before
// the cell changes; nothing is written.
TEST_F(GridEventTest, EditGivingALineTotalThatIsNotFiniteIsRefused) {
  const struct {
    int col;
    std::string typed;
  } cases[] = {{3, "1e308"}, {3, "$-1e308"}, {3, "1e999"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const wxString before = StatusText();
    // The message is expected before the edit; no pending expectation afterwards proves it was
    // shown.
    harness::ExpectMessage(wxString(LINE_TOTAL_TOO_LARGE_TEXT) + "  ");
    EXPECT_TRUE(uitest::EditCell(grid(), 0, c.col, c.typed));
    EXPECT_EQ(0u, harness::PendingExpectations());
    EXPECT_EQ("0.50", grid()->GetCellValue(0, 3));
    EXPECT_EQ("5.00", grid()->GetCellValue(0, 6));
    EXPECT_DOUBLE_EQ(0.5, Stored("Apples").price);
    EXPECT_EQ("", StatusSince(before));
  }
  // A price that fits with quantity 1, then a quantity that would not.
  ASSERT_TRUE(uitest::EditCell(grid(), 1, 3, "1e308"));
  EXPECT_EQ(1e308, Stored("Bread").lineTotal);
  harness::ExpectMessage(wxString(LINE_TOTAL_TOO_LARGE_TEXT) + "  ");
  EXPECT_TRUE(uitest::EditCell(grid(), 1, 4, "2"));
  EXPECT_EQ(0u, harness::PendingExpectations());
  EXPECT_EQ(1, Stored("Bread").quantity);
  EXPECT_EQ("1", grid()->GetCellValue(1, 4));
}

// The data file's writes can be failed; installed before the program opens
// it.
class GridEditFaultTest : public GridEventTest {
 protected:
  // Members are built before gtest calls SetUp, so the data file environment is in place when the
  // fixture starts the program. Declaration order gives each member the one it wraps, and tears
  // them down in reverse.
  FaultyFileEnv faulty;
  SuffixFileEnv env{".qdb", &faulty};
  ScopedFileEnv scoped{&env};
};

// An edit whose write fails is reported, and the row shows what is stored:
// the old item whole, whichever write failed.
TEST_F(GridEditFaultTest, AFailedEditLeavesTheRowShowingWhatIsStored) {
  // Fails either the first or the second write of one price edit.
  for (int k : {1, 2}) {
    SCOPED_TRACE("write " + std::to_string(k));
    const wxString before = StatusText();
    faulty.FailAt(FileOp::kWrite, k);
    EXPECT_TRUE(uitest::EditCell(grid(), 2, 3, "9"));
    faulty.Heal();
    EXPECT_EQ(uitest::StoredRowTexts("Milk"), uitest::RowTexts(grid(), 2));
    // The status line is expected only when the first write fails. When the second fails, the
    // status must differ from it.
    EXPECT_EQ(k == 1, StatusSince(before) == "Could not update item: Milk in the database\n")
        << StatusSince(before);
    // Putting the price back after Heal shows that writes work again, and the next pass starts
    // from the same item.
    ASSERT_TRUE(uitest::EditCell(grid(), 2, 3, "2.50"));
  }
}

TEST_F(GridEventTest, EditWithoutADatabaseIsRefusedWithTheMessage) {
  // With no database object at all, every handler must check for null.
  delete appSettings->database;
  appSettings->database = nullptr;
  harness::ExpectMessage("No database is currently open\n  ");
  EXPECT_TRUE(uitest::EditCell(grid(), 2, 1, "Acme"));
  EXPECT_EQ("Dairyland", grid()->GetCellValue(2, 1));
}

TEST_F(GridEventTest, EditsAreRefusedWhileALoadRuns) {
  // Starts true, so the test fails if the queued call never runs.
  bool editorOpened = true;
  // Runs while ReloadGrid yields to the event loop, and tries to open an editor in the middle of
  // the load.
  wxTheApp->CallAfter([&] {
    frame()->grid->SetGridCursor(0, 1);
    frame()->grid->EnableCellEditControl();
    editorOpened = frame()->grid->IsCellEditControlShown();
  });
  frame()->ReloadGrid();
  EXPECT_FALSE(editorOpened);
  EXPECT_STREQ("Orchard", Stored("Apples").brand);
}

TEST_F(GridEventTest, LeftClickOnAPlaceholderIsSwallowed) {
  grid()->AppendRows(1);
  // SendGridEvent returns false when a handler swallowed the event.
  EXPECT_FALSE(uitest::SendGridEvent(grid(), wxEVT_GRID_CELL_LEFT_CLICK, 3, 2));
  EXPECT_EQ(3, frame()->currentRow);
  EXPECT_EQ(2, frame()->currentCol);
  // The frame still records the position, with an empty name for the placeholder.
  EXPECT_EQ("", frame()->currentName);

  EXPECT_TRUE(uitest::SendGridEvent(grid(), wxEVT_GRID_CELL_LEFT_CLICK, 1, 4));
  EXPECT_EQ(1, frame()->currentRow);
  EXPECT_EQ("Bread", frame()->currentName);

  // Selecting a cell is always passed on.
  EXPECT_TRUE(uitest::SendGridEvent(grid(), wxEVT_GRID_SELECT_CELL, 3, 0));
  EXPECT_EQ(3, frame()->currentRow);
}

TEST_F(GridEventTest, OtherClicksArePassedOnUntouched) {
  // A known row, so any handler that moved it would show.
  frame()->currentRow = 1;
  for (wxEventType type : {wxEVT_GRID_CELL_RIGHT_CLICK, wxEVT_GRID_CELL_RIGHT_DCLICK,
                           wxEVT_GRID_LABEL_LEFT_CLICK}) {
    EXPECT_TRUE(uitest::SendGridEvent(grid(), type, 2, 2));
  }
  // A right click on a row label or the corner opens nothing.
  EXPECT_TRUE(uitest::SendGridEvent(grid(), wxEVT_GRID_LABEL_RIGHT_CLICK, 2, -1));
  EXPECT_TRUE(uitest::SendGridEvent(grid(), wxEVT_GRID_LABEL_RIGHT_CLICK, -1, -1));
  EXPECT_EQ(1, frame()->currentRow);
  EXPECT_TRUE(harness::DialogsSeen().empty());
}

TEST_F(GridEventTest, DoubleClickOnAPlaceholderChecksForWriteAccess) {
  grid()->AppendRows(1);
  // Closes the add dialog as soon as it opens.
  harness::ExpectModal<AddItemDialog>([](AddItemDialog&) { return ID_ADD_CLOSE; });
  EXPECT_FALSE(uitest::SendGridEvent(grid(), wxEVT_GRID_CELL_LEFT_DCLICK, 3, 1));
  EXPECT_EQ(0u, harness::PendingExpectations());
  EXPECT_EQ(3, frame()->currentRow);

  uitest::ReopenReadOnly();
  // The add path checks write access before any dialog opens.
  harness::ExpectMessage("You do not have write access to this database\n  ");
  EXPECT_FALSE(uitest::SendGridEvent(grid(), wxEVT_GRID_CELL_LEFT_DCLICK, 3, 1));
}

TEST_F(GridEventTest, DoubleClickOnANameLooksTheItemUp) {
  const wxString before = StatusText();
  harness::ExpectModal<ChangeItemDialog>([](ChangeItemDialog&) { return ID_CHANGE_CLOSE; });
  // A double click on the name opens the change dialog and passes the event on.
  EXPECT_TRUE(uitest::SendGridEvent(grid(), wxEVT_GRID_CELL_LEFT_DCLICK, 1, 0));
  EXPECT_EQ("", StatusSince(before));
  EXPECT_EQ("Bread", frame()->currentName);

  ShoppingItem bread = Stored("Bread");
  ASSERT_TRUE(bread.Delete());
  // After the delete, the lookup fails and only the status says so.
  EXPECT_TRUE(uitest::SendGridEvent(grid(), wxEVT_GRID_CELL_LEFT_DCLICK, 1, 0));
  EXPECT_EQ("Could not find item: Bread in the database\n", StatusSince(before));

  // Other columns of a filled row do nothing.
  EXPECT_TRUE(uitest::SendGridEvent(grid(), wxEVT_GRID_CELL_LEFT_DCLICK, 0, 3));
  EXPECT_EQ("Could not find item: Bread in the database\n", StatusSince(before));
}

TEST_F(GridEventTest, RealDoubleClicksOnAPlaceholderAndOnAName) {
  grid()->AppendRows(2);
  // Read-only before the clicks, so the placeholder's add command stops at its write check.
  uitest::ReopenReadOnly();
  ShoppingItem milk = Stored("Milk");
  wxWindow* cells = grid()->GetGridWindow();

  // On a placeholder row: the add command's write check speaks.
  harness::ExpectMessage("You do not have write access to this database\n  ");
  const wxRect empty = grid()->CellToRect(4, 1);
  // CellToRect gives unscrolled coordinates; converting them and adding 5 pixels puts the click
  // inside the cell on the grid window.
  ASSERT_TRUE(harness::DoubleClick(cells, grid()->CalcScrolledPosition(empty.GetPosition()) +
                                              wxPoint(5, 5)));
  EXPECT_EQ(0u, harness::PendingExpectations());
  EXPECT_EQ(4, frame()->currentRow);

  // On a name: the item is looked up (found; nothing to report).
  const wxString before = StatusText();
  harness::ExpectModal<ChangeItemDialog>([](ChangeItemDialog&) { return ID_CHANGE_CLOSE; });
  const wxRect name = grid()->CellToRect(2, 0);
  ASSERT_TRUE(harness::DoubleClick(cells, grid()->CalcScrolledPosition(name.GetPosition()) +
                                              wxPoint(5, 5)));
  EXPECT_EQ(2, frame()->currentRow);
  EXPECT_EQ("Milk", frame()->currentName);
  EXPECT_EQ("", StatusSince(before));
}

TEST_F(GridEventTest, RenamingAColumnWritesItsHeading) {
  // The dialog starts with the current heading of column 3.
  harness::ExpectModal<wxTextEntryDialog>([](wxTextEntryDialog& dialog) {
    EXPECT_EQ("Changing column name", dialog.GetTitle());
    EXPECT_EQ("Price", dialog.GetValue());
    dialog.SetValue("A very long heading of thirty chars");
    return wxID_OK;
  });
  // Row -1 with column 3 is a right click on the column heading.
  EXPECT_TRUE(uitest::SendGridEvent(grid(), wxEVT_GRID_LABEL_RIGHT_CLICK, -1, 3));
  // The heading is cut to 26 characters, and the file holds them plus a terminating zero in the
  // 27-byte slot of column 3.
  EXPECT_EQ("A very long heading of thi", grid()->GetColLabelValue(3));
  EXPECT_EQ(std::string("A very long heading of thi") + '\0',
            StaticAreaBytes(kNamesOffset + 27 * 3, 27));

  // Cancel changes nothing.
  harness::ExpectModal<wxTextEntryDialog>([](wxTextEntryDialog& dialog) {
    dialog.SetValue("Ignored");
    return wxID_CANCEL;
  });
  uitest::SendGridEvent(grid(), wxEVT_GRID_LABEL_RIGHT_CLICK, -1, 3);
  EXPECT_EQ("A very long heading of thi", grid()->GetColLabelValue(3));
}

TEST_F(GridEventTest, RenameThatCannotBeWrittenKeepsTheOldHeading) {
  uitest::ReopenReadOnly();
  harness::ExpectModal<wxTextEntryDialog>([](wxTextEntryDialog& dialog) {
    dialog.SetValue("Cost");
    return wxID_OK;
  });
  const wxString before = StatusText();
  uitest::SendGridEvent(grid(), wxEVT_GRID_LABEL_RIGHT_CLICK, -1, 3);
  EXPECT_EQ("Price", grid()->GetColLabelValue(3));
  EXPECT_STREQ("Price", appSettings->columnLayout.ColumnName(3));
  // The file slot still holds the old heading, padded with zeros.
  EXPECT_EQ(std::string("Price") + std::string(22, '\0'),
            StaticAreaBytes(kNamesOffset + 27 * 3, 27));
  // The report must start the status text added by this rename.
  EXPECT_EQ(0u, StatusSince(before).find("Could not save the column name: Cost in the database\n"))
      << StatusSince(before);
}

TEST_F(GridEventTest, ResizingAColumnStoresItsWidth) {
  grid()->SetColSize(1, 200);
  wxGridSizeEvent resized(grid()->GetId(), wxEVT_GRID_COL_SIZE, grid(), 1);
  // The handler skips the size event, so ProcessEvent returns false.
  EXPECT_FALSE(grid()->GetEventHandler()->ProcessEvent(resized));  // passed on
  EXPECT_EQ(200, appSettings->columnLayout.widths[1]);
  EXPECT_EQ(std::string("\xC8\0\0\0", 4), StaticAreaBytes(kWidthsOffset + 4 * 1, 4));

  // Read-only: the write check speaks and nothing is stored.
  uitest::ReopenReadOnly();
  // The resize event from before is sent again, now on a read-only database.
  grid()->SetColSize(1, 90);
  harness::ExpectMessage("You do not have write access to this database\n  ");
  grid()->GetEventHandler()->ProcessEvent(resized);
  // The refused width leaves the layout at the width stored before.
  EXPECT_EQ(200, appSettings->columnLayout.widths[1]);
}

TEST_F(GridEventTest, ResizeThatCannotBeWrittenIsReported) {
  // Writable as far as the program knows, but the file refuses writes.
  uitest::ReopenReadOnly();
  // The program is told it may write, so only the file itself refuses.
  appSettings->writeAccess = 1;
  grid()->SetColSize(2, 120);
  const wxString before = StatusText();
  wxGridSizeEvent resized(grid()->GetId(), wxEVT_GRID_COL_SIZE, grid(), 2);
  grid()->GetEventHandler()->ProcessEvent(resized);
  // The message names the column by its heading, "Store Name" for column 2.
  EXPECT_EQ(0u, StatusSince(before).find("Could not save the width of column: Store Name in the "
                                         "database\n"))
      << StatusSince(before);
  EXPECT_EQ(std::string("\x8C\0\0\0", 4), StaticAreaBytes(kWidthsOffset + 4 * 2, 4));
}

TEST_F(GridEventTest, GridHandlersWithoutADatabaseOnlyReport) {
  delete appSettings->database;
  appSettings->database = nullptr;
  // Each handler shows the message once, so one expectation is added per event.
  harness::ExpectMessage("No database is currently open\n  ");
  uitest::SendGridEvent(grid(), wxEVT_GRID_LABEL_RIGHT_CLICK, -1, 1);
  harness::ExpectMessage("No database is currently open\n  ");
  uitest::SendGridEvent(grid(), wxEVT_GRID_CELL_LEFT_DCLICK, 0, 0);
  harness::ExpectMessage("No database is currently open\n  ");
  wxGridSizeEvent resized(grid()->GetId(), wxEVT_GRID_COL_SIZE, grid(), 2);
  grid()->GetEventHandler()->ProcessEvent(resized);
  EXPECT_EQ(0u, harness::PendingExpectations());
}

}  // namespace
