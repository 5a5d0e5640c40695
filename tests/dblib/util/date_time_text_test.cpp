/*
 * Tests DateTimeText, which renders the current local time field by field and in composed forms,
 * along with its static helpers for leap years, day differences and future dates. Each field code
 * is checked against strftime applied to the object's kept local time. Composed forms are checked
 * by shape rather than by exact text, because the clock moves between runs. Tests that depend on
 * the time zone run under ScopedTimeZone with a fixed POSIX rule, so daylight-saving changes fall
 * on known dates.
 */
#include "dblib/util/date_time_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "foreign_locale.h"

namespace {

// US Eastern time as a POSIX rule, so no time-zone database is needed:
// daylight saving from the second Sunday of March to the first Sunday of
// November (8 March and 1 November in 2026).
constexpr char kEastern[] = "EST5EDT,M3.2.0,M11.1.0";

// tm_isdst of -1 lets mktime decide whether daylight saving applies at that local time, so moments
// on either side of a change convert correctly.
std::time_t LocalMoment(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

std::string Render(const char* format, const std::tm& t) {
  char buffer[128];
  // strftime returns 0 when the text does not fit, which gives an empty string; 128 bytes is ample
  // for these single fields.
  const std::size_t n = std::strftime(buffer, sizeof buffer, format, &t);
  return std::string(buffer, n);
}

TEST(DateTimeTextTest, FieldsRenderTheKeptLocalTime) {
  // forms[k] is the text GetField(k) must produce; numeric[k] says whether Value() then holds that
  // field as a number (code 17, "%Y", gives the year) or 0.
  const char* const forms[] = {"%p", "%x", "%d", "%w", "%H", "%j", "%M", "%m", "%B", "%b",
                               "%S", "%X", "%Z", "%a", "%A", "%U", "%W", "%Y", "%y"};
  const bool numeric[] = {false, false, true,  true,  true, true, true, true, false, false,
                          true,  false, false, false, false, true, true, true, true};
  DateTimeText clock;
  for (unsigned code = 0; code < 19; ++code) {
    SCOPED_TRACE(forms[code]);
    const DynString& text = clock.GetField(code);
    const std::string expected = Render(forms[code], clock.Local());
    EXPECT_EQ(std::string(text.Text(), text.Length()), expected);
    // atoi reads "09" as 9, so zero-padded fields still compare as numbers.
    EXPECT_EQ(clock.Value(), numeric[code] ? std::atoi(expected.c_str()) : 0);
  }
  clock.GetField(17);
  // Value() for code 17 is tm_year + 1900, not the raw tm field.
  EXPECT_EQ(clock.Value(), clock.Local().tm_year + 1900);
}

TEST(DateTimeTextTest, UnknownFieldCode) {
  DateTimeText clock;
  // Code 19 is one past the table; the test expects a fixed message and 65535 in Value().
  EXPECT_STREQ(clock.GetField(19).Text(), "Invalid time format");
  EXPECT_EQ(clock.Value(), 65535);
}

TEST(DateTimeTextTest, KeptLocalTimeSurvivesOtherTimeCalls) {
  ScopedTimeZone zone(kEastern);
  DateTimeText clock;
  clock.GetField(17);
  const std::tm kept = clock.Local();
  const int value = clock.Value();
  const std::time_t clockRead = clock.Clock();

  // Anything that reuses the runtime's shared result area.
  const std::time_t epoch = 0;
  // gmtime and localtime may return a shared static result, so Local() must stay unchanged, which
  // a pointer into that result would not.
  std::gmtime(&epoch);
  std::localtime(&epoch);
  clock.GetGmtDateTime();
  clock.GetDate(1);
  char buffer[64];
  DateTimeText::GetFutureDate(buffer, sizeof buffer, 400, 0);

  EXPECT_EQ(clock.Local().tm_year, kept.tm_year);
  EXPECT_EQ(clock.Local().tm_yday, kept.tm_yday);
  EXPECT_EQ(clock.Local().tm_hour, kept.tm_hour);
  EXPECT_EQ(clock.Local().tm_min, kept.tm_min);
  EXPECT_EQ(clock.Value(), value);
  EXPECT_EQ(clock.Clock(), clockRead);
}

// The text's shape: digits become '9', capitals 'A', and each run of small
// letters one 'a' ("Dec 13, 2026" gives "Aa 99, 9999").
std::string Shape(const std::string& text) {
  std::string shape;
  for (char c : text) {
    char k = c;
    if (c >= '0' && c <= '9') k = '9';
    if (c >= 'A' && c <= 'Z') k = 'A';
    if (c >= 'a' && c <= 'z') k = 'a';
    // Only runs of small letters collapse, so a month name of any length gives a single 'a'.
    if (k == 'a' && !shape.empty() && shape.back() == 'a') continue;
    shape += k;
  }
  return shape;
}

TEST(DateTimeTextTest, ComposedFormsInTheCLocale) {
  DateTimeText clock;
  const std::string shortForm = clock.GetDateTime(0);
  EXPECT_EQ(Shape(shortForm), "Aa 99, 9999 99:99:99") << shortForm;
  // The abbreviated month name fills the first three characters.
  EXPECT_EQ(shortForm.find(' '), 3u);
  EXPECT_EQ(Shape(clock.GetDateTime(1)), "Aa 99, 9999 99:99:99");
  EXPECT_EQ(Shape(clock.GetTime()), "99:99:99");
  EXPECT_EQ(Shape(clock.GetDate(0)), "Aa 99, 9999");
  EXPECT_EQ(Shape(clock.GetDate(1)), "Aa 99, 9999");
  const std::string gmt = clock.GetGmtDateTime();
  EXPECT_EQ(Shape(gmt), "Aa, 99 Aa 9999 99:99:99 AAA") << gmt;
  // Text() holds the most recently composed string, here the one from GetTime.
  EXPECT_STREQ(clock.Text().Text(), clock.GetTime());
}

TEST(DateTimeTextTest, IsLeapYearTable) {
  const struct {
    int year;
    int leap;
  } cases[] = {{2000, 1}, {2024, 1}, {1900, 0}, {2026, 0}, {2100, 0}, {2400, 1}, {1996, 1},
               {0, 1},    {-4, 1},   {-100, 0}};
  for (const auto& c : cases) EXPECT_EQ(DateTimeText::IsLeapYear(c.year), c.leap) << c.year;
}

TEST(DateTimeTextTest, DaysSinceTable) {
  std::tm today{};
  today.tm_year = 2026 - 1900;
  // tm_yday counts from 0, while the dayOfYear argument counts from 1, so {5, 2026} gives 0.
  today.tm_yday = 4;  // 5 January
  const struct {
    int dayOfYear;
    int year;
    int days;
  } cases[] = {
      {360, 2025, 10},         {5, 2026, 0},          {1, 2026, 4},
      {1, 2000, 365 * 26 + 4}, {10, 2026, -5},        {366, 2024, 365 * 2 - 361},
      {1, INT_MIN, INT_MAX},   {1, INT_MAX, INT_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeText::DaysSinceFrom(today, c.dayOfYear, c.year), c.days)
        << c.dayOfYear << "/" << c.year;
  }
  DateTimeText clock;
  clock.GetField(5);
  const int dayOfYear = clock.Value();
  clock.GetField(17);
  // Reads the clock again: only a midnight in between could change it.
  const int since = DateTimeText::DaysSince(dayOfYear, clock.Value());
  EXPECT_TRUE(since == 0 || since == 1) << since;
}

TEST(DateTimeTextTest, FutureDateTable) {
  ScopedTimeZone zone(kEastern);
  // Bases next to daylight-saving changes check that whole calendar days are added: from 1
  // November 00:30, adding 24 hours would stay on 1 November, a 25-hour day, yet the expected date
  // is 2 November.
  const struct {
    const char* name;
    std::time_t base;
    int days;
    int full;
    const char* expected;
  } cases[] = {
      {"across 31 December", LocalMoment(2026, 12, 31, 15, 0), 1, 0, "Jan 01, 2027"},
      {"full month name", LocalMoment(2026, 12, 31, 15, 0), 1, 1, "January 01, 2027"},
      {"late evening before spring forward", LocalMoment(2026, 3, 7, 23, 30), 1, 0,
       "Mar 08, 2026"},
      {"two days over spring forward", LocalMoment(2026, 3, 7, 23, 30), 2, 0, "Mar 09, 2026"},
      {"just after midnight before fall back", LocalMoment(2026, 11, 1, 0, 30), 1, 0,
       "Nov 02, 2026"},
      {"a week over fall back", LocalMoment(2026, 10, 31, 23, 45), 7, 0, "Nov 07, 2026"},
      {"into a leap day", LocalMoment(2024, 2, 28, 8, 0), 1, 0, "Feb 29, 2024"},
      {"backwards over new year", LocalMoment(2026, 1, 1, 0, 5), -1, 0, "Dec 31, 2025"},
      {"today", LocalMoment(2026, 6, 15, 12, 0), 0, 1, "June 15, 2026"},
      {"a year on", LocalMoment(2026, 3, 1, 1, 0), 365, 0, "Mar 01, 2027"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The prefilled text makes a buffer left unwritten show in the comparison.
    char buffer[64] = "untouched";
    // Success is reported as 1.
    EXPECT_EQ(DateTimeText::GetFutureDateFrom(c.base, buffer, sizeof buffer, c.days, c.full), 1);
    EXPECT_STREQ(buffer, c.expected);
  }
}

TEST(DateTimeTextTest, FutureDateFailuresLeaveTheBufferAlone) {
  ScopedTimeZone zone(kEastern);
  const std::time_t base = LocalMoment(2026, 12, 31, 15, 0);
  char buffer[64] = "untouched";
  // INT_MAX days yields no date, so the call returns 0 and writes nothing.
  EXPECT_EQ(DateTimeText::GetFutureDateFrom(base, buffer, sizeof buffer, INT_MAX, 0), 0);
  EXPECT_STREQ(buffer, "untouched");
  char small[8] = "small";
  // "Jan 01, 2027" needs 13 bytes with its NUL, more than the 8 available.
  EXPECT_EQ(DateTimeText::GetFutureDateFrom(base, small, sizeof small, 1, 0), 0);
  EXPECT_STREQ(small, "small");
  EXPECT_EQ(DateTimeText::GetFutureDate(nullptr, 10, 1, 0), 0);
}

}  // namespace
