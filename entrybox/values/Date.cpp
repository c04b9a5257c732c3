/*
 * Reads date texts into std::chrono::year_month_day and writes dates back as text. ParseDate trims
 * the blanks, cuts the text into at most seven tokens, drops blanks beside a comma, and matches
 * the string of token kinds (the shape) against a fixed set of forms. The matched form decides
 * which tokens are the year, month and day, and Build checks their widths and the calendar.
 * IsDate, ToDate and the text overload of FormatDatePattern all go through ParseDate, so they
 * agree on what a date is. For writing, ParseDatePattern turns a pattern into a DatePattern, and
 * JoinDateParts and Digits lay out the parts.
 */
#include "entrybox/values/Date.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "entrybox/base/Error.h"
#include "entrybox/values/Strings.h"

namespace entrybox {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}
bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
bool IsLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
char LowerLetter(char16_t c) {
  // Only called after IsLetter, so the result is an ASCII letter; adding 32 maps 'A'..'Z' onto
  // 'a'..'z'.
  return static_cast<char>(c >= u'A' && c <= u'Z' ? c + 32 : c);
}

// One word of a date text. Numbers keep their digit count, since the year's width
// decides its century and the yyyy-mm-dd form.
struct Token {
  char kind = 0;  // 'N' number, 'W' month name, '/', '-', ',', ' ' a run of blanks
  int32_t value = 0;
  // Stays 0 for words and separators, so IsDayOrMonth rejects a month name or separator token
  // wherever a numeric part is needed.
  int digits = 0;
};

// The longest form, "MonthName d , y" with blanks around the comma, has 7 tokens.
constexpr size_t kMaxTokens = 7;
// A fifth digit fails the whole text, so a number token never exceeds 9999.
constexpr int kMaxNumberDigits = 4;
constexpr size_t kLongestMonthName = 9;  // "september"

constexpr std::array<std::string_view, 12> kMonthNames = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};

// 1..12 for a full English month name or its first three letters, 0 otherwise.
int32_t MonthOfName(std::string_view word) {
  for (size_t i = 0; i < kMonthNames.size(); ++i) {
    // "SEP" arrives lowercased as "sep" and gives 9; "sept" is neither a full name nor three
    // letters and gives 0.
    if (word == kMonthNames[i] || (word.size() == 3 && kMonthNames[i].substr(0, 3) == word)) {
      return static_cast<int32_t>(i) + 1;
    }
  }
  return 0;
}

// Cuts the text into at most kMaxTokens tokens; nullopt for any character or word that
// no date form has. Stops at the first such character, so a long text costs little.
std::optional<std::array<Token, kMaxTokens>> Tokenize(std::u16string_view s, size_t& count,
                                                      char16_t extraSeparator) {
  std::array<Token, kMaxTokens> tokens{};
  count = 0;
  size_t i = 0;
  while (i < s.size()) {
    // Hitting the cap with text still left means no form can match.
    if (count == kMaxTokens) return std::nullopt;
    Token& t = tokens[count++];
    const char16_t c = s[i];
    if (IsDigit(c)) {
      t.kind = 'N';
      while (i < s.size() && IsDigit(s[i])) {
        // Checked before adding the digit, so "12345" fails at its fifth digit.
        if (t.digits == kMaxNumberDigits) return std::nullopt;
        t.value = t.value * 10 + (s[i] - u'0');
        ++t.digits;
        ++i;
      }
    } else if (IsLetter(c)) {
      std::string word;
      while (i < s.size() && IsLetter(s[i])) {
        if (word.size() == kLongestMonthName) return std::nullopt;
        word += LowerLetter(s[i]);
        ++i;
      }
      t.kind = 'W';
      t.value = MonthOfName(word);
      if (t.value == 0) return std::nullopt;
    } else if (IsBlank(c)) {
      t.kind = ' ';
      while (i < s.size() && IsBlank(s[i]))
        ++i;
    } else if (c == u'/' || c == u'-' || c == u',') {
      t.kind = static_cast<char>(c);
      ++i;
    } else if (c == extraSeparator) {
      t.kind = '.';
      ++i;
    } else {
      return std::nullopt;
    }
  }
  return tokens;
}

