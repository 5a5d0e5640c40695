#include "dblib/util/date_time_text.h"

#include <climits>
#include <cstring>
#include <initializer_list>

#include "dblib/util/c_numbers.h"

namespace {

// Room for one strftime field; a rendering that does not fit comes out
// empty rather than as indeterminate bytes.
constexpr std::size_t kPartSize = 64;
constexpr std::size_t kFieldSize = 80;
constexpr char kInvalidFieldText[] = "Invalid time format";

struct FieldForm {
  const char* format;
  bool numeric;  // value is the rendered number
};

// Indexed by the field code of GetField.
constexpr FieldForm kFieldForms[] = {
    {"%p", false},  //  0 AM or PM
    {"%x", false},  //  1 date
    {"%d", true},   //  2 day of month
    {"%w", true},   //  3 weekday, 0 = Sunday
    {"%H", true},   //  4 hour 00-23
    {"%j", true},   //  5 day of year
    {"%M", true},   //  6 minute
    {"%m", true},   //  7 month 01-12
    {"%B", false},  //  8 full month name
    {"%b", false},  //  9 abbreviated month name
    {"%S", true},   // 10 second
    {"%X", false},  // 11 time
    {"%Z", false},  // 12 time zone name
    {"%a", false},  // 13 abbreviated weekday name
    {"%A", false},  // 14 full weekday name
    {"%U", true},   // 15 week of year, Sunday first
    {"%W", true},   // 16 week of year, Monday first
    {"%Y", true},   // 17 year with century
    {"%y", true},   // 18 year without century
};
constexpr unsigned kFieldCount = sizeof kFieldForms / sizeof kFieldForms[0];
static_assert(kFieldCount == 19);

void Render(char* out, std::size_t size, const char* format, const std::tm& t) {
  if (std::strftime(out, size, format, &t) == 0) out[0] = '\0';
}

// Sets out to the strftime forms rendered from t with the separator texts
// between them: forms and separators alternate, starting with a form.
void Compose(const std::tm& t, std::initializer_list<const char*> items,
             DynString& out) {
  out = "";
  bool isForm = true;
  for (const char* item : items) {
    if (isForm) {
      char part[kPartSize];
      Render(part, sizeof part, item, t);
      out.Append(part);
    } else {
      out.Append(item);
    }
    isForm = !isForm;
  }
}

const char* MonthForm(int full) { return full != 0 ? "%B" : "%b"; }

bool LocalTime(std::time_t when, std::tm& out) {
  return localtime_r(&when, &out) != nullptr;
}

const char* CharsOf(const DynString& s) {
  return s.Text() != nullptr ? s.Text() : "";
}

}  // namespace

DateTimeText::DateTimeText() : text_("") { ReadClock(); }

void DateTimeText::ReadClock() {
  clock_ = std::time(nullptr);
  if (!LocalTime(clock_, local_)) local_ = std::tm{};
}

const DynString& DateTimeText::GetField(unsigned code) {
  ReadClock();
  if (code >= kFieldCount) {
    text_ = kInvalidFieldText;
    value_ = kInvalidField;
    return text_;
  }
  char field[kFieldSize];
  Render(field, sizeof field, kFieldForms[code].format, local_);
  text_ = field;
  value_ = kFieldForms[code].numeric ? ParseIntC(field) : 0;
  return text_;
}

const char* DateTimeText::GetDateTime(int full) {
  std::tm now{};
  if (!LocalTime(std::time(nullptr), now)) now = std::tm{};
  Compose(now, {MonthForm(full), " ", "%d", ", ", "%Y", " ", "%H", ":", "%M", ":", "%S"},
          text_);
  return CharsOf(text_);
}

const char* DateTimeText::GetTime() {
  std::tm now{};
  if (!LocalTime(std::time(nullptr), now)) now = std::tm{};
  Compose(now, {"%H", ":", "%M", ":", "%S"}, text_);
  return CharsOf(text_);
}

const char* DateTimeText::GetDate(int full) {
  std::tm now{};
  if (!LocalTime(std::time(nullptr), now)) now = std::tm{};
  Compose(now, {MonthForm(full), " ", "%d", ", ", "%Y"}, text_);
  return CharsOf(text_);
}

const char* DateTimeText::GetGmtDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc) == nullptr) utc = std::tm{};
  Compose(utc,
          {"%a", ", ", "%d", " ", "%b", " ", "%Y", " ", "%H", ":", "%M", ":", "%S",
           " GMT"},
          text_);
  return CharsOf(text_);
}

int DateTimeText::GetFutureDate(char* buffer, std::size_t size, int days,
                                int full) {
  return GetFutureDateFrom(std::time(nullptr), buffer, size, days, full);
}

int DateTimeText::GetFutureDateFrom(std::time_t base, char* buffer,
                                    std::size_t size, int days, int full) {
  std::tm date{};
  if (buffer == nullptr || !LocalTime(base, date)) return 0;
  const long long day = static_cast<long long>(date.tm_mday) + days;
  if (day > INT_MAX || day < INT_MIN) return 0;
  date.tm_mday = static_cast<int>(day);
  // Noon, with daylight saving left for mktime to find: an hour gained or
  // lost between today and that date can then never move it to another
  // day, and noon exists on every day.
  date.tm_hour = 12;
  date.tm_min = 0;
  date.tm_sec = 0;
  date.tm_isdst = -1;
  if (std::mktime(&date) == static_cast<std::time_t>(-1)) return 0;
  DynString text;
  Compose(date, {MonthForm(full), " ", "%d", ", ", "%Y"}, text);
  if (text.Text() == nullptr || text.Length() >= size) return 0;
  std::memcpy(buffer, text.Text(), text.Length() + 1);
  return 1;
}

int DateTimeText::IsLeapYear(int year) {
  return (year % 4 == 0 && (year % 400 == 0 || year % 100 != 0)) ? 1 : 0;
}

int DateTimeText::DaysSince(int dayOfYear, int year) {
  std::tm today{};
  if (!LocalTime(std::time(nullptr), today)) return 0;
  return DaysSinceFrom(today, dayOfYear, year);
}

int DateTimeText::DaysSinceFrom(const std::tm& today, int dayOfYear, int year) {
  const long long days =
      365LL * (1900LL + today.tm_year - year) + (today.tm_yday + 1LL - dayOfYear);
  if (days > INT_MAX) return INT_MAX;
  if (days < INT_MIN) return INT_MIN;
  return static_cast<int>(days);
}
