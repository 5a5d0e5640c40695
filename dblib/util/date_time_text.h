// DateTimeText reads the system clock and renders the local (or universal)
// date and time, or one field of it, as text through strftime, so month and
// day names follow the process locale. The printout stamps its page header
// with GetDateTime(0), e.g. 'Dec 13, 2026 18:45:17'.
//
// The object keeps its own copy of the broken-down local time, so no later
// call (its own or anyone's localtime/gmtime) can change it. The composed
// forms, GetFutureDate and DaysSince read the clock themselves and leave
// the kept clock, local time and value as they were.

#ifndef QUILLCART_DBLIB_UTIL_DATE_TIME_TEXT_H_
#define QUILLCART_DBLIB_UTIL_DATE_TIME_TEXT_H_

#include <cstddef>
#include <ctime>

#include "dblib/util/dyn_string.h"

class DateTimeText {
 public:
  // Value after an unknown field code, with the text "Invalid time format".
  static constexpr int kInvalidField = 0xFFFF;

  DateTimeText();  // empty text, then ReadClock
  DateTimeText(const DateTimeText&) = delete;
  DateTimeText& operator=(const DateTimeText&) = delete;

  // clock = now; local = its local broken-down time.
  void ReadClock();

  // ReadClock, then renders one field (codes 0-18, see the .cpp) into the
  // text; value is the field's number for numeric fields, 0 for text ones
  // and kInvalidField for an unknown code.
  const DynString& GetField(unsigned code);

  // "Dec 13, 2026 18:45:17": the month in full when full is nonzero.
  const char* GetDateTime(int full);
  const char* GetTime();  // "18:45:17"
  const char* GetDate(int full);  // "Dec 13, 2026"
  // "Sun, 13 Dec 2026 18:45:17 GMT"
  const char* GetGmtDateTime();

  // Today + days as "%b %d, %Y" (or "%B ..." when full), written into
  // buffer. 1, or 0 when the date cannot be represented or does not fit
  // (buffer untouched).
  static int GetFutureDate(char* buffer, std::size_t size, int days, int full);
  // The same counted from the local date of base.
  static int GetFutureDateFrom(std::time_t base, char* buffer,
                               std::size_t size, int days, int full);

  static int IsLeapYear(int year);
  // 365 x (this year - year) + (today's day of year - dayOfYear), with
  // dayOfYear 1-366 as "%j" gives it; leap days are not counted.
  static int DaysSince(int dayOfYear, int year);
  static int DaysSinceFrom(const std::tm& today, int dayOfYear, int year);

  const DynString& Text() const { return text_; }
  int Value() const { return value_; }
  std::time_t Clock() const { return clock_; }
  const std::tm& Local() const { return local_; }

 private:
  DynString text_;
  int value_ = 0;
  std::time_t clock_ = 0;
  std::tm local_{};
};

#endif  // QUILLCART_DBLIB_UTIL_DATE_TIME_TEXT_H_
