// The one message box through which the program reports errors and notices.
//
// ShowMessage joins its three texts into one message (most callers pass their
// message followed by " " and " ") and shows it with the caption
// "Program Message", an OK button and the exclamation icon, without a parent
// window, and returns when the user has pressed OK.

#ifndef QUILLCART_APP_STATE_MESSAGE_REPORTER_H_
#define QUILLCART_APP_STATE_MESSAGE_REPORTER_H_

#include <wx/string.h>

class wxWindow;

// Caption of every message box and yes/no question of the program.
constexpr char PROGRAM_MESSAGE_CAPTION[] = "Program Message";

class MessageReporter {
 public:
  void ShowMessage(const wxString& text, const wxString& text2, const wxString& text3) const;
};

// Exists for the whole run (a static object).
extern MessageReporter* messageReporter;

// The program's yes/no question: caption "Program Message", Yes and No,
// centred, question icon, over parent. Returns true for Yes.
bool AskYesNo(const wxString& question, wxWindow* parent);

#endif  // QUILLCART_APP_STATE_MESSAGE_REPORTER_H_
