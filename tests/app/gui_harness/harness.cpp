// The dialog hook, the waits and the per-test folder of the GUI harness.
#include "gui_harness/harness.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

namespace harness {
namespace {

// Chooses which branch of Enter answers a queued expectation.
enum class ExpectKind { kMessage, kFile, kOther };

// One scripted dialog in the queue. Only the fields marked for its kind are used.
struct Expectation {
  ExpectKind kind = ExpectKind::kOther;
  wxString description;
  // kMessage
  wxString caption;
  wxString message;
  bool prefixOnly = false;
  // kAnyStyle leaves the dialog's style unchecked.
  long style = kAnyStyle;
  // The value handed back as the dialog's ShowModal result.
  int answer = wxID_OK;
  // kFile
  wxString path;
  // Optional. Runs on the file dialog before the path is set, so the test can inspect it.
  std::function<void(wxDialog&)> check;
  // kOther
  std::function<bool(wxDialog&)> matches;
  std::function<int(wxDialog&)> reply;
};

// Shows `text` with its control characters visible, for failure messages.
std::string Visible(const wxString& text) {
  // Example: the text Save?, a newline and "x" comes out as "Save?\nx" in quotes, with the newline
  // written as backslash and n.
  std::string out;
  for (char c : std::string(text.utf8_str())) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return "\"" + out + "\"";
}

// The most cautious answer to a dialog nobody expected.
int CautiousAnswer(const DialogSeen& seen) {
  // A dialog of any other kind gets Cancel. A message box gets Cancel if it has one, otherwise No,
  // otherwise OK. For example, a Yes/No question is answered No.
  if (seen.kind != "message") return wxID_CANCEL;
  if (seen.style & wxCANCEL) return wxID_CANCEL;
  if (seen.style & wxNO) return wxID_NO;
  return wxID_OK;
}

// wxWidgets calls Enter before each modal dialog. Any result other than wxID_NONE is returned from
// ShowModal and the dialog is never shown. Expectations are answered in first-in, first-out order,
// and every dialog is logged in seen_.
class ScriptedDialogHook : public wxModalDialogHook {
 public:
  void Reset() {
    expected_.clear();
    seen_.clear();
  }
  void Push(Expectation e) { expected_.push_back(std::move(e)); }
  const std::vector<DialogSeen>& Seen() const { return seen_; }
  size_t Pending() const { return expected_.size(); }
  std::string DescribePending() const {
    std::ostringstream out;
    for (const Expectation& e : expected_) {
      out << "\n  " << e.description.utf8_str();
      if (e.kind == ExpectKind::kMessage) out << " " << Visible(e.message);
    }
    return out.str();
  }

 protected:
  int Enter(wxDialog* dialog) override {
    // The dialog is logged before matching, so DialogsSeen also lists unexpected and mismatched
    // dialogs.
    DialogSeen seen = Describe(dialog);
    seen_.push_back(seen);
    if (expected_.empty()) {
      // ADD_FAILURE is non-fatal, so the test goes on with the cautious answer.
      ADD_FAILURE() << "unexpected modal dialog: " << seen.kind.utf8_str()
                    << " caption " << Visible(seen.caption) << " message "
                    << Visible(seen.message) << " style 0x" << std::hex
                    << seen.style;
      return CautiousAnswer(seen);
    }
    // The expectation is used up even when the dialog doesn't match, so one wrong dialog doesn't
    // shift the later ones.
    Expectation e = std::move(expected_.front());
    expected_.pop_front();
    switch (e.kind) {
      case ExpectKind::kMessage:
        return AnswerMessage(e, seen);
      case ExpectKind::kFile:
        return AnswerFile(e, dialog, seen);
      case ExpectKind::kOther:
        if (!e.matches(*dialog)) {
          ADD_FAILURE() << "expected " << e.description.utf8_str()
                        << ", got modal dialog " << seen.kind.utf8_str()
                        << " caption " << Visible(seen.caption);
          return CautiousAnswer(seen);
        }
        return e.reply(*dialog);
    }
    // Reached only for a kind outside the three enum values.
    return wxID_CANCEL;
  }

 private:
  static DialogSeen Describe(wxDialog* dialog) {
    DialogSeen seen;
    // Message boxes are recognised by their base class. Other dialogs are named by wxClassInfo, or
    // by the RTTI name when they have no class info. File dialogs are relabelled "file" and give
    // their message.
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
      seen.kind = "message";
      seen.caption = box->GetCaption();
      seen.message = box->GetMessage();
      seen.style = box->GetMessageDialogStyle();
    } else {
      const wxClassInfo* info = dialog->GetClassInfo();
      seen.kind = info != nullptr ? wxString(info->GetClassName())
                                  : wxString::FromUTF8(typeid(*dialog).name());
      seen.caption = dialog->GetTitle();
      if (auto* file = dynamic_cast<wxFileDialogBase*>(dialog)) {
        seen.kind = "file";
        seen.message = file->GetMessage();
      }
      seen.style = dialog->GetWindowStyleFlag();
    }
    return seen;
  }

