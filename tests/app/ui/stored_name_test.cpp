// Items whose stored names are not UTF-8 (written by another program, here
// Latin-1 "Caf\xe9") are found by their stored bytes, never by the text the
// grid shows: cell edits, Change, a double click, Purchase Item and Delete
// all reach the stored item, and an item stored as UTF-8 "Café" beside it is
// left alone.

#include <wx/grid.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/shopping_item.h"
#include "app/state/app_settings.h"
#include "app/ui/change_item_dialog.h"
#include "app/ui/command_ids.h"
#include "app/ui/main_frame.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "ui/edit_support.h"
#include "ui/grid_support.h"

namespace {

using edittest::Click;
using edittest::ReadFields;
using edittest::TypeFields;
using harness::ExpectMessage;
using harness::ExpectModal;
using harness::kQuestionStyle;

const char kLatin1[] = "Caf\xe9";
const char kUtf8[] = "Caf\xc3\xa9";
constexpr int kUtf8Row = 0;
constexpr int kLatin1Row = 1;

class StoredNameTest : public edittest::EditTest {
 protected:
  // Rows in key byte order: Café (UTF-8, 0xC3 0xA9), Caf\xe9 (Latin-1), Tea.
  MainFrame* StartCafes() {
    return StartWith({{kLatin1, "Old", "Corner", "2.00", "1", "N"},
                      {kUtf8, "Other", "Market", "5.00", "1", "N"},
                      {"Tea", "", "", "1", "1", "N"}});
  }
  std::vector<std::string> Row(int row) { return uitest::RowTexts(frame()->grid, row); }
  std::string StoredNameOfRow(int row) { return frame()->StoredNameAt(row); }
  ShoppingItem Stored(const char* name) {
    ShoppingItem item;
    EXPECT_TRUE(uitest::LoadItem(name, &item)) << name;
    return item;
  }
  // The UTF-8 item, which no operation on the Latin-1 row may touch.
  void ExpectUtf8ItemUntouched() {
    const ShoppingItem other = Stored(kUtf8);
    EXPECT_STREQ("Other", other.brand);
    EXPECT_EQ(5.0, static_cast<double>(other.price));
    EXPECT_EQ('N', other.purchaseFlag);
  }
};

TEST_F(StoredNameTest, RowsShowTheNamesAndKeepTheirBytes) {
  StartCafes();
  // Both show as "Café", one through the Latin-1 fallback.
  EXPECT_EQ(kUtf8, Row(kLatin1Row)[0]);
  EXPECT_EQ(kUtf8, Row(kUtf8Row)[0]);
  EXPECT_EQ(kLatin1, StoredNameOfRow(kLatin1Row));
  EXPECT_EQ(kUtf8, StoredNameOfRow(kUtf8Row));
}

TEST_F(StoredNameTest, CellEditsReachTheStoredItem) {
  MainFrame* frame = StartCafes();
  ASSERT_TRUE(uitest::EditCell(frame->grid, kLatin1Row, 1, "New"));
  ASSERT_TRUE(uitest::EditCell(frame->grid, kLatin1Row, 3, "3"));
  ASSERT_TRUE(uitest::EditCell(frame->grid, kLatin1Row, 5, "1"));
  const ShoppingItem cafe = Stored(kLatin1);
  EXPECT_STREQ("New", cafe.brand);
  EXPECT_EQ(3.0, static_cast<double>(cafe.price));
  EXPECT_EQ('Y', cafe.purchaseFlag);
  EXPECT_FALSE(StatusText().Contains("Could not")) << StatusText();
  ExpectUtf8ItemUntouched();
}

TEST_F(StoredNameTest, PurchaseItemMarksTheStoredItem) {
  MainFrame* frame = StartCafes();
  SelectRow(kLatin1Row);
  harness::Command(frame, ID_DB_PURCHASE_ITEM);
  EXPECT_EQ('Y', Stored(kLatin1).purchaseFlag);
  EXPECT_EQ("1", Row(kLatin1Row)[5]);
  EXPECT_EQ("", Row(kUtf8Row)[5]);
  // A selection goes row by row.
  frame->grid->SelectBlock(kLatin1Row, 0, kLatin1Row, 0);
  harness::Command(frame, ID_DB_PURCHASE_ITEM);
  EXPECT_EQ('N', Stored(kLatin1).purchaseFlag);
  EXPECT_FALSE(StatusText().Contains("Could not")) << StatusText();
  ExpectUtf8ItemUntouched();
}

TEST_F(StoredNameTest, ChangeAndDoubleClickEditTheStoredItemKeepingItsName) {
  MainFrame* frame = StartCafes();
  SelectRow(kLatin1Row);
  ExpectModal<ChangeItemDialog>([](ChangeItemDialog& d) {
    edittest::Fields fields = ReadFields(d.controls);
    EXPECT_EQ(kUtf8, fields.name);
    EXPECT_EQ("Old", fields.brand);
    fields.brand = "Changed";
    TypeFields(d.controls, fields);
    Click(d, ID_CHANGE_ACCEPT);
    return ID_CHANGE_CLOSE;
  });
  harness::Command(frame, ID_DB_CHANGE);
  EXPECT_STREQ("Changed", Stored(kLatin1).brand) << "the name kept its stored bytes";
  EXPECT_EQ("Changed", Row(kLatin1Row)[1]);
  EXPECT_EQ(kLatin1, StoredNameOfRow(kLatin1Row));
  EXPECT_EQ(harness::IndexNames(appSettings->database),
            (std::vector<std::string>{kUtf8, kLatin1, "Tea"}));

  ExpectModal<ChangeItemDialog>([](ChangeItemDialog& d) {
    EXPECT_EQ("Changed", ReadFields(d.controls).brand);
    return ID_CHANGE_CLOSE;
  });
  const wxRect cell = frame->grid->CellToRect(kLatin1Row, 0);
  ASSERT_TRUE(harness::DoubleClick(frame->grid->GetGridWindow(), cell.GetPosition() + wxPoint(5, 5)));
  EXPECT_EQ(0u, harness::PendingExpectations());
  EXPECT_FALSE(StatusText().Contains("Could not")) << StatusText();
  ExpectUtf8ItemUntouched();
}

TEST_F(StoredNameTest, DeleteRemovesTheStoredItemForGood) {
  MainFrame* frame = StartCafes();
  SelectRow(kLatin1Row);
  ExpectMessage(wxString::FromUTF8("Delete item: Caf\xc3\xa9\n"), wxID_YES, kQuestionStyle);
  harness::Command(frame, ID_DB_DELETE);
  EXPECT_EQ(harness::IndexNames(appSettings->database), (std::vector<std::string>{kUtf8, "Tea"}));
  EXPECT_EQ(kUtf8, StoredNameOfRow(kUtf8Row));
  EXPECT_EQ("Tea", Row(kLatin1Row)[0]) << "Tea moved up";

  // Selected rows: the UTF-8 one now.
  frame->grid->SelectBlock(kUtf8Row, 0, kUtf8Row, 0);
  ExpectMessage("Delete the selected items?\n", wxID_YES, kQuestionStyle);
  harness::Command(frame, ID_DB_DELETE);
  EXPECT_EQ(harness::IndexNames(appSettings->database), std::vector<std::string>{"Tea"});

  frame->ReloadGrid();
  EXPECT_EQ("Tea", Row(0)[0]) << "nothing deleted comes back at the next load";
}

}  // namespace
