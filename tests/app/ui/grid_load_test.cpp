// Loading the grid: the event window's progress lines, Cancel with its
// question, a record that cannot be read, and commands arriving mid-load.

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/model/shopping_item.h"
#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/ui/event_window.h"
#include "app/ui/main_frame.h"
#include "gui_harness/harness.h"
#include "gui_harness/program.h"
#include "support/faulty_file.h"
#include "support/suffix_file_env.h"
#include "ui/grid_support.h"

namespace {

using uitest::ItemText;

class GridLoadTest : public harness::ProgramTest {
 protected:
  // Starts on an empty database and stores `count` items "item 001" ...
  MainFrame* StartWithItems(int count) {
    WriteDefaultSettings();
    MainFrame* frame = Start();
    for (int i = 1; i <= count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "item %03d", i);
      EXPECT_NE(0, uitest::StoreItem({name, "", "", "1", "1", "N"}));
    }
    return frame;
  }

  // Reloads the grid, collecting every line the event window's log showed.
  std::vector<std::string> ReloadAndWatchLog() {
    std::vector<std::string> lines;
    wxTextCtrl* log = frame()->eventWindow->logText;
    auto watch = [&](wxCommandEvent& event) {
      const std::string text = log->GetValue().utf8_string();
      // Keep the longest log seen: it is cleared when the window closes.
      size_t count = 0;
      for (char c : text) count += c == '\n';
      if (count > lines.size()) {
        lines.clear();
        size_t start = 0;
        for (size_t end = text.find('\n'); end != std::string::npos;
             start = end + 1, end = text.find('\n', start)) {
          lines.push_back(text.substr(start, end - start));
        }
      }
      event.Skip();
    };
    log->Bind(wxEVT_TEXT, watch);
    frame()->ReloadGrid();
    log->Unbind(wxEVT_TEXT, watch);
    return lines;
  }
};

TEST_F(GridLoadTest, TwentyFiveItemsLogEveryOtherCount) {
  StartWithItems(25);
  const std::vector<std::string> lines = ReloadAndWatchLog();
  std::vector<std::string> want = {"Initializing the database engine...",
                                   "Loading the database entires..."};
  for (int n = 2; n <= 24; n += 2) want.push_back("Loaded " + std::to_string(n) + " out of a 25 objects");
  want.push_back("Database initialization complete");
  want.push_back("Closing event monitor...");
  EXPECT_EQ(want, lines);
  EXPECT_FALSE(frame()->eventWindow->IsShown());
  EXPECT_EQ("", frame()->eventWindow->logText->GetValue());
  EXPECT_EQ("item 025", frame()->grid->GetCellValue(24, 0));
}

TEST_F(GridLoadTest, FiveItemsLogFromTheSecondOn) {
  StartWithItems(5);
  const std::vector<std::string> lines = ReloadAndWatchLog();
  const std::vector<std::string> want = {
      "Initializing the database engine...", "Loading the database entires...",
      "Loaded 2 out of a 5 objects",         "Loaded 3 out of a 5 objects",
      "Loaded 4 out of a 5 objects",         "Loaded 5 out of a 5 objects",
      "Database initialization complete",    "Closing event monitor..."};
  EXPECT_EQ(want, lines);
}

TEST_F(GridLoadTest, StartUpLogsTheGridBeingBuilt) {
  // The first line comes from building the grid, before any item is loaded.
  StartWithItems(3);
  CloseProgram();
  std::string firstLine;
  // Runs while the first load yields, before the frame is handed out: find
  // the event window among the top-level windows.
  wxTheApp->CallAfter([&] {
    for (wxWindow* window : wxTopLevelWindows) {
      if (auto* events = dynamic_cast<EventWindow*>(window)) {
        firstLine = events->logText->GetValue().BeforeFirst('\n').utf8_string();
      }
    }
  });
  Start();
  EXPECT_EQ("Constructing the database grid...", firstLine);
  EXPECT_EQ("item 003", frame()->grid->GetCellValue(2, 0));
}

TEST_F(GridLoadTest, CancelConfirmedStopsTheLoadWhereItIs) {
  StartWithItems(10);
  frame()->ClearGrid();
  harness::ExpectCancelQuestion(wxID_YES);
  // Cancel is pressed while the first item is being loaded.
  wxTheApp->CallAfter([] {
    wxCommandEvent press(wxEVT_BUTTON, ID_EVENT_CANCEL);
    mainFrame->eventWindow->GetEventHandler()->ProcessEvent(press);
  });
  frame()->currentRow = 7;
  frame()->ReloadGrid();
  EXPECT_EQ(0u, harness::PendingExpectations());
  EXPECT_EQ("item 001", frame()->grid->GetCellValue(0, 0));
  EXPECT_EQ("", frame()->grid->GetCellValue(1, 0));
  EXPECT_FALSE(frame()->eventWindow->IsShown());
  EXPECT_EQ(7, frame()->currentRow);  // an early end keeps the cursor memory
  EXPECT_FALSE(LongOperation::Running());
}

