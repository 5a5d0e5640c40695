// OperationFeedback: what a long operation tells the user and asks, without
// knowing which windows show it.
//
// Operations in app/ops (rebuild, search, export, import, merge, backup) and
// the grid load report progress, log lines, status-window text and their
// questions only through Feedback(). The main frame installs the
// implementation that drives its event window, status window and message
// boxes (app/ui/frame_feedback.h); while none is installed, a silent one
// answers: no output, never cancelled, every question answered No/Cancel.
// Tests install a fake that records or scripts what they need.
//
// The progress protocol of an operation:
//   LongOperation busy;                       // refuses other commands meanwhile
//   Feedback().BeginProgress(count);
//   Feedback().ProgressLine("...");
//   for each record:
//     Feedback().Yield();                     // lets a Cancel press arrive
//     ... ; Feedback().SetProgress(done);
//     if (Feedback().CancelConfirmed()) { stop by the operation's rules }
//   Feedback().Pause(1000); Feedback().ProgressLine("..."); Feedback().EndProgress();

#ifndef QUILLCART_APP_STATE_OPERATION_FEEDBACK_H_
#define QUILLCART_APP_STATE_OPERATION_FEEDBACK_H_

#include <wx/arrstr.h>
#include <wx/string.h>

class ShoppingItem;

class OperationFeedback {
 public:
  virtual ~OperationFeedback();

  // The progress monitor. BeginProgress forgets earlier Cancel presses,
  // clears the log, sets the gauge's range and value 0 and shows the
  // monitor; EndProgress clears and hides it.
  virtual void BeginProgress(int range);
  // One line in the monitor's log ("\n" is added).
  virtual void ProgressLine(const wxString& line);
  virtual void SetProgress(int done);
  virtual void EndProgress();

  // Lets the toolkit process pending events once.
  virtual void Yield();
  // True when Cancel was pressed since the last call and the user confirmed
  // with Yes; a No forgets the presses.
  virtual bool CancelConfirmed();
  // The pause at the end of an operation, processing events meanwhile.
  virtual void Pause(int milliseconds);

  // Appended to the main window's status window as it stands.
  virtual void StatusText(const wxString& text);
  // Reloads the item grid from the open database.
  virtual void ReloadItems();
  // The display list was emptied because another database was opened:
  // whatever showed one of its items shows nothing now.
  virtual void DisplayListEmptied();
  // The open database was closed because it could no longer be used (and
  // the display list emptied): everything shows that none is open, as after
  // a failed open at start-up: the grid empty, no name in the status bar,
  // nothing in the display dialog.
  virtual void DatabaseClosed();

  // The program's yes/no question; true for Yes.
  virtual bool AskYesNo(const wxString& question);
  // A single-choice question: the index chosen, -1 for Cancel.
  virtual int AskChoice(const wxString& message, const wxString& caption,
                        const wxArrayString& choices);

  // Items an operation adds or changes one by one (the import), shown in
  // the item grid as they go: between Begin and End the grid is not
  // redrawn; ItemAdded inserts the item's row at its sorted place,
  // ItemUpdated refills the row of the item's name from the item given.
  virtual void BeginItemChanges();
  virtual void ItemAdded(const ShoppingItem& item);
  virtual void ItemUpdated(const ShoppingItem& item);
  virtual void EndItemChanges();
};

// The installed feedback, or the silent one.
OperationFeedback& Feedback();

// Installs feedback (not owned); null goes back to the silent one.
void InstallFeedback(OperationFeedback* feedback);
// Whether one is installed (else Feedback() is the silent one).
bool FeedbackInstalled();

// The question asked when Cancel was pressed during an operation.
constexpr char CANCEL_QUESTION_TEXT[] = "Are you sure you want to cancel this operation\n";

#endif  // QUILLCART_APP_STATE_OPERATION_FEEDBACK_H_
