// libFuzzer target: the value operations on random text and numbers, checked against
// each other where they must agree (see README.md).
#include <cfenv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "entrybox/base/Error.h"
#include "entrybox/values/Convert.h"
#include "entrybox/values/Date.h"
#include "entrybox/values/Number.h"
#include "entrybox/values/Strings.h"

namespace entrybox::fuzz {
namespace {

using std::chrono::year;
using std::chrono::year_month_day;

// Seventeen significant digits tell any two doubles apart, so a failure message shows the exact
// value that broke a check.
std::string Num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

using fuzz::ShowText;

// Prints the fields unpadded: year 5, month 3, day 7 shows as 5-3-7, and an invalid month or day
// such as 13 or 0 is printed as it stands.
std::string ShowText(year_month_day d) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%d-%u-%u", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return buf;
}

// Aborting turns a broken invariant into a crash that libFuzzer records together with its input;
// the flush puts the message out before the process dies.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "\n*** entrybox value invariant broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

void Check(bool ok, const std::string& what) {
  if (!ok) Fail(what);
}

// Runs op; returns the error number it raised (0 for none). Anything but an
// entrybox::Error is a fault.
template <class Op>
int32_t ErrorOf(const std::string& what, Op&& op) {
  // Fail never returns, so every path either yields a number or aborts; exceptions that derive
  // from neither type are not caught here and leave the fuzzer as a crash.
  try {
    op();
    return 0;
  } catch (const Error& e) {
    return e.Number();
  } catch (const std::exception& e) {
    Fail(what + " threw a non-library exception: " + e.what());
  }
}

// The patterns the engines and controls use, and a few odd ones.
const std::u16string kPatterns[] = {u"#################0",
                                    u"###,###,###,###,###,##0",
                                    u"#################0.",
                                    u"#################0.00",
                                    u"###,###,###,###,###,##0.00",
                                    u"###,###,###,###,###,##0.00000",
                                    u"#0",
                                    u"#,##0.##",
                                    u"0.0#",
                                    u"",
                                    u".",
                                    u",",
                                    u"00000",
                                    u"#.#"};

// Decimals a pattern rounds to: the placeholders after its first point.
int PatternDecimals(std::u16string_view p) {
  // Every '#' or '0' after the first point counts: "#,##0.##" and "0.0#" give 2, "#.#" gives 1,
  // and "." or a pattern with no point gives 0.
  const size_t point = p.find(u'.');
  if (point == std::u16string_view::npos) return 0;
  int n = 0;
  for (char16_t c : p.substr(point + 1))
    n += (c == u'#' || c == u'0') ? 1 : 0;
  return n;
}

// A pattern whose integer part always shows a digit writes a number; "#.#" writes
// "." for 0, as the pattern asks.
bool WritesNumber(std::u16string_view p) {
  // With no point, substr(0, npos) keeps the whole pattern, so "00000" and "0.0#" qualify, while
  // "#.#", "", "." and "," do not.
  return p.substr(0, p.find(u'.')).find(u'0') != std::u16string_view::npos;
}

// The number written: NumberToText reads back as %.15G does.
void CheckNumberToText(double v) {
  std::u16string text;
  // Only infinities and NaN may fail here, with error 6; every finite double must be written.
  const int32_t err = ErrorOf("NumberToText", [&] { text = NumberToText(v); });
  if (!std::isfinite(v)) {
    Check(err == 6, "NumberToText(" + Num(v) + ") raised " + std::to_string(err) + ", not 6");
    return;
  }
  Check(err == 0, "NumberToText(" + Num(v) + ") raised " + std::to_string(err));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  // The reference value is the %.15G text parsed again, so NumberToText must keep fifteen
  // significant digits: 0.30000000000000004 is expected to read back as exactly 0.3.
  const double expected = std::strtod(buf, nullptr);
  // Fifteen digits round the largest doubles (from 1.79769313486232E+308) beyond the
  // range: that text reads as no double at all, in C as here.
  if (!std::isfinite(expected)) return;
  Check(IsNumeric(text), "NumberToText(" + Num(v) + ") = " + ShowText(text) + " does not convert");
  const double back = ToNumber(text);
  Check(back == expected, "NumberToText(" + Num(v) + ") = " + ShowText(text) + " reads back as " +
                              Num(back) + ", %.15G gives " + buf);
}

// Whether the value written with 15 significant digits is still a double: from
// 1.79769313486232E+308 up it is not, and no written form of it reads back.
bool Writable(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  return std::isfinite(std::strtod(buf, nullptr));
}

// A formatted number reads back within half a unit of its last decimal (plus what
// writing with 15 significant digits costs).
void CheckReadsBack(double v, const std::u16string& text, int decimals, const std::string& what) {
  // The text must be numeric before ToNumber runs, so a bad text is reported as such and does not
  // surface as an error thrown mid-check.
  Check(IsNumeric(text), what + " = " + ShowText(text) + " does not convert");
  const double back = ToNumber(text);
  // Example: two decimals and v = 1234.5678 allow 0.005 + 1.2345678e-11; zero decimals allow half
  // a unit, 0.5.
  const double tolerance = 0.5 * std::pow(10.0, -decimals) + std::fabs(v) * 1e-14;
  Check(std::fabs(back - v) <= tolerance,
        what + " = " + ShowText(text) + " reads back as " + Num(back));
}

// Groups of three between the "," of the integer part, none after the point.
void CheckGrouping(const std::u16string& text, bool grouped, const std::string& what) {
  // With no point, the integer part is the whole text; any sign or other text before the first
  // digit is left out of the grouping count.
  const size_t point = text.find(u'.');
  const std::u16string intPart = text.substr(0, point);
  const size_t firstDigit = intPart.find_first_of(u"0123456789");
  if (point != std::u16string::npos) {
    Check(text.find(u',', point) == std::u16string::npos, what + ": a \",\" after the point");
  }
  // A text with no digit before the point, such as ".5" or ".", has no groups to check.
  if (firstDigit == std::u16string::npos) return;
  const std::u16string digits = intPart.substr(firstDigit);
  if (!grouped) {
    Check(digits.find(u',') == std::u16string::npos, what + " = " + ShowText(text) + ": ungrouped");
    return;
  }
  // From the right: three digits, ",", three digits...
  size_t run = 0;
  // Counting down with i-- > 0 visits size-1 through 0 and never wraps the unsigned index;
  // "1,234,567" gives runs of 3 and 3 and a leading run of 1.
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == u',') {
      Check(run == 3, what + " = " + ShowText(text) + ": a group that is not three digits");
      run = 0;
    } else {
      ++run;
    }
  }
  // A leading run of 0 (a comma right after the first digit) or of 4 or more (a missing separator)
  // fails.
  Check(run >= 1 && run <= 3, what + " = " + ShowText(text) + ": bad leading group");
}

