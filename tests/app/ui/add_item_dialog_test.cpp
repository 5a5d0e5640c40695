// The add dialog: what it stores from typed texts, what it refuses, that it
// stays up emptied after an add, and Revert over its store of added items.

#include <wx/grid.h>
#include <wx/statbox.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/model/item_history.h"
#include "app/ops/item_entry.h"
#include "app/state/app_settings.h"
#include "app/ui/add_item_dialog.h"
#include "app/ui/change_item_dialog.h"
#include "app/ui/main_frame.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "ui/edit_support.h"
#include "ui/grid_support.h"

namespace {

using edittest::Click;
using edittest::EditTest;
using edittest::Fields;
using edittest::ReadFields;
using edittest::TypeFields;
using harness::ExpectMessage;
using harness::ExpectModal;

int RowOf(MainFrame* frame, const std::string& name) {
  ShoppingItem probe;
  probe.SetName(name.c_str());
  return frame->FindItemRow(probe);
}

const Fields kEmpty = {"", "", "", "", "", "NO", ""};
const std::string kLongName = "Zucchini-" + std::string(61, 'z');  // 70 characters
const std::string kCutName = kLongName.substr(0, 63);

TEST_F(EditTest, AddDialogStoresTypedTextsAndRefusesBadNames) {
  MainFrame* frame = StartWith({{"Apples", "Acme", "Corner", "1.50", "2", "N"}});

  struct Case {
    Fields typed;
    std::string message;   // refused with this message; empty when added
    std::vector<std::string> row;  // the new grid row's cells
  } const cases[] = {
      {{" \t  ", "b", "s", "1", "1", "NO", ""}, "You must enter a valid name for this entry\n  ", {}},
      {{"  Bananas \t", " Acme ", "Corner ", "$3.50", "2", "YES", ""}, "",
       {"Bananas", " Acme ", "Corner ", "3.50", "2", "1", "7.00"}},
      {{"Cherries", "", "", "abc", "x", "NO", ""}, "", {"Cherries", "", "", "0.00", "0", "", "0.00"}},
      {{kLongName, "", "", "$1$0.5", "3", "NO", ""}, "",
       {kCutName, "", "", "10.50", "3", "", "31.50"}},
      {{"APPLES", "b", "s", "1", "1", "NO", ""}, "Item: APPLES\nalready exists in the database", {}},
      {{kLongName + "more", "", "", "1", "1", "NO", ""},
       "Item: " + kCutName + "\nalready exists in the database", {}},
  };

  ExpectModal<AddItemDialog>([&](AddItemDialog& dialog) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed.name);
      TypeFields(dialog.controls, c.typed);
      if (!c.message.empty()) ExpectMessage(c.message);
      Click(dialog, ID_ADD_ADD);
      if (!c.message.empty()) {
        EXPECT_EQ(c.typed, ReadFields(dialog.controls));  // the fields keep what was typed
        continue;
      }
      // Added: the dialog stays, emptied for the next entry.
      EXPECT_EQ(kEmpty, ReadFields(dialog.controls));
      const int row = RowOf(frame, c.row[0]);
      EXPECT_GE(row, 0);
      if (row >= 0) {
        EXPECT_EQ(c.row, uitest::RowTexts(frame->grid, row));
      }
      EXPECT_TRUE(StatusText().EndsWith("Added object " + wxString::FromUTF8(c.row[0]) +
                                        " to the database\n"))
          << StatusText();
    }
    Click(dialog, ID_ADD_CLOSE);
    return ID_ADD_CLOSE;
  });
  harness::Command(frame, ID_DB_ADD);

  EXPECT_EQ((std::vector<std::string>{"Apples", "Bananas", "Cherries", kCutName}),
            uitest::NameColumn(frame->grid));
  ShoppingItem stored;
  ASSERT_TRUE(uitest::LoadItem("bananas", &stored));
  EXPECT_STREQ("Bananas", stored.name);
  EXPECT_STREQ(" Acme ", stored.brand);
  EXPECT_EQ(3.5, static_cast<double>(stored.price));
  EXPECT_EQ(2, static_cast<int>(stored.quantity));
  EXPECT_EQ('Y', stored.purchaseFlag);
  EXPECT_EQ(7.0, static_cast<double>(stored.lineTotal));
  ASSERT_TRUE(uitest::LoadItem(kCutName, &stored));
  EXPECT_EQ(10.5, static_cast<double>(stored.price));
  // Nothing of the refused entries reached the status window.
  EXPECT_EQ(wxNOT_FOUND, StatusText().Find("APPLES"));
}

