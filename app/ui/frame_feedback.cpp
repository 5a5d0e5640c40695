#include "app/ui/frame_feedback.h"

#include <wx/choicdlg.h>

#include "app/state/message_reporter.h"
#include "app/ui/event_window.h"
#include "app/ui/main_frame.h"

void FrameFeedback::BeginProgress(int range) {
  EventWindow* window = frame_->eventWindow;
  if (window == nullptr) return;
  // Presses of Cancel left over from an earlier operation do not count.
  window->cancelCount = 0;
  window->gauge->SetRange(range > 0 ? range : 1);
  window->gauge->SetValue(0);
  window->Show(true);
}

void FrameFeedback::ProgressLine(const wxString& line) {
  if (frame_->eventWindow != nullptr) frame_->eventWindow->AppendLine(line);
}

void FrameFeedback::SetProgress(int done) {
  EventWindow* window = frame_->eventWindow;
  if (window == nullptr) return;
  if (done > window->gauge->GetRange()) done = window->gauge->GetRange();
  window->gauge->SetValue(done);
}

void FrameFeedback::EndProgress() {
  if (frame_->eventWindow != nullptr) frame_->eventWindow->Close();
}

void FrameFeedback::Yield() { YieldToToolkit(); }

bool FrameFeedback::CancelConfirmed() { return ::CancelConfirmed(frame_->eventWindow, frame_); }

void FrameFeedback::Pause(int milliseconds) { PauseWithEvents(milliseconds); }

void FrameFeedback::StatusText(const wxString& text) { frame_->AppendStatus(text); }

void FrameFeedback::ReloadItems() { frame_->ReloadGrid(); }

bool FrameFeedback::AskYesNo(const wxString& question) { return ::AskYesNo(question, frame_); }

int FrameFeedback::AskChoice(const wxString& message, const wxString& caption,
                             const wxArrayString& choices) {
  return wxGetSingleChoiceIndex(message, caption, choices, frame_);
}
