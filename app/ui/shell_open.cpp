/*
 * Opens a file or a web link with the desktop's default program and turns each failure into one
 * message box and a returned code. Files are checked for existence and then for an association
 * before the launch; links skip both checks. The launch and the association check go through
 * function objects held in function-local statics. SetShellLauncher and SetAssociationCheck swap
 * these objects and return the previous ones.
 */
#include "app/ui/shell_open.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "app/state/message_reporter.h"

namespace {

bool LaunchWithToolkit(const wxString& target, bool isLink) {
  // The toolkit would report its own failures in a second box.
  wxLogNull quiet;
  return isLink ? wxLaunchDefaultBrowser(target) : wxLaunchDefaultApplication(target);
}

// False for a path with no extension or a type the MIME manager does not know. Otherwise it
// returns whether that type gives an open command for this path.
bool HasAssociation(const wxString& path) {
  const wxString extension = wxFileName(path).GetExt();
  if (extension.empty()) return false;
  wxLogNull quiet;
  std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
  if (!type) return false;
  wxString command;
  return type->GetOpenCommand(&command, wxFileType::MessageParameters(path));
}

// A function-local static, so it is set up on first use and any replacement stays for later calls.
ShellLauncher& Launcher() {
  static ShellLauncher launcher = LaunchWithToolkit;
  return launcher;
}

AssociationCheck& Association() {
  static AssociationCheck check = HasAssociation;
  return check;
}

void ShowShellError(const wxString& message) {
  wxMessageBox(message, PROGRAM_MESSAGE_CAPTION, wxOK | wxCENTRE | wxICON_EXCLAMATION);
}

}  // namespace

bool IsWebLink(const wxString& document) {
  const wxString lower = document.Lower();
  return lower.StartsWith("http://") || lower.StartsWith("https://") ||
         lower.StartsWith("mailto:");
}

ShellLauncher SetShellLauncher(ShellLauncher launcher) {
  // The swap installs the new launcher and leaves the old one in the parameter, which is then
  // returned.
  std::swap(Launcher(), launcher);
  return launcher;
}

AssociationCheck SetAssociationCheck(AssociationCheck check) {
  std::swap(Association(), check);
  return check;
}

int ShellOpen(const wxString& document) {
  const bool isLink = IsWebLink(document);
  if (!isLink) {
    if (!wxFileName::FileExists(document)) {
      ShowShellError(wxString::Format("ShellExecute Error: Document '%s' not found\n", document));
      return SHELL_OPEN_NOT_FOUND;
    }
    if (!Association()(document)) {
      ShowShellError(
          wxString::Format("ShellExecute Error: No association for file extension %s\n", document));
      return SHELL_OPEN_NO_ASSOCIATION;
    }
  }
  // Cleared so that an error number left by earlier calls is not reported as this launch's error.
  errno = 0;
  if (Launcher()(document, isLink)) return SHELL_OPEN_OK;
  // For example, errno 13 is shown and returned as 13, while errno 0, 2, 31 or 40 is turned into
  // 0.
  int error = errno;
  // A failure without an error number of its own still must not read as
  // success (above 32) or as one of the two codes above.
  if (error == 0 || error == SHELL_OPEN_NOT_FOUND || error == SHELL_OPEN_NO_ASSOCIATION ||
      error > 32) {
    error = 0;
  }
  ShowShellError(
      wxString::Format("ShellExecute Error: Error %d while opening document %s\n", error, document));
  return error;
}
