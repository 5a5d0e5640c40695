// What the long operations (export, import, backup, merge) share at their
// ends: a status line and the pause before the monitor closes.

#ifndef QUILLCART_APP_OPS_STATUS_LINE_H_
#define QUILLCART_APP_OPS_STATUS_LINE_H_

#include <wx/string.h>

#include "app/state/operation_feedback.h"

// Long enough to read the last progress lines before the monitor closes.
inline constexpr int END_PAUSE_MS = 1000;

// Appends text and a line end to the status window.
inline void StatusTextLine(const wxString& text) {
  Feedback().StatusText(text);
  Feedback().StatusText("\n");
}

// Appends text to the status window; before the main frame exists
// (start-up) it waits in appSettings->startupStatus for the frame to show it.
void StatusLine(const wxString& text);

#endif  // QUILLCART_APP_OPS_STATUS_LINE_H_
