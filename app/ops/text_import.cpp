// Import: adds the items of a text file to the open database, asking what to
// do with each name that exists already.

#include <algorithm>
#include <memory>
#include <string>

#include <wx/filefn.h>
#include <wx/string.h>

#include "app/model/item_text_line.h"
#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "app/ops/status_line.h"
#include "app/ops/text_exchange.h"
#include "app/state/app_settings.h"
#include "app/state/file_path.h"
#include "app/state/long_operation.h"
#include "app/state/message_reporter.h"
#include "app/state/operation_feedback.h"
#include "dblib/engine/file_env.h"

namespace {

constexpr int kReportEvery = 10;
// The monitor's gauge shows the share of the file read.
constexpr int kGaugeRange = 100;
constexpr char kLineTotalSkipped[] = "Skipping object, its line total is too large: ";

wxString NameOf(const ShoppingItem& item) {
  return wxString::FromUTF8(TextFieldToUtf8(item.name, sizeof item.name));
}

wxString CountLine(const char* verb, int n) {
  return wxString::Format(n == 1 ? "%s %d object" : "%s %d objects", verb, n);
}

void StatusTotals(int imported, int updated) {
  Feedback().StatusText("Imported ");
  Feedback().StatusText(wxString::Format("%d", imported));
  StatusTextLine(" objects.");
  if (updated != 0) {
    Feedback().StatusText("Updated ");
    Feedback().StatusText(wxString::Format("%d", updated));
    StatusTextLine(" objects.");
  }
}

class Import {
 public:
  Import(FileStream& in, int64_t size)
      : in_(in), size_(size), reader_(in), parser_(FirstColumnName()) {}

  void Run();

 private:
  static std::string FirstColumnName() {
    return appSettings != nullptr ? appSettings->columnNames[0].utf8_string() : "Item Name";
  }
  // False when the user quit at the prompt.
  bool TakeLine(ShoppingItem& item);
  void Add(ShoppingItem& item);
  void Update(const ShoppingItem& item, ShoppingItem& stored);
  void ReportProgress();

