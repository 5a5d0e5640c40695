/*
 * Default OperationFeedback bodies do nothing and decline every question, and one static instance
 * of that base class is what Feedback() returns until InstallFeedback stores the address of
 * another object.
 */
#include "app/state/operation_feedback.h"

namespace {

OperationFeedback silentFeedback;
// Not owned: the installed object must outlive its installation, because Feedback() dereferences
// this pointer on every call; passing null brings silentFeedback back.
OperationFeedback* installed = nullptr;

}  // namespace

OperationFeedback::~OperationFeedback() = default;

void OperationFeedback::BeginProgress(int) {}
void OperationFeedback::ProgressLine(const wxString&) {}
void OperationFeedback::SetProgress(int) {}
void OperationFeedback::EndProgress() {}
void OperationFeedback::Yield() {}
// These false and -1 answers are what make the fallback read as never cancelled and answering No
// or Cancel to everything.
bool OperationFeedback::CancelConfirmed() { return false; }
void OperationFeedback::Pause(int) {}
void OperationFeedback::StatusText(const wxString&) {}
void OperationFeedback::ReloadItems() {}
void OperationFeedback::DisplayListEmptied() {}
void OperationFeedback::DatabaseClosed() {}
bool OperationFeedback::AskYesNo(const wxString&) { return false; }
int OperationFeedback::AskChoice(const wxString&, const wxString&, const wxArrayString&) {
  return -1;
}
void OperationFeedback::BeginItemChanges() {}
void OperationFeedback::ItemAdded(const ShoppingItem&) {}
void OperationFeedback::ItemUpdated(const ShoppingItem&) {}
void OperationFeedback::EndItemChanges() {}

OperationFeedback& Feedback() { return installed != nullptr ? *installed : silentFeedback; }

void InstallFeedback(OperationFeedback* feedback) { installed = feedback; }

bool FeedbackInstalled() { return installed != nullptr; }
