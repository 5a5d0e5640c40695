// Database > Delete: the selected rows after one question, or the current
// row after a question naming it; a row goes only when its item is gone.

#include <wx/grid.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ops/item_entry.h"
#include "app/state/app_settings.h"
#include "app/ui/main_frame.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "ui/edit_support.h"
#include "ui/grid_support.h"

namespace {

using harness::ExpectMessage;
using harness::kQuestionStyle;
using Names = std::vector<std::string>;

class DeleteTest : public edittest::EditTest {
 protected:
  // Seven stored items give grid rows 0 to 6, named a1 to a7, with no placeholder rows, because
  // StartWith restarts the program after storing them.
  MainFrame* StartSeven() {
    return StartWith({{"a1", "", "", "1", "1", "N"},
                      {"a2", "", "", "1", "1", "N"},
                      {"a3", "", "", "1", "1", "N"},
                      {"a4", "", "", "1", "1", "N"},
                      {"a5", "", "", "1", "1", "N"},
                      {"a6", "", "", "1", "1", "N"},
                      {"a7", "", "", "1", "1", "N"}});
  }
  // The names in the database index, compared against the grid's name column to show that both
  // changed together.
  Names Stored() const { return harness::IndexNames(appSettings->database); }
};

TEST_F(DeleteTest, SelectedRowsGoAfterOneQuestion) {
  MainFrame* frame = StartSeven();
  // The cursor is put on a6 first, then rows 2 to 4 are selected. The block wins: a3 to a5 go and
  // a6 stays. The current row then falls back to row 0, a1.
  SelectRow(5);
  frame->grid->SelectBlock(2, 0, 4, 3);
  ExpectMessage("Delete the selected items?\n", wxID_YES, kQuestionStyle);
  harness::Command(frame, ID_DB_DELETE);

  const Names left = {"a1", "a2", "a6", "a7"};
  EXPECT_EQ(left, uitest::NameColumn(frame->grid));
  EXPECT_EQ(left, Stored());
  EXPECT_TRUE(StatusText().EndsWith("Deleted item: a3\nDeleted item: a4\nDeleted item: a5\n"))
      << StatusText();
  EXPECT_EQ(0, frame->currentRow);
  EXPECT_EQ("a1", frame->currentName);
  EXPECT_EQ(0, frame->grid->GetGridCursorRow());
}

TEST_F(DeleteTest, NoKeepsEverything) {
  MainFrame* frame = StartSeven();
  // Both forms of the question are answered No: first with a block selected, then with only the
  // cursor on row 3, which asks about a4 by name.
  frame->grid->SelectBlock(1, 0, 2, 6);
  ExpectMessage("Delete the selected items?\n", wxID_NO, kQuestionStyle);
  harness::Command(frame, ID_DB_DELETE);
  SelectRow(3);
  ExpectMessage("Delete item: a4\n", wxID_NO, kQuestionStyle);
  harness::Command(frame, ID_DB_DELETE);
  EXPECT_EQ(7u, Stored().size());
  EXPECT_EQ(7, frame->grid->GetNumberRows());
}

// Only the name column counts: a block without it deletes nothing.
TEST_F(DeleteTest, ASelectionWithoutTheNameColumnDeletesNothing) {
  MainFrame* frame = StartSeven();
  // The block spans columns 1 to 6 of rows 1 to 3 but not column 0. The question is still asked,
  // yet all seven items stay.
  frame->grid->SelectBlock(1, 1, 3, 6);
  ExpectMessage("Delete the selected items?\n", wxID_YES, kQuestionStyle);
  harness::Command(frame, ID_DB_DELETE);
  EXPECT_EQ(7u, Stored().size());
  EXPECT_EQ(7, frame->grid->GetNumberRows());
}

TEST_F(DeleteTest, ASelectedPlaceholderRowGoesWithoutAWord) {
  MainFrame* frame = StartWith({});
  ShoppingItem item(appSettings->database);
  ASSERT_NE(0, uitest::StoreItem({"kiwi", "", "", "1", "1", "N"}));
  ASSERT_TRUE(uitest::LoadItem("kiwi", &item));
  // An empty database shows placeholder rows, and kiwi is inserted as row 0. Selecting rows 0 and
  // 1 removes two rows, but only one status line appears. That line is for kiwi; the placeholder
  // row goes without one.
  frame->InsertItemRow(item);
  const int rows = frame->grid->GetNumberRows();
  const wxString before = StatusText();
  frame->grid->SelectBlock(0, 0, 1, 0);
  ExpectMessage("Delete the selected items?\n", wxID_YES, kQuestionStyle);
  harness::Command(frame, ID_DB_DELETE);
  EXPECT_EQ(rows - 2, frame->grid->GetNumberRows());
  EXPECT_EQ(before + "Deleted item: kiwi\n", StatusText());
  EXPECT_TRUE(Stored().empty());
}

// Without a selection: the current row, then the cursor moves on.
TEST_F(DeleteTest, TheCurrentRowGoesAndTheCursorMovesOn) {
  MainFrame* frame = StartWith({{"a", "", "", "1", "1", "N"},
                                {"b", "", "", "1", "1", "N"},
                                {"c", "", "", "1", "1", "N"}});
  // The steps run in order on what the previous one left. From a, b, c: row 1 takes b, and c moves
  // up to row 1. Then row 1 is the last row, so c goes and the cursor moves to a at row 0. Finally
  // the only row goes, leaving no current name.
  struct Step {
    int row;              // selected before the command
    std::string asked;    // the item the question names
    Names left;
    int currentRow;
    std::string currentName;
  } const steps[] = {
      {1, "b", {"a", "c"}, 1, "c"},  // a middle row: the one below moves up
      {1, "c", {"a"}, 0, "a"},       // the last row: the one above
      {0, "a", {}, 0, ""},           // the only row: no current name
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.asked);
    SelectRow(s.row);
    ExpectMessage("Delete item: " + s.asked + "\n", wxID_YES, kQuestionStyle);
    harness::Command(frame, ID_DB_DELETE);
    EXPECT_EQ(s.left, uitest::NameColumn(frame->grid));
    EXPECT_EQ(s.left, Stored());
    EXPECT_EQ(s.currentRow, frame->currentRow);
    EXPECT_EQ(s.currentName, frame->currentName.utf8_string());
    EXPECT_TRUE(StatusText().EndsWith("Deleted item: " + s.asked + "\n"));
  }
}

