// Loading every item into the grid, in name order, with the progress
// monitor (OperationFeedback) showing progress and offering Cancel. The load
// lets the toolkit process events after every item; it runs as a LongOperation so that commands which
// would change the database or the grid are refused meanwhile and a close of
// the frame waits until it has ended.

#include <wx/grid.h>

#include <algorithm>

#include "app/model/item_key.h"
#include "app/model/load_progress.h"
#include "app/model/shopping_item.h"
#include "app/ops/display_list_fill.h"
#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/state/message_reporter.h"
#include "app/state/operation_feedback.h"
#include "app/ui/main_frame.h"
#include "app/ui/ui_text.h"
#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"

namespace {

// The gauge is about 300 pixels wide; redrawing it for each of 10,000 items
// would cost more than filling their rows, so it moves once a pixel's worth
// of items is done (and at the last one).
constexpr int kGaugeSteps = 300;

}  // namespace

void MainFrame::LoadAllItems(int count) {
  if (count <= 0) return;
  if (appSettings == nullptr || appSettings->database == nullptr) return;
  IndexTree* tree = appSettings->database->GetIndex(0);
  if (tree == nullptr) return;

  LongOperation busy;
  if (grid->GetNumberRows() < count) grid->InsertRows(0, count - grid->GetNumberRows());

  LoadProgress progress(count);
  OperationFeedback& feedback = Feedback();
  feedback.BeginProgress(count);
  feedback.ProgressLine("Initializing the database engine...");

  ShoppingItem item(appSettings->database);
  // The walk ends with 0 at the end of the list and on a failure alike; only
  // the tree's error code tells them apart, so start from a clean one.
  const bool headerRead = tree->HeaderChanged(1) != DB_HEADER_UNREADABLE;
  tree->SetError(DB_ERR_NONE);
  grid->BeginBatch();
  feedback.ProgressLine("Loading the database entires...");

  const int gaugeEvery = std::max(1, count / kGaugeSteps);
  bool complete = true;
  int row = 0;
  ItemKey key;
  ItemKey scratch;
  int found = headerRead ? tree->First(key, 0) : 0;
  for (; found; found = tree->Next(key, scratch, 0)) {
    if (!item.ReadAt(key.ObjectAddress())) {
      messageReporter->ShowMessage(READ_OBJECT_ERROR_TEXT, " ", " ");
      complete = false;
      break;
    }
    feedback.Yield();
    // The index may hold more keys than it did when the rows were counted.
    if (row >= grid->GetNumberRows()) grid->AppendRows(1);
    FillItemRow(item, row);
    ++row;
    if (row % gaugeEvery == 0 || row == count) feedback.SetProgress(std::min(row, count));
    if (progress.Advance()) {
      feedback.ProgressLine(FromUtf8(LoadProgressLine(progress.Total(), count)));
    }
    if (feedback.CancelConfirmed()) {
      complete = false;
      break;
    }
  }

  if (complete && (!headerRead || tree->GetError() != DB_ERR_NONE)) {
    // The index could not be read on: the rows so far stay, but the list is
    // not complete and must not look it.
    messageReporter->ShowMessage(READ_OBJECT_ERROR_TEXT, " ", " ");
    complete = false;
  }
  if (!complete) {
    feedback.EndProgress();
    grid->EndBatch();
    ShowGrid();
    return;
  }
  grid->EndBatch();
  ShowGrid();
  currentRow = 0;
  currentCol = 0;
  currentName = ItemNameAt(0);
  feedback.Pause(LOAD_END_PAUSE_MS);
  feedback.ProgressLine("Database initialization complete");
  feedback.ProgressLine("Closing event monitor...");
  feedback.EndProgress();
}
