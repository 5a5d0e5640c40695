// EventWindow, the "Database Event Window": the progress monitor of the long
// operations (loading the grid, export, import, merge, backup).
//
// A modeless dialog, built once and hidden by the main frame, with a gauge,
// a read-only log and a Cancel button. Cancel only counts presses; the
// operation polls the count after every record (CancelConfirmed) and stops
// when the user confirms. Closing the window from its title bar hides it and
// is not a cancel.
//
// An operation follows this protocol:
//   LongOperation busy;                 // refuses other commands meanwhile
//   window->Reset(); window->gauge->SetRange(count); window->Show(true);
//   window->AppendLine("...");
//   for each record:
//     YieldToToolkit();                 // lets the Cancel press arrive
//     ... ; window->gauge->SetValue(done);
//     if (CancelConfirmed(window, parent)) { stop by the operation's rules }
//   PauseWithEvents(1000); window->AppendLine("..."); window->Close();

#ifndef QUILLCART_APP_UI_EVENT_WINDOW_H_
#define QUILLCART_APP_UI_EVENT_WINDOW_H_

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/gauge.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "app/state/operation_feedback.h"

// Window ids (below the toolkit's limit of 32767 and clear of its reserved
// range).
constexpr int ID_EVENT_WINDOW = 16110;
constexpr int ID_EVENT_CANCEL = 16111;

class EventWindow : public wxDialog {
 public:
  EventWindow(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
              const wxSize& size, long style, const wxString& name);
  ~EventWindow() override;

  // Counts one press of Cancel; nothing else.
  void OnCancel(wxCommandEvent& event);
  // Appends line and "\n" to the log.
  void AppendLine(const wxString& line);
  // cancelCount := 0; gauge value 0 and log cleared (the range stays).
  void Reset();
  // Reset, then hide. (Deliberately hides wxWindow::Close: the window is
  // never destroyed by its users, only hidden.)
  void Close();

  // Owned by the window as its children; destroyed with it.
  wxStaticBox* box = nullptr;
  wxGauge* gauge = nullptr;
  wxTextCtrl* logText = nullptr;
  wxButton* cancelButton = nullptr;
  wxFont* logFont = nullptr;
  int cancelCount = 0;

 private:
  wxDECLARE_EVENT_TABLE();
};

// Builds the window and its controls, modeless and hidden; null when the
// window could not be created.
EventWindow* BuildEventWindow(wxWindow* parent);

// After each record: false at once when Cancel was not pressed; otherwise
// asks CANCEL_QUESTION_TEXT over parent. Yes: true (stop). No: the presses
// are forgotten (cancelCount := 0) and false.
bool CancelConfirmed(EventWindow* window, wxWindow* parent);

// Lets the toolkit process pending events once. Does nothing when a yield is
// already running further up the stack (never a nested yield).
void YieldToToolkit();

// The pause at the end of an operation: milliseconds long, processing events
// meanwhile in short steps.
void PauseWithEvents(int milliseconds);

#endif  // QUILLCART_APP_UI_EVENT_WINDOW_H_
