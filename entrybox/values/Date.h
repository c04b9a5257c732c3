// Date value operations shared by the date engine and the date control: the date test,
// text to date, the short date form and date patterns. Month/day/year order; English
// month names; blanks are space and tab.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace entrybox {

/// The order of a numeric date's parts and the separator written between them. The
/// default, month/day/year with "/", is the date box's own form without a locale.
struct DateStyle {
  enum Order : uint8_t { MonthDayYear, DayMonthYear, YearMonthDay };
  Order order = MonthDayYear;
  char16_t separator = u'/';
  bool operator==(const DateStyle&) const = default;
};

/// The month, day and year texts in the style's order, with its separator between them.
std::u16string JoinDateParts(DateStyle style, const std::u16string& month,
                             const std::u16string& day, const std::u16string& year);

/// A date pattern taken apart: its style and the width of each part.
struct DatePattern {
  DateStyle style;
  int monthDigits = 1;  // 1 for "m", 2 for "mm"
  int dayDigits = 1;    // 1 for "d", 2 for "dd"
  int yearDigits = 4;   // 2 for "yy", 4 for "yyyy"
};

/// Reads a pattern of the three parts "m" or "mm", "d" or "dd", "yy" or "yyyy" (any
/// case) in month-day-year, day-month-year or year-month-day order, joined twice by the
/// same "/", "." or "-": "dd.mm.yyyy", "d/m/yy", "yyyy-mm-dd", "M/D/YYYY". Nothing for
/// any other text ("mm/dd", "yyyy/dd/mm", "dd.mm/yyyy").
std::optional<DatePattern> ParseDatePattern(std::u16string_view pattern);

/// The pattern's own text in lower case: {DayMonthYear, '.', 2, 2, 4} -> "dd.mm.yyyy".
std::u16string DatePatternText(const DatePattern& pattern);

/// A date written by a pattern: "m"/"d" without a leading zero, "mm"/"dd" with two
/// digits, "yyyy" the year padded to four digits, "yy" its last two digits.
///   (2024-12-24, dd.mm.yyyy) -> "24.12.2024"; (2024-12-24, yyyy-mm-dd) -> "2024-12-24"
std::u16string WriteDate(std::chrono::year_month_day date, const DatePattern& pattern);

/// The neutral form of a date, yyyy-mm-dd: "2024-12-25".
std::u16string DateToIso(std::chrono::year_month_day date);

/// The date test. True when the text, with blanks around it, has one of these forms:
///   m/d/y  m-d-y  m/d  m-d  yyyy-mm-dd
///   MonthName d, y   MonthName d y   d MonthName y   d-MonthName-y
/// m and d have 1 or 2 digits (mm and dd in yyyy-mm-dd too); y has 1 to 4 digits.
/// MonthName is an English month name, full or its first three letters, in any case.
/// Words are separated by blanks; blanks may stand around the comma.
/// The forms without a year take currentYear. A year of 1 or 2 digits widens 00-29 to
/// 2000-2029 and 30-99 to 1930-1999; 3 or 4 digits are taken as they are and must lie
/// in 100..9999. Month 1..12, day 1..the days of that month (Gregorian calendar):
///   "12/31/1998", " 2-29-2000 ", "2/29/00", "1999-07-04", "jan 5, 99", "5-Jan-1999"
///   are dates; "2/29/1900", "4/31/1999", "1/1/0099", "13/1/1999", "1/2/3/4" are not.
/// Reads the text once; any input is safe (long, binary, lone surrogates).
bool IsDate(std::u16string_view text, std::chrono::year currentYear);
/// The date test in another style. The numeric forms read their parts in the style's
/// order and may use "/", "-" or the style's separator (the same one twice); a first
/// part of 3 or 4 digits is always the year of year-month-day ("2024-12-25" reads the
/// same in every style). With DayMonthYear: "25.12.2024", "25/12/24", "25.12" are dates,
/// "12/25/2024" is not. The default style is exactly the test above.
bool IsDate(std::u16string_view text, std::chrono::year currentYear, DateStyle style);

/// The date of a text that passes IsDate with the same currentYear; any other text
/// raises Error 13 "Type mismatch".
std::chrono::year_month_day ToDate(std::u16string_view text, std::chrono::year currentYear);
std::chrono::year_month_day ToDate(std::u16string_view text, std::chrono::year currentYear,
                                   DateStyle style);

/// The short date form m/d/yyyy, the year padded to four digits: 7/4/1999, 1/5/0999.
/// IsDate reads it back as the same date for years 100..9999. The parts of a date that
/// is not ok() are written as they stand (a negative year with a leading "-").
std::u16string DateToText(std::chrono::year_month_day date);

/// A date written with "mm/dd/yyyy", "m/d/yyyy", "mm/dd/yy" or "m/d/yy" (pattern
/// matched without regard to case): "m"/"d" without a leading zero, "mm"/"dd" with two
/// digits, "yyyy" the year padded to four digits, "yy" its last two digits.
/// Any other pattern gives the short date form (DateToText).
///   (1999-07-04, "mm/dd/yy") -> "07/04/99"; (2005-12-25, "M/D/YYYY") -> "12/25/2005"
std::u16string FormatDatePattern(std::chrono::year_month_day date, std::u16string_view pattern);

/// The same for a text: a text that passes IsDate(text, currentYear) is formatted as
/// its date; any other text ("", "//", "abc") comes back unchanged.
///   ("jan 5 99", "mm/dd/yyyy") -> "01/05/1999"; ("//", "m/d/yy") -> "//"
std::u16string FormatDatePattern(std::u16string_view text, std::u16string_view pattern,
                                 std::chrono::year currentYear);

}  // namespace entrybox
