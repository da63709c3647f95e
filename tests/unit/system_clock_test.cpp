/*
 * Checks the date text, month-day-year with leading zeros, against fixed local days, and the form
 * alone for today, whose value changes.
 */
#include "platform/system_clock.h"

#include <gtest/gtest.h>

#include <regex>

namespace pawnloft::platform {
namespace {

std::time_t LocalNoon(int year, int month, int day) {
  std::tm local = {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = 12;
  // A negative value lets mktime work out daylight saving itself; noon keeps an hour's shift from
  // reaching another day.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

TEST(SystemClock, WritesTheLocalDateAsMonthDayYear) {
  struct Case {
    int year, month, day;
    const char* expected;
  };
  const Case cases[] = {
      {2026, 12, 23, "12-23-2026"},
      {2027, 1, 5, "01-05-2027"},
      {1989, 7, 31, "07-31-1989"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalDateText(LocalNoon(c.year, c.month, c.day)), c.expected);
  }
}

TEST(SystemClock, TodayIsADateInThatForm) {
  EXPECT_TRUE(std::regex_match(SystemClock().Today(), std::regex(R"((0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])-\d{4})")));
}

}  // namespace
}  // namespace pawnloft::platform
