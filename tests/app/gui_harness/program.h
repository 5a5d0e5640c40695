// ProgramTest: a GuiTest that starts Quillcart itself, the way the
// executable does (StartProgram), inside the test's folder.
//
//   TEST_F(ProgramTest, Something) {
//     WriteDefaultSettings();       // or queue the start-up notice
//     MainFrame* frame = Start();   // qcarts.qdb / qcarts.qix in Dir()
//     Command(frame, ID_FILE_STATS);
//     EXPECT_THAT(StatusText(), ...);
//     CloseProgram();               // destructor runs, settings written
//   }
//
// TearDown closes a program the test left running.
#ifndef QUILLCART_TESTS_APP_GUI_HARNESS_PROGRAM_H_
#define QUILLCART_TESTS_APP_GUI_HARNESS_PROGRAM_H_

#include <wx/string.h>

#include <string>
#include <vector>

#include "gui_harness/harness.h"

class MainFrame;

namespace harness {

class ProgramTest : public GuiTest {
 protected:
  void TearDown() override;

  // Starts the program with these command-line arguments (the program's
  // name is put first). Returns the main frame (also mainFrame).
  MainFrame* Start(const std::vector<std::string>& args = {});

  // Closes the main frame as the user would (its close box) and waits until
  // it is destroyed. Fails the test when it is not destroyed in time.
  void CloseProgram();

  // Writes qcarts.ini with DBFileName=qcarts plus extra lines (each ending
  // in "\n"), so that the start shows no notice about a missing file.
  void WriteDefaultSettings(const std::string& extraLines = "");

  MainFrame* frame() const { return frame_; }

  // The status window's whole text ("" without a frame).
  wxString StatusText() const;

 private:
  MainFrame* frame_ = nullptr;
};

}  // namespace harness

#endif  // QUILLCART_TESTS_APP_GUI_HARNESS_PROGRAM_H_
