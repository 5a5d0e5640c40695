/*
 * Extends the RecordingFeedback of the state tests with checks on how an operation uses it. At
 * destruction every scripted choice and yes/no answer must have been taken and every item batch
 * closed. Yield and ItemAdded pass running counts to the test's hooks. ItemAdded also requires an
 * open BeginItemChanges/EndItemChanges batch. Names of added and updated rows are kept in call
 * order.
 */
#include "ops/scripted_feedback.h"

#include <gtest/gtest.h>

#include "app/model/shopping_item.h"

namespace opstest {

ScriptedFeedback::~ScriptedFeedback() {
  EXPECT_TRUE(choiceAnswers.empty()) << choiceAnswers.size() << " choice answers left";
  EXPECT_TRUE(yesNoAnswers.empty()) << yesNoAnswers.size() << " yes/no answers left";
  EXPECT_EQ(batchDepth, 0) << "an item batch was left open";
}

void ScriptedFeedback::Yield() {
  RecordingFeedback::Yield();
  // The hook runs after the base class has counted this yield, so it gets a count that starts at
  // 1.
  if (onYield) onYield(yields);
}

void ScriptedFeedback::EndProgress() {
  EXPECT_TRUE(ProgressShown()) << "EndProgress without BeginProgress";
  RecordingFeedback::EndProgress();
}

int ScriptedFeedback::AskChoice(const wxString& message, const wxString& caption,
                                const wxArrayString& choices) {
  // The answer itself comes from the base class's script; these lines only check that the question
  // was a merge choice with four options.
  EXPECT_EQ(caption.utf8_string(), "Merging objects");
  EXPECT_EQ(choices.size(), 4u);
  EXPECT_FALSE(choiceAnswers.empty()) << "unexpected choice " << message.utf8_string();
  return RecordingFeedback::AskChoice(message, caption, choices);
}

void ScriptedFeedback::BeginItemChanges() { ++batchDepth; }

void ScriptedFeedback::ItemAdded(const ShoppingItem& item) {
  EXPECT_GT(batchDepth, 0) << "rows inserted outside a batch";
  added.push_back(item.name);
  // The count is taken after the push, so the first added item reports 1.
  if (onItemAdded) onItemAdded(static_cast<int>(added.size()));
}

void ScriptedFeedback::ItemUpdated(const ShoppingItem& item) { changed.push_back(item.name); }

void ScriptedFeedback::EndItemChanges() { --batchDepth; }

}  // namespace opstest
