// The frame's keyboard shortcuts: the key table itself, its agreement with
// the menu labels, and real key presses reaching their commands while the
// grid (or a cell editor) has the focus.

#include <wx/accel.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <vector>

#include "app/state/app_settings.h"
#include "app/ui/add_item_dialog.h"
#include "app/ui/change_item_dialog.h"
#include "app/ui/command_ids.h"
#include "app/ui/key_routing.h"
#include "app/ui/main_frame.h"
#include "app/ui/startup.h"
#include "gui_harness/harness.h"
#include "gui_harness/program.h"
#include "ui/grid_support.h"

namespace {

using harness::ProgramTest;

// CommandForKey returns the command a key routes to, or 0 to leave the key with the focused
// window. Letters match in either case, so Alt with x and Alt with X both exit, and an added
// modifier such as Control defeats the match.
TEST(KeyRoutingTest, NineShortcutsMapToTheirCommands) {
  struct Case {
    int key;
    int modifiers;
    int command;
  } const cases[] = {
      {WXK_F1, wxMOD_NONE, ID_DB_PURCHASE_ITEM},
      {WXK_F2, wxMOD_NONE, ID_DB_PURCHASE_ALL},
      {WXK_F3, wxMOD_NONE, ID_DB_PURCHASE_NONE},
      {WXK_F5, wxMOD_NONE, ID_DB_GRAND_TOTAL},
      {'X', wxMOD_ALT, ID_FILE_EXIT},
      {'x', wxMOD_ALT, ID_FILE_EXIT},
      {'F', wxMOD_ALT, ID_DB_FIND},
      {'A', wxMOD_ALT, ID_DB_ADD},
      {'C', wxMOD_ALT, ID_DB_CHANGE},
      {'d', wxMOD_ALT, ID_DB_DELETE},
      // Everything else stays with the focused window.
      {WXK_F4, wxMOD_NONE, 0},
      {WXK_F1, wxMOD_SHIFT, 0},
      {WXK_F2, wxMOD_CONTROL, 0},
      {'X', wxMOD_NONE, 0},
      {'X', wxMOD_ALT | wxMOD_CONTROL, 0},
      {'F', wxMOD_CONTROL, 0},
      {'B', wxMOD_ALT, 0},  // the Database menu's mnemonic
      {WXK_RETURN, wxMOD_NONE, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.command, CommandForKey(c.key, c.modifiers)) << c.key << " " << c.modifiers;
  }
  // The upper- and lower-case letter cases share one route, so the table holds nine: F1, F2, F3,
  // F5 and Alt with X, F, A, C or D.
  EXPECT_EQ(9u, FrameKeyRoutes().size());
}

// Every route needs a menu item whose accelerator shows the same key and modifier. Alt maps to
// wxACCEL_ALT and no modifier maps to wxACCEL_NORMAL.
TEST_F(ProgramTest, MenuLabelsNameTheRoutedKeys) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  for (const KeyRoute& route : FrameKeyRoutes()) {
    wxMenuItem* item = frame->GetMenuBar()->FindItem(route.commandId);
    ASSERT_NE(nullptr, item) << route.commandId;
    // GetAccel returns a new entry that the caller owns, so it is held in a unique_ptr.
    std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
    ASSERT_NE(nullptr, accel) << item->GetItemLabel();
    EXPECT_EQ(route.keyCode, accel->GetKeyCode()) << item->GetItemLabel();
    const int flags = route.modifiers == wxMOD_ALT ? wxACCEL_ALT : wxACCEL_NORMAL;
    EXPECT_EQ(flags, accel->GetFlags()) << item->GetItemLabel();
  }
}