// A name cut to 63 bytes loses the blank the cut leaves at its end, so the
// program's own export imports as the same name.
TEST_F(EditTest, AddDialogTrimsANameAgainAfterTheCut) {
  MainFrame* frame = StartWith({});
  const std::string kept = "Zucchini-" + std::string(53, 'z');  // 62 bytes
  ExpectModal<AddItemDialog>([&](AddItemDialog& dialog) {
    TypeFields(dialog.controls, {"  " + kept + " and more", "", "", "1", "1", "NO", ""});
    Click(dialog, ID_ADD_ADD);
    // Typed again as the cut would leave it: the same item.
    TypeFields(dialog.controls, {kept + " ", "", "", "1", "1", "NO", ""});
    ExpectMessage("Item: " + kept + "\nalready exists in the database");
    Click(dialog, ID_ADD_ADD);
    return ID_ADD_CLOSE;
  });
  harness::Command(frame, ID_DB_ADD);
  EXPECT_EQ(std::vector<std::string>{kept}, harness::IndexNames(appSettings->database));
  EXPECT_TRUE(StatusText().Contains("Added object " + kept + " to the database\n"));
}

// A price or quantity whose line total would not be finite is refused with
// its message; the fields keep what was typed.
TEST_F(EditTest, AddDialogRefusesALineTotalThatIsNotFinite) {
  MainFrame* frame = StartWith({});
  const Fields cases[] = {{"Gold", "", "", "1e308", "2", "NO", ""},
                          {"Gold", "", "", "$-1e308", "10", "YES", ""},
                          {"Gold", "", "", "1e300", "2147483647", "NO", ""}};
  ExpectModal<AddItemDialog>([&](AddItemDialog& dialog) {
    for (const Fields& typed : cases) {
      SCOPED_TRACE(typed.price + " x " + typed.quantity);
      TypeFields(dialog.controls, typed);
      ExpectMessage(std::string(LINE_TOTAL_TOO_LARGE_TEXT) + "  ");
      Click(dialog, ID_ADD_ADD);
      EXPECT_EQ(typed, ReadFields(dialog.controls));
    }
    return ID_ADD_CLOSE;
  });
  harness::Command(frame, ID_DB_ADD);
  EXPECT_EQ(0u, harness::PendingExpectations());
  EXPECT_TRUE(harness::IndexNames(appSettings->database).empty());
  EXPECT_FALSE(StatusText().Contains("Added object"));
}

TEST_F(EditTest, AddDialogCancelEmptiesAndCloseKeepsTheFields) {
  MainFrame* frame = StartWith({});
  const Fields typed = {"Kiwi", "b", "s", "1.00", "2", "YES", ""};
  ExpectModal<AddItemDialog>([&](AddItemDialog& dialog) {
    TypeFields(dialog.controls, typed);
    Click(dialog, ID_ADD_CANCEL);
    EXPECT_EQ(kEmpty, ReadFields(dialog.controls));
    TypeFields(dialog.controls, typed);
    Click(dialog, ID_ADD_CLOSE);
    return ID_ADD_CLOSE;
  });
  harness::Command(frame, ID_DB_ADD);
  // The next showing finds what was left in the fields; nothing was stored.
  ExpectModal<AddItemDialog>([&](AddItemDialog& dialog) {
    EXPECT_EQ(typed, ReadFields(dialog.controls));
    return ID_ADD_CLOSE;
  });
  harness::Command(frame, ID_DB_ADD);
  ShoppingItem stored;
  EXPECT_FALSE(uitest::LoadItem("Kiwi", &stored));
}

// Revert walks the added items newest first, then shows nothing once, then
// starts again; past the store's 255 items nothing more is remembered and no
// press reaches outside the store.
TEST_F(EditTest, AddDialogRevertWalksTheAddedItemsAndStaysInsideItsStore) {
  MainFrame* frame = StartWith({});
  const int added = ITEM_HISTORY_SIZE + 5;
  auto fieldsOf = [](int i) {
    char name[16];
    std::snprintf(name, sizeof name, "item%03d", i);
    return Fields{name, "brand" + std::to_string(i), "store", std::to_string(i) + ".25",
                  std::to_string(i % 7), i % 2 ? "YES" : "NO", ""};
  };

  ExpectModal<AddItemDialog>([&](AddItemDialog& dialog) {
    // Nothing remembered yet: Revert leaves the fields alone.
    TypeFields(dialog.controls, fieldsOf(999));
    Click(dialog, ID_ADD_REVERT);
    EXPECT_EQ(fieldsOf(999), ReadFields(dialog.controls));

    for (int i = 0; i < added; ++i) {
      TypeFields(dialog.controls, fieldsOf(i));
      Click(dialog, ID_ADD_ADD);
    }
    EXPECT_EQ(ITEM_HISTORY_SIZE, dialog.recall.count());
    EXPECT_EQ(ITEM_HISTORY_SIZE, dialog.recall.cursor());

    for (int i = ITEM_HISTORY_SIZE - 1; i >= 0; --i) {
      Click(dialog, ID_ADD_REVERT);
      EXPECT_EQ(fieldsOf(i), ReadFields(dialog.controls)) << "press for item " << i;
    }
    // One press past the oldest shows nothing new, the next the newest again.
    Click(dialog, ID_ADD_REVERT);
    EXPECT_EQ(fieldsOf(0), ReadFields(dialog.controls));
    EXPECT_LE(dialog.recall.cursor(), ITEM_HISTORY_SIZE);
    Click(dialog, ID_ADD_REVERT);
    EXPECT_EQ(fieldsOf(ITEM_HISTORY_SIZE - 1), ReadFields(dialog.controls));

    // A recalled item is only shown: adding it unchanged is refused.
    ExpectMessage("Item: item254\nalready exists in the database");
    Click(dialog, ID_ADD_ADD);
    return ID_ADD_CLOSE;
  });
  harness::Command(frame, ID_DB_ADD);

  // Every item was stored and got its row, remembered or not.
  std::vector<std::string> names = uitest::NameColumn(frame->grid);
  names.erase(std::remove(names.begin(), names.end(), std::string()), names.end());
  ASSERT_EQ(static_cast<size_t>(added), names.size());
  for (int i = 0; i < added; ++i) EXPECT_EQ(fieldsOf(i).name, names[i]);
}