  FileStream& in_;
  int64_t size_;
  ItemLineReader reader_;
  ItemLineParser parser_;
  int imported_ = 0;
  int updated_ = 0;
  int sinceReport_ = 0;
  bool updateAll_ = false;
};

void Import::ReportProgress() {
  OperationFeedback& feedback = Feedback();
  if (imported_ > 0) feedback.ProgressLine(CountLine("Imported", imported_));
  if (updated_ > 0) feedback.ProgressLine(CountLine("Updated", updated_));
  sinceReport_ = 0;
  const int64_t at = in_.Tell();
  if (size_ > 0 && at >= 0) {
    feedback.SetProgress(static_cast<int>(std::min<int64_t>(at, size_) * kGaugeRange / size_));
  }
}

void Import::Add(ShoppingItem& item) {
  Feedback().StatusText("Importing object: ");
  StatusTextLine(NameOf(item));
  if (!item.Store(0)) {
    Feedback().StatusText("Could not add:");
    Feedback().StatusText(NameOf(item));
    StatusTextLine(" to the database");
    return;
  }
  Feedback().ItemAdded(item);
  ++imported_;
  ++sinceReport_;
}

void Import::Update(const ShoppingItem& item, ShoppingItem& stored) {
  ++sinceReport_;
  // Found by the name lookup: stored holds the stored item's address.
  if (!stored.Reread()) {
    StatusTextLine("Error reading object!");
    Feedback().StatusText(NameOf(item));
    StatusTextLine(" was not updated");
    return;
  }
  Feedback().StatusText("Updating object: ");
  StatusTextLine(NameOf(stored));
  if (stored == item) {
    ++updated_;
    return;
  }
  if (!stored.ApplyChanges(item)) {
    Feedback().StatusText("Could not update item: ");
    Feedback().StatusText(NameOf(item));
    StatusTextLine(" in the database");
    // The row shows what is stored: the item as it was.
    if (stored.Reread()) Feedback().ItemUpdated(stored);
    return;
  }
  ++updated_;
  // The row shows what is stored: a name that differed only in letter case
  // keeps its stored form.
  if (stored.Reread()) Feedback().ItemUpdated(stored);
}

bool Import::TakeLine(ShoppingItem& item) {
  ShoppingItem stored(appSettings->database);
  stored.SetName(item.name);
  if (!stored.Exists()) {
    Add(item);
    return true;
  }
  int choice = kImportUpdateAll;
  if (!updateAll_) {
    choice = Feedback().AskChoice(DuplicateQuestion(NameOf(item)), IMPORT_CHOICE_CAPTION,
                                  DuplicateChoices());
  }
  switch (choice) {
    case kImportUpdateAll:
      updateAll_ = true;
      [[fallthrough]];
    case kImportUpdate:
      Update(item, stored);
      return true;
    case kImportSkip:
      Feedback().StatusText("Skipping update for object: ");
      StatusTextLine(NameOf(item));
      return true;
    case kImportQuit:
      StatusTextLine("Import cancled.");
      StatusTotals(imported_, updated_);
      return false;
    default:  // the dialog's own Cancel
      return true;
  }
}

void Import::Run() {
  OperationFeedback& feedback = Feedback();
  feedback.BeginProgress(kGaugeRange);
  feedback.ProgressLine("Importing objects...");
  feedback.BeginItemChanges();
  std::string line;
  ShoppingItem item(appSettings->database);
  for (;;) {
    if (sinceReport_ >= kReportEvery) ReportProgress();
    feedback.Yield();
    if (feedback.CancelConfirmed()) {
      feedback.EndProgress();
      StatusTextLine("Import operation canceled");
      feedback.EndItemChanges();
      return;
    }
    if (!reader_.Next(&line)) {
      if (reader_.ReadFailed()) {
        // Not the end of the file: the lines after it were never seen.
        feedback.EndItemChanges();
        feedback.EndProgress();
        messageReporter->ShowMessage(READ_IMPORT_ERROR_TEXT, " ", " ");
        feedback.StatusText(READ_IMPORT_ERROR_TEXT);
        StatusTotals(imported_, updated_);
        return;
      }
      break;
    }
    const ItemLineKind kind = parser_.Parse(line, &item);
    if (kind == ItemLineKind::kSkip) continue;
    if (kind == ItemLineKind::kLineTotalTooLarge) {
      // Stored, it would show and export as "inf".
      Feedback().StatusText(kLineTotalSkipped);
      StatusTextLine(NameOf(item));
      continue;
    }
    if (kind == ItemLineKind::kTooManyFields) {
      StatusTextLine("Parse error!");
      StatusTextLine("Import operation canceled.");
      break;
    }
    if (!TakeLine(item)) {
      // Quit at the prompt: the monitor stays as it is.
      feedback.EndItemChanges();
      return;
    }
  }
  feedback.EndItemChanges();
  StatusTotals(imported_, updated_);
  feedback.Pause(END_PAUSE_MS);
  feedback.ProgressLine("Import complete");
  feedback.ProgressLine("Closing event monitor...");
  feedback.EndProgress();
}

}  // namespace

wxString DuplicateQuestion(const wxString& name) {
  return name + " entry already exists.\n Select your choice and click on OK";
}

wxArrayString DuplicateChoices() {
  wxArrayString choices;
  choices.Add("Update this entry");
  choices.Add("Skip this entry");
  choices.Add("Update all entries without prompting");
  choices.Add("Quit this import");
  return choices;
}

void RunImport(const ChooseFile& choose) {
  Feedback().StatusText("\n");
  StatusTextLine("Importing database from ASCII file delimited by tabs...");
  wxString path;
  if (!choose(&path)) {
    StatusTextLine("Import canceled.");
    return;
  }
  const std::string bytes = FilePathBytes(path);
  std::unique_ptr<FileStream> in = GetFileEnv()->Open(bytes.c_str(), false);
  Feedback().StatusText("Importing database from: ");
  StatusTextLine(path);
  // A folder opens as a stream on this platform but reads nothing.
  if (!in || wxDirExists(path)) {
    Feedback().StatusText("Could not open file: ");
    StatusTextLine(path);
    return;
  }
  // Commands that would change the database wait meanwhile.
  LongOperation busy;
  Import(*in, GetFileEnv()->Size(bytes.c_str())).Run();
  in->Close();
}