TEST_F(ProgramTest, ShortcutsReachTheirCommandsWithTheGridFocused) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  uitest::StoreItems({{"Apples", "Acme", "Corner", "1.50", "2", "N"}});
  frame->ReloadGrid();
  // The recorder keeps the ids of the commands the frame receives.
  uitest::CommandRecorder recorder(frame);
  wxWindow* cells = frame->grid;  // the grid itself holds the focus;

  struct Press {
    int key;
    int modifiers;
    int command;
  } const presses[] = {
      {WXK_F1, wxMOD_NONE, ID_DB_PURCHASE_ITEM}, {WXK_F2, wxMOD_NONE, ID_DB_PURCHASE_ALL},
      {WXK_F3, wxMOD_NONE, ID_DB_PURCHASE_NONE}, {WXK_F5, wxMOD_NONE, ID_DB_GRAND_TOTAL},
      {'F', wxMOD_ALT, ID_DB_FIND},              {'A', wxMOD_ALT, ID_DB_ADD},
      {'C', wxMOD_ALT, ID_DB_CHANGE},            {'D', wxMOD_ALT, ID_DB_DELETE},
  };
  for (const Press& press : presses) {
    // The cursor is set before every press, so a key the grid took for itself would show up as a
    // moved cursor.
    frame->grid->SetGridCursor(0, 1);
    recorder.Clear();
    // The commands that ask something: their dialogs are dismissed.
    if (press.command == ID_DB_ADD) {
      harness::ExpectModal<AddItemDialog>([](AddItemDialog&) { return ID_ADD_CLOSE; });
    } else if (press.command == ID_DB_CHANGE) {
      harness::ExpectModal<ChangeItemDialog>([](ChangeItemDialog&) { return ID_CHANGE_CLOSE; });
    } else if (press.command == ID_DB_DELETE) {
      harness::ExpectMessage("Delete item: Apples\n", wxID_NO, harness::kQuestionStyle);
    }
    ASSERT_TRUE(harness::PressKey(cells, press.key, press.modifiers)) << press.key;
    // Each press must reach exactly one command, its own.
    EXPECT_EQ(std::vector<int>{press.command}, recorder.ids()) << press.key;
    // The grid did not take the key for itself (F2 would start editing).
    EXPECT_FALSE(frame->grid->IsCellEditControlShown()) << press.key;
    EXPECT_EQ(0, frame->grid->GetGridCursorRow());
    EXPECT_EQ(1, frame->grid->GetGridCursorCol());
  }
  // Three dialogs were seen, from Add, Change and Delete.
  EXPECT_EQ(3u, harness::DialogsSeen().size());
}

TEST_F(ProgramTest, ShortcutCommitsTheCellBeingEdited) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  uitest::StoreItems({{"Apples", "Acme", "Corner", "1.50", "2", "N"}});
  frame->ReloadGrid();
  uitest::CommandRecorder recorder(frame);

  // Real typing: the first key opens the brand cell's editor.
  frame->grid->SetGridCursor(0, 1);
  // The first key typed opens the brand cell's editor with that key in it.
  ASSERT_TRUE(harness::PressKey(frame->grid, 'z'));
  ASSERT_TRUE(frame->grid->IsCellEditControlShown());
  wxGridCellEditor* cellEditor = frame->grid->GetCellEditor(0, 1);
  wxWindow* editor = cellEditor->GetWindow();
  // Only the editor's window is needed, and it stays owned by the grid after the reference is
  // released.
  cellEditor->DecRef();
  ASSERT_EQ(editor, wxWindow::FindFocus());
  wxUIActionSimulator typist;
  typist.Char('q');
  // F5 reaches the frame while the editor has the focus, so the routing must work from the editor
  // as well as from the grid.
  typist.Char(WXK_F5);
  // Simulated keys arrive through the event queue, so the test waits up to 2000 ms for the
  // command.
  harness::WaitFor([&] { return !recorder.ids().empty(); }, 2000);

  EXPECT_EQ(std::vector<int>{ID_DB_GRAND_TOTAL}, recorder.ids());
  // The shortcut first closes the editor and commits zq, which then reaches the stored item and a
  // status line.
  EXPECT_FALSE(frame->grid->IsCellEditControlShown());
  EXPECT_EQ("zq", frame->grid->GetCellValue(0, 1).Lower());
  ShoppingItem stored;
  ASSERT_TRUE(uitest::LoadItem("Apples", &stored));
  EXPECT_STRCASEEQ("zq", stored.brand);
  EXPECT_TRUE(StatusText().Contains("Updated item: Apples\n")) << StatusText();
}

// Built on GuiTest rather than ProgramTest, because the program here closes itself.
class AltXTest : public harness::GuiTest {};

TEST_F(AltXTest, AltXClosesTheProgramFromTheGrid) {
  WriteFile("qcarts.ini", "DBFileName=qcarts\n");
  wxArrayString args;
  args.Add("quillcart");
  // A weak reference becomes null once the frame is destroyed, which is how the test tells that
  // Alt-X closed the program.
  wxWeakRef<MainFrame> frame(StartProgram(args));
  harness::ProcessPending();
  ASSERT_TRUE(harness::PressKey(frame->grid, 'X', wxMOD_ALT));
  EXPECT_TRUE(harness::WaitFor([&] { return frame.get() == nullptr; }));
  // If the frame outlived the wait, it is closed so that EndProgram can still run.
  if (frame.get() != nullptr) frame->Close(true);
  EndProgram();
  EXPECT_EQ(nullptr, appSettings);
}

}  // namespace
