// The GUI test harness: GoogleTest inside the toolkit's event loop.
//
// harness_main.cpp starts a wxApp whose first queued call runs every test, so
// a test runs with the event loop alive: windows paint, wxYield works, modal
// dialogs can be entered. Three things keep a run honest:
//
//  - A wx assertion (the toolkit's or ours) fails the current test.
//  - Every modal dialog goes through one wxModalDialogHook. It records the
//    dialog (kind, caption, message, style) and answers it from the current
//    test's script without showing it. A dialog the script did not expect
//    fails the test and is answered with its most cautious button
//    (Cancel, No, OK), so a run never waits for a user.
//  - Each test gets its own temporary folder as working directory, with the
//    QUILLCART variable unset, so settings and databases never leak between
//    tests or into the source tree.
//
// A test derives its fixture from harness::GuiTest (or uses it directly with
// TEST_F). Expectations are queued before the action that shows the dialog:
//
//   ExpectMessage("No database is currently open\n  ");
//   Command(frame, ID_DB_ADD);
//
// At the end of each test every queued expectation must have been used.
#ifndef QUILLCART_TESTS_APP_GUI_HARNESS_HARNESS_H_
#define QUILLCART_TESTS_APP_GUI_HARNESS_HARNESS_H_

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/string.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <typeinfo>
#include <string>
#include <vector>

namespace harness {

// Any style: the expectation does not look at the dialog's style.
inline constexpr long kAnyStyle = -1;

// The caption of every message box of the program.
inline const char kProgramMessage[] = "Program Message";

// The standard style of MessageReporter::ShowMessage and of the yes/no questions.
inline constexpr long kNoticeStyle = wxOK | wxCENTRE | wxICON_EXCLAMATION;
inline constexpr long kQuestionStyle = wxYES_NO | wxCENTRE | wxICON_QUESTION;

// One modal dialog as the hook saw it.
struct DialogSeen {
  wxString kind;     // "message" for message boxes, else the dialog's class name
  wxString caption;  // the title
  wxString message;  // message boxes only
  long style = 0;    // message boxes: GetMessageDialogStyle(); else GetWindowStyle()
};

// Queues a message box the test expects next: its text must equal `message`
// exactly (trailing blanks and line breaks included), its caption `caption`
// and, unless kAnyStyle, its style `style`. It is answered with `answer`
// (wxID_OK, wxID_YES, wxID_NO, wxID_CANCEL).
void ExpectMessage(const wxString& message, int answer = wxID_OK,
                   long style = kNoticeStyle,
                   const wxString& caption = kProgramMessage);

// As ExpectMessage, for a text known only by its start (a library error
// text, which always begins "Database exception: ").
void ExpectMessageStartingWith(const wxString& prefix, int answer = wxID_OK,
                               long style = kNoticeStyle,
                               const wxString& caption = kProgramMessage);

// Queues the cancel question of a long operation, answered `answer`.
void ExpectCancelQuestion(int answer);

// Queues a file dialog (open or save): the chosen path is `path` and the
// dialog returns `answer`. `check`, when given, sees the dialog first (its
// message, folder, wildcard, style) and may add test failures.
void ExpectFileDialog(const wxString& path, int answer = wxID_OK,
                      std::function<void(wxDialog&)> check = nullptr);

// Queues any other modal dialog of class T (wxTextEntryDialog, a program
// dialog shown with ShowModal, ...): `reply` fills it in as a user would and
// returns the modal result.
void ExpectModalMatching(const wxString& description,
                         std::function<bool(wxDialog&)> matches,
                         std::function<int(wxDialog&)> reply);
template <class T>
void ExpectModal(std::function<int(T&)> reply) {
  ExpectModalMatching(
      wxString::FromUTF8(typeid(T).name()),
      [](wxDialog& d) { return dynamic_cast<T*>(&d) != nullptr; },
      [reply](wxDialog& d) { return reply(dynamic_cast<T&>(d)); });
}

// Every modal dialog of the current test so far, in order.
const std::vector<DialogSeen>& DialogsSeen();

// Expectations queued but not yet used.
size_t PendingExpectations();

// Lets the toolkit handle what is pending (events, idle work, deferred
// deletions) once, without nesting inside a running wxYield.
void ProcessPending();

// Processes events until `done` holds or `maxMillis` have passed; returns
// done(). For waits on something the toolkit does asynchronously (a window
// being destroyed, focus arriving); never a fixed sleep.
bool WaitFor(const std::function<bool()>& done, int maxMillis = 5000);

// Sends a menu or toolbar command to the frame as the toolkit would: a menu
// item found in the menu bar goes through wxFrame::ProcessCommand (check
// items toggle first); otherwise a plain wxEVT_MENU event with that id.
void Command(wxFrame* frame, int id);

// Real input through wxUIActionSimulator: moves the pointer over `window`,
// gives it the focus, then types the key with its modifiers (wxMOD_ALT...).
// Returns false when the window could not get the focus.
bool PressKey(wxWindow* window, int keycode, int modifiers = wxMOD_NONE);

// Double-clicks with the left button at `point` in `window`'s client area.
bool DoubleClick(wxWindow* window, const wxPoint& point);

// Base fixture: a fresh temporary folder as working directory, QUILLCART
// unset, the dialog script emptied. TearDown fails the test when queued
// expectations were left unused, destroys leftover top-level windows, returns
// to the previous working directory and removes the folder.
class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The test's own folder (absolute).
  const std::filesystem::path& Dir() const { return dir_; }
  // Dir() / name.
  std::filesystem::path PathOf(const std::string& name) const;
  // Writes `text` to Dir() / name (bytes as given; "\n" is not translated).
  void WriteFile(const std::string& name, const std::string& text) const;
  // The bytes of Dir() / name ("" when it cannot be read).
  std::string ReadFile(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path previousDir_;
};

}  // namespace harness

#endif  // QUILLCART_TESTS_APP_GUI_HARNESS_HARNESS_H_