TEST_F(GridLoadTest, CancelDeclinedGoesOnToTheEnd) {
  StartWithItems(10);
  harness::ExpectCancelQuestion(wxID_NO);
  wxTheApp->CallAfter([] {
    wxCommandEvent press(wxEVT_BUTTON, ID_EVENT_CANCEL);
    mainFrame->eventWindow->GetEventHandler()->ProcessEvent(press);
    mainFrame->eventWindow->GetEventHandler()->ProcessEvent(press);
  });
  frame()->ReloadGrid();
  // Two presses, one question.
  EXPECT_EQ(1u, harness::DialogsSeen().size());
  EXPECT_EQ("item 010", frame()->grid->GetCellValue(9, 0));
  EXPECT_EQ(0, frame()->eventWindow->cancelCount);
}

TEST_F(GridLoadTest, UnreadableRecordStopsTheLoadWithAMessage) {
  WriteDefaultSettings();
  Start();
  const int first = uitest::StoreItem({"apples", "", "", "1", "1", "N"});
  const int second = uitest::StoreItem({"bread", "", "", "1", "1", "N"});
  ASSERT_NE(0, uitest::StoreItem({"cheese", "", "", "1", "1", "N"}));
  ASSERT_NE(0, first);
  ASSERT_NE(0, second);
  CloseProgram();

  // Damage the class id in bread's object header.
  {
    std::fstream data(PathOf("qcarts.qdb"), std::ios::in | std::ios::out | std::ios::binary);
    data.seekp(second);
    data.write("\x01\x02\x03\x04", 4);
  }
  harness::ExpectMessage("Error reading database object\n  ");
  MainFrame* frame = Start();
  EXPECT_EQ(0u, harness::PendingExpectations());
  EXPECT_EQ("apples", frame->grid->GetCellValue(0, 0));
  EXPECT_EQ("", frame->grid->GetCellValue(1, 0));
  EXPECT_FALSE(frame->eventWindow->IsShown());
}

// An index that cannot be read on stops the load with a message: the rows
// loaded so far stay and the load does not say it is complete.
TEST_F(GridLoadTest, UnreadableIndexStopsTheLoadWithAMessage) {
  FaultyFileEnv faulty;
  SuffixFileEnv indexOnly(".qix", &faulty);
  ScopedFileEnv scoped(&indexOnly);
  StartWithItems(30);
  const int before = faulty.Count(FileOp::kRead);
  frame()->ReloadGrid();
  const int reads = faulty.Count(FileOp::kRead) - before;
  ASSERT_EQ("item 030", frame()->grid->GetCellValue(29, 0));

  faulty.FailAt(FileOp::kRead, reads / 2, true);
  harness::ExpectMessage("Error reading database object\n  ");
  const std::vector<std::string> lines = ReloadAndWatchLog();
  faulty.Heal();
  EXPECT_EQ(0u, harness::PendingExpectations());
  EXPECT_EQ("item 001", frame()->grid->GetCellValue(0, 0)) << "the rows so far stay";
  EXPECT_EQ("", frame()->grid->GetCellValue(29, 0));
  EXPECT_EQ(lines.end(), std::find(lines.begin(), lines.end(), "Database initialization complete"));
  EXPECT_FALSE(frame()->eventWindow->IsShown());
  EXPECT_FALSE(LongOperation::Running());
}

TEST_F(GridLoadTest, DatabaseCommandsAreRefusedWhileALoadRuns) {
  StartWithItems(5);
  harness::ExpectMessage(wxString(LONG_OPERATION_BUSY_TEXT) + "  ");
  wxTheApp->CallAfter([] {
    // A placeholder double click would add an item in the middle of the walk.
    mainFrame->grid->AppendRows(1);
    wxGridEvent click(mainFrame->grid->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, mainFrame->grid,
                      mainFrame->grid->GetNumberRows() - 1, 1);
    mainFrame->grid->GetEventHandler()->ProcessEvent(click);
  });
  frame()->ReloadGrid();
  EXPECT_EQ(0u, harness::PendingExpectations());
  EXPECT_EQ("item 005", frame()->grid->GetCellValue(4, 0));
}

}  // namespace