bool IsDayOrMonth(const Token& t) {
  return t.digits >= 1 && t.digits <= 2;
}

// The year of a year token: 1-2 digits widen by the fixed century rule (00-29 -> 20xx,
// 30-99 -> 19xx), 3-4 digits stand as they are and must lie in 100..9999.
std::optional<int32_t> YearOf(const Token& t) {
  // "99" gives 1999, "05" and "5" give 2005; "029" (value 29, three digits) and "0099" fail at the
  // next line.
  if (t.digits <= 2) return t.value < 30 ? 2000 + t.value : 1900 + t.value;
  if (t.value < 100) return std::nullopt;
  return t.value;
}

std::optional<year_month_day> Build(int32_t y, const Token& m, const Token& d) {
  if (!IsDayOrMonth(d)) return std::nullopt;
  // A month-name token has 0 digits but was already checked by MonthOfName, so only a numeric
  // month is width-tested; ok() then rejects month 13, day 0, "4/31" and "2/29/1900".
  if (m.kind == 'N' && !IsDayOrMonth(m)) return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(m.value)},
                            day{static_cast<unsigned>(d.value)}};
  if (!date.ok()) return std::nullopt;
  return date;
}

std::optional<year_month_day> Build(const Token& y, const Token& m, const Token& d) {
  const auto yy = YearOf(y);
  if (!yy) return std::nullopt;
  return Build(*yy, m, d);
}

std::optional<year_month_day> ParseDate(std::u16string_view text, year currentYear,
                                        DateStyle style) {
  // Trimming first keeps outer blanks from becoming ' ' tokens that would change the shape.
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first]))
    ++first;
  while (last > first && IsBlank(text[last - 1]))
    --last;
  size_t count = 0;
  // The separator of another style is read as '.', the one kind the default never has.
  const bool other = !(style == DateStyle{});
  // For {DayMonthYear, '.'} the extra separator is '.'; for {DayMonthYear, '/'} it is 0xFFFF, so
  // '/' keeps its own kind.
  const char16_t extra =
      other && style.separator != u'/' && style.separator != u'-' && style.separator != u','
          ? style.separator
          : char16_t{0xFFFF};
  const auto tokens = Tokenize(text.substr(first, last - first), count, extra);
  if (!tokens) return std::nullopt;

  // Blanks around the comma do not matter: "May 5 , 99" reads as "May 5, 99".
  std::array<Token, kMaxTokens> t{};
  std::string shape;
  // Compacts the tokens so that t[i] is always the token of shape[i]: "May 5 , 99" has tokens W,
  // blank, N, blank, comma, blank, N and becomes "W N,N" with t[0]=May, t[2]=5, t[4]=99.
  for (size_t i = 0; i < count; ++i) {
    const Token& k = (*tokens)[i];
    if (k.kind == ' ' && ((i > 0 && (*tokens)[i - 1].kind == ',') ||
                          (i + 1 < count && (*tokens)[i + 1].kind == ','))) {
      continue;
    }
    t[shape.size()] = k;
    shape += k.kind;
  }

  if (other && (shape == "N/N/N" || shape == "N-N-N" || shape == "N.N.N")) {
    // "2024-12-25" in DayMonthYear takes this path: year 2024, month 12, day 25.
    if (t[0].digits >= 3) return Build(t[0], t[2], t[4]);  // yyyy-mm-dd in every style
    // MonthDayYear breaks out to the month/day/year read below the switch.
    switch (style.order) {
      case DateStyle::DayMonthYear:
        return Build(t[4], t[2], t[0]);
      case DateStyle::YearMonthDay:
        return Build(t[0], t[2], t[4]);
      case DateStyle::MonthDayYear:
        break;
    }
    return Build(t[4], t[0], t[2]);
  }
  if (other && (shape == "N/N" || shape == "N-N" || shape == "N.N")) {
    const int32_t y = static_cast<int>(currentYear);
    // Only DayMonthYear reads day first; YearMonthDay reads "12-25" as month 12, day 25 of
    // currentYear.
    return style.order == DateStyle::DayMonthYear ? Build(y, t[2], t[0]) : Build(y, t[0], t[2]);
  }
  // Only the default style reaches here with a numeric shape, because the branches above return
  // for every other style.
  if (shape == "N/N/N" || shape == "N-N-N") {
    // Only a four-digit first part with '-' is read as yyyy-mm-dd; "1999/07/04" goes on to the
    // m/d/y read, where 1999 fails as a month.
    if (shape == "N-N-N" && t[0].digits == 4) return Build(t[0], t[2], t[4]);  // yyyy-mm-dd
    return Build(t[4], t[0], t[2]);
  }
  if (shape == "N/N" || shape == "N-N") {
    return Build(static_cast<int32_t>(static_cast<int>(currentYear)), t[0], t[2]);
  }
  // "jan 5, 99": month t[0], day t[2], year t[4], giving 1999-01-05.
  if (shape == "W N,N" || shape == "W N N") return Build(t[4], t[0], t[2]);
  // "5-Jan-1999" and "5 jan 1999": day t[0], month t[2], year t[4].
  if (shape == "N W N" || shape == "N-W-N") return Build(t[4], t[2], t[0]);
  return std::nullopt;
}

