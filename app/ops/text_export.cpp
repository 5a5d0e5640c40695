// Export: the display list's items (every item when it is empty), one line
// each, with progress and Cancel.

#include <wx/string.h>

#include "app/model/item_text_line.h"
#include "app/model/shopping_item.h"
#include "app/ops/display_browse.h"
#include "app/ops/display_list.h"
#include "app/ops/display_list_fill.h"
#include "app/ops/status_line.h"
#include "app/ops/text_exchange.h"
#include "app/ops/text_output.h"
#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/state/message_reporter.h"
#include "app/state/operation_feedback.h"

void RunExport(const ChooseFile& choose) {
  OperationFeedback& feedback = Feedback();
  feedback.StatusText("\n");
  StatusTextLine("Exporting database to ASCII file delimited by tabs...");
  const int count = displayList.IsEmpty() ? FillAllItemsList() : CountDisplayList();
  // The fill has shown why; an export of part of the list would pass for all of it.
  if (count == FILL_FAILED) return;
  const int step = count / 10;

  wxString path;
  if (!choose(&path)) {
    StatusTextLine("Export canceled.");
    return;
  }
  std::unique_ptr<ReplacingFile> file =
      OpenTextTarget(path, "Exporting database to: ", "Error opening the export file\n");
  if (!file) return;
  file->Write(TextHeadingLine());

  // Commands that would change the list or the database wait meanwhile.
  LongOperation busy;
  displayList.MoveFirst();
  feedback.BeginProgress(count);
  feedback.ProgressLine("Exporting database...");
  ShoppingItem item(appSettings->database);
  int done = 0;
  int written = 0;
  int sinceLine = 0;
  for (bool more = displayList.AtEntry(); more; more = displayList.MoveNext()) {
    const ListedItem listed =
        ReadListedItem(displayList, appSettings->database, displayList.CursorValue(), item);
    if (listed == ListedItem::kUnreadable) {
      // A line left out would go unnoticed: keep the old file instead.
      feedback.EndProgress();
      file->Discard();
      messageReporter->ShowMessage(READ_OBJECT_ERROR_TEXT, " ", " ");
      return;
    }
    if (listed == ListedItem::kGone) {
      // Deleted since the list was made, or its block holds another item.
      feedback.StatusText(ITEM_GONE_TEXT);
    } else if (file->Write(BuildItemLine(item))) {
      ++written;
    } else {
      feedback.EndProgress();
      file->Discard();
      ReportTextWriteError(path);
      return;
    }
    feedback.SetProgress(++done);
    if (++sinceLine >= step) {
      feedback.ProgressLine(wxString::Format("Exported %d out of a %d objects", written, count));
      sinceLine = 0;
    }
    feedback.Yield();
    if (feedback.CancelConfirmed()) {
      feedback.EndProgress();
      StatusTextLine("Export operation canceled");
      // The lines written so far are the file's contents.
      CommitTextTarget(*file, path);
      return;
    }
  }
  if (!CommitTextTarget(*file, path)) {
    feedback.EndProgress();
    return;
  }
  feedback.StatusText("Exported ");
  feedback.StatusText(wxString::Format("%d", written));
  StatusTextLine(" objects.");
  feedback.Pause(END_PAUSE_MS);
  feedback.ProgressLine("Export complete");
  feedback.ProgressLine("Closing event monitor...");
  feedback.EndProgress();
}
