// ShellOpen hands a document or a web link to the desktop, which opens it
// with its default program (files) or the default browser (links).
//
// Returns a value above 32 on success. On failure it shows one message box
// (caption "Program Message") and returns the failure's code:
//   2  the local file does not exist
//      "ShellExecute Error: Document '%s' not found\n"
//   31 no program is registered for the file's type
//      "ShellExecute Error: No association for file extension %s\n"
//   any other failure, with the system's error number
//      "ShellExecute Error: Error %d while opening document %s\n"
// The program only ever opens its own help file and its two Help links.

#ifndef QUILLCART_APP_UI_SHELL_OPEN_H_
#define QUILLCART_APP_UI_SHELL_OPEN_H_

#include <wx/string.h>

#include <functional>

constexpr int SHELL_OPEN_OK = 33;
constexpr int SHELL_OPEN_NOT_FOUND = 2;
constexpr int SHELL_OPEN_NO_ASSOCIATION = 31;

int ShellOpen(const wxString& document);

// True for the links ShellOpen gives to the browser: http, https, mailto.
bool IsWebLink(const wxString& document);

// What actually starts the program: target is the link or the file's path.
// Returns whether it could be started. The default launches through the
// toolkit (wxLaunchDefaultBrowser, wxLaunchDefaultApplication); tests put
// their own in place. Returns the launcher that was in place.
using ShellLauncher = std::function<bool(const wxString& target, bool isLink)>;
ShellLauncher SetShellLauncher(ShellLauncher launcher);

// Whether some program is registered to open files like path; tests may
// replace it the same way. Returns the checker that was in place.
using AssociationCheck = std::function<bool(const wxString& path)>;
AssociationCheck SetAssociationCheck(AssociationCheck check);

#endif  // QUILLCART_APP_UI_SHELL_OPEN_H_