  static int AnswerMessage(const Expectation& e, const DialogSeen& seen) {
    if (seen.kind != "message") {
      ADD_FAILURE() << "expected message box " << Visible(e.message)
                    << ", got " << seen.kind.utf8_str() << " dialog "
                    << Visible(seen.caption);
      return CautiousAnswer(seen);
    }
    // The text is compared exactly, or only as a prefix. The caption is always compared; the style
    // is compared only when one was given.
    if (e.prefixOnly) {
      EXPECT_TRUE(seen.message.StartsWith(e.message))
          << "message box text " << Visible(seen.message) << " does not start with "
          << Visible(e.message);
    } else {
      EXPECT_EQ(Visible(e.message), Visible(seen.message)) << "message box text";
    }
    EXPECT_EQ(Visible(e.caption), Visible(seen.caption))
        << "caption of message box " << Visible(seen.message);
    if (e.style != kAnyStyle) {
      EXPECT_EQ(e.style, seen.style)
          << "style of message box " << Visible(seen.message);
    }
    // The scripted answer is returned even when the checks above failed, because EXPECT failures
    // don't stop the test.
    return e.answer;
  }

  static int AnswerFile(const Expectation& e, wxDialog* dialog,
                        const DialogSeen& seen) {
    auto* file = dynamic_cast<wxFileDialogBase*>(dialog);
    if (file == nullptr) {
      ADD_FAILURE() << "expected a file dialog, got " << seen.kind.utf8_str()
                    << " " << Visible(seen.caption) << " "
                    << Visible(seen.message);
      return CautiousAnswer(seen);
    }
    if (e.check) e.check(*dialog);
    // Only an OK answer sets a path. For any other answer the dialog's path stays as it was.
    if (e.answer == wxID_OK) {
      file->SetPath(e.path);
      // The native chooser takes a path in asynchronously: wait until it
      // reports it back, as it would after the user's OK.
      if (!WaitFor([&] { return file->GetPath() == e.path; }, 3000)) {
        ADD_FAILURE() << "the file dialog did not take the path " << Visible(e.path)
                      << "; it reports " << Visible(file->GetPath());
      }
    }
    return e.answer;
  }

  std::deque<Expectation> expected_;
  std::vector<DialogSeen> seen_;
};

ScriptedDialogHook& Hook() {
  // Created and registered on first use and never deleted, so the hook stays installed for the
  // whole test process.
  static ScriptedDialogHook* hook = [] {
    auto* h = new ScriptedDialogHook;
    h->Register();
    return h;
  }();
  return *hook;
}

}  // namespace

void ExpectMessage(const wxString& message, int answer, long style,
                   const wxString& caption) {
  Expectation e;
  e.kind = ExpectKind::kMessage;
  e.description = "message box";
  e.message = message;
  e.answer = answer;
  e.style = style;
  e.caption = caption;
  Hook().Push(std::move(e));
}

void ExpectMessageStartingWith(const wxString& prefix, int answer, long style,
                               const wxString& caption) {
  Expectation e;
  e.kind = ExpectKind::kMessage;
  e.description = "message box starting with";
  e.message = prefix;
  e.prefixOnly = true;
  e.answer = answer;
  e.style = style;
  e.caption = caption;
  Hook().Push(std::move(e));
}

void ExpectCancelQuestion(int answer) {
  // The expected text includes the trailing newline, and the match is exact.
  ExpectMessage("Are you sure you want to cancel this operation\n", answer,
                kQuestionStyle);
}

void ExpectFileDialog(const wxString& path, int answer,
                      std::function<void(wxDialog&)> check) {
  Expectation e;
  e.kind = ExpectKind::kFile;
  e.description = "file dialog for " + path;
  e.path = path;
  e.answer = answer;
  e.check = std::move(check);
  Hook().Push(std::move(e));
}

void ExpectModalMatching(const wxString& description,
                         std::function<bool(wxDialog&)> matches,
                         std::function<int(wxDialog&)> reply) {
  Expectation e;
  e.kind = ExpectKind::kOther;
  e.description = description;
  e.matches = std::move(matches);
  e.reply = std::move(reply);
  Hook().Push(std::move(e));
}

const std::vector<DialogSeen>& DialogsSeen() { return Hook().Seen(); }

size_t PendingExpectations() { return Hook().Pending(); }

// Calling Hook for its side effect registers the hook before any dialog can appear.
void InstallDialogHook() { Hook(); }

void ProcessPending() {
  wxApp* app = wxTheApp;
  if (app == nullptr) return;
  // Yield(true) does nothing when a yield is already running further up the
  // stack: the test then simply continues with what has been processed.
  app->Yield(true);
  app->ProcessPendingEvents();
  app->ProcessIdle();
}

