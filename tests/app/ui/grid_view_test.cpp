// The item grid as loading fills it, and the row operations the commands use
// to keep it in step with the database.

#include <wx/grid.h>
#include <wx/statusbr.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/column_layout.h"
#include "app/model/shopping_item.h"
#include "app/state/app_settings.h"
#include "app/ui/command_ids.h"
#include "app/ui/event_window.h"
#include "app/ui/main_frame.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/harness.h"
#include "gui_harness/program.h"
#include "ui/grid_support.h"

namespace {

using Row = std::vector<std::string>;
using uitest::ItemText;

class GridTest : public harness::ProgramTest {
 protected:
  // Starts on a database holding these items (added in this order), loaded
  // at start-up as a user's next start would.
  MainFrame* StartWith(const std::vector<ItemText>& items) {
    // Settings are written before the first start so both starts open the same data file. The
    // items are stored while that first program runs, and it is then closed, so only the second
    // start's load puts them in the grid and no insert does.
    WriteDefaultSettings();
    Start();
    uitest::StoreItems(items);
    CloseProgram();
    // The frame of the second start is returned; grid() reads its grid from then on.
    return Start();
  }
  wxGrid* grid() { return frame()->grid; }
};

// Column 5 holds the purchase flag. The check asks for the renderer's type rather than the cell
// text, because a bool renderer draws a check box whatever the text is.
bool HasCheckBox(wxGrid* grid, int row) {
  wxGridCellRenderer* renderer = grid->GetCellRenderer(row, 5);
  const bool box = dynamic_cast<wxGridCellBoolRenderer*>(renderer) != nullptr;
  // GetCellRenderer hands back a counted reference, so the result is read first and the reference
  // released afterwards.
  renderer->DecRef();
  return box;
}

// A filled row's cells: the name and line total read-only, price, quantity
// and line total centred, the line total grey, the purchase flag a check box
// with its editor.
void ExpectFilledRow(wxGrid* grid, int row) {
  // Tags each failure with its row, so a loop over rows shows which row broke.
  SCOPED_TRACE("row " + std::to_string(row));
  EXPECT_TRUE(grid->IsReadOnly(row, 0));
  // Columns 1 to 5 must be editable, while columns 0 and 6 are read-only.
  for (int col = 1; col <= 5; ++col) EXPECT_FALSE(grid->IsReadOnly(row, col)) << col;
  EXPECT_TRUE(grid->IsReadOnly(row, 6));
  // Every column is checked, so a column that is centred when it should not be fails too. Only
  // columns 3 to 6 are centred.
  for (int col = 0; col < COLUMN_COUNT; ++col) {
    int horizontal = 0;
    int vertical = 0;
    grid->GetCellAlignment(row, col, &horizontal, &vertical);
    const bool centred = col == 3 || col == 4 || col == 5 || col == 6;
    EXPECT_EQ(centred, horizontal == wxALIGN_CENTRE) << col;
  }
  // Only the line total column carries the grey text colour.
  EXPECT_EQ(wxColour(105, 105, 105), grid->GetCellTextColour(row, 6));
  EXPECT_TRUE(HasCheckBox(grid, row));
  // The editor is also a counted reference and is released after its type is checked.
  wxGridCellEditor* editor = grid->GetCellEditor(row, 5);
  EXPECT_NE(nullptr, dynamic_cast<wxGridCellBoolEditor*>(editor));
  editor->DecRef();
}

// A placeholder row: plain, editable text cells.
void ExpectPlainRow(wxGrid* grid, int row) {
  SCOPED_TRACE("row " + std::to_string(row));
  // Row(7, "") is seven empty strings, one for each column.
  EXPECT_EQ(Row(7, ""), uitest::RowTexts(grid, row));
  for (int col = 0; col < COLUMN_COUNT; ++col) EXPECT_FALSE(grid->IsReadOnly(row, col)) << col;
  EXPECT_FALSE(HasCheckBox(grid, row));
  // A placeholder's last column must not keep the grey of a filled row, which would show
  // attributes left behind.
  EXPECT_NE(wxColour(105, 105, 105), grid->GetCellTextColour(row, 6));
}

// The items are stored out of name order and differ in case, price format and flag case, so the
// load test below shows how each text becomes grid text.
const std::vector<ItemText> kThree = {
    {"milk", "Dairyland", "Corner", "$2.50", "2", "Y"},
    {"Apples", "Orchard", "Market", "0.5", "10", "N"},
    {"bread", "", "Bakery", "3", "1", "y"},
};

TEST_F(GridTest, LoadFillsRowsInNameOrderWithCellTexts) {
  StartWith(kThree);
  // Rows come out in name order regardless of case: Apples, bread, milk, although milk was stored
  // first.
  ASSERT_EQ(3, grid()->GetNumberRows());
  // Apples: price 0.5 shows as 0.50, and 0.5 × 10 gives a line total of 5.00. The flag N shows as
  // an empty purchase cell.
  EXPECT_EQ((Row{"Apples", "Orchard", "Market", "0.50", "10", "", "5.00"}),
            uitest::RowTexts(grid(), 0));
  // bread: price 3 × quantity 1 gives 3.00, and the lower-case flag y shows as 1, the same as Y.
  EXPECT_EQ((Row{"bread", "", "Bakery", "3.00", "1", "1", "3.00"}), uitest::RowTexts(grid(), 1));
  // milk's price text $2.50 shows as 0.00, so its line total is 0.00 as well.
  EXPECT_EQ((Row{"milk", "Dairyland", "Corner", "0.00", "2", "1", "0.00"}),
            uitest::RowTexts(grid(), 2));
  // A complete load remembers row 0.
  EXPECT_EQ(0, frame()->currentRow);
  EXPECT_EQ(0, frame()->currentCol);
  EXPECT_EQ("Apples", frame()->currentName);
  // The event window stays hidden after a load of three items.
  EXPECT_FALSE(frame()->eventWindow->IsShown());
}

TEST_F(GridTest, FilledCellsCarryTheirAttributes) {
  StartWith(kThree);
  // Every row the load filled carries the attributes that ExpectFilledRow lists.
  for (int row = 0; row < 3; ++row) ExpectFilledRow(grid(), row);
}

// No items are stored, so the start-up load finds an empty database.
TEST_F(GridTest, EmptyDatabaseShowsPlainPlaceholderRows) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  EXPECT_EQ(GRID_PLACEHOLDER_ROWS, frame->grid->GetNumberRows());
  EXPECT_EQ(COLUMN_COUNT, frame->grid->GetNumberCols());
  for (int row = 0; row < frame->grid->GetNumberRows(); ++row) {
    EXPECT_EQ(Row(7, ""), uitest::RowTexts(frame->grid, row));
  }
  for (int row = 0; row < frame->grid->GetNumberRows(); ++row) ExpectPlainRow(frame->grid, row);
  // No row has a name, so there is no name to remember.
  EXPECT_EQ("", frame->currentName);
  // Nothing was loaded, so the event window never showed.
  EXPECT_FALSE(frame->eventWindow->IsShown());
}

