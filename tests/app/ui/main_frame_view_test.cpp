// The View menu: label toggles, the toolbar, the status window pane and the
// settings keys each toggle writes (only while settings are remembered).

#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <string>

#include "app/state/app_settings.h"
#include "app/ui/frame_splitter.h"
#include "app/ui/main_frame.h"
#include "gui_harness/harness.h"
#include "gui_harness/program.h"

namespace {

using harness::Command;
using harness::ProgramTest;

// Settings text that turns on remembering, so the View commands write their keys to qcarts.ini.
// Tests that leave it out check that the file stays unchanged.
constexpr char kRemember[] = "RememberProgramSettings=TRUE\n";

// Sends the update-UI event for the id through the frame's own handlers, as the menu does before
// it is shown, and reports whether a handler left the item enabled.
bool Enabled(MainFrame* frame, int id) {
  wxUpdateUIEvent event(id);
  event.SetEventObject(frame);
  frame->ProcessWindowEvent(event);
  return event.GetEnabled();
}

// The settings file holds this line (ended by LF or CR LF, or the last one
// by nothing).
bool Has(std::string text, const std::string& line) {
  // Dropping every CR lets CR LF files match, so "A=1\r\nB=2" becomes "A=1\nB=2".
  std::erase(text, '\r');
  // Framing the text with LF on both sides lets the first line, and a last line with no LF, match
  // like any other line.
  const std::string framed = "\n" + text + "\n";
  // The match must be a whole line: "ViewRowLabels=TRUE" is not found in "XViewRowLabels=TRUE" or
  // "ViewRowLabels=TRUEX".
  return framed.find("\n" + line + "\n") != std::string::npos;
}

// Row labels start hidden, so the first toggle shows them at the toolkit's default width and
// centred. Each toggle updates the menu check, the in-memory setting and the file.
TEST_F(ProgramTest, RowLabelsToggleAndAreRemembered) {
  WriteDefaultSettings(kRemember);
  MainFrame* frame = Start();
  Command(frame, ID_VIEW_ROW_LABELS);
  EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ID_VIEW_ROW_LABELS));
  EXPECT_EQ(WXGRID_DEFAULT_ROW_LABEL_WIDTH, frame->grid->GetRowLabelSize());
  int horizontal = 0;
  int vertical = 0;
  frame->grid->GetRowLabelAlignment(&horizontal, &vertical);
  EXPECT_EQ(wxALIGN_CENTRE, horizontal);
  EXPECT_EQ(1, appSettings->viewRowLabels);
  EXPECT_TRUE(Has(ReadFile("qcarts.ini"), "ViewRowLabels=TRUE"));

  Command(frame, ID_VIEW_ROW_LABELS);
  EXPECT_EQ(0, frame->grid->GetRowLabelSize());
  EXPECT_EQ(0, appSettings->viewRowLabels);
  EXPECT_TRUE(Has(ReadFile("qcarts.ini"), "ViewRowLabels=FALSE"));
  // The FALSE value replaces the TRUE line rather than adding a second key.
  EXPECT_FALSE(Has(ReadFile("qcarts.ini"), "ViewRowLabels=TRUE"));
}

TEST_F(ProgramTest, ColumnLabelsComeBackAtTheToolkitsDefaultHeight) {
  WriteDefaultSettings(kRemember);
  MainFrame* frame = Start();
  // The start height of 25 differs from the toolkit default, so after hiding and showing the
  // labels come back at 32, not at 25.
  EXPECT_EQ(25, frame->grid->GetColLabelSize());
  Command(frame, ID_VIEW_COL_LABELS);
  EXPECT_EQ(0, frame->grid->GetColLabelSize());
  EXPECT_EQ(0, appSettings->viewColLabels);
  EXPECT_TRUE(Has(ReadFile("qcarts.ini"), "ViewColLabels=FALSE"));
  Command(frame, ID_VIEW_COL_LABELS);
  EXPECT_EQ(WXGRID_DEFAULT_COL_LABEL_HEIGHT, frame->grid->GetColLabelSize());
  EXPECT_EQ(32, frame->grid->GetColLabelSize());
  EXPECT_TRUE(Has(ReadFile("qcarts.ini"), "ViewColLabels=TRUE"));
}