// An item deleted behind the grid's back: its row goes, with a word.
TEST_F(DeleteTest, ARowWhoseItemIsMissingIsRemoved) {
  MainFrame* frame = StartWith({{"a", "", "", "1", "1", "N"}, {"b", "", "", "1", "1", "N"}});
  // b is removed straight from the database, so the grid still shows it. The question names b from
  // the grid, the status reports it missing, and its row is removed anyway.
  ASSERT_EQ(DeleteResult::kDeleted, DeleteItemNamed(appSettings->database, "b"));
  SelectRow(1);
  ExpectMessage("Delete item: b\n", wxID_YES, kQuestionStyle);
  harness::Command(frame, ID_DB_DELETE);
  EXPECT_EQ(Names{"a"}, uitest::NameColumn(frame->grid));
  EXPECT_TRUE(StatusText().EndsWith("Could not find item: b in the database\n")) << StatusText();
}

// A delete that fails keeps the row and says so.
TEST_F(DeleteTest, AFailedDeleteKeepsTheRow) {
  // The failing layer is installed before StartWith opens the database, so the database's streams
  // go through it.
  edittest::InstallFailingFiles();
  MainFrame* frame = StartWith({{"a", "", "", "1", "1", "N"},
                                {"b", "", "", "1", "1", "N"},
                                {"c", "", "", "1", "1", "N"}});
  SelectRow(1);
  // Writes fail from here on. The single delete of b fails, then the block of rows 0 to 2 tries a,
  // b and c in row order, each failing. All rows and items are expected to survive, giving the
  // four status lines checked below.
  edittest::FailWrites(true);
  ExpectMessage("Delete item: b\n", wxID_YES, kQuestionStyle);
  harness::Command(frame, ID_DB_DELETE);
  frame->grid->SelectBlock(0, 0, 2, 0);
  ExpectMessage("Delete the selected items?\n", wxID_YES, kQuestionStyle);
  harness::Command(frame, ID_DB_DELETE);
  edittest::FailWrites(false);

  EXPECT_EQ((Names{"a", "b", "c"}), uitest::NameColumn(frame->grid));
  EXPECT_EQ((Names{"a", "b", "c"}), Stored());
  EXPECT_TRUE(StatusText().EndsWith("Could not delete item: b in the database\n"
                                    "Could not delete item: a in the database\n"
                                    "Could not delete item: b in the database\n"
                                    "Could not delete item: c in the database\n"))
      << StatusText();
}

TEST_F(DeleteTest, OnAnEmptyRowTheQuestionNamesRowZero) {
  MainFrame* frame = StartWith({});
  ShoppingItem item;
  ASSERT_NE(0, uitest::StoreItem({"kiwi", "", "", "1", "1", "N"}));
  ASSERT_TRUE(uitest::LoadItem("kiwi", &item));
  frame->InsertItemRow(item);
  const int rows = frame->grid->GetNumberRows();
  // Row 3 is a placeholder below kiwi at row 0. The question names kiwi, and one row goes. The
  // empty cell at row 0 shows that the kiwi row was the one removed.
  SelectRow(3);  // a placeholder row
  ExpectMessage("Delete item: kiwi\n", wxID_YES, kQuestionStyle);
  harness::Command(frame, ID_DB_DELETE);
  EXPECT_EQ(rows - 1, frame->grid->GetNumberRows());
  EXPECT_EQ("", frame->grid->GetCellValue(0, 0));
  EXPECT_TRUE(Stored().empty());
}

TEST_F(DeleteTest, NeedsItemsAndWriteAccess) {
  MainFrame* frame = StartWith({});
  // With no items stored, the command only reports the empty index. No question is scripted.
  ExpectMessage("The database index is empty\n  ");
  harness::Command(frame, ID_DB_DELETE);
}

}  // namespace