void CheckNumber(double v, FuzzInput& in) {
  CheckNumberToText(v);

  // Every pattern is tried on every value, including the odd ones, so none may raise an error on a
  // finite number.
  for (const auto& p : kPatterns) {
    std::u16string text;
    const std::string what = "FormatPattern(" + Num(v) + ", " + ShowText(p) + ")";
    const int32_t err = ErrorOf(what, [&] { text = FormatPattern(v, p); });
    if (!std::isfinite(v)) {
      Check(err == 6, what + " raised " + std::to_string(err) + ", not 6");
      continue;
    }
    Check(err == 0, what + " raised " + std::to_string(err));
    // Read-back and grouping are checked only where the pattern forces an integer digit and the
    // value survives fifteen-digit writing; "#.#" writes "." for 0, which is no number.
    if (!WritesNumber(p) || !Writable(v)) continue;
    CheckReadsBack(v, text, PatternDecimals(p), what);
    // A lone "," (size 1) does not count as grouping; any longer pattern containing ',' must group
    // in threes.
    CheckGrouping(text, p.find(u',') != std::u16string::npos && p.size() > 2, what);
  }

  // Three input bytes give 0..23 decimals and the two flags, so one value is tried under many
  // settings across runs.
  const int decimals = in.Byte() % 24;
  const bool leadingZero = (in.Byte() & 1) != 0;
  const bool group = (in.Byte() & 1) != 0;
  std::u16string fixed;
  const std::string what = "FormatFixed(" + Num(v) + ", " + std::to_string(decimals) + ")";
  const int32_t err = ErrorOf(what, [&] { fixed = FormatFixed(v, decimals, leadingZero, group); });
  if (!std::isfinite(v)) {
    Check(err == 6, what + " raised " + std::to_string(err) + ", not 6");
  } else {
    Check(err == 0, what + " raised " + std::to_string(err));
    if (Writable(v)) CheckReadsBack(v, fixed, decimals, what);
    CheckGrouping(fixed, group, what);
    const size_t point = fixed.find(u'.');
    if (decimals == 0) {
      Check(point == std::u16string::npos, what + " = " + ShowText(fixed) + " has a point");
    } else {
      // Example: "1,234.50" has its point at 5 and a size of 8, which leaves exactly 2 decimals.
      Check(point != std::u16string::npos && fixed.size() - point - 1 == size_t(decimals),
            what + " = " + ShowText(fixed) + " has not exactly that many decimals");
      if (leadingZero) {
        Check(point > 0 && fixed[point - 1] >= u'0' && fixed[point - 1] <= u'9',
              what + " = " + ShowText(fixed) + " has no digit before the point");
      }
    }
  }
  // Error 380 is required for every v, NaN and infinity included, so the check on the decimal
  // count must come before the check on the value.
  Check(ErrorOf("FormatFixed(-1)", [&] { FormatFixed(v, -1, false, false); }) == 380,
        "FormatFixed with -1 decimals raised no error 380");

  if (std::isfinite(v)) {
    // The check expects floor, not truncation: -2.5 must give -3.
    Check(RoundDown(v) == std::floor(v), "RoundDown(" + Num(v) + ") = " + Num(RoundDown(v)));
  }

  // Narrowing rounds half to even (the default rounding mode) and refuses what does not
  // fit.
  const double nearest = std::nearbyint(v);
  // nearbyint rounds half to even: 2.5 gives 2 and 3.5 gives 4, so 2147483647.5 rounds to
  // 2147483648 and must raise 6, while 2147483647.4 must convert.
  int32_t i32 = 0;
  const int32_t e32 = ErrorOf("ToInt32", [&] { i32 = ToInt32(v); });
  // NaN and infinities take the else branch and must raise 6.
  if (std::isfinite(v) && nearest >= -2147483648.0 && nearest <= 2147483647.0) {
    Check(e32 == 0 && i32 == nearest,
          "ToInt32(" + Num(v) + ") = " + std::to_string(i32) + " error " + std::to_string(e32));
  } else {
    Check(e32 == 6, "ToInt32(" + Num(v) + ") raised " + std::to_string(e32) + ", not 6");
  }
  int16_t i16 = 0;
  const int32_t e16 = ErrorOf("ToInt16", [&] { i16 = ToInt16(v); });
  // The same rule at 16 bits: -32768.5 rounds to the even -32768 and must convert, while 32767.5
  // rounds to 32768 and must raise 6.
  if (std::isfinite(v) && nearest >= -32768.0 && nearest <= 32767.0) {
    Check(e16 == 0 && i16 == nearest,
          "ToInt16(" + Num(v) + ") = " + std::to_string(i16) + " error " + std::to_string(e16));
  } else {
    Check(e16 == 6, "ToInt16(" + Num(v) + ") raised " + std::to_string(e16) + ", not 6");
  }
}