// The layout is changed during the first run and written against the data file, and the second
// start must read it back.
TEST_F(GridTest, HeadingsAndWidthsComeFromTheDatabasesLayout) {
  WriteDefaultSettings();
  Start();
  ColumnLayout& layout = appSettings->columnLayout;
  // Only column 2 is changed, in both name and width, so the other columns show the defaults.
  ASSERT_TRUE(layout.WriteColumnName(appSettings->database->GetDataFile(), 2, "Shop"));
  ASSERT_TRUE(layout.WriteWidth(appSettings->database->GetDataFile(), 2, 99));
  CloseProgram();
  MainFrame* frame = Start();
  const char* const want[] = {"Item Name", "Brand Name", "Shop",      "Price",
                              "Quantity",  "Purchasing", "Line Total"};
  for (int col = 0; col < COLUMN_COUNT; ++col) {
    EXPECT_EQ(want[col], frame->grid->GetColLabelValue(col)) << col;
  }
  EXPECT_EQ(99, frame->grid->GetColSize(2));
  // Columns that were not changed keep their default widths: 140 for the name and 70 for the line
  // total.
  EXPECT_EQ(140, frame->grid->GetColSize(0));
  EXPECT_EQ(70, frame->grid->GetColSize(6));
  int horizontal = 0;
  int vertical = 0;
  frame->grid->GetColLabelAlignment(&horizontal, &vertical);
  // Column labels are centred.
  EXPECT_EQ(wxALIGN_CENTRE, horizontal);
}