TEST_F(EditTest, AddCommandNeedsAWritableDatabase) {
  MainFrame* frame = StartWith({{"Apples", "", "", "1", "1", "N"}});
  uitest::ReopenReadOnly();
  ExpectMessage("You do not have write access to this database\n  ");
  harness::Command(frame, ID_DB_ADD);
}

// Real input: Alt-A with the grid focused, and a double click on a
// placeholder row, both open the add dialog.
TEST_F(EditTest, AltAAndADoubleClickOnAnEmptyRowOpenTheAddDialog) {
  MainFrame* frame = StartWith({});
  ExpectModal<AddItemDialog>([&](AddItemDialog& dialog) {
    TypeFields(dialog.controls, {"Plums", "", "", "2", "1", "NO", ""});
    Click(dialog, ID_ADD_ADD);
    return ID_ADD_CLOSE;
  });
  ASSERT_TRUE(harness::PressKey(frame->grid, 'A', wxMOD_ALT));
  EXPECT_EQ("Plums", frame->grid->GetCellValue(0, 0));

  ExpectModal<AddItemDialog>([&](AddItemDialog& dialog) {
    TypeFields(dialog.controls, {"Apricots", "", "", "2", "1", "NO", ""});
    Click(dialog, ID_ADD_ADD);
    return ID_ADD_CLOSE;
  });
  const wxRect cell = frame->grid->CellToRect(3, 1);  // a placeholder row
  ASSERT_TRUE(harness::DoubleClick(frame->grid->GetGridWindow(), cell.GetPosition() + wxPoint(5, 5)));
  EXPECT_EQ(0u, harness::PendingExpectations());
  EXPECT_EQ("Apricots", frame->grid->GetCellValue(0, 0));
  EXPECT_EQ("Plums", frame->grid->GetCellValue(1, 0));
}

}  // namespace

namespace {

// No control of the item dialogs is clipped: each gets at least its natural
// size, lies inside the client area and overlaps no other (the name field
// sits inside its box).
TEST_F(EditTest, ItemDialogsShowEveryControlWhole) {
  MainFrame* frame = StartWith({});
  for (wxDialog* dialog : {static_cast<wxDialog*>(frame->addDialog),
                           static_cast<wxDialog*>(frame->changeDialog)}) {
    SCOPED_TRACE(dialog->GetTitle().utf8_string());
    const wxRect client(wxPoint(0, 0), dialog->GetClientSize());
    std::vector<wxWindow*> controls(dialog->GetChildren().begin(), dialog->GetChildren().end());
    for (wxWindow* w : controls) {
      const wxRect r = w->GetRect();
      SCOPED_TRACE(w->GetClassInfo()->GetClassName());
      EXPECT_TRUE(client.Contains(r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
      if (dynamic_cast<wxStaticBox*>(w) == nullptr) {
        EXPECT_GE(r.height, w->GetBestSize().y);
        if (dynamic_cast<wxTextCtrl*>(w) == nullptr) {
          EXPECT_GE(r.width, w->GetBestSize().x);
        }
      }
      for (wxWindow* other : controls) {
        if (other == w || dynamic_cast<wxStaticBox*>(other) || dynamic_cast<wxStaticBox*>(w)) {
          continue;
        }
        EXPECT_FALSE(r.Intersects(other->GetRect()))
            << "overlaps " << other->GetClassInfo()->GetClassName();
      }
    }
  }
  const ItemDialogControls& add = frame->addDialog->controls;
  EXPECT_TRUE(add.nameBox->GetRect().Contains(add.texts[0]->GetRect()));
  EXPECT_EQ(nullptr, add.texts[LINE_TOTAL_SLOT]);
  EXPECT_EQ("Item Name", add.nameBox->GetLabel());
  EXPECT_EQ("Purchasing", add.captions[5]->GetLabel());
  EXPECT_EQ("Line Total", frame->changeDialog->controls.captions[6]->GetLabel());
  EXPECT_EQ("Add Database Object", frame->addDialog->GetTitle());
  EXPECT_EQ("Change Database Object", frame->changeDialog->GetTitle());
  EXPECT_FALSE(frame->addDialog->IsShown());
}

}  // namespace