void CheckNumericText(const std::u16string& t, FuzzInput& in) {
  double value = 0;
  // ToNumber may end only in success, 6 or 13, and IsNumeric must be true exactly when it
  // succeeds.
  const int32_t err = ErrorOf("ToNumber", [&] { value = ToNumber(t); });
  Check(err == 0 || err == 6 || err == 13,
        "ToNumber(" + ShowText(t) + ") raised error " + std::to_string(err));
  Check(IsNumeric(t) == (err == 0), "IsNumeric(" + ShowText(t) + ") disagrees with ToNumber");
  // LeadingValue must not throw on any text; its value is compared only for numeric texts without
  // ',', where it must equal the full number.
  const double leading = LeadingValue(t);
  if (err == 0) {
    Check(std::isfinite(value), "ToNumber(" + ShowText(t) + ") is not finite");
    // Without group separators the leading number is the whole number.
    if (t.find(u',') == std::u16string::npos) {
      Check(leading == value, "LeadingValue(" + ShowText(t) + ") = " + Num(leading) +
                                  " but ToNumber gives " + Num(value));
    }
  }
  for (const auto& p : kPatterns) {
    // The text overload of FormatPattern must format a numeric text exactly as its number and hand
    // back any other text unchanged.
    const std::u16string got = FormatPattern(std::u16string_view(t), p);
    if (err == 0) {
      Check(got == FormatPattern(value, p),
            "FormatPattern(" + ShowText(t) + ", " + ShowText(p) + ") differs from the number's");
    } else {
      Check(got == t,
            "FormatPattern(" + ShowText(t) + ", " + ShowText(p) + ") changed a non-number");
    }
  }
  // The text form of FormatFixed must raise the same error as ToNumber and, on success, give the
  // number's own text.
  const int decimals = in.Byte() % 12;
  std::u16string fixed;
  const int32_t ferr = ErrorOf(
      "FormatFixed", [&] { fixed = FormatFixed(std::u16string_view(t), decimals, true, true); });
  Check(ferr == err, "FormatFixed(" + ShowText(t) + ") raised " + std::to_string(ferr) +
                         ", ToNumber " + std::to_string(err));
  if (err == 0) Check(fixed == FormatFixed(value, decimals, true, true), "FormatFixed text/number");
}

