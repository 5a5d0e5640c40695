#include "app/ops/merge_database.h"

#include <wx/arrstr.h>

#include "app/model/item_block_scan.h"
#include "app/model/item_constants.h"
#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "app/ops/database_errors.h"
#include "app/ops/database_pair.h"
#include "app/ops/status_line.h"
#include "app/state/app_settings.h"
#include "app/state/file_path.h"
#include "app/state/long_operation.h"
#include "app/state/message_reporter.h"
#include "app/state/operation_feedback.h"
#include "dblib/objects/object_database.h"

namespace {

constexpr int kReadOnly = 0;
// Progress lines come after every this many items merged or updated.
constexpr int kProgressStep = 10;
constexpr char kExiting[] = "Exiting the merge operation";

wxString NameOf(const ShoppingItem& item) {
  return wxString::FromUTF8(TextFieldToUtf8(item.name, sizeof item.name));
}

void Status(const wxString& text) { Feedback().StatusText(text); }

void Message(const wxString& text) { messageReporter->ShowMessage(text, " ", " "); }

void StatusTotals(const MergeCounts& counts) {
  Status(wxString::Format("Merged %d objects.\n", counts.merged));
  if (counts.updated != 0) Status(wxString::Format("Updated %d objects.\n", counts.updated));
}

// One merge run: the other database, the counters and how it ended.
class Merger {
 public:
  explicit Merger(ObjectDatabase& other) : other_(other), source_(&other) {}

  MergeEnd Run() {
    ScanFailure failure = ScanFailure::kNone;
    const ScanResult scan =
        ScanObjects(other_.GetDataFile(), ITEM_CLASS_ID, ITEM_OBJECT_SIZE,
                    [&](Int32LE at) { return Visit(at); }, &failure, [&] { return AtPosition(); });
    if (scan == ScanResult::kFailed && end_ == MergeEnd::kComplete) {
      // A header that cannot be read is not the end of the file.
      Message(failure == ScanFailure::kObjectHeader ? "Error reading object header\n"
                                                    : "Error reading block header\n");
      WriteDatabaseErrors(&other_);
      end_ = MergeEnd::kFailed;
    }
    return end_;
  }

  const MergeCounts& Counts() const { return counts_; }

 private:
  // At every block position, before the end is tested: so the tenth item
  // merged is logged even when it is the last.
  ScanStep AtPosition() {
    if (sinceLine_ >= kProgressStep) {
      if (counts_.merged > 0) {
        Feedback().ProgressLine(wxString::Format("Merged %d objects", counts_.merged));
      }
      if (counts_.updated > 0) {
        Feedback().ProgressLine(wxString::Format("Updated %d objects", counts_.updated));
      }
      sinceLine_ = 0;
    }
    Feedback().Yield();
    if (Feedback().CancelConfirmed()) return Stop(MergeEnd::kCancelled);
    return ScanStep::kContinue;
  }

  ScanStep Visit(Int32LE at) {
    if (!source_.ReadAt(at)) {
      Message("Error reading database object\n");
      WriteDatabaseErrors(&other_);
      return Stop(MergeEnd::kFailed);
    }
    ShoppingItem target(appSettings->database);
    target.CopyFrom(source_, 0);
    const wxString name = NameOf(target);
    if (!target.Exists()) return Add(target, name);

    int choice = updateAll_ ? static_cast<int>(MergeChoice::kUpdateAll)
                            : Feedback().AskChoice(
                                  name + " entry already exists.\n Select your choice and click on OK",
                                  "Merging objects", MergeChoiceTexts());
    switch (choice) {
      case static_cast<int>(MergeChoice::kUpdateAll):
        updateAll_ = true;
        [[fallthrough]];
      case static_cast<int>(MergeChoice::kUpdate):
        Update(target, name);
        return ScanStep::kContinue;
      case static_cast<int>(MergeChoice::kSkip):
        Status("Skipping update for object: " + name + "\n");
        return ScanStep::kContinue;
      case static_cast<int>(MergeChoice::kQuit):
        return Stop(MergeEnd::kQuit);
      default:  // the question's own Cancel: passed over
        return ScanStep::kContinue;
    }
  }

