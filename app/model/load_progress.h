// The progress lines of loading the item grid.
//
// Loading reports its progress in about ten lines: with count items the step
// is count / 10. A counter is 1 after the first item; after each later item
// it grows by one and, once it has reached the step, the running total grows
// by the counter, a line reporting that total is due, and the counter starts
// again from 0. So 25 items (step 2) report 2, 4, ... 24, and fewer than ten
// items (step 0) report every item from the second on.

#ifndef QUILLCART_APP_MODEL_LOAD_PROGRESS_H_
#define QUILLCART_APP_MODEL_LOAD_PROGRESS_H_

#include <string>

class LoadProgress {
 public:
  explicit LoadProgress(int count);

  // Counts one more loaded item. Returns true when a progress line is due;
  // Total() is then the number to report.
  bool Advance();

  int Total() const { return total_; }
  int Step() const { return step_; }

 private:
  const int step_;
  int counter_ = 0;
  int total_ = 0;
  bool first_ = true;
};

// "Loaded %d out of a %d objects" (the wording is the program's own).
std::string LoadProgressLine(int total, int count);

#endif  // QUILLCART_APP_MODEL_LOAD_PROGRESS_H_
