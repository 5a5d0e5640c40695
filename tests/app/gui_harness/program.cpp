/*
 * Runs the program for a test: Start passes the program's name and the arguments to StartProgram,
 * CloseProgram closes the main frame and waits until it is gone before ending the program, and
 * TearDown does this before the base fixture removes the folder.
 */
#include "gui_harness/program.h"

#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "app/ui/main_frame.h"
#include "app/ui/startup.h"

namespace harness {

MainFrame* ProgramTest::Start(const std::vector<std::string>& args) {
  wxArrayString argv;
  argv.Add("quillcart");
  for (const std::string& arg : args) argv.Add(wxString::FromUTF8(arg));
  frame_ = StartProgram(argv);
  ProcessPending();
  return frame_;
}

void ProgramTest::CloseProgram() {
  if (frame_ == nullptr) return;
  wxWeakRef<wxFrame> watched(frame_);
  frame_->Close();
  // Cleared before the wait, so a second call, or TearDown after CloseProgram, returns at once and
  // StatusText gives "".
  frame_ = nullptr;
  EXPECT_TRUE(WaitFor([&] { return watched.get() == nullptr; }))
      << "the main frame was not destroyed after Close";
  EndProgram();
}

void ProgramTest::WriteDefaultSettings(const std::string& extraLines) {
  WriteFile("qcarts.ini", "DBFileName=qcarts\n" + extraLines);
}

wxString ProgramTest::StatusText() const {
  if (frame_ == nullptr || frame_->statusWindow == nullptr) return wxString();
  return frame_->statusWindow->GetValue();
}

void ProgramTest::TearDown() {
  CloseProgram();
  GuiTest::TearDown();
}

}  // namespace harness
