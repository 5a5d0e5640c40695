// ScriptedFeedback: an OperationFeedback that records what an operation
// reports and answers its questions from a script, for operations tested
// without a window. Installed for the life of the object.
#ifndef QUILLCART_TESTS_APP_OPS_SCRIPTED_FEEDBACK_H_
#define QUILLCART_TESTS_APP_OPS_SCRIPTED_FEEDBACK_H_

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/state/operation_feedback.h"

namespace opstest {

class ScriptedFeedback : public OperationFeedback {
 public:
  ScriptedFeedback();
  ~ScriptedFeedback() override;

  void BeginProgress(int range) override;
  void ProgressLine(const wxString& line) override;
  void SetProgress(int done) override;
  void EndProgress() override;
  void Yield() override;
  bool CancelConfirmed() override;
  void StatusText(const wxString& text) override;
  bool AskYesNo(const wxString& question) override;
  int AskChoice(const wxString& message, const wxString& caption,
                const wxArrayString& choices) override;
  void ItemAdded(const ShoppingItem& item) override;
  void ItemUpdated(const ShoppingItem& item) override;
  void BeginItemChanges() override;
  void EndItemChanges() override;

  // Answers of AskChoice in turn (-1 once they run out, with a failure).
  std::deque<int> choices;
  // Answers of AskYesNo in turn (false once they run out, with a failure).
  std::deque<bool> yesNo;
  // Cancel is confirmed at the yield with this number (1 = the first).
  int cancelAtYield = 0;
  // Runs at every yield with its number.
  std::function<void(int)> onYield;
  // Runs after every item added.
  std::function<void(int)> onItemAdded;

  std::string status;                     // every StatusText, joined
  std::vector<std::string> progressLines;
  std::vector<std::string> questions;     // AskChoice messages and AskYesNo questions
  std::vector<std::string> added;         // names passed to ItemAdded
  std::vector<std::string> changed;       // names passed to ItemChanged
  int yields = 0;
  int progressRange = -1;
  int progressValue = 0;
  bool progressShown = false;
  int batchDepth = 0;
};

}  // namespace opstest

#endif  // QUILLCART_TESTS_APP_OPS_SCRIPTED_FEEDBACK_H_