  ScanStep Add(ShoppingItem& target, const wxString& name) {
    Status("Merging object: " + name + "\n");
    if (!target.Store(0)) {
      Status("Could not add:" + name + " to the database" + "\n");
      WriteDatabaseErrors(appSettings->database);
      return Stop(MergeEnd::kFailed);
    }
    Feedback().ItemAdded(target);
    ++counts_.merged;
    ++sinceLine_;
    return ScanStep::kContinue;
  }

  // The lookup left target at the stored item's address. A failed update is
  // reported and not counted; the merge goes on.
  void Update(ShoppingItem& target, const wxString& name) {
    if (!target.Reread()) {
      Status(wxString("Error reading object!") + "\n");
      Status(name + " was not updated" + "\n");
      return;
    }
    Status("Updating object: " + NameOf(target) + "\n");
    if (!(target == source_)) {
      if (!target.ApplyChanges(source_)) {
        Status("Could not update item: " + name + " in the database\n");
        // The row shows what is stored: the item as it was.
        if (target.Reread()) Feedback().ItemUpdated(target);
        return;
      }
      // The row shows the item as stored now.
      if (target.Reread()) Feedback().ItemUpdated(target);
    }
    ++counts_.updated;
    ++sinceLine_;
  }

  ScanStep Stop(MergeEnd end) {
    end_ = end;
    return ScanStep::kStop;
  }

  ObjectDatabase& other_;
  ShoppingItem source_;
  MergeCounts counts_;
  int sinceLine_ = 0;
  bool updateAll_ = false;
  MergeEnd end_ = MergeEnd::kComplete;
};

}  // namespace

wxArrayString MergeChoiceTexts() {
  wxArrayString texts;
  texts.Add("Update this entry");
  texts.Add("Skip this entry");
  texts.Add("Update all entries without prompting");
  texts.Add("Quit this merge");
  return texts;
}

MergeEnd MergeDatabaseFrom(const wxString& chosenPath, MergeCounts* counts) {
  if (appSettings == nullptr || appSettings->database == nullptr) return MergeEnd::kNotOpened;
  const DatabasePair names = DerivedDatabasePair(chosenPath);

  // Opened read-only and without its index; an open of an existing file
  // only, so nothing is created in place of a missing one.
  ObjectDatabase other;
  if (other.OpenDataFile(FilePathBytes(names.dataName).c_str(), kReadOnly) != 0) {
    Message("Error opening the merge database copy!\n Exiting the merge operation");
    WriteDatabaseErrors(&other);
    return MergeEnd::kNotOpened;
  }
  if (static_cast<int>(other.GetDataFile()->FindBlock(0)) == 0) {
    Status("No database blocks found in file: " + names.dataName + "\n");
    Status(wxString(kExiting) + "\n");
    return MergeEnd::kNoBlocks;
  }

  LongOperation busy;
  Status(wxString("Merging...") + "\n");
  Feedback().BeginProgress(0);  // the merge logs lines; its gauge stays empty
  Feedback().BeginItemChanges();
  Merger merger(other);
  const MergeEnd end = merger.Run();
  if (counts != nullptr) *counts = merger.Counts();
  switch (end) {
    case MergeEnd::kComplete:
      Feedback().EndItemChanges();
      StatusTotals(merger.Counts());
      Feedback().Pause(END_PAUSE_MS);
      Feedback().ProgressLine("Merge complete");
      Feedback().ProgressLine("Closing event monitor...");
      Feedback().EndProgress();
      break;
    case MergeEnd::kCancelled:
      Feedback().EndProgress();
      Status(wxString("Merge operation canceled") + "\n");
      Feedback().EndItemChanges();
      break;
    case MergeEnd::kQuit:
      // The monitor stays up with its last lines.
      Status(wxString("Merge cancled.") + "\n");
      StatusTotals(merger.Counts());
      Feedback().EndItemChanges();
      break;
    default:
      Status(wxString(kExiting) + "\n");
      Feedback().EndItemChanges();
      break;
  }
  return end;
}
