/*
 * Counts the LongOperation objects alive and holds one deferred close, which is queued with
 * CallAfter when the count falls to zero or is zero already.
 */
#include "app/state/long_operation.h"

#include <wx/app.h>

#include <utility>

#include "app/state/message_reporter.h"

namespace {

int runningCount = 0;
std::function<void()> pendingClose;

void QueuePendingClose() {
  if (!pendingClose || wxTheApp == nullptr) return;
  // Cleared before it is queued, so the close is queued only once and a later DeferClose starts
  // afresh.
  std::function<void()> close = std::move(pendingClose);
  pendingClose = nullptr;
  wxTheApp->CallAfter([close] { close(); });
}

}  // namespace

LongOperation::LongOperation() { ++runningCount; }

LongOperation::~LongOperation() {
  --runningCount;
  if (runningCount == 0) QueuePendingClose();
}

bool LongOperation::Running() { return runningCount > 0; }

void LongOperation::DeferClose(std::function<void()> close) {
  pendingClose = std::move(close);
  if (runningCount == 0) QueuePendingClose();
}

bool RefuseWhileLongOperation() {
  if (!LongOperation::Running()) return false;
  messageReporter->ShowMessage(LONG_OPERATION_BUSY_TEXT, " ", " ");
  return true;
}
