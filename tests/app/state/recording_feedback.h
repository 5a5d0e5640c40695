// A feedback that records what an operation reports and answers its
// questions from a script, so operations run without any window.

#ifndef QUILLCART_TESTS_APP_STATE_RECORDING_FEEDBACK_H_
#define QUILLCART_TESTS_APP_STATE_RECORDING_FEEDBACK_H_

#include <deque>
#include <string>
#include <vector>

#include "app/state/operation_feedback.h"

class RecordingFeedback : public OperationFeedback {
 public:
  // Installs itself; the silent feedback is back when it goes.
  RecordingFeedback() { InstallFeedback(this); }
  ~RecordingFeedback() override { InstallFeedback(nullptr); }

  void BeginProgress(int range) override { ranges.push_back(range); }
  void ProgressLine(const wxString& line) override { lines.push_back(line.utf8_string()); }
  void SetProgress(int done) override { lastProgress = done; }
  void EndProgress() override { ++ends; }
  void Yield() override { ++yields; }
  bool CancelConfirmed() override {
    ++cancelPolls;
    return cancelAtPoll > 0 && cancelPolls >= cancelAtPoll;
  }
  void StatusText(const wxString& text) override { status += text.utf8_string(); }
  void ReloadItems() override { ++reloads; }
  void DatabaseClosed() override { ++closes; }
  bool AskYesNo(const wxString& question) override {
    questions.push_back(question.utf8_string());
    if (yesNoAnswers.empty()) return false;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
  }
  int AskChoice(const wxString& message, const wxString&, const wxArrayString&) override {
    questions.push_back(message.utf8_string());
    if (choiceAnswers.empty()) return -1;
    const int answer = choiceAnswers.front();
    choiceAnswers.pop_front();
    return answer;
  }

  std::vector<int> ranges;
  std::vector<std::string> lines;
  std::vector<std::string> questions;
  std::string status;
  int lastProgress = 0;
  int ends = 0;
  int yields = 0;
  int cancelPolls = 0;
  int reloads = 0;
  int closes = 0;
  // CancelConfirmed answers true from this poll on (0: never).
  int cancelAtPoll = 0;
  std::deque<bool> yesNoAnswers;
  std::deque<int> choiceAnswers;
};

#endif  // QUILLCART_TESTS_APP_STATE_RECORDING_FEEDBACK_H_
