#include "ops/scripted_feedback.h"

#include <gtest/gtest.h>

#include "app/model/shopping_item.h"

namespace opstest {

namespace {

std::string Utf8(const wxString& text) { return text.utf8_string(); }

}  // namespace

ScriptedFeedback::ScriptedFeedback() { InstallFeedback(this); }

ScriptedFeedback::~ScriptedFeedback() {
  InstallFeedback(nullptr);
  EXPECT_TRUE(choices.empty()) << choices.size() << " choice answers left";
  EXPECT_TRUE(yesNo.empty()) << yesNo.size() << " yes/no answers left";
  EXPECT_EQ(batchDepth, 0) << "an item batch was left open";
}

void ScriptedFeedback::BeginProgress(int range) {
  progressRange = range;
  progressValue = 0;
  progressShown = true;
  progressLines.clear();
}

void ScriptedFeedback::ProgressLine(const wxString& line) { progressLines.push_back(Utf8(line)); }
void ScriptedFeedback::SetProgress(int done) { progressValue = done; }
void ScriptedFeedback::EndProgress() { progressShown = false; }

void ScriptedFeedback::Yield() {
  ++yields;
  if (onYield) onYield(yields);
}

bool ScriptedFeedback::CancelConfirmed() { return cancelAtYield != 0 && yields == cancelAtYield; }

void ScriptedFeedback::StatusText(const wxString& text) { status += Utf8(text); }

bool ScriptedFeedback::AskYesNo(const wxString& question) {
  questions.push_back(Utf8(question));
  if (yesNo.empty()) {
    ADD_FAILURE() << "unexpected question " << Utf8(question);
    return false;
  }
  const bool answer = yesNo.front();
  yesNo.pop_front();
  return answer;
}

int ScriptedFeedback::AskChoice(const wxString& message, const wxString& caption,
                                const wxArrayString& texts) {
  questions.push_back(Utf8(message));
  EXPECT_EQ(Utf8(caption), "Merging objects");
  EXPECT_EQ(texts.size(), 4u);
  if (choices.empty()) {
    ADD_FAILURE() << "unexpected choice " << Utf8(message);
    return -1;
  }
  const int answer = choices.front();
  choices.pop_front();
  return answer;
}

void ScriptedFeedback::ItemAdded(const ShoppingItem& item) {
  EXPECT_GT(batchDepth, 0) << "rows inserted outside a batch";
  added.push_back(item.name);
  if (onItemAdded) onItemAdded(static_cast<int>(added.size()));
}

void ScriptedFeedback::ItemUpdated(const ShoppingItem& item) { changed.push_back(item.name); }
void ScriptedFeedback::BeginItemChanges() { ++batchDepth; }
void ScriptedFeedback::EndItemChanges() { --batchDepth; }

}  // namespace opstest
