// LongOperation marks a long operation (loading the grid, import, export,
// merge, backup) while it runs.
//
// Such an operation lets the toolkit process events after every record, so
// menu commands, grid edits and a close of the main window can arrive in the
// middle of it. While one runs, CheckDatabaseReady and the database commands
// refuse to start anything, and a close of the main window is deferred: the
// frame registers it with DeferClose and it is carried out once the
// operation has ended and its handler has returned, so nothing it uses (the
// frame, the database) is freed under it.

#ifndef QUILLCART_APP_STATE_LONG_OPERATION_H_
#define QUILLCART_APP_STATE_LONG_OPERATION_H_

#include <functional>

class LongOperation {
 public:
  LongOperation();
  ~LongOperation();
  LongOperation(const LongOperation&) = delete;
  LongOperation& operator=(const LongOperation&) = delete;

  static bool Running();

  // Runs close after the last running operation has ended (queued with
  // CallAfter); at once, queued the same way, when none is running.
  static void DeferClose(std::function<void()> close);
};

// The message of a command refused while a long operation runs.
constexpr char LONG_OPERATION_BUSY_TEXT[] = "Wait until the running operation has finished\n";

// Shows the busy message and returns true while a long operation runs.
bool RefuseWhileLongOperation();

#endif  // QUILLCART_APP_STATE_LONG_OPERATION_H_
