// Create Template: a text file holding the heading line alone.

#include "app/model/item_text_line.h"
#include "app/ops/text_exchange.h"
#include "app/ops/text_output.h"
#include "app/state/operation_feedback.h"

void RunTemplate(const ChooseFile& choose) {
  OperationFeedback& feedback = Feedback();
  feedback.StatusText("\n");
  feedback.StatusText("Creating template file delimited by tabs...");
  feedback.StatusText("\n");
  wxString path;
  if (!choose(&path)) {
    feedback.StatusText("Create template canceled.");
    feedback.StatusText("\n");
    return;
  }
  std::unique_ptr<ReplacingFile> file =
      OpenTextTarget(path, "Creating template file: ", "Error opening the template file\n");
  if (!file) return;
  // A failed write makes the commit fail, which reports it.
  file->Write(TextHeadingLine());
  if (CommitTextTarget(*file, path)) {
    feedback.StatusText("Finished.");
    feedback.StatusText("\n");
  }
}
