#include "app/ui/frame_feedback.h"

#include <wx/choicdlg.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "app/state/message_reporter.h"
#include "app/ui/display_list_dialog.h"
#include "app/ui/event_window.h"
#include "app/ui/main_frame.h"

void FrameFeedback::BeginProgress(int range) {
  yieldNow_ = true;
  EventWindow* window = frame_->eventWindow;
  if (window == nullptr) return;
  // Presses of Cancel and log lines left over from an earlier operation
  // (one that stopped with the window shown) do not count. The first load,
  // while the frame is being built and not yet shown, keeps the line of
  // the grid's construction.
  if (frame_->IsShown()) {
    window->Reset();
  } else {
    window->cancelCount = 0;
    window->gauge->SetValue(0);
  }
  window->gauge->SetRange(range > 0 ? range : 1);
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

void FrameFeedback::Yield() {
  if (!yieldNow_ && sinceYield_.Time() < YIELD_INTERVAL_MS) return;
  yieldNow_ = false;
  YieldToToolkit();
  sinceYield_.Start();
}

bool FrameFeedback::CancelConfirmed() { return ::CancelConfirmed(frame_->eventWindow, frame_); }

void FrameFeedback::Pause(int milliseconds) { PauseWithEvents(milliseconds); }

void FrameFeedback::StatusText(const wxString& text) { frame_->AppendStatus(text); }

void FrameFeedback::ReloadItems() { frame_->ReloadGrid(); }

void FrameFeedback::DisplayListEmptied() {
  if (frame_->displayDialog != nullptr) frame_->displayDialog->ListEmptied();
}

void FrameFeedback::DatabaseClosed() {
  DisplayListEmptied();
  // Emptied, not reloaded: a reload would report the closed database.
  if (frame_->grid != nullptr) frame_->ClearGrid();
}

bool FrameFeedback::AskYesNo(const wxString& question) { return ::AskYesNo(question, frame_); }

int FrameFeedback::AskChoice(const wxString& message, const wxString& caption,
                             const wxArrayString& choices) {
  wxSingleChoiceDialog dialog(frame_, message, caption, choices);
  // Room for every choice without scrolling: the toolkit's list shows only
  // some rows by default.
  for (wxWindow* child : dialog.GetChildren()) {
    auto* list = dynamic_cast<wxListBox*>(child);
    if (list == nullptr || dialog.GetSizer() == nullptr) continue;
    const int rows = static_cast<int>(choices.size());
    const int rowHeight = list->GetCharHeight() * 3 / 2 + 4;
    list->SetMinSize(wxSize(list->GetBestSize().x, rows * rowHeight + 8));
    dialog.GetSizer()->SetSizeHints(&dialog);
    dialog.Centre();
  }
  return dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
}

void FrameFeedback::BeginItemChanges() {
  if (frame_->grid != nullptr) frame_->grid->BeginBatch();
  if (frame_->statusWindow != nullptr) frame_->statusWindow->Freeze();
}

void FrameFeedback::ItemAdded(const ShoppingItem& item) {
  if (frame_->grid != nullptr) frame_->InsertItemRow(item);
}

void FrameFeedback::ItemUpdated(const ShoppingItem& item) {
  if (frame_->grid == nullptr) return;
  // Row -1 would mean the remembered row: only a row of this name is filled.
  const int row = frame_->FindItemRow(item);
  if (row >= 0) frame_->FillItemRow(item, row);
}

void FrameFeedback::EndItemChanges() {
  if (frame_->statusWindow != nullptr && frame_->statusWindow->IsFrozen()) {
    frame_->statusWindow->Thaw();
  }
  if (frame_->grid == nullptr) return;
  frame_->grid->EndBatch();
  frame_->ShowGrid();
}