// Patterns the size test marks as two-digit-year are skipped for years outside 1930..2029, which
// the checks treat as the only years a two-digit year can name again.
const std::u16string kDatePatterns[] = {u"mm/dd/yyyy", u"m/d/yyyy", u"mm/dd/yy", u"m/d/yy"};

// A date reads back from its short form and from each pattern that keeps its year.
void CheckDateReadsBack(year_month_day d, year current) {
  const int y = static_cast<int>(d.year());
  // The short text from DateToText must parse back as the same date under the given current year.
  const std::u16string text = DateToText(d);
  Check(IsDate(text, current) && ToDate(text, current) == d,
        "DateToText(" + ShowText(d) + ") = " + ShowText(text) + " does not read back");
  for (const auto& p : kDatePatterns) {
    const std::u16string f = FormatDatePattern(d, p);
    const bool twoDigits = p.size() == 8 || p.size() == 6;
    if (twoDigits && (y < 1930 || y > 2029)) continue;
    Check(IsDate(f, current) && ToDate(f, current) == d, "FormatDatePattern(" + ShowText(d) + ", " +
                                                             ShowText(p) + ") = " + ShowText(f) +
                                                             " does not read back");
  }
}

void CheckDateText(const std::u16string& t, year current) {
  const bool isDate = IsDate(t, current);
  year_month_day d{};
  // ToDate may fail only with 13, and IsDate must agree with it exactly.
  const int32_t err = ErrorOf("ToDate", [&] { d = ToDate(t, current); });
  Check(isDate == (err == 0), "IsDate(" + ShowText(t) + ") disagrees with ToDate");
  Check(err == 0 || err == 13, "ToDate(" + ShowText(t) + ") raised " + std::to_string(err));
  for (const auto& p : kDatePatterns) {
    // A non-date comes back from FormatDatePattern unchanged; a date is formatted from the date
    // ToDate found.
    const std::u16string f = FormatDatePattern(t, p, current);
    if (!isDate) {
      Check(f == t, "FormatDatePattern(" + ShowText(t) + ") changed a text that is no date");
    } else {
      Check(f == FormatDatePattern(d, p), "FormatDatePattern(" + ShowText(t) + ") text/date");
    }
  }
  if (!isDate) return;
  Check(d.ok(), "ToDate(" + ShowText(t) + ") = " + ShowText(d) + " is no calendar date");
  const int y = static_cast<int>(d.year());
  // Whatever the input, a parsed date is a real calendar date in the years 100..9999.
  Check(y >= 100 && y <= 9999,
        "ToDate(" + ShowText(t) + ") = " + ShowText(d) + " outside 100..9999");
  CheckDateReadsBack(d, current);
}