TEST_F(ProgramTest, ViewCommandsWriteNothingWhenSettingsAreNotRemembered) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  const std::string before = ReadFile("qcarts.ini");
  // The toolbar id appears twice so it is hidden and then shown again. The list covers every View
  // command, and any one of them writing a key would change the file.
  for (int id : {ID_VIEW_ROW_LABELS, ID_VIEW_COL_LABELS, ID_VIEW_TOOLBAR, ID_VIEW_TOOLBAR,
                 ID_VIEW_MOVE_TOOLBAR, ID_VIEW_CLOSE_STATUS, ID_VIEW_STATUS_WINDOW,
                 ID_VIEW_SPLIT_VERTICAL, ID_VIEW_CLEAR_STATUS}) {
    Command(frame, id);
  }
  // The file is compared byte for byte with its text from just after start.
  EXPECT_EQ(before, ReadFile("qcarts.ini"));
  // The commands themselves still act.
  EXPECT_EQ(WXGRID_DEFAULT_ROW_LABEL_WIDTH, frame->grid->GetRowLabelSize());
  // The last split command in the loop leaves the pane split vertically, even though no setting is
  // saved.
  EXPECT_EQ(wxSPLIT_VERTICAL, frame->splitter->GetSplitMode());
}

TEST_F(ProgramTest, ToolbarHidesAndShowsInItsOrientation) {
  WriteDefaultSettings(kRemember);
  MainFrame* frame = Start();
  wxMenuBar* bar = frame->GetMenuBar();

  // The toolbar starts shown, so this first toggle hides it.
  Command(frame, ID_VIEW_TOOLBAR);  // off
  EXPECT_FALSE(bar->IsChecked(ID_VIEW_TOOLBAR));
  EXPECT_EQ(nullptr, frame->GetToolBar());
  EXPECT_TRUE(Has(ReadFile("qcarts.ini"), "ViewToolBar=FALSE"));
  // Only the file records the hidden state. The in-memory viewToolBar keeps its start value of 1.
  EXPECT_EQ(1, appSettings->viewToolBar);  // memory keeps the start value

  // Move while hidden: built again, vertical.
  Command(frame, ID_VIEW_MOVE_TOOLBAR);
  // The move command builds the toolbar again while it is hidden, switches it from horizontal to
  // vertical, and saves the orientation both in memory and in the file.
  ASSERT_NE(nullptr, frame->GetToolBar());
  EXPECT_TRUE(frame->GetToolBar()->HasFlag(wxTB_VERTICAL));
  EXPECT_EQ(0, appSettings->toolBarHorizontal);
  EXPECT_TRUE(Has(ReadFile("qcarts.ini"), "ToolBarOrientation=Vertical"));

  Command(frame, ID_VIEW_TOOLBAR);  // on again (it was unchecked)
  EXPECT_TRUE(bar->IsChecked(ID_VIEW_TOOLBAR));
  ASSERT_NE(nullptr, frame->GetToolBar());
  EXPECT_TRUE(frame->GetToolBar()->HasFlag(wxTB_VERTICAL));
  // The rebuilt vertical toolbar holds the full set of 18 tools.
  EXPECT_EQ(18u, frame->GetToolBar()->GetToolsCount());

  Command(frame, ID_VIEW_MOVE_TOOLBAR);
  EXPECT_TRUE(frame->GetToolBar()->HasFlag(wxTB_HORIZONTAL));
  EXPECT_TRUE(Has(ReadFile("qcarts.ini"), "ToolBarOrientation=Horizontal"));

  // Hiding clears the Move check.
  bar->Check(ID_VIEW_MOVE_TOOLBAR, true);
  Command(frame, ID_VIEW_TOOLBAR);
  EXPECT_FALSE(bar->IsChecked(ID_VIEW_MOVE_TOOLBAR));
  EXPECT_EQ(nullptr, frame->GetToolBar());
}

