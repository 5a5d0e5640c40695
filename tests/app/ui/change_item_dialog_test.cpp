// The change dialog: commits of changed fields and renames, the changes it
// refuses, Cancel, Close with unsaved edits, Revert, and the grid row a
// commit refreshes.

#include <wx/grid.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/item_history.h"
#include "app/ops/item_entry.h"
#include "app/state/app_settings.h"
#include "app/ui/change_item_dialog.h"
#include "app/ui/main_frame.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "support/faulty_file.h"
#include "support/suffix_file_env.h"
#include "ui/edit_support.h"
#include "ui/grid_support.h"

namespace {

using edittest::Click;
using edittest::Fields;
using edittest::ReadFields;
using edittest::TypeFields;
using harness::ExpectMessage;
using harness::ExpectModal;

const Fields kCleared = {"", "", "", "", "", "NO", ""};
const Fields kApples = {"Apples", "Acme", "Corner", "1.50", "2", "NO", "3.00"};

class ChangeTest : public edittest::EditTest {
 protected:
  MainFrame* StartFruit() {
    return StartWith({{"Apples", "Acme", "Corner", "1.50", "2", "N"},
                      {"Bananas", "Bob", "Market", "0.25", "6", "Y"},
                      {"Cherries", "", "", "4.00", "1", "N"}});
  }
  // Opens the change dialog on a row with Database > Change; `reply` works
  // the dialog and its result is the dialog's.
  void ChangeRow(int row, std::function<void(ChangeItemDialog&)> reply) {
    SelectRow(row);
    ExpectModal<ChangeItemDialog>([reply](ChangeItemDialog& dialog) {
      reply(dialog);
      return ID_CHANGE_CLOSE;
    });
    harness::Command(frame(), ID_DB_CHANGE);
  }
  ShoppingItem Stored(const std::string& name) {
    ShoppingItem item;
    EXPECT_TRUE(uitest::LoadItem(name, &item)) << name;
    return item;
  }
};

TEST_F(ChangeTest, LoadsTheCurrentRowsItem) {
  StartFruit();
  ChangeRow(0, [](ChangeItemDialog& d) {
    EXPECT_EQ(kApples, ReadFields(d.controls));
    EXPECT_EQ(LineTotalGrey(), d.controls.texts[LINE_TOTAL_SLOT]->GetForegroundColour());
  });
}

// Edits that change nothing, ignoring letter case, are refused and the
// dialog stays with the fields as they are.
TEST_F(ChangeTest, NoRealChangeIsReportedAndNothingIsRemembered) {
  StartFruit();
  ChangeRow(0, [](ChangeItemDialog& d) {
    const Fields edits[] = {kApples,
                            {"APPLES", "acme", "CORNER", "$1.50", "2", "NO", ""},
                            {"Apples", "Acme", "Corner", "1.5", "2.9", "NO", "999"}};
    for (const Fields& edit : edits) {
      TypeFields(d.controls, edit);
      ExpectMessage("There are no changes to commit\n  ");
      Click(d, ID_CHANGE_ACCEPT);
      EXPECT_EQ(edit.name, ReadFields(d.controls).name);
    }
    EXPECT_EQ(0, d.history.count());
  });
  EXPECT_FALSE(StatusText().Contains("Updated item"));
}

TEST_F(ChangeTest, FieldChangesAreWrittenAndShownInTheRow) {
  MainFrame* frame = StartFruit();
  ChangeRow(0, [](ChangeItemDialog& d) {
    TypeFields(d.controls, {"Apples", "Zeta", "Corner", "$2.25", "4", "YES", "ignored"});
    Click(d, ID_CHANGE_ACCEPT);
    EXPECT_EQ(kCleared, ReadFields(d.controls));
    EXPECT_EQ(1, d.history.count());
  });
  const ShoppingItem apples = Stored("Apples");
  EXPECT_STREQ("Zeta", apples.brand);
  EXPECT_EQ(2.25, static_cast<double>(apples.price));
  EXPECT_EQ(4, static_cast<int>(apples.quantity));
  EXPECT_EQ('Y', apples.purchaseFlag);
  EXPECT_EQ(9.0, static_cast<double>(apples.lineTotal));
  EXPECT_EQ((std::vector<std::string>{"Apples", "Zeta", "Corner", "2.25", "4", "1", "9.00"}),
            uitest::RowTexts(frame->grid, 0));
  EXPECT_TRUE(StatusText().EndsWith("Updated item: Apples\n")) << StatusText();
}

TEST_F(ChangeTest, ARenameMovesTheRowToItsNewPlace) {
  MainFrame* frame = StartFruit();
  ShoppingItem before = Stored("Apples");
  ChangeRow(0, [](ChangeItemDialog& d) {
    TypeFields(d.controls, {"Zucchini", "Acme", "Corner", "1.50", "2", "NO", ""});
    Click(d, ID_CHANGE_ACCEPT);
  });
  EXPECT_EQ((std::vector<std::string>{"Bananas", "Cherries", "Zucchini"}),
            uitest::NameColumn(frame->grid));
  EXPECT_EQ((std::vector<std::string>{"Bananas", "Cherries", "Zucchini"}),
            harness::IndexNames(appSettings->database));
  EXPECT_EQ(before.GetAddress(), Stored("zucchini").GetAddress());
  EXPECT_EQ("Acme", frame->grid->GetCellValue(2, 1));
  EXPECT_TRUE(StatusText().EndsWith("Updated item: Zucchini\n")) << StatusText();
}

// A new name that is blank or another item's is refused before anything is
// written; the dialog stays with what was typed and nothing is remembered.
TEST_F(ChangeTest, RefusedNamesWriteNothing) {
  MainFrame* frame = StartFruit();
  struct Case {
    const char* name;
    std::string message;
  } const cases[] = {
      {"", "You must enter a valid name for this entry\n  "},
      {" \t ", "You must enter a valid name for this entry\n  "},
      {"bananas", "Item: bananas\nalready exists in the database"},
      {"CHERRIES", "Item: CHERRIES\nalready exists in the database"},
  };
  ChangeRow(0, [&](ChangeItemDialog& d) {
    for (const Case& c : cases) {
      // Other fields change too: none of them may be written.
      const Fields typed = {c.name, "New brand", "Corner", "9.00", "2", "NO", ""};
      TypeFields(d.controls, typed);
      ExpectMessage(c.message);
      Click(d, ID_CHANGE_ACCEPT);
      EXPECT_EQ(typed.name, ReadFields(d.controls).name);
      // Close asks, and a Yes meets the same refusal.
      ExpectMessage(UNSAVED_CHANGES_QUESTION, wxID_YES, harness::kQuestionStyle);
      ExpectMessage(c.message);
      Click(d, ID_CHANGE_CLOSE);
    }
    EXPECT_EQ(0, d.history.count());
  });
  EXPECT_EQ((std::vector<std::string>{"Apples", "Bananas", "Cherries"}),
            harness::IndexNames(appSettings->database));
  EXPECT_STREQ("Acme", Stored("Apples").brand);
  EXPECT_STREQ("Bob", Stored("Bananas").brand);
  EXPECT_EQ(kApples.brand, frame->grid->GetCellValue(0, 1).utf8_string());
  EXPECT_FALSE(StatusText().Contains("Updated item"));
}

// A price and quantity whose line total would not be finite are refused as a
// refused name is: nothing written, the dialog stays.
TEST_F(ChangeTest, LineTotalThatIsNotFiniteWritesNothing) {
  StartFruit();
  const std::string message = std::string(LINE_TOTAL_TOO_LARGE_TEXT) + "  ";
  ChangeRow(0, [&](ChangeItemDialog& d) {
    for (const Fields& typed : {Fields{"Apricots", "New brand", "Corner", "1e308", "2", "NO", ""},
                                Fields{"Apples", "Acme", "Corner", "$-1e305", "99999", "NO", ""}}) {
      SCOPED_TRACE(typed.price);
      TypeFields(d.controls, typed);
      ExpectMessage(message);
      Click(d, ID_CHANGE_ACCEPT);
      EXPECT_EQ(typed.price, ReadFields(d.controls).price) << "the dialog keeps what was typed";
      ExpectMessage(UNSAVED_CHANGES_QUESTION, wxID_YES, harness::kQuestionStyle);
      ExpectMessage(message);
      Click(d, ID_CHANGE_CLOSE);
    }
    EXPECT_EQ(0, d.history.count());
  });
  EXPECT_EQ((std::vector<std::string>{"Apples", "Bananas", "Cherries"}),
            harness::IndexNames(appSettings->database));
  EXPECT_DOUBLE_EQ(1.5, Stored("Apples").price);
  EXPECT_FALSE(StatusText().Contains("Updated item"));
}

// A new name cut to 63 bytes loses the blank the cut leaves at its end.
TEST_F(ChangeTest, ARenameCutTo63BytesIsTrimmedAgain) {
  StartFruit();
  const std::string kept = "Apples-" + std::string(55, 'a');  // 62 bytes
  ChangeRow(0, [&](ChangeItemDialog& d) {
    TypeFields(d.controls, {kept + " and pears", "Acme", "Corner", "1.50", "2", "NO", ""});
    Click(d, ID_CHANGE_ACCEPT);
  });
  EXPECT_EQ((std::vector<std::string>{kept, "Bananas", "Cherries"}),
            harness::IndexNames(appSettings->database));
}

TEST_F(ChangeTest, CancelPutsTheLoadedValuesBack) {
  StartFruit();
  ChangeRow(0, [](ChangeItemDialog& d) {
    TypeFields(d.controls, {"Other", "x", "y", "7", "7", "YES", ""});
    Click(d, ID_CHANGE_CANCEL);
    EXPECT_EQ(kApples, ReadFields(d.controls));
    ExpectMessage("There are no changes to commit\n  ");
    Click(d, ID_CHANGE_ACCEPT);
  });
}

TEST_F(ChangeTest, CloseAsksAboutUnsavedEdits) {
  MainFrame* frame = StartFruit();
  // No: nothing is written.
  ChangeRow(1, [](ChangeItemDialog& d) {
    TypeFields(d.controls, {"Bananas", "Nope", "Market", "0.25", "6", "YES", ""});
    ExpectMessage(UNSAVED_CHANGES_QUESTION, wxID_NO, harness::kQuestionStyle);
    Click(d, ID_CHANGE_CLOSE);
  });
  EXPECT_STREQ("Bob", Stored("Bananas").brand);
  // Yes: committed, but not remembered and the fields stay.
  ChangeRow(1, [](ChangeItemDialog& d) {
    TypeFields(d.controls, {"Bananas", "Yes Brand", "Market", "0.25", "6", "YES", ""});
    ExpectMessage(UNSAVED_CHANGES_QUESTION, wxID_YES, harness::kQuestionStyle);
    Click(d, ID_CHANGE_CLOSE);
    EXPECT_EQ("Yes Brand", ReadFields(d.controls).brand);
    EXPECT_EQ(0, d.history.count());
  });
  EXPECT_STREQ("Yes Brand", Stored("Bananas").brand);
  EXPECT_EQ("Yes Brand", frame->grid->GetCellValue(1, 1));
  // Without edits Close asks nothing.
  ChangeRow(1, [](ChangeItemDialog& d) { Click(d, ID_CHANGE_CLOSE); });
}

// Revert lays an accepted change's values over the item being edited, which
// keeps its own name.
TEST_F(ChangeTest, RevertShowsEarlierChangesUnderTheEditedName) {
  StartFruit();
  ChangeRow(0, [](ChangeItemDialog& d) {
    Click(d, ID_CHANGE_REVERT);  // nothing remembered yet
    EXPECT_EQ(kApples, ReadFields(d.controls));
    TypeFields(d.controls, {"Apples", "Zeta", "Corner", "2.25", "4", "YES", ""});
    Click(d, ID_CHANGE_ACCEPT);
  });
  ChangeRow(1, [](ChangeItemDialog& d) {
    const Fields remembered = {"Bananas", "Zeta", "Corner", "2.25", "4", "YES", "9.00"};
    Click(d, ID_CHANGE_REVERT);
    EXPECT_EQ(remembered, ReadFields(d.controls));
    TypeFields(d.controls, {"Bananas", "typed", "", "", "", "NO", ""});
    Click(d, ID_CHANGE_REVERT);  // past the oldest: nothing changes
    EXPECT_EQ("typed", ReadFields(d.controls).brand);
    Click(d, ID_CHANGE_REVERT);
    EXPECT_EQ(remembered, ReadFields(d.controls));
    // Only shown: the loaded item is still the one to compare with.
    Click(d, ID_CHANGE_ACCEPT);
  });
  const ShoppingItem bananas = Stored("Bananas");
  EXPECT_STREQ("Zeta", bananas.brand);
  EXPECT_EQ(9.0, static_cast<double>(bananas.lineTotal));
}

// A change of letter case in the name alone is no change; with other edits
// the stored name keeps its case while the row shows the name as typed.
TEST_F(ChangeTest, CaseOnlyRenameKeepsTheStoredName) {
  MainFrame* frame = StartFruit();
  ChangeRow(0, [](ChangeItemDialog& d) {
    TypeFields(d.controls, {"APPLES", "Acme", "Corner", "1.50", "3", "NO", ""});
    Click(d, ID_CHANGE_ACCEPT);
  });
  EXPECT_STREQ("Apples", Stored("apples").name);
  EXPECT_EQ(3, static_cast<int>(Stored("apples").quantity));
  EXPECT_EQ("APPLES", frame->grid->GetCellValue(0, 0));
}

// An item without a grid row (its load was cancelled, say) gets a row at its
// sorted place; the current row is not overwritten.
TEST_F(ChangeTest, ACommitForAnItemWithoutARowInsertsOne) {
  MainFrame* frame = StartFruit();
  ASSERT_NE(0, uitest::StoreItem({"Blueberries", "B", "S", "3.00", "1", "N"}));
  SelectRow(2);
  ShoppingItem item = Stored("Blueberries");
  frame->changeDialog->Edit(item);
  TypeFields(frame->changeDialog->controls, {"Blueberries", "Wild", "S", "3.00", "1", "NO", ""});
  Click(*frame->changeDialog, ID_CHANGE_ACCEPT);
  EXPECT_EQ((std::vector<std::string>{"Apples", "Bananas", "Blueberries", "Cherries"}),
            uitest::NameColumn(frame->grid));
  EXPECT_EQ("Wild", frame->grid->GetCellValue(2, 1));
  EXPECT_EQ("", frame->grid->GetCellValue(3, 1));  // Cherries kept its row
}

// A commit that fails leaves the grid alone, says so, and is remembered all
// the same.
TEST_F(ChangeTest, AFailedCommitIsReportedAndStillRemembered) {
  MainFrame* frame = StartFruit();
  ChangeRow(2, [](ChangeItemDialog& d) {
    // The item goes behind the dialog's back.
    ASSERT_EQ(DeleteResult::kDeleted, DeleteItemNamed(appSettings->database, "Cherries"));
    TypeFields(d.controls, {"Cherries", "Gone", "", "4.00", "1", "NO", ""});
    Click(d, ID_CHANGE_ACCEPT);
    EXPECT_EQ(1, d.history.count());
  });
  EXPECT_TRUE(StatusText().EndsWith("Could not update item: Cherries in the database\n"))
      << StatusText();
  EXPECT_EQ("", frame->grid->GetCellValue(2, 1));
}

// The data file's writes can be failed; installed before the program opens
// it.
class ChangeFaultTest : public ChangeTest {
 protected:
  FaultyFileEnv faulty;
  SuffixFileEnv env{".qdb", &faulty};
  ScopedFileEnv scoped{&env};
};

// Whichever write of a commit fails, the stored item is the old one whole
// or the new one whole, and the row shows it.
TEST_F(ChangeFaultTest, AFailedCommitLeavesTheRowShowingWhatIsStored) {
  MainFrame* frame = StartFruit();
  for (int k : {1, 2}) {
    SCOPED_TRACE("write " + std::to_string(k));
    ChangeRow(2, [&](ChangeItemDialog& d) {
      TypeFields(d.controls, {"Cherries", "Morello", "Orchard", "5.00", "3", "YES", ""});
      faulty.FailAt(FileOp::kWrite, k);
      Click(d, ID_CHANGE_ACCEPT);
      faulty.Heal();
    });
    const std::vector<std::string> stored = uitest::StoredRowTexts("Cherries");
    EXPECT_EQ(stored, uitest::RowTexts(frame->grid, 2));
    EXPECT_TRUE(stored == (std::vector<std::string>{"Cherries", "", "", "4.00", "1", "", "4.00"}) ||
                stored == (std::vector<std::string>{"Cherries", "Morello", "Orchard", "5.00", "3",
                                                    "1", "15.00"}));
  }
}

TEST_F(ChangeTest, ChangeCommandReportsAMissingItem) {
  MainFrame* frame = StartFruit();
  SelectRow(1);
  ASSERT_EQ(DeleteResult::kDeleted, DeleteItemNamed(appSettings->database, "Bananas"));
  harness::Command(frame, ID_DB_CHANGE);
  EXPECT_TRUE(StatusText().EndsWith("Could not find item: Bananas in the database\n"))
      << StatusText();
}

// Real input: Alt-C with the grid focused, and a double click on a name.
TEST_F(ChangeTest, AltCAndADoubleClickOnANameOpenTheChangeDialog) {
  MainFrame* frame = StartFruit();
  SelectRow(2, 3);
  ExpectModal<ChangeItemDialog>([](ChangeItemDialog& d) {
    EXPECT_EQ("Cherries", ReadFields(d.controls).name);
    return ID_CHANGE_CLOSE;
  });
  ASSERT_TRUE(harness::PressKey(frame->grid, 'C', wxMOD_ALT));

  ExpectModal<ChangeItemDialog>([](ChangeItemDialog& d) {
    EXPECT_EQ("Bananas", ReadFields(d.controls).name);
    return ID_CHANGE_CLOSE;
  });
  const wxRect cell = frame->grid->CellToRect(1, 0);
  ASSERT_TRUE(harness::DoubleClick(frame->grid->GetGridWindow(), cell.GetPosition() + wxPoint(5, 5)));
  EXPECT_EQ(0u, harness::PendingExpectations());
}

}  // namespace
