// FrameFeedback: the main frame's side of OperationFeedback. Progress goes to
// the frame's event window, status text to its status window, questions to
// message boxes over the frame, and ReloadItems reloads its grid.
//
// The frame makes one when it is built and installs it for its whole life.
// Every call copes with windows already gone (the dialogs are destroyed
// before the frame).
//
// Yield lets the toolkit run at most once per YIELD_INTERVAL_MS (and at the
// first call after BeginProgress): a yield costs more than a row, and a
// Cancel press or a repaint waits no longer than a screen refresh or two.
// Between BeginItemChanges and EndItemChanges the status window is frozen
// as the grid is batched: its lines show when the changes end.

#ifndef QUILLCART_APP_UI_FRAME_FEEDBACK_H_
#define QUILLCART_APP_UI_FRAME_FEEDBACK_H_

#include <wx/stopwatch.h>

#include "app/state/operation_feedback.h"

class MainFrame;

constexpr long YIELD_INTERVAL_MS = 20;

class FrameFeedback : public OperationFeedback {
 public:
  explicit FrameFeedback(MainFrame* frame) : frame_(frame) {}

  void BeginProgress(int range) override;
  void ProgressLine(const wxString& line) override;
  void SetProgress(int done) override;
  void EndProgress() override;
  void Yield() override;
  bool CancelConfirmed() override;
  void Pause(int milliseconds) override;
  void StatusText(const wxString& text) override;
  void ReloadItems() override;
  void DisplayListEmptied() override;
  void DatabaseClosed() override;
  bool AskYesNo(const wxString& question) override;
  int AskChoice(const wxString& message, const wxString& caption,
                const wxArrayString& choices) override;
  void BeginItemChanges() override;
  void ItemAdded(const ShoppingItem& item) override;
  void ItemUpdated(const ShoppingItem& item) override;
  void EndItemChanges() override;

 private:
  MainFrame* frame_;
  wxStopWatch sinceYield_;
  bool yieldNow_ = true;
};

#endif  // QUILLCART_APP_UI_FRAME_FEEDBACK_H_
