// ScriptedFeedback: the RecordingFeedback of the state tests, plus the rows
// an operation adds or changes, and hooks that let a test act at the n-th
// yield or added item (arming a fault, for instance).
#ifndef QUILLCART_TESTS_APP_OPS_SCRIPTED_FEEDBACK_H_
#define QUILLCART_TESTS_APP_OPS_SCRIPTED_FEEDBACK_H_

#include <functional>
#include <string>
#include <vector>

#include "state/recording_feedback.h"

namespace opstest {

class ScriptedFeedback : public RecordingFeedback {
 public:
  ~ScriptedFeedback() override;

  void Yield() override;
  void EndProgress() override;
  int AskChoice(const wxString& message, const wxString& caption,
                const wxArrayString& choices) override;
  void BeginItemChanges() override;
  void ItemAdded(const ShoppingItem& item) override;
  void ItemUpdated(const ShoppingItem& item) override;
  void EndItemChanges() override;

  // Runs at every yield with its number (1 = the first).
  std::function<void(int)> onYield;
  // Runs after every item added with the number added so far.
  std::function<void(int)> onItemAdded;

  std::vector<std::string> added;    // names passed to ItemAdded
  std::vector<std::string> changed;  // names passed to ItemUpdated
  // Shown: BeginProgress was called and EndProgress not since.
  bool ProgressShown() const { return ranges.size() > static_cast<size_t>(ends); }
  int batchDepth = 0;
};

}  // namespace opstest

#endif  // QUILLCART_TESTS_APP_OPS_SCRIPTED_FEEDBACK_H_