// A whole number in decimal with at least minWidth digits ("-" before negatives).
std::u16string Digits(int64_t v, int minWidth) {
  const bool negative = v < 0;
  // Negating through uint64_t gives the magnitude even for the most negative int64_t, where
  // negating the signed value would overflow.
  uint64_t u = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  std::u16string s;
  // The do/while writes one digit for 0, so Digits(0, 1) is "0".
  do {
    s.insert(s.begin(), static_cast<char16_t>(u'0' + u % 10));
    u /= 10;
  } while (u != 0);
  // Padding comes before the sign, so Digits(-5, 3) is "-005".
  while (static_cast<int>(s.size()) < minWidth)
    s.insert(s.begin(), u'0');
  if (negative) s.insert(s.begin(), u'-');
  return s;
}

}  // namespace

bool IsDate(std::u16string_view text, year currentYear) {
  return ParseDate(text, currentYear, {}).has_value();
}

bool IsDate(std::u16string_view text, year currentYear, DateStyle style) {
  return ParseDate(text, currentYear, style).has_value();
}

year_month_day ToDate(std::u16string_view text, year currentYear) {
  return ToDate(text, currentYear, {});
}

year_month_day ToDate(std::u16string_view text, year currentYear, DateStyle style) {
  const auto date = ParseDate(text, currentYear, style);
  if (!date) RaiseTypeMismatch();
  return *date;
}

std::optional<DatePattern> ParseDatePattern(std::u16string_view pattern) {
  // Cut into three runs of one letter each, joined by one separator twice.
  const std::u16string p = LCase(pattern);
  // Traces "dd.mm.yyyy" into runs "dd", "mm", "yyyy" with separator '.' and part ending at 2.
  std::u16string runs[3];
  char16_t separator = 0;
  size_t part = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const char16_t c = p[i];
    if (c == u'm' || c == u'd' || c == u'y') {
      // A run holds one letter repeated, so "md/dd/yy" fails here.
      if (!runs[part].empty() && runs[part][0] != c) return std::nullopt;
      runs[part] += c;
    } else if (c == u'/' || c == u'.' || c == u'-') {
      // Fails on a leading or doubled separator (empty run), a third separator, or a second
      // separator unlike the first ("dd.mm/yyyy").
      if (runs[part].empty() || part == 2 || (separator != 0 && separator != c)) {
        return std::nullopt;
      }
      separator = c;
      ++part;
    } else {
      return std::nullopt;
    }
  }
  // Fails on fewer than three runs ("mm/dd") or a trailing separator.
  if (part != 2 || runs[2].empty()) return std::nullopt;
  DatePattern result;
  result.style.separator = separator;
  std::string letters;
  for (const std::u16string& run : runs) {
    const char letter = static_cast<char>(run[0]);
    letters += letter;
    const size_t n = run.size();
    if (letter == 'y') {
      // "yyy" and "y" fail; only "yy" and "yyyy" are accepted.
      if (n != 2 && n != 4) return std::nullopt;
      result.yearDigits = static_cast<int>(n);
    } else {
      if (n > 2) return std::nullopt;
      (letter == 'm' ? result.monthDigits : result.dayDigits) = static_cast<int>(n);
    }
  }
  // The same letter twice ("mmy") or an order such as "ydm" falls to the final failure.
  if (letters == "mdy") {
    result.style.order = DateStyle::MonthDayYear;
  } else if (letters == "dmy") {
    result.style.order = DateStyle::DayMonthYear;
  } else if (letters == "ymd") {
    result.style.order = DateStyle::YearMonthDay;
  } else {
    return std::nullopt;
  }
  return result;
}

