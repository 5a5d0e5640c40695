// Purchase Item, Purchase All, Purchase None and Grand Total: the stored
// flags, grid column 5, and the totals in the status window.

#include <wx/grid.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/app_settings.h"
#include "app/ui/add_item_dialog.h"
#include "app/ui/frame_splitter.h"
#include "app/ui/main_frame.h"
#include "gui_harness/harness.h"
#include "ui/edit_support.h"
#include "ui/grid_support.h"

namespace {

using harness::ExpectMessage;

// Grid column that shows the purchase flag; Cells(kPurchase) reads it row by row.
constexpr int kPurchase = 5;

class PurchaseTest : public edittest::EditTest {
 protected:
  // Reads the flag from the stored item, not the grid, so checks see what was written; an item
  // that cannot be loaded fails the test.
  char StoredFlag(const std::string& name) {
    ShoppingItem item;
    EXPECT_TRUE(uitest::LoadItem(name, &item)) << name;
    return item.purchaseFlag;
  }
  // One character per grid row: '1' for a non-empty cell, '.' for an empty one, so three rows with
  // only the last marked read "..1".
  std::string Cells(int col) {
    std::string out;
    for (int row = 0; row < frame()->grid->GetNumberRows(); ++row) {
      out += frame()->grid->GetCellValue(row, col).empty() ? '.' : '1';
    }
    return out;
  }
};

// Rows move when an item is added above the remembered one: Purchase Item
// still toggles the remembered item, found by its name.
TEST_F(PurchaseTest, PurchaseItemFollowsTheRememberedItemAfterAnAddAbove) {
  MainFrame* frame = StartWith({{"banana", "", "", "1", "1", "N"}, {"cherry", "", "", "1", "1", "N"}});
  // Row 1 is cherry here; selecting it makes cherry the remembered item.
  SelectRow(1);
  harness::ExpectModal<AddItemDialog>([](AddItemDialog& d) {
    edittest::TypeFields(d.controls, {"apple", "", "", "1", "1", "NO", ""});
    edittest::Click(d, ID_ADD_ADD);
    return ID_ADD_CLOSE;
  });
  harness::Command(frame, ID_DB_ADD);
  // The add put a row above cherry, moving it from row 1 to row 2, so a lookup by row would now
  // hit banana.
  ASSERT_EQ("cherry", frame->grid->GetCellValue(2, 0));

  // Toggles cherry, not banana, although row 1 now holds banana.
  harness::Command(frame, ID_DB_PURCHASE_ITEM);
  EXPECT_EQ('Y', StoredFlag("cherry"));
  EXPECT_EQ('N', StoredFlag("banana"));
  EXPECT_EQ("..1", Cells(kPurchase));
  EXPECT_TRUE(StatusText().EndsWith("Updated item: cherry\n")) << StatusText();

  // The toggle starts from the stored flag, whatever the cell shows.
  frame->grid->SetCellValue(2, kPurchase, "");
  // The cell was just cleared by hand but cherry's stored flag is still 'Y', so this toggle gives
  // 'N'.
  harness::Command(frame, ID_DB_PURCHASE_ITEM);
  EXPECT_EQ('N', StoredFlag("cherry"));
  EXPECT_EQ("...", Cells(kPurchase));
}

TEST_F(PurchaseTest, PurchaseItemTogglesEachSelectedRow) {
  MainFrame* frame = StartWith({{"a", "", "", "1", "1", "Y"},
                                {"b", "", "", "1", "1", "N"},
                                {"c", "", "", "1", "1", "N"},
                                {"d", "", "", "1", "1", "N"}});
  frame->grid->SelectBlock(0, 0, 1, 0);  // names of a and b
  frame->grid->SelectBlock(3, 5, 3, 5, true);  // purchase cell of d
  frame->grid->SelectBlock(2, 2, 2, 3, true);  // other cells of c: not counted
  // Only a row with a selected name or purchase cell counts: a (Y to N), b (N to Y) and d (N to Y)
  // toggle, c, selected in columns 2 and 3 only, does not, giving ".1.1".
  harness::Command(frame, ID_DB_PURCHASE_ITEM);
  EXPECT_EQ(".1.1", Cells(kPurchase));
  EXPECT_EQ('N', StoredFlag("a"));
  EXPECT_EQ('Y', StoredFlag("b"));
  EXPECT_EQ('N', StoredFlag("c"));
  EXPECT_EQ('Y', StoredFlag("d"));
}

TEST_F(PurchaseTest, PurchaseAllAndNoneSetEveryFlagAndLeavePlaceholdersAlone) {
  MainFrame* frame = StartWith({});
  for (const char* name : {"b", "a"}) {
    // Items are stored and their rows inserted one by one, so the grid holds two item rows
    // followed by empty placeholder rows.
    ASSERT_NE(0, uitest::StoreItem({name, "", "", "1", "1", "N"}));
    ShoppingItem item;
    ASSERT_TRUE(uitest::LoadItem(name, &item));
    frame->InsertItemRow(item);
  }
  // The placeholder count is every grid row but the two items; their purchase cells must stay
  // empty through both commands.
  const std::string placeholders(frame->grid->GetNumberRows() - 2, '.');
  harness::Command(frame, ID_DB_PURCHASE_ALL);
  EXPECT_EQ("11" + placeholders, Cells(kPurchase));
  EXPECT_EQ('Y', StoredFlag("a"));
  EXPECT_EQ('Y', StoredFlag("b"));
  harness::Command(frame, ID_DB_PURCHASE_NONE);
  EXPECT_EQ(".." + placeholders, Cells(kPurchase));
  EXPECT_EQ('N', StoredFlag("a"));
  EXPECT_EQ('N', StoredFlag("b"));
}

TEST_F(PurchaseTest, PurchaseAllThatCannotWriteLeavesTheGrid) {
  edittest::InstallFailingFiles();
  MainFrame* frame = StartWith({{"a", "", "", "1", "1", "N"}, {"b", "", "", "1", "1", "N"}});
  // With every write failing, Purchase All reports the error and neither the grid nor the stored
  // flags change.
  edittest::FailWrites(true);
  ExpectMessage("Error updating database object\n  ");
  harness::Command(frame, ID_DB_PURCHASE_ALL);
  edittest::FailWrites(false);
  EXPECT_EQ("..", Cells(kPurchase));
  EXPECT_EQ('N', StoredFlag("a"));
}

// A sales tax in percent and the lines expected at the end of the status text for it.
struct TotalCase {
  double salesTax;
  const char* lines;
};

class GrandTotalTest : public PurchaseTest, public ::testing::WithParamInterface<TotalCase> {};

// Marked 1.25 x 2 and 1.25 x 1, not marked 9.99: with 6 % the printed tax and
// total differ by a cent from a sum of printed values.
TEST_P(GrandTotalTest, WritesTheTotalsOfTheMarkedItems) {
  MainFrame* frame = StartWith({{"a", "", "", "1.25", "2", "Y"},
                                {"b", "", "", "1.25", "1", "Y"},
                                {"c", "", "", "9.99", "1", "N"}});
  appSettings->salesTax = GetParam().salesTax;
  // Closing the status window first shows that Grand Total opens it again.
  harness::Command(frame, ID_VIEW_CLOSE_STATUS);
  ASSERT_FALSE(frame->splitter->IsSplit());
  harness::Command(frame, ID_DB_GRAND_TOTAL);
  EXPECT_TRUE(frame->splitter->IsSplit());
  const wxString expected = wxString("\nViewing total cost of the objects selected for purchase.\n") +
                            GetParam().lines;
  EXPECT_TRUE(StatusText().EndsWith(expected)) << StatusText();
  // 1.25 x 2 + 1.25 x 1 = 3.75; at 6 % the tax 0.225 prints as $0.22 and the total 3.975 as $3.98,
  // a cent above 3.75 + 0.22.
  EXPECT_EQ(3.75, appSettings->purchaseTotal);
}

INSTANTIATE_TEST_SUITE_P(
    Taxes, GrandTotalTest,
    ::testing::Values(TotalCase{6.0, "TOTAL BEFORE TAX = $3.75\nSALES TAX = $0.22\n"
                                     "GRAND TOTAL = $3.98\n"},
                      TotalCase{0.0, "TOTAL BEFORE TAX = $3.75\n"
                                     "No sales tax value set in config file.\n"}));

// The walk lets events through between items; a command arriving then is
// refused, and the totals are those of every item.
TEST_F(PurchaseTest, CommandsDuringTheWalkAreRefused) {
  MainFrame* frame = StartWith({{"a", "", "", "1.00", "1", "Y"},
                                {"b", "", "", "2.00", "1", "Y"},
                                {"c", "", "", "4.00", "1", "Y"}});
  SelectRow(0);
  for (int id : {ID_DB_DELETE, ID_DB_PURCHASE_NONE}) {
    // Both commands wait in the queue until the walk lets events through, so each arrives while
    // the total is running.
    wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, id));
  }
  // One refusal is expected for each of the two queued commands.
  ExpectMessage("Wait until the running operation has finished\n  ");
  ExpectMessage("Wait until the running operation has finished\n  ");
  frame->ProcessCommand(ID_DB_GRAND_TOTAL);
  EXPECT_EQ(0u, harness::PendingExpectations());
  // 1 + 2 + 4 = 7 for the total; the $0.42 below is 6 % of it.
  EXPECT_EQ(7.0, appSettings->purchaseTotal);
  EXPECT_TRUE(StatusText().EndsWith("TOTAL BEFORE TAX = $7.00\nSALES TAX = $0.42\n"
                                    "GRAND TOTAL = $7.42\n"))
      << StatusText();
  // Delete and Purchase None were refused: all three rows remain and stay marked.
  EXPECT_EQ(3, frame->grid->GetNumberRows());
  EXPECT_EQ("111", Cells(kPurchase));
}

TEST_F(PurchaseTest, CommandsNeedItems) {
  MainFrame* frame = StartWith({});
  // On an empty database each of the four commands reports the empty index.
  for (int id : {ID_DB_PURCHASE_ITEM, ID_DB_PURCHASE_ALL, ID_DB_PURCHASE_NONE, ID_DB_GRAND_TOTAL}) {
    ExpectMessage("The database index is empty\n  ");
    harness::Command(frame, id);
  }
}

}  // namespace