TEST_F(GridTest, InsertItemRowPlacesANewItemAfterItsPredecessor) {
  StartWith(kThree);  // Apples, bread, milk
  // The cases run in order, and each one starts from the grid the case before it left.
  struct Case {
    ItemText item;
    std::vector<std::string> names;  // column 0 afterwards
  } const cases[] = {
      {{"Aardvark", "", "", "1", "1", "N"}, {"Aardvark", "Apples", "bread", "milk"}},
      {{"Butter", "", "", "1", "1", "N"}, {"Aardvark", "Apples", "bread", "Butter", "milk"}},
      {{"zucchini", "", "", "1", "1", "N"},
       {"Aardvark", "Apples", "bread", "Butter", "milk", "zucchini"}},
      {{"Milkshake", "", "", "1", "1", "N"},
       {"Aardvark", "Apples", "bread", "Butter", "milk", "Milkshake", "zucchini"}},
  };
  for (const Case& c : cases) {
    // Each item is stored and then loaded back, so InsertItemRow gets the item as the database
    // holds it.
    ASSERT_NE(0, uitest::StoreItem(c.item));
    ShoppingItem item;
    ASSERT_TRUE(uitest::LoadItem(c.item.name, &item));
    frame()->InsertItemRow(item);
    // Milkshake goes after milk and before zucchini, because names compare regardless of case and
    // "milk" sorts before "milkshake".
    EXPECT_EQ(c.names, uitest::NameColumn(grid())) << c.item.name;
  }
  // Butter lands at row 3, after bread. Its price 1 shows as 1.00, its flag N as empty, and 1 × 1
  // gives 1.00.
  EXPECT_EQ((Row{"Butter", "", "", "1.00", "1", "", "1.00"}), uitest::RowTexts(grid(), 3));
  // Every row keeps its own column's attributes wherever rows went in.
  for (int row = 0; row < grid()->GetNumberRows(); ++row) ExpectFilledRow(grid(), row);
}

TEST_F(GridTest, ItemsAddedToAnEmptyListLeaveThePlaceholdersPlain) {
  WriteDefaultSettings();
  Start();
  // With an empty database the grid holds only placeholders before anything is inserted.
  ASSERT_EQ(GRID_PLACEHOLDER_ROWS, grid()->GetNumberRows());
  // Each goes in above the placeholders: first, then before it, then between.
  for (const char* name : {"m", "c", "f"}) {
    ASSERT_NE(0, uitest::StoreItem({name, "", "", "1", "1", "Y"}));
    ShoppingItem item;
    ASSERT_TRUE(uitest::LoadItem(name, &item));
    frame()->InsertItemRow(item);
  }
  // The three rows go in above the placeholders, and the number of placeholders stays the same.
  ASSERT_EQ(GRID_PLACEHOLDER_ROWS + 3, grid()->GetNumberRows());
  // m went in first, c went in before it and f between them, giving c, f, m.
  EXPECT_EQ("c", grid()->GetCellValue(0, 0));
  EXPECT_EQ("f", grid()->GetCellValue(1, 0));
  EXPECT_EQ("m", grid()->GetCellValue(2, 0));
  for (int row = 0; row < 3; ++row) ExpectFilledRow(grid(), row);
  for (int row = 3; row < grid()->GetNumberRows(); ++row) ExpectPlainRow(grid(), row);

  // A row deleted above others takes nothing of theirs along.
  grid()->DeleteRows(1, 1);
  // Deleting row 1 (f) moves m up to row 1 with its filled attributes, and the first placeholder
  // moves up to row 2 and stays plain.
  ExpectFilledRow(grid(), 0);
  ExpectFilledRow(grid(), 1);
  ExpectPlainRow(grid(), 2);
}

// ClearGrid empties the cell texts but keeps the rows, so no row holds bread, the name cheese
// would follow.
TEST_F(GridTest, NewItemGoesToRowZeroWhenItsPredecessorIsNotInTheGrid) {
  StartWith(kThree);
  grid()->ClearGrid();  // as after a load that stopped early
  ASSERT_NE(0, uitest::StoreItem({"cheese", "", "", "1", "1", "N"}));
  ShoppingItem item;
  ASSERT_TRUE(uitest::LoadItem("cheese", &item));
  // When no predecessor is found, the insert row falls back to 0.
  EXPECT_EQ(0, frame()->FindInsertRow(item));
}