// The date test in another order: it agrees with ToDate, and a date written by any
// pattern of that order reads back as itself; a pattern's text names the same pattern.
void CheckStyledDateText(const std::u16string& t, year current, FuzzInput& in) {
  // Two input bytes choose one of nine styles: three orders times three separators.
  static constexpr DateStyle::Order kOrders[] = {DateStyle::MonthDayYear, DateStyle::DayMonthYear,
                                                 DateStyle::YearMonthDay};
  static constexpr char16_t kSeparators[] = {u'/', u'.', u'-'};
  const DateStyle style{kOrders[in.Byte() % 3], kSeparators[in.Byte() % 3]};
  const bool isDate = IsDate(t, current, style);
  year_month_day d{};
  const int32_t err = ErrorOf("ToDate", [&] { d = ToDate(t, current, style); });
  Check(isDate == (err == 0), "IsDate(" + ShowText(t) + ") in a style disagrees with ToDate");
  Check(err == 0 || err == 13, "ToDate(" + ShowText(t) + ") raised " + std::to_string(err));
  // A text that parses as a pattern must be written back in lower case and parse to the same
  // style, so pattern names are read without regard to case.
  const auto parsed = ParseDatePattern(t);
  if (parsed) {
    const auto again = ParseDatePattern(DatePatternText(*parsed));
    Check(again && again->style == parsed->style && DatePatternText(*again) == LCase(t),
          "pattern " + ShowText(t) + " does not name itself");
  }
  if (!isDate) return;
  Check(d.ok(), "ToDate(" + ShowText(t) + ") in a style is no calendar date");
  const int y = static_cast<int>(d.year());
  // Each date is written with 2- and 4-digit years and with the two width fields set to 1 and 2,
  // then to 2 and 1; every form must read back under the same style.
  for (const int yearDigits : {2, 4}) {
    if (yearDigits == 2 && (y < 1930 || y > 2029)) continue;
    for (const int width : {1, 2}) {
      const DatePattern pattern{style, width, 3 - width, yearDigits};
      const std::u16string f = WriteDate(d, pattern);
      Check(IsDate(f, current, style) && ToDate(f, current, style) == d,
            "WriteDate(" + ShowText(d) + ") = " + ShowText(f) + " does not read back");
    }
  }
}

void CheckStrings(const std::u16string& s, FuzzInput& in) {
  // Positions are 1-based, and the reference results clamp as shown: for "hello", a = 3 gives Left
  // "hel" and Right "llo", and a of 0 or below gives "".
  const auto len = static_cast<std::ptrdiff_t>(s.size());
  const std::ptrdiff_t a = in.SmallInt();
  const std::ptrdiff_t b = in.SmallInt();
  const std::u16string left = Left(s, a);
  Check(left == (a <= 0 ? u"" : s.substr(0, size_t(std::min(a, len)))), "Left");
  const std::u16string right = Right(s, a);
  Check(right == (a <= 0 ? u"" : s.substr(size_t(len - std::min(a, len)))), "Right");
  if (a >= 1) {
    // Mid("hello", 2, 3) is "ell"; a negative length takes the rest, a length of 0 or a start past
    // the end gives "", and substr clamps an overlong length.
    const std::u16string mid = Mid(s, a, b);
    std::u16string expected;
    if (a <= len && b != 0)
      expected = b < 0 ? s.substr(size_t(a - 1)) : s.substr(size_t(a - 1), size_t(b));
    Check(mid == expected, "Mid(" + ShowText(s) + ", " + std::to_string(a) + ", " +
                               std::to_string(b) + ") = " + ShowText(mid));
  }
  // CharAt gives one unit for positions 1..len and "" beyond either end.
  const std::u16string at = CharAt(s, a);
  Check(at == (a >= 1 && a <= len ? s.substr(size_t(a - 1), 1) : u""),
        "CharAt(" + ShowText(s) + ", " + std::to_string(a) + ") = " + ShowText(at) +
            ", which is beyond the ends");
  // The needle is 0 to 3 units cut from s itself, starting at b (or 1), so InStr often has
  // something real to find.
  const std::u16string find = Left(Mid(s, b < 1 ? 1 : b), in.Byte() % 4);
  const std::ptrdiff_t pos = InStr(a, s, find);
  // A result of 0 means not found; any other result must point at a real match, and len+1 is
  // allowed because an empty needle matches at the end.
  if (pos != 0) {
    Check(pos >= 1 && pos <= len + 1 && s.compare(size_t(pos - 1), find.size(), find) == 0,
          "InStr found what is not there");
  }
  // The remainder keeps |n| below 4096, and a negative count must give an empty text.
  const std::ptrdiff_t n = a % 4096;  // a count, not an allocation of gigabytes
  Check(Repeat(u'x', n).size() == size_t(n < 0 ? 0 : n), "Repeat");
  Check(EqualsNoCase(LCase(s), UCase(s)), "LCase/UCase");
  // UTF-8 at the edges: a text without lone surrogates survives the trip.
  bool wellFormed = true;
  // A high surrogate directly followed by a low one is a pair and is skipped whole; any other
  // surrogate unit, such as a lone 0xD800, makes the text ill-formed.
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      ++i;
    } else if (s[i] >= 0xD800 && s[i] <= 0xDFFF) {
      wellFormed = false;
    }
  }
  Check(IsWellFormedUtf16(s) == wellFormed, "IsWellFormedUtf16 of " + ShowText(s));
  const std::string utf8 = ToUtf8(s);
  // A lone surrogate's 3-byte form is no well-formed UTF-8; everything else is.
  Check(IsUtf8(utf8) == wellFormed, "IsUtf8 of the UTF-8 of " + ShowText(s));
  // Only well-formed text must survive the UTF-8 round trip; lone surrogates cannot.
  if (wellFormed) Check(FromUtf8(utf8) == s, "UTF-8 round trip of " + ShowText(s));
}

