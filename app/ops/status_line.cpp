/*
 * Routes status text to the window, or buffers it until the frame exists.
 */
#include "app/ops/status_line.h"

#include "app/state/app_settings.h"

void StatusLine(const wxString& text) {
  if (FeedbackInstalled() || appSettings == nullptr) {
    Feedback().StatusText(text);
  } else {
    appSettings->startupStatus += text;
  }
}