// Names match regardless of case. A name with no row, and the empty name, both give -1.
TEST_F(GridTest, FindItemRowIgnoresCase) {
  StartWith(kThree);
  ShoppingItem item;
  item.SetName("BREAD");
  EXPECT_EQ(1, frame()->FindItemRow(item));
  item.SetName("Milk");
  EXPECT_EQ(2, frame()->FindItemRow(item));
  item.SetName("Cheese");
  EXPECT_EQ(-1, frame()->FindItemRow(item));
  item.SetName("");
  EXPECT_EQ(-1, frame()->FindItemRow(item));
}

// The point is that rows need not be in name order for a name to be found.
TEST_F(GridTest, FindItemRowFindsRowsOutOfNameOrder) {
  StartWith(kThree);  // Apples, bread, milk
  // A load that stopped early, then an item added above the rows it left.
  ASSERT_NE(0, uitest::StoreItem({"zucchini", "", "", "1", "1", "N"}));
  ShoppingItem zucchini;
  ASSERT_TRUE(uitest::LoadItem("zucchini", &zucchini));
  // zucchini is put above Apples, so the rows are no longer in name order, yet each name is still
  // found at its own row.
  grid()->InsertRows(0, 1);
  frame()->FillItemRow(zucchini, 0);
  // The blank placeholder rows below match no name, so cheese still gives -1.
  grid()->AppendRows(2);  // placeholders below
  const std::pair<const char*, int> cases[] = {
      {"zucchini", 0}, {"APPLES", 1}, {"bread", 2}, {"Milk", 3}, {"cheese", -1}};
  for (const auto& [name, row] : cases) {
    ShoppingItem item;
    item.SetName(name);
    EXPECT_EQ(row, frame()->FindItemRow(item)) << name;
  }
}

TEST_F(GridTest, RememberedRowIsFoundByNameAfterRowsShift) {
  StartWith(kThree);
  // The user was on "bread" (row 1); then an item was inserted above it.
  frame()->currentRow = 1;
  frame()->currentName = "bread";
  ASSERT_NE(0, uitest::StoreItem({"Aardvark", "", "", "1", "1", "N"}));
  ShoppingItem inserted;
  ASSERT_TRUE(uitest::LoadItem("Aardvark", &inserted));
  // Aardvark goes in at row 0, which pushes bread from its remembered row 1 down to row 2.
  frame()->InsertItemRow(inserted);
  ASSERT_EQ("bread", grid()->GetCellValue(2, 0));

  ShoppingItem bread;
  ASSERT_TRUE(uitest::LoadItem("bread", &bread));
  bread.SetBrand("Rye & Co");
  // Row -1 means the remembered row. It is found by currentName, so row 2 is changed and not the
  // stale number 1.
  frame()->FillItemRow(bread, -1);
  EXPECT_EQ("Rye & Co", grid()->GetCellValue(2, 1));
  EXPECT_EQ("Orchard", grid()->GetCellValue(1, 1));  // Apples untouched

  // Without a name in the grid the remembered number is all there is.
  frame()->currentName = "";
  frame()->currentRow = 0;
  // With the name empty, -1 falls back to currentRow 0, and Aardvark's row is cleared to seven
  // blanks.
  frame()->ClearRow(-1);
  EXPECT_EQ(Row(7, ""), uitest::RowTexts(grid(), 0));
}

TEST_F(GridTest, ReplaceItemRowMovesARenamedItemToItsPlace) {
  StartWith(kThree);  // Apples, bread, milk
  ShoppingItem apples;
  ASSERT_TRUE(uitest::LoadItem("Apples", &apples));
  ASSERT_TRUE(apples.UpdateName("pears", 0));
  // The renamed row leaves row 0 and goes to the end, because pears sorts after milk.
  frame()->ReplaceItemRow(apples, 0);
  EXPECT_EQ((std::vector<std::string>{"bread", "milk", "pears"}), uitest::NameColumn(grid()));
  // The remembered row stays at 0, and its name follows the row that now sits there, bread.
  EXPECT_EQ(0, frame()->currentRow);
  EXPECT_EQ("bread", frame()->currentName);
}

