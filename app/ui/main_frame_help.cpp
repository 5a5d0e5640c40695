// The Help menu: the help file, the two web links and the About box. Only the
// program's own help file and its own links are ever handed to the desktop.

#include <wx/msgdlg.h>

#include "app/state/app_settings.h"
#include "app/ui/main_frame.h"
#include "app/ui/shell_open.h"

namespace {

// The help file's extension; the base name comes from the settings.
constexpr char kHelpExtension[] = ".hlp";

}  // namespace

void MainFrame::OnHelpTopics(wxCommandEvent&) {
  if (appSettings != nullptr) ShellOpen(appSettings->helpFileBase + kHelpExtension);
}

void MainFrame::OnContact(wxCommandEvent&) {
  if (appSettings != nullptr) ShellOpen(appSettings->contactUrl);
}

void MainFrame::OnHomePage(wxCommandEvent&) {
  if (appSettings != nullptr) ShellOpen(appSettings->homePageUrl);
}

void MainFrame::OnAbout(wxCommandEvent&) {
  wxMessageBox(ProgramBanner(), "About Box", wxOK | wxICON_INFORMATION, this);
}