// The pane has three states: split horizontally, closed, and split vertically. In each state the
// command that leads to the current state is disabled.
TEST_F(ProgramTest, StatusWindowPaneMovesBetweenItsThreeStates) {
  WriteDefaultSettings(kRemember);
  MainFrame* frame = Start();
  FrameSplitter* splitter = frame->splitter;

  // Split horizontally at start.
  EXPECT_FALSE(Enabled(frame, ID_VIEW_STATUS_WINDOW));
  EXPECT_TRUE(Enabled(frame, ID_VIEW_SPLIT_VERTICAL));
  EXPECT_TRUE(Enabled(frame, ID_VIEW_CLOSE_STATUS));

  // A dragged sash is forgotten when the pane comes back.
  splitter->SetSashPosition(100);
  Command(frame, ID_VIEW_CLOSE_STATUS);
  EXPECT_FALSE(splitter->IsSplit());
  EXPECT_FALSE(frame->statusWindow->IsShown());
  EXPECT_TRUE(Has(ReadFile("qcarts.ini"), "ViewStatusWindow=FALSE"));
  EXPECT_TRUE(Enabled(frame, ID_VIEW_STATUS_WINDOW));
  EXPECT_TRUE(Enabled(frame, ID_VIEW_SPLIT_VERTICAL));
  EXPECT_FALSE(Enabled(frame, ID_VIEW_CLOSE_STATUS));

  Command(frame, ID_VIEW_STATUS_WINDOW);
  EXPECT_TRUE(splitter->IsSplit());
  EXPECT_EQ(wxSPLIT_HORIZONTAL, splitter->GetSplitMode());
  EXPECT_EQ(appSettings->splitterPosition, splitter->GetSashPosition());
  EXPECT_TRUE(frame->statusWindow->IsShown());
  EXPECT_TRUE(Has(ReadFile("qcarts.ini"), "ViewStatusWindow=TRUE"));

  Command(frame, ID_VIEW_SPLIT_VERTICAL);
  EXPECT_EQ(wxSPLIT_VERTICAL, splitter->GetSplitMode());
  EXPECT_EQ(frame->grid, splitter->GetWindow1());
  EXPECT_EQ(frame->statusWindow, splitter->GetWindow2());
  // A vertical split puts the sash at about half the client width, within 10 pixels.
  EXPECT_NEAR(splitter->GetClientSize().GetWidth() / 2, splitter->GetSashPosition(), 10);
  EXPECT_TRUE(Enabled(frame, ID_VIEW_STATUS_WINDOW));
  EXPECT_FALSE(Enabled(frame, ID_VIEW_SPLIT_VERTICAL));
  EXPECT_TRUE(Enabled(frame, ID_VIEW_CLOSE_STATUS));

  // From vertical straight back to horizontal.
  Command(frame, ID_VIEW_STATUS_WINDOW);
  EXPECT_EQ(wxSPLIT_HORIZONTAL, splitter->GetSplitMode());
  EXPECT_EQ(1, appSettings->viewStatusWindow);
}

// Settings hide the pane at start and remember a sash of 120. Showing the pane splits it at
// exactly that position.
TEST_F(ProgramTest, StatusWindowHiddenAtStartComesBackAtTheRememberedSash) {
  WriteDefaultSettings(
      "RememberProgramSettings=TRUE\nRememberFrameSize=TRUE\n"
      "ViewStatusWindow=FALSE\nSplitterPosition=120\n");
  MainFrame* frame = Start();
  EXPECT_FALSE(frame->splitter->IsSplit());
  Command(frame, ID_VIEW_STATUS_WINDOW);
  EXPECT_TRUE(frame->splitter->IsSplit());
  EXPECT_EQ(120, frame->splitter->GetSashPosition());
}

// Settings are not remembered here. Startup has already put lines in the status window, and after
// a clear, AppendStatus adds text to the empty window again.
TEST_F(ProgramTest, ClearStatusWindowEmptiesItAndLaterLinesStillArrive) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  ASSERT_FALSE(StatusText().empty());
  Command(frame, ID_VIEW_CLEAR_STATUS);
  EXPECT_EQ("", StatusText());
  frame->AppendStatus("Updated item: Milk\n");
  EXPECT_EQ("Updated item: Milk\n", StatusText());
}

}  // namespace
