// Stepping through the display list without a window: entries whose item is
// gone are passed over with a status line, and the cursor states that move
// nothing.

#include <gtest/gtest.h>

#include <string>

#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "app/ops/display_browse.h"
#include "app/ops/display_list.h"
#include "app/ops/display_list_fill.h"
#include "app/ops/item_entry.h"
#include "app/ops/open_database.h"
#include "app/state/app_settings.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "state/recording_feedback.h"

namespace {

using harness::ExpectMessage;

// Counts how often the display list is reported emptied; everything else is recorded as
// RecordingFeedback records it.
class CountingFeedback : public RecordingFeedback {
 public:
  void DisplayListEmptied() override { ++emptied; }
  int emptied = 0;
};

// Each test starts with apples, banana and cherry in the database and in the display list, in that
// order, with no cursor set yet.
class DisplayBrowseTest : public harness::OpenDatabaseTest {
 protected:
  void SetUp() override {
    OpenDatabaseTest::SetUp();
    for (const char* name : {"apples", "banana", "cherry"}) {
      ASSERT_EQ(0, harness::AddItem(appSettings->database, name));
    }
    int count = 0;
    // The count checks that all three items entered the list.
    ASSERT_EQ(FillStatus::kComplete, FillWithAllItems(list, appSettings->database, nullptr, &count));
    ASSERT_EQ(3, count);
  }
  DisplayList list;
  CountingFeedback feedback;
};

TEST_F(DisplayBrowseTest, PassesOverGoneEntriesBothWays) {
  ShoppingItem bound(appSettings->database);
  ASSERT_TRUE(list.MoveFirst());
  // Deleting the item leaves its entry in the list, so the browse below has to find it gone.
  ASSERT_EQ(DeleteResult::kDeleted, DeleteItemNamed(appSettings->database, "banana"));
  // From apples, Next meets the gone banana entry, adds one ITEM_GONE_TEXT to the status and goes
  // on to cherry.
  ASSERT_EQ(BrowseResult::kShown, BrowseDisplayList(list, appSettings->database,
                                                    BrowseMove::kNext, bound));
  EXPECT_EQ("cherry", TextFieldToUtf8(bound.name, sizeof bound.name));
  EXPECT_EQ(ITEM_GONE_TEXT, feedback.status);

  // From the last entry, Next shows the end message and wraps to the first entry; the message is
  // expected before the call that raises it.
  ExpectMessage("Reached the end of the list\n  ");
  ASSERT_EQ(BrowseResult::kShown, BrowseDisplayList(list, appSettings->database,
                                                    BrowseMove::kNext, bound));
  EXPECT_EQ("apples", TextFieldToUtf8(bound.name, sizeof bound.name));
  // From the first entry, Prior wraps the other way, to cherry.
  ExpectMessage("Reached the beginning of the list\n  ");
  ASSERT_EQ(BrowseResult::kShown, BrowseDisplayList(list, appSettings->database,
                                                    BrowseMove::kPrior, bound));
  EXPECT_EQ("cherry", TextFieldToUtf8(bound.name, sizeof bound.name));
}

// Here: the cursor's own entry first, then on silently past the end.
TEST_F(DisplayBrowseTest, HereStartsAtTheCursorAndNoneLiveEndsTheTries) {
  ShoppingItem bound(appSettings->database);
  ASSERT_TRUE(list.MoveLast());
  ASSERT_EQ(DeleteResult::kDeleted, DeleteItemNamed(appSettings->database, "cherry"));
  // Here tries the cursor's gone cherry entry first, then passes the end without a message, since
  // none is expected, and shows apples.
  ASSERT_EQ(BrowseResult::kShown, BrowseDisplayList(list, appSettings->database,
                                                    BrowseMove::kHere, bound));
  EXPECT_EQ("apples", TextFieldToUtf8(bound.name, sizeof bound.name));

  for (const char* name : {"apples", "banana"}) {
    ASSERT_EQ(DeleteResult::kDeleted, DeleteItemNamed(appSettings->database, name));
  }
  // Clearing the status makes the check below count only this browse's lines.
  feedback.status.clear();
  ExpectMessage("Reached the end of the list\n  ");
  // With every item gone, Next passes banana, cherry, the end and apples, one gone line each, and
  // gives up after one full round; the cursor still rests on an entry.
  EXPECT_EQ(BrowseResult::kNoneLive, BrowseDisplayList(list, appSettings->database,
                                                       BrowseMove::kNext, bound));
  EXPECT_EQ(std::string(ITEM_GONE_TEXT) + ITEM_GONE_TEXT + ITEM_GONE_TEXT, feedback.status);
  EXPECT_TRUE(list.AtEntry());
}

TEST_F(DisplayBrowseTest, CursorsThatDesignateNoEntryMoveNothing) {
  ShoppingItem bound(appSettings->database);
  // None: nothing, whether or not the list holds entries.
  EXPECT_EQ(BrowseResult::kNoCursor, BrowseDisplayList(list, appSettings->database,
                                                       BrowseMove::kNext, bound));
  // Detached by a refill: nothing either.
  ASSERT_TRUE(list.MoveFirst());
  int count = 0;
  // A refill leaves the cursor detached from any entry, so the browse after it moves nothing.
  ASSERT_EQ(FillStatus::kComplete, FillWithAllItems(list, appSettings->database, nullptr, &count));
  ASSERT_EQ(3, count);
  EXPECT_EQ(BrowseResult::kNoCursor, BrowseDisplayList(list, appSettings->database,
                                                       BrowseMove::kPrior, bound));
  // Detached and the list empty: the empty-list case.
  ASSERT_TRUE(list.MoveFirst());
  list.Clear();
  // An empty list is reported as kEmpty even though the cursor is also detached.
  EXPECT_EQ(BrowseResult::kEmpty, BrowseDisplayList(list, appSettings->database,
                                                    BrowseMove::kNext, bound));
  // With the cursor reset as well, the result is kNoCursor again, even on an empty list.
  list.ResetCursor();
  EXPECT_EQ(BrowseResult::kNoCursor, BrowseDisplayList(list, appSettings->database,
                                                       BrowseMove::kNext, bound));
  // None of these cursor states writes a status line.
  EXPECT_EQ("", feedback.status);
}

TEST_F(DisplayBrowseTest, OpeningADatabaseSaysTheListWasEmptied) {
  feedback.emptied = 0;
  // Opening another database reports the global displayList emptied exactly once.
  SelectDatabase(wxString::FromUTF8(PathOf("other").string()), 0);
  EXPECT_EQ(1, feedback.emptied);
  EXPECT_TRUE(displayList.IsEmpty());
}

}  // namespace
