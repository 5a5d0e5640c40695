// The event window, the cancel protocol and the long-operation guard.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>

#include "app/state/long_operation.h"
#include "app/ui/event_window.h"
#include "gui_harness/harness.h"

namespace {

using harness::ExpectCancelQuestion;
using harness::GuiTest;

class EventWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The frame is placed at the origin and shown, so the event window has a visible parent and
    // the real-click test below can find its cancel button on screen.
    parent_ = new wxFrame(nullptr, wxID_ANY, "parent", wxPoint(0, 0), wxSize(600, 500));
    parent_->Show();
    window_ = BuildEventWindow(parent_);
    // An ASSERT in SetUp ends the test before its body runs, so every test can rely on window_
    // being non-null.
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    // Destroying the parent also destroys the event window, since wx destroys child windows with
    // their parent; window_ is never deleted on its own.
    if (parent_ != nullptr) parent_->Destroy();
    GuiTest::TearDown();
  }

  // Sends a button event straight to the cancel button's handler, so the press is counted before
  // this returns, with no mouse and no event loop involved.
  void ClickCancel() {
    wxCommandEvent click(wxEVT_BUTTON, ID_EVENT_CANCEL);
    // The event object is set to the button so any handler that checks the source sees the same
    // sender a real click would give.
    click.SetEventObject(window_->cancelButton);
    window_->cancelButton->GetEventHandler()->ProcessEvent(click);
  }

  wxFrame* parent_ = nullptr;
  EventWindow* window_ = nullptr;
};

TEST_F(EventWindowTest, BuiltHiddenAsAModelessMonitor) {
  EXPECT_FALSE(window_->IsShown());
  EXPECT_FALSE(window_->IsModal());
  EXPECT_EQ(window_->GetId(), ID_EVENT_WINDOW);
  EXPECT_EQ(window_->GetTitle(), "Database Event Window");
  EXPECT_EQ(window_->GetName(), "Database Event Window");
  EXPECT_EQ(window_->GetParent(), parent_);
  ASSERT_NE(window_->box, nullptr);
  EXPECT_EQ(window_->box->GetLabel(), "Progress Monitor");
  ASSERT_NE(window_->gauge, nullptr);
  // The gauge starts with a range of 1000 and a value of 0; tests that need another range set it
  // themselves.
  EXPECT_EQ(window_->gauge->GetRange(), 1000);
  EXPECT_EQ(window_->gauge->GetValue(), 0);
  EXPECT_EQ(window_->gauge->GetForegroundColour(), *wxGREEN);
  ASSERT_NE(window_->logText, nullptr);
  EXPECT_TRUE(window_->logText->IsMultiLine());
  EXPECT_FALSE(window_->logText->IsEditable());
  EXPECT_EQ(window_->logText->GetFont().GetPointSize(), 10);
  ASSERT_NE(window_->cancelButton, nullptr);
  EXPECT_EQ(window_->cancelButton->GetId(), ID_EVENT_CANCEL);
  EXPECT_EQ(window_->cancelButton->GetLabel(), "Cancel");
  EXPECT_EQ(window_->cancelCount, 0);
  // Inside the window, in the arrangement given: gauge above the log above
  // the button.
  EXPECT_LT(window_->gauge->GetPosition().y, window_->logText->GetPosition().y);
  EXPECT_LT(window_->logText->GetPosition().y, window_->cancelButton->GetPosition().y);
}