void CheckUtf8(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Decoding arbitrary bytes must not throw, and its result must be stable under encoding and
  // decoding again.
  const std::u16string s = FromUtf8(bytes);
  // What came out of UTF-8 goes back and forth unchanged.
  Check(FromUtf8(ToUtf8(s)) == s, "FromUtf8(ToUtf8(FromUtf8(bytes))) changed");
  // Well-formed bytes are read exactly, sequence by sequence.
  bool stepped = true;
  // The walk stops at the first sequence length of 0 or one running past the end; stepped stays
  // true only if the lengths tile the bytes exactly.
  for (size_t i = 0; i < bytes.size() && stepped;) {
    const size_t n = Utf8SequenceLength(bytes, i);
    stepped = n > 0 && n <= bytes.size() - i;
    i += n;
  }
  Check(IsUtf8(bytes) == stepped, "IsUtf8 disagrees with Utf8SequenceLength");
  // Well-formed input must be re-encoded byte for byte, so the decoder may not normalise or
  // replace anything.
  if (stepped) Check(ToUtf8(s) == bytes, "well-formed UTF-8 did not read back exactly");
}

// Both alphabets keep generated text close to dates and numbers, so the parsers mostly meet
// near-misses instead of random UTF-16.
const std::u16string_view kDateAlphabet = u"0123456789//--, JanFebMayDecSepjuly\t.mdyMDY";
const std::u16string_view kNumberAlphabet = u"0123456789,.-+eE \t0123456789";

}  // namespace
}  // namespace entrybox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace entrybox::fuzz;
  using namespace entrybox;
  FuzzInput in(data, size);
  // The first byte selects the check; the other bytes feed that check's values.
  const uint8_t op = in.Byte();
  // op % 6 == 5 falls to default, where op % 12 is 5 or 11: 5 checks raw UTF-8 over all the data
  // (the op byte included), and 11 checks the string functions.
  switch (op % 6) {
    case 0:
      CheckNumericText(in.Text(kNumberAlphabet, 400), in);
      break;
    case 1:
      CheckNumericText(in.Text(kAlphabet, 400), in);
      break;
    case 2:
      // At most eight numbers per input, fewer if the bytes run out.
      for (int i = 0; i < 8 && !in.AtEnd(); ++i)
        CheckNumber(in.Number(), in);
      break;
    case 3: {
      // Word() % 9900 + 100 keeps the current year within 100..9999.
      const year current{100 + in.Word() % 9900};
      const std::u16string text = in.Text(kDateAlphabet, 64);
      CheckDateText(text, current);
      CheckStyledDateText(text, current, in);
      break;
    }
    case 4: {
      const year current{100 + in.Word() % 9900};
      // Months 0..13 and days 0..32, with any 16-bit year, produce impossible dates on purpose,
      // such as month 0, month 13 or day 32.
      const year_month_day d{year{static_cast<int16_t>(in.Word())},
                             std::chrono::month{static_cast<unsigned>(in.Byte() % 14)},
                             std::chrono::day{static_cast<unsigned>(in.Byte() % 33)}};
      const std::u16string text = DateToText(d);
      // The results are discarded: every pattern must format even an impossible date without
      // throwing.
      for (const auto& p : kDatePatterns)
        FormatDatePattern(d, p);
      const int y = static_cast<int>(d.year());
      if (d.ok() && y >= 100 && y <= 9999) {
        CheckDateReadsBack(d, current);
      } else {
        // The text of an invalid or out-of-range date must not read back as a date, except when
        // the year is below 100.
        Check(!IsDate(text, current) || y < 100,
              "DateToText of a date that is no date reads as one: " + ShowText(text));
      }
      break;
    }
    default:
      if (op % 12 == 5) {
        CheckUtf8(data, size);
      } else {
        CheckStrings(in.Text(kAlphabet, 300), in);
      }
      break;
  }
  return 0;
}
