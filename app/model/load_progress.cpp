/*
 * Counts loaded items toward about ten progress lines. The first item only primes the counter to
 * 1, so with a step of 0 or 1 every later item makes a line due.
 */
#include "app/model/load_progress.h"

#include "app/model/number_text.h"

LoadProgress::LoadProgress(int count) : step_(count / 10) {}

bool LoadProgress::Advance() {
  if (first_) {
    first_ = false;
    counter_ = 1;
    return false;
  }
  ++counter_;
  if (counter_ < step_) return false;
  total_ += counter_;
  counter_ = 0;
  return true;
}

std::string LoadProgressLine(int total, int count) {
  return "Loaded " + FormatInteger(total) + " out of a " + FormatInteger(count) + " objects";
}