// AppendLine ends each line with a newline. Reset clears the count, the gauge value and the log,
// but keeps the gauge range and the shown state. Close also clears everything and hides the
// window.
TEST_F(EventWindowTest, AppendResetAndClose) {
  window_->AppendLine("Initializing the database engine...");
  window_->AppendLine("Loaded 2 out of a 5 objects");
  EXPECT_EQ(window_->logText->GetValue(),
            "Initializing the database engine...\nLoaded 2 out of a 5 objects\n");

  window_->gauge->SetRange(5);
  window_->gauge->SetValue(3);
  // The cancel count is set directly to stand for earlier presses, so the test can see Reset put
  // it back to zero.
  window_->cancelCount = 2;
  window_->Show(true);
  window_->Reset();
  EXPECT_EQ(window_->cancelCount, 0);
  EXPECT_EQ(window_->gauge->GetValue(), 0);
  EXPECT_EQ(window_->gauge->GetRange(), 5) << "the range stays";
  EXPECT_EQ(window_->logText->GetValue(), "");
  EXPECT_TRUE(window_->IsShown());

  window_->AppendLine("x");
  // A pending press and a log line are left before Close, so the test can check that Close clears
  // both as well as hiding the window.
  window_->cancelCount = 1;
  window_->Close();
  EXPECT_FALSE(window_->IsShown());
  EXPECT_EQ(window_->cancelCount, 0);
  EXPECT_EQ(window_->logText->GetValue(), "");
}

// A press only adds to cancelCount. It shows no question and does not hide the window; the running
// operation reads the count later through CancelConfirmed.
TEST_F(EventWindowTest, CancelOnlyCountsPresses) {
  window_->Show(true);
  ClickCancel();
  ClickCancel();
  ClickCancel();
  EXPECT_EQ(window_->cancelCount, 3);
  EXPECT_TRUE(window_->IsShown()) << "the window stays; the operation decides";
}

TEST_F(EventWindowTest, ClosingFromTheTitleBarHidesWithoutCancel) {
  window_->Show(true);
  harness::ProcessPending();
  wxWeakRef<wxDialog> watched(window_);
  // The base wxWindow::Close is called so the close goes through the close-event path, as the
  // title bar's close box would, rather than through EventWindow::Close.
  window_->wxWindow::Close();
  // Any pending destruction would happen here, which would clear the weak reference checked next.
  harness::ProcessPending();
  ASSERT_TRUE(watched) << "the window must survive its close box";
  EXPECT_FALSE(window_->IsShown());
  EXPECT_EQ(window_->cancelCount, 0);
}

TEST_F(EventWindowTest, ControlsMissingAreIgnored) {
  // The window is built through its constructor rather than BuildEventWindow, so its gauge, log
  // and button pointers are never filled in; AppendLine, Reset and Close must still run without
  // them.
  EventWindow bare(parent_, wxID_ANY, "bare", wxDefaultPosition, wxDefaultSize, 0, "bare");
  bare.AppendLine("nothing happens");
  bare.cancelCount = 4;
  bare.Reset();
  EXPECT_EQ(bare.cancelCount, 0);
  bare.Close();
}

// CancelConfirmed asks its question only when cancelCount is above zero. A No sets the count back
// to zero, so several presses lead to one question. A Yes returns true, and a null window returns
// false without asking.
TEST_F(EventWindowTest, CancelQuestionOnlyAfterAPress) {
  EXPECT_FALSE(CancelConfirmed(window_, parent_)) << "no press, no question";

  ClickCancel();
  ClickCancel();
  ClickCancel();
  // The answer is queued before the call, because the question is modal and appears inside
  // CancelConfirmed.
  ExpectCancelQuestion(wxID_NO);
  EXPECT_FALSE(CancelConfirmed(window_, parent_));
  EXPECT_EQ(window_->cancelCount, 0) << "one No answers every press";
  EXPECT_FALSE(CancelConfirmed(window_, parent_)) << "no second question";

  ClickCancel();
  ExpectCancelQuestion(wxID_YES);
  EXPECT_TRUE(CancelConfirmed(window_, parent_));
  EXPECT_FALSE(CancelConfirmed(nullptr, parent_));
}