// Polls done, handling events and sleeping 2 ms between checks. At the deadline it checks once
// more, so a condition that became true during the last wait still counts.
bool WaitFor(const std::function<bool()>& done, int maxMillis) {
  wxStopWatch clock;
  while (!done()) {
    if (clock.Time() > maxMillis) return done();
    ProcessPending();
    wxMilliSleep(2);
  }
  return true;
}

void Command(wxFrame* frame, int id) {
  // ASSERT_NE in a void function returns early when frame is null.
  ASSERT_NE(frame, nullptr);
  wxMenuBar* bar = frame->GetMenuBar();
  // Ids on the menu go through ProcessCommand. Others, such as toolbar-only ids, get a made-up
  // wxEVT_MENU event sent to the frame's handler.
  if (bar != nullptr && bar->FindItem(id) != nullptr) {
    frame->ProcessCommand(id);
  } else {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
  }
  ProcessPending();
}

namespace {

// Raises the window's top-level parent, waits up to 2 s for it to be shown (the result is
// ignored), moves the pointer to its centre and asks for focus. For example, a rectangle at
// (100,200) of size 80x20 gives the point (140,210). Success means focus is on the window or one
// of its children within 3 s.
bool FocusWithPointer(wxWindow* window) {
  wxTopLevelWindow* top =
      dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
  if (top != nullptr) top->Raise();
  WaitFor([&] { return window->IsShownOnScreen(); }, 2000);
  wxUIActionSimulator sim;
  wxRect rect = window->GetScreenRect();
  sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2,
                rect.GetTop() + rect.GetHeight() / 2);
  window->SetFocus();
  return WaitFor(
      [&] {
        wxWindow* focus = wxWindow::FindFocus();
        for (wxWindow* w = focus; w != nullptr; w = w->GetParent()) {
          if (w == window) return true;
        }
        return false;
      },
      3000);
}

}  // namespace

bool PressKey(wxWindow* window, int keycode, int modifiers) {
  if (!FocusWithPointer(window)) return false;
  wxUIActionSimulator sim;
  bool ok = sim.Char(keycode, modifiers);
  // Let the key events arrive and their handlers run.
  for (int i = 0; i < 20; ++i) {
    ProcessPending();
    wxMilliSleep(5);
  }
  return ok;
}

bool DoubleClick(wxWindow* window, const wxPoint& point) {
  wxTopLevelWindow* top =
      dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
  if (top != nullptr) top->Raise();
  if (!WaitFor([&] { return window->IsShownOnScreen(); }, 2000)) return false;
  wxUIActionSimulator sim;
  // point is in the window's client coordinates; the simulator needs screen coordinates.
  wxPoint screen = window->ClientToScreen(point);
  sim.MouseMove(screen);
  // Lets the pointer move be handled before the click.
  for (int i = 0; i < 5; ++i) ProcessPending();
  bool ok = sim.MouseDblClick();
  for (int i = 0; i < 20; ++i) {
    ProcessPending();
    wxMilliSleep(5);
  }
  return ok;
}

void GuiTest::SetUp() {
  // Clears anything a previous test left queued or logged.
  Hook().Reset();
  previousDir_ = std::filesystem::current_path();
  std::string pattern =
      (std::filesystem::temp_directory_path() / "quillcart-gui-XXXXXX")
          .string();
  // A fatal failure here skips the test body. dir_ then stays empty, so TearDown deletes nothing.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a temporary folder";
  dir_ = pattern;
  std::filesystem::current_path(dir_);
  // Removes any QUILLCART value from the environment so that it can't steer the code under test.
  unsetenv("QUILLCART");
}

void GuiTest::TearDown() {
  // A queued dialog that never appeared is a test failure.
  if (Hook().Pending() != 0) {
    ADD_FAILURE() << "expected dialogs never shown:" << Hook().DescribePending();
  }
  // Windows a test left open go now, while the folder still exists (a frame's
  // destructor may write its settings there).
  std::vector<wxWindow*> left(wxTopLevelWindows.begin(),
                              wxTopLevelWindows.end());
  for (wxWindow* w : left) {
    if (!w->IsBeingDeleted()) w->Destroy();
  }
  WaitFor([] { return wxTopLevelWindows.empty(); }, 5000);
  Hook().Reset();
  std::error_code ignored;
  // The error_code overloads keep teardown from throwing if the folder is already gone.
  std::filesystem::current_path(previousDir_, ignored);
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

std::filesystem::path GuiTest::PathOf(const std::string& name) const {
  return dir_ / name;
}

void GuiTest::WriteFile(const std::string& name, const std::string& text) const {
  // trunc replaces any earlier contents; binary keeps "\n" unchanged.
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out << text;
  ASSERT_TRUE(out.good()) << "cannot write " << PathOf(name);
}

std::string GuiTest::ReadFile(const std::string& name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  // A missing file reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

bool GuiTest::Exists(const std::string& name) const {
  return std::filesystem::exists(PathOf(name));
}

}  // namespace harness