std::u16string JoinDateParts(DateStyle style, const std::u16string& month,
                             const std::u16string& day, const std::u16string& year) {
  const char16_t s = style.separator;
  // MonthDayYear breaks out to the month-first return after the switch.
  switch (style.order) {
    case DateStyle::DayMonthYear:
      return day + s + month + s + year;
    case DateStyle::YearMonthDay:
      return year + s + month + s + day;
    case DateStyle::MonthDayYear:
      break;
  }
  return month + s + day + s + year;
}

std::u16string DatePatternText(const DatePattern& pattern) {
  // Repeats each letter by its width, so a pattern read from "M/D/YYYY" comes back as "m/d/yyyy".
  const std::u16string m(static_cast<size_t>(pattern.monthDigits), u'm');
  const std::u16string d(static_cast<size_t>(pattern.dayDigits), u'd');
  const std::u16string y(static_cast<size_t>(pattern.yearDigits), u'y');
  return JoinDateParts(pattern.style, m, d, y);
}

std::u16string WriteDate(year_month_day date, const DatePattern& pattern) {
  const int32_t yv = static_cast<int>(date.year());
  // Width 1 writes 7 as "7", width 2 writes it as "07"; two-digit values ignore the width.
  const std::u16string m = Digits(static_cast<unsigned>(date.month()), pattern.monthDigits);
  const std::u16string d = Digits(static_cast<unsigned>(date.day()), pattern.dayDigits);
  const std::u16string y =
      pattern.yearDigits == 2 ? Digits((yv % 100 + 100) % 100, 2) : Digits(yv, 4);
  return JoinDateParts(pattern.style, m, d, y);
}

std::u16string DateToIso(year_month_day date) {
  // Year 999 is written "0999"; month and day always take two digits.
  return Digits(static_cast<int>(date.year()), 4) + u'-' +
         Digits(static_cast<unsigned>(date.month()), 2) + u'-' +
         Digits(static_cast<unsigned>(date.day()), 2);
}

std::u16string DateToText(year_month_day date) {
  // Month and day take no leading zero: 1999-07-04 gives "7/4/1999".
  return Digits(static_cast<unsigned>(date.month()), 1) + u'/' +
         Digits(static_cast<unsigned>(date.day()), 1) + u'/' +
         Digits(static_cast<int>(date.year()), 4);
}

std::u16string FormatDatePattern(year_month_day date, std::u16string_view pattern) {
  const int32_t y = static_cast<int>(date.year());
  const auto m = static_cast<unsigned>(date.month());
  const auto d = static_cast<unsigned>(date.day());
  // Same non-negative two-digit year as WriteDate.
  const auto yy = [&] { return Digits((y % 100 + 100) % 100, 2); };
  if (EqualsNoCase(pattern, u"mm/dd/yyyy")) {
    return Digits(m, 2) + u'/' + Digits(d, 2) + u'/' + Digits(y, 4);
  }
  if (EqualsNoCase(pattern, u"m/d/yyyy")) return DateToText(date);
  if (EqualsNoCase(pattern, u"mm/dd/yy")) return Digits(m, 2) + u'/' + Digits(d, 2) + u'/' + yy();
  if (EqualsNoCase(pattern, u"m/d/yy")) return Digits(m, 1) + u'/' + Digits(d, 1) + u'/' + yy();
  // Any other pattern, including "dd.mm.yyyy", falls back to the short date form.
  return DateToText(date);
}

std::u16string FormatDatePattern(std::u16string_view text, std::u16string_view pattern,
                                 year currentYear) {
  // Always reads in the default style; a text that is not a date comes back unchanged instead of
  // raising.
  const auto date = ParseDate(text, currentYear, {});
  if (!date) return std::u16string(text);
  return FormatDatePattern(*date, pattern);
}

}  // namespace entrybox