// A press of the real button, made while an operation loops and yields,
// reaches the window and is seen at the next poll.
TEST_F(EventWindowTest, PressDuringAYieldingLoopIsPolled) {
  window_->Reset();
  window_->gauge->SetRange(50);
  window_->Show(true);
  // The screen rectangle means nothing until the button is really on screen, so the test waits for
  // that first.
  ASSERT_TRUE(harness::WaitFor([&] { return window_->cancelButton->IsShownOnScreen(); }));
  harness::ProcessPending();

  wxUIActionSimulator sim;
  const wxRect button = window_->cancelButton->GetScreenRect();
  // The pointer is moved to the button's centre, and pending events are processed before the click
  // so the move is handled first.
  sim.MouseMove(button.GetLeft() + button.GetWidth() / 2, button.GetTop() + button.GetHeight() / 2);
  harness::ProcessPending();
  sim.MouseClick();

  ExpectCancelQuestion(wxID_YES);
  int done = 0;
  bool stopped = false;
  // The loop runs with a LongOperation alive, as a real long operation would.
  LongOperation busy;
  // The loop gives up after 5000 records. With a 1 ms sleep in each pass, that is at least five
  // seconds for the queued click to arrive through YieldToToolkit.
  for (int record = 0; record < 5000 && !stopped; ++record) {
    YieldToToolkit();
    window_->gauge->SetValue(record % 50);
    ++done;
    stopped = CancelConfirmed(window_, parent_);
    wxMilliSleep(1);
  }
  EXPECT_TRUE(stopped) << "the click never arrived after " << done << " records";
}

TEST_F(GuiTest, PauseKeepsProcessingEvents) {
  bool ran = false;
  wxTheApp->CallAfter([&] { ran = true; });
  // The callback queued with CallAfter can only run if PauseWithEvents keeps dispatching events
  // while it waits.
  PauseWithEvents(100);
  EXPECT_TRUE(ran);
}

// The queued callback runs inside the outer YieldToToolkit and yields again. A depth of 1 shows
// that it ran and that the inner yield did not run it again.
TEST_F(GuiTest, YieldIsNeverNested) {
  int depth = 0;
  int deepest = 0;
  wxTheApp->CallAfter([&] {
    ++depth;
    deepest = std::max(deepest, depth);
    // A yield inside a yield does nothing instead of asserting.
    YieldToToolkit();
    --depth;
  });
  YieldToToolkit();
  EXPECT_EQ(deepest, 1);
}

// Running stays true while any LongOperation is alive, including nested ones. DeferClose queues
// its callback: it runs at the first event processing after the outermost operation ends, and it
// runs only once.
TEST_F(GuiTest, DeferredCloseRunsAfterTheOperationEnds) {
  int closed = 0;
  {
    LongOperation outer;
    EXPECT_TRUE(LongOperation::Running());
    {
      LongOperation inner;
      LongOperation::DeferClose([&] { ++closed; });
    }
    // Only the inner guard has ended; the outer one still keeps the operation running.
    EXPECT_TRUE(LongOperation::Running());
    harness::ProcessPending();
    EXPECT_EQ(closed, 0) << "still running";
  }
  EXPECT_FALSE(LongOperation::Running());
  EXPECT_EQ(closed, 0) << "queued, not run inside the operation's own code";
  harness::ProcessPending();
  EXPECT_EQ(closed, 1);
  harness::ProcessPending();
  EXPECT_EQ(closed, 1) << "once";

  // With no operation running, the callback is still only queued; it runs at the next processing
  // of events.
  LongOperation::DeferClose([&] { ++closed; });
  harness::ProcessPending();
  EXPECT_EQ(closed, 2) << "nothing running: closes at the next turn";
}

TEST_F(GuiTest, RefuseWhileLongOperationShowsWhy) {
  // When nothing is running, it returns false and shows no message.
  EXPECT_FALSE(RefuseWhileLongOperation());
  LongOperation busy;
  harness::ExpectMessage("Wait until the running operation has finished\n  ");
  EXPECT_TRUE(RefuseWhileLongOperation());
}

}  // namespace
