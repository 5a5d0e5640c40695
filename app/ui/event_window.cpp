/*
 * Implements the progress monitor. BuildEventWindow makes a hidden dialog with a gauge, a
 * read-only log and a Cancel button. OnCancel only raises cancelCount. CancelConfirmed polls that
 * count and clears it when the user answers No. Reset and Close return the gauge and log to empty.
 * YieldToToolkit and PauseWithEvents let pending events, Cancel presses among them, run while an
 * operation goes on.
 */
#include "app/ui/event_window.h"

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "app/state/message_reporter.h"

wxBEGIN_EVENT_TABLE(EventWindow, wxDialog)
  EVT_BUTTON(ID_EVENT_CANCEL, EventWindow::OnCancel)
wxEND_EVENT_TABLE()

namespace {

constexpr char kTitle[] = "Database Event Window";
constexpr int kGaugeRange = 1000;
// PauseWithEvents sleeps this long between yields, so a 1000 ms pause takes about 100 steps, plus
// the time the yields themselves take.
constexpr int kPauseStepMillis = 10;

long GaugeStyle() {
  long style = wxGA_HORIZONTAL;
  return style | wxNO_BORDER;
}

}  // namespace

EventWindow::EventWindow(wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name) {}

EventWindow::~EventWindow() {
  // The controls are children and go with the window; the font is ours.
  delete logFont;
}

void EventWindow::OnCancel(wxCommandEvent&) { ++cancelCount; }

void EventWindow::AppendLine(const wxString& line) {
  if (logText == nullptr) return;
  logText->AppendText(line + "\n");
}

void EventWindow::Reset() {
  cancelCount = 0;
  // The count is cleared before this check, so a window without its gauge or log still forgets
  // earlier Cancel presses.
  if (gauge == nullptr || logText == nullptr) return;
  gauge->SetValue(0);
  logText->Clear();
}

void EventWindow::Close() {
  // Reset runs before Hide, so the next Show starts with a zero gauge, an empty log and no
  // leftover presses.
  Reset();
  Hide();
}

EventWindow* BuildEventWindow(wxWindow* parent) {
  auto* window = new (std::nothrow)
      EventWindow(parent, ID_EVENT_WINDOW, kTitle, wxPoint(50, 50), wxSize(350, 320),
                  wxCAPTION | wxRAISED_BORDER | wxSYSTEM_MENU | wxRESIZE_BORDER, kTitle);
  if (window == nullptr) return nullptr;

  // Positions are in the client area.
  window->box = new wxStaticBox(window, wxID_ANY, "Progress Monitor", wxPoint(7, 12),
                                wxSize(330, 230), 0, "groupBox");
  window->gauge = new wxGauge(window, wxID_ANY, kGaugeRange, wxPoint(16, 30), wxSize(310, 44),
                              GaugeStyle(), wxDefaultValidator, "gauge");
  // Green progress. No blue background: GTK 3 paints a background colour over
  // the whole bar, progress included, and the gauge would show nothing.
  window->gauge->SetForegroundColour(*wxGREEN);
  window->logText = new wxTextCtrl(window, wxID_ANY, wxEmptyString, wxPoint(16, 82),
                                   wxSize(310, 150), wxTE_MULTILINE | wxTE_READONLY,
                                   wxDefaultValidator, "text");
  window->logFont = new wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
  window->logText->SetFont(*window->logFont);
  window->cancelButton = new wxButton(window, ID_EVENT_CANCEL, "Cancel", wxPoint(142, 255),
                                      wxSize(46, 25), 0, wxDefaultValidator, "button");
  window->Hide();
  return window;
}

bool CancelConfirmed(EventWindow* window, wxWindow* parent) {
  // With no press counted it returns false without asking, so polling after every record costs no
  // message box.
  if (window == nullptr || window->cancelCount == 0) return false;
  if (AskYesNo(CANCEL_QUESTION_TEXT, parent)) return true;
  // After No, the next poll asks again only once Cancel has been pressed anew.
  window->cancelCount = 0;
  return false;
}

void YieldToToolkit() {
  if (wxTheApp != nullptr) wxTheApp->Yield(true);
}

void PauseWithEvents(int milliseconds) {
  wxStopWatch clock;
  // Time is checked before each step, so a pause of zero or less returns without yielding. A
  // positive pause can overrun by up to one step plus one yield.
  while (clock.Time() < milliseconds) {
    YieldToToolkit();
    wxMilliSleep(kPauseStepMillis);
  }
}