TEST_F(GridTest, SyncCursorRemembersTheGridCursor) {
  StartWith(kThree);
  grid()->SetGridCursor(2, 4);
  frame()->currentRow = 0;
  frame()->currentName = "x";
  // The grid cursor's row and column overwrite the stale 0 and "x", and the name is read from
  // column 0 of that row.
  frame()->SyncCursor();
  EXPECT_EQ(2, frame()->currentRow);
  EXPECT_EQ(4, frame()->currentCol);
  EXPECT_EQ("milk", frame()->currentName);
}

TEST_F(GridTest, NewDatabaseEmptiesTheGridWhole) {
  StartWith(kThree);
  // Check boxes exist beforehand, so the test can show that the new database removes them.
  for (int row = 0; row < 3; ++row) ASSERT_TRUE(HasCheckBox(grid(), row));
  harness::ExpectFileDialog(PathOf("fresh.qdb").string());
  // The file dialog is answered with fresh.qdb, and the command then makes that the data file.
  harness::Command(frame(), ID_FILE_NEW);
  ASSERT_EQ(PathOf("fresh.qdb").string(), appSettings->dataFileName);
  // As a start on the new, empty database shows it: placeholders only.
  EXPECT_EQ(GRID_PLACEHOLDER_ROWS, grid()->GetNumberRows());
  for (int row = 0; row < grid()->GetNumberRows(); ++row) ExpectPlainRow(grid(), row);
  // The grid stays shown after the new database is made.
  EXPECT_TRUE(grid()->IsShown());

  // An import into it fills rows as into a fresh program's grid.
  ASSERT_NE(0, uitest::StoreItem({"tea", "", "", "1", "1", "N"}));
  ShoppingItem tea;
  ASSERT_TRUE(uitest::LoadItem("tea", &tea));
  // The insert adds exactly one row, above the placeholders, as in a program started on an empty
  // database.
  frame()->InsertItemRow(tea);
  EXPECT_EQ(GRID_PLACEHOLDER_ROWS + 1, grid()->GetNumberRows());
  ExpectFilledRow(grid(), 0);
  ExpectPlainRow(grid(), 1);
}

TEST_F(GridTest, ReloadEmptiesTheGridWholeAndLoadsTheList) {
  StartWith(kThree);
  ShoppingItem milk;
  ASSERT_TRUE(uitest::LoadItem("milk", &milk));
  // milk is deleted in the database only, and the reload must drop its row.
  ASSERT_TRUE(milk.Delete());
  frame()->ReloadGrid();
  // No row of the earlier list stays behind, not even as a placeholder.
  EXPECT_EQ((std::vector<std::string>{"Apples", "bread"}), uitest::NameColumn(grid()));

  // a1 to a3 sort before Apples because '1' comes before 'p' when case is ignored.
  uitest::StoreItems({{"a1", "", "", "1", "1", "N"},
                      {"a2", "", "", "1", "1", "N"},
                      {"a3", "", "", "1", "1", "N"}});
  frame()->ReloadGrid();
  EXPECT_EQ((std::vector<std::string>{"a1", "a2", "a3", "Apples", "bread"}),
            uitest::NameColumn(grid()));
  // Every reloaded row is filled with the full attributes, and no placeholder row follows.
  for (int row = 0; row < grid()->GetNumberRows(); ++row) ExpectFilledRow(grid(), row);
}

TEST_F(GridTest, ReloadShowsTheOpenDatabasesNameAndHeadings) {
  StartWith(kThree);
  // The settings change only in memory, and the reload must show them: the heading from the column
  // layout and the file name in status field 0.
  appSettings->columnLayout.SetColumnName(0, "Thing");
  appSettings->dataFileName = "other.qdb";
  frame()->ReloadGrid();
  EXPECT_EQ("Thing", grid()->GetColLabelValue(0));
  EXPECT_EQ("other.qdb", frame()->GetStatusBar()->GetStatusText(0));
}

TEST_F(GridTest, ReloadWithoutADatabaseSaysSo) {
  StartWith(kThree);
  // The database is deleted and its pointer set to null, the state the program is in when no
  // database is open.
  delete appSettings->database;
  appSettings->database = nullptr;
  harness::ExpectMessage("No database is currently open\n  ");
  frame()->ReloadGrid();
  // The reload shows the message, and row 0 is left blank.
  EXPECT_EQ(Row(7, ""), uitest::RowTexts(grid(), 0));
}

}  // namespace
