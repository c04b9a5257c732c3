#include "entrybox/engines/clsDate.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "entrybox/base/Keys.h"
#include "entrybox/values/Date.h"
#include "entrybox/values/Strings.h"

namespace entrybox {

namespace {

// The numeric value of a text as the typing rules use it: the number written by its
// leading digits, 0 when it starts with no digit. Saturates far above any month or day,
// so that a long run of digits cannot overflow.
int32_t ValueOf(std::u16string_view s) {
  constexpr int32_t kCap = 1'000'000;
  int32_t v = 0;
  for (const char16_t c : s) {
    if (c < u'0' || c > u'9') break;
    v = std::min(kCap, v * 10 + (c - u'0'));
  }
  return v;
}

// The month number of the month part; one beyond 16 bits is no month (0).
int16_t MonthNumber(std::u16string_view sMonth) {
  const int32_t v = ValueOf(sMonth);
  return v > std::numeric_limits<int16_t>::max() ? int16_t{0} : static_cast<int16_t>(v);
}

int32_t Length(std::u16string_view s) {
  return static_cast<int32_t>(
      std::min<size_t>(s.size(), static_cast<size_t>(std::numeric_limits<int32_t>::max())));
}

// The caret and selection as the rules may use them: within the text, whatever field
// the host hands over.
int32_t CaretOf(const EditText& Ctrl, int32_t length) {
  return std::clamp(Ctrl.SelStart(), int32_t{0}, length);
}
int32_t SelectionOf(const EditText& Ctrl, int32_t caret, int32_t length) {
  return std::clamp(Ctrl.SelLength(), int32_t{0}, length - caret);
}

void MoveCaret(EditText& Ctrl, std::ptrdiff_t position) {
  Ctrl.SetSelStart(static_cast<int32_t>(
      std::clamp<std::ptrdiff_t>(position, 0, std::numeric_limits<int32_t>::max())));
}

// First separator and the last one after it, 1-based, 0 when missing.
void FindSlashes(std::u16string_view text, char16_t separator, int32_t& first, int32_t& last) {
  first = 0;
  last = 0;
  const int32_t n = Length(text);
  for (int32_t i = 0; i < n; ++i) {
    if (text[static_cast<size_t>(i)] != separator) continue;
    if (first == 0) {
      first = i + 1;
    } else {
      last = i + 1;
    }
  }
}

std::u16string TrimSpaces(std::u16string_view s) {
  const auto first = s.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  return std::u16string(s.substr(first, s.find_last_not_of(u' ') - first + 1));
}

std::u16string Pair(char16_t a, std::u16string_view b) {
  std::u16string s(1, a);
  s += b;
  return s;
}

}  // namespace

clsDate::clsDate(Clipboard& clipboard, const Clock& clock) : clipboard(clipboard), clock(clock) {}

void clsDate::SetFormat(const std::u16string& NewValue) {
  sFormat = NewValue;
  // A year-first format shows its year width at the front.
  const bool fourDigits =
      LCase(Right(NewValue, 4)) == u"yyyy" ||
      (style.order == DateStyle::YearMonthDay && LCase(Left(NewValue, 4)) == u"yyyy");
  iYearDigits = fourDigits ? 4 : 2;
}

void clsDate::SetStyle(const DateStyle& NewValue, std::u16string_view sKeys) {
  style = NewValue;
  sSeparatorKeys = sKeys;
  SetFormat(sFormat);
}

bool clsDate::IsSeparatorKey(int16_t KeyAscii) const {
  const auto c = static_cast<char16_t>(static_cast<uint16_t>(KeyAscii));
  return KeyAscii == keys::kCharSlash || c == style.separator ||
         (c != 0 && sSeparatorKeys.find(c) != std::u16string::npos);
}

std::u16string clsDate::EmptyText() const {
  return std::u16string(2, style.separator);
}

int32_t clsDate::IndexOf(char16_t kind) const {
  switch (style.order) {
    case DateStyle::DayMonthYear:
      return kind == u'D' ? 0 : kind == u'M' ? 1 : 2;
    case DateStyle::YearMonthDay:
      return kind == u'Y' ? 0 : kind == u'M' ? 1 : 2;
    case DateStyle::MonthDayYear:
      break;
  }
  return kind == u'M' ? 0 : kind == u'D' ? 1 : 2;
}

int32_t clsDate::PartStart(int32_t i) const {
  return i == 0 ? 0 : i == 1 ? iSlash1 : iSlash2;
}

std::u16string clsDate::Rebuild(char16_t kind, const std::u16string& sPart) const {
  std::u16string parts[3];
  parts[IndexOf(u'M')] = kind == u'M' ? sPart : sMonth;
  parts[IndexOf(u'D')] = kind == u'D' ? sPart : sDay;
  parts[IndexOf(u'Y')] = kind == u'Y' ? sPart : sYear;
  return parts[0] + style.separator + parts[1] + style.separator + parts[2];
}

std::u16string clsDate::KeyPress(EditText& Ctrl, int16_t KeyAscii) {
  const std::u16string part = CurrentPart(Ctrl);
  if (KeyAscii == keys::kBack) {
    BackspaceKey(Ctrl);
  } else if (IsSeparatorKey(KeyAscii)) {
    SplitParts(Ctrl);
    const std::u16string text = Ctrl.Text();
    const int32_t length = Length(text);
    const int32_t caret = CaretOf(Ctrl, length);
    // Just after a separator, before a part still empty, the part was reached already
    // (the digit before completed its part): the typed separator must not skip it.
    if (SelectionOf(Ctrl, caret, length) == 0 && caret > 0 &&
        text[static_cast<size_t>(caret - 1)] == style.separator &&
        (caret == length || text[static_cast<size_t>(caret)] == style.separator)) {
      return u"0";
    }
    // Otherwise it selects the next part: first -> second -> third -> first.
    std::u16string parts[3];
    parts[IndexOf(u'M')] = sMonth;
    parts[IndexOf(u'D')] = sDay;
    parts[IndexOf(u'Y')] = sYear;
    const int32_t next = (PartIndex(Ctrl) + 1) % 3;
    Ctrl.SetSelStart(PartStart(next));
    Ctrl.SetSelLength(Length(parts[next]));
  } else if (keys::IsDigitChar(KeyAscii)) {
    DigitKey(Ctrl, part[0], KeyAscii);
  }
  return u"0";
}

void clsDate::DigitKey(EditText& Ctrl, char16_t kind, int16_t KeyAscii) {
  if (kind == u'M') {
    MonthKey(Ctrl, KeyAscii);
  } else if (kind == u'D') {
    DayKey(Ctrl, KeyAscii);
  } else {
    YearKey(Ctrl, KeyAscii);
  }
}

int16_t clsDate::KeyDown(EditText& Ctrl, int16_t KeyCode, int16_t Shift) {
  const bool ctrlHeld = (Shift & keys::kCtrl) != 0;
  const bool cut = ctrlHeld && keys::IsLetterKey(KeyCode, keys::kKeyX);
  const std::u16string empty = EmptyText();
  const std::u16string separator(1, style.separator);

  if (ctrlHeld && keys::IsLetterKey(KeyCode, keys::kKeyC)) {
    clipboard.SetText(Ctrl.SelText());
    return 0;
  }
  if (ctrlHeld && keys::IsLetterKey(KeyCode, keys::kKeyV)) {
    // Only a whole date replaces a whole text (or the empty one): a date pasted into a
    // part would break the editing form.
    const std::u16string clip = clipboard.GetText();
    const std::u16string text = Ctrl.Text();
    const auto year = clock.Today().year();
    if ((TrimSpaces(Ctrl.SelText()) == TrimSpaces(text) || text == empty) &&
        IsDate(clip, year, style)) {
      // In another order than month/day/year the date is written in the box's own form,
      // so that "2024-12-25" pasted into a "dd.mm.yyyy" box reads "25.12.2024".
      const auto pattern = ParseDatePattern(sFormat);
      if (style == DateStyle{} || !pattern || !(pattern->style == style)) {
        Ctrl.SetText(clip);
      } else {
        Ctrl.SetText(WriteDate(ToDate(clip, year, style), *pattern));
      }
    }
    return 0;
  }
  if (cut || KeyCode == keys::kDelete) {
    if (cut) clipboard.SetText(Ctrl.SelText());
    const std::u16string text = Ctrl.Text();
    const int32_t length = Length(text);
    const int32_t caret = CaretOf(Ctrl, length);
    const int32_t selection = SelectionOf(Ctrl, caret, length);
    if (selection == 0) {
      // Delete in front of a separator steps over it, so that the field deletes the
      // digit behind; the separators themselves are never deleted.
      if (CharAt(text, std::ptrdiff_t{caret} + 1) == separator ||
          CountOccurrences(text, separator) >= length) {
        if (text != empty) MoveCaret(Ctrl, std::ptrdiff_t{caret} + 1);
        if (CharAt(text, std::ptrdiff_t{CaretOf(Ctrl, length)} + 1) == separator) return 0;
      }
      return KeyCode;
    }
    if (selection == length) {
      Ctrl.SetText(empty);
      return 0;
    }
    if (Ctrl.SelText().find(style.separator) != std::u16string::npos) return 0;
    return KeyCode;
  }
  // Up and Down would move the caret out of its part in some fields: keep it.
  if (KeyCode == keys::kUp) {
    const std::u16string text = Ctrl.Text();
    if (TrimSpaces(text) != empty && !text.empty()) {
      Ctrl.SetSelStart(Ctrl.SelStart());
      return 0;
    }
    return KeyCode;
  }
  if (KeyCode == keys::kDown) {
    const std::u16string text = Ctrl.Text();
    if (text != empty && !text.empty()) {
      Ctrl.SetSelStart(Ctrl.SelStart());
      return 0;
    }
    return KeyCode;
  }
  return KeyCode;
}

void clsDate::LocateSeparators(const EditText& Ctrl) {
  FindSlashes(Ctrl.Text(), style.separator, iSlash1, iSlash2);
}

void clsDate::SplitParts(const EditText& Ctrl) {
  LocateSeparators(Ctrl);
  const std::u16string text = Ctrl.Text();
  std::u16string parts[3];
  if (iSlash1 != 0) {
    parts[0] = Left(text, iSlash1 - 1);
    if (iSlash2 == 0) parts[1] = Mid(text, std::ptrdiff_t{iSlash1} + 1);
  }
  if (iSlash1 != 0 && iSlash2 != 0)
    parts[1] = Mid(text, std::ptrdiff_t{iSlash1} + 1, iSlash2 - iSlash1 - 1);
  if (iSlash2 != 0) parts[2] = Mid(text, std::ptrdiff_t{iSlash2} + 1);
  sMonth = parts[IndexOf(u'M')];
  sDay = parts[IndexOf(u'D')];
  sYear = parts[IndexOf(u'Y')];
}

int32_t clsDate::PartIndex(const EditText& Ctrl) const {
  int32_t a = 0, b = 0;
  const std::u16string text = Ctrl.Text();
  FindSlashes(text, style.separator, a, b);
  const int32_t caret = CaretOf(Ctrl, Length(text));
  if (caret < a) return 0;
  if (caret >= a && caret < b) return 1;
  return 2;
}

std::u16string clsDate::CurrentPart(const EditText& Ctrl) const {
  int32_t a = 0, b = 0;
  FindSlashes(Ctrl.Text(), style.separator, a, b);
  const int32_t index = PartIndex(Ctrl);
  // A text with fewer than two separators is typed into by the year rule from its
  // first separator on (everywhere, when it has none).
  if (b == 0 && index > 0) return u"Y";
  static constexpr const char16_t* kKinds[] = {u"M", u"D", u"Y"};
  for (const char16_t* kind : kKinds) {
    if (IndexOf(kind[0]) == index) return kind;
  }
  return u"Y";
}

void clsDate::MonthKey(EditText& Ctrl, int16_t KeyAscii) {
  SplitParts(Ctrl);
  const auto d = static_cast<char16_t>(KeyAscii);
  const std::u16string text = Ctrl.Text();
  const int32_t length = Length(text);
  const int32_t caret = CaretOf(Ctrl, length);
  const int32_t selection = SelectionOf(Ctrl, caret, length);
  const int32_t index = IndexOf(u'M');
  const int32_t s = PartStart(index);
  // With the day before the month, the month must hold the day typed already: "31.0"
  // takes no 2.
  const bool dayFirst = IndexOf(u'D') < index;
  const auto set = [&](const std::u16string& month, std::ptrdiff_t position) {
    const int16_t n = MonthNumber(month);
    if (dayFirst && n != 0 && ValueOf(sDay) > DaysInMonth(n)) return;
    Ctrl.SetText(Rebuild(u'M', month));
    MoveCaret(Ctrl, position);
  };

  if (sMonth == u"0" && d == u'0') return;  // no month 00
  if (caret == s) {
    // A 2..9 completes the month, so the caret goes on into the next part.
    const bool complete = d >= u'2';
    if (selection == 0 && !complete) {
      // "5" + 1 at the front reads 15, no month: the 1 replaces it.
      const std::u16string pair = Pair(d, Right(sMonth, 1));
      set(d != u'0' && ValueOf(pair) <= 12 ? pair : std::u16string(1, d), s + 1);
    } else {
      set(std::u16string(1, d), complete ? s + 2 : s + 1);
    }
  } else if (caret == s + 1) {
    const std::u16string pair = Pair(text[static_cast<size_t>(s)], std::u16string(1, d));
    if (ValueOf(pair) > 12) {
      // No such month: the digit starts the next part.
      if (index == 2) return;
      Ctrl.SetSelStart(PartStart(index + 1));
      DigitKey(Ctrl, style.order == DateStyle::DayMonthYear ? u'Y' : u'D', KeyAscii);
    } else if (ValueOf(sMonth) == 0 && d == u'0') {
      return;
    } else {
      set(pair, s + 3);
    }
  }
}

void clsDate::DayKey(EditText& Ctrl, int16_t KeyAscii) {
  SplitParts(Ctrl);
  const auto d = static_cast<char16_t>(KeyAscii);
  const std::u16string text = Ctrl.Text();
  const int32_t length = Length(text);
  const int32_t caret = CaretOf(Ctrl, length);
  const int32_t selection = SelectionOf(Ctrl, caret, length);
  const int32_t index = IndexOf(u'D');
  const std::ptrdiff_t s = PartStart(index);
  const bool atStart = caret == s;
  // The length of the part before the day; a day in front counts as after a two-digit
  // part, so that the same positions apply in every order.
  const std::ptrdiff_t previous = index == 0 ? 2 : s - 1 - (index == 2 ? iSlash1 : 0);
  // A day typed before its month is bounded by the longest month.
  const int16_t month = MonthNumber(sMonth);
  const int16_t M = (IndexOf(u'M') > index && month == 0) ? int16_t{31} : DaysInMonth(month);
  const std::u16string last = Right(sDay, 1);
  const auto rebuild = [&](const std::u16string& dayPart) { Ctrl.SetText(Rebuild(u'D', dayPart)); };
  // A digit that cannot be the tens of a day of this month completes the day, and the
  // caret goes on to the next part.
  const auto afterDigit = [&] {
    const bool tooLarge = ValueOf(Pair(d, std::u16string(1, char16_t(u'0' + M % 10)))) > M;
    return tooLarge ? s + 2 : s + 1;
  };

  if (sDay == u"0" && d == u'0') return;  // no day 00
  if (atStart && (previous == 1 || previous == 2)) {
    if (selection == 0 && !sDay.empty()) {
      const std::u16string pair = Pair(d, last);
      if (ValueOf(pair) <= M) {
        rebuild(pair);
        MoveCaret(Ctrl, s + 1);
      } else {
        rebuild(std::u16string(1, d));
        MoveCaret(Ctrl, afterDigit());
      }
    } else if (selection == 1 && sDay.size() == 2) {
      const std::u16string pair = Pair(d, last);
      if (ValueOf(pair) > M) return;
      rebuild(pair);
      MoveCaret(Ctrl, s + 1);
    } else {
      rebuild(std::u16string(1, d));
      MoveCaret(Ctrl, afterDigit());
    }
  } else if (!atStart && (previous + caret - s == 2 || previous + caret - s == 3)) {
    if (sDay.empty()) {
      if (ValueOf(std::u16string(1, d)) < M) {
        rebuild(std::u16string(1, d));
        MoveCaret(Ctrl, s + 1);
      }
      return;
    }
    const char16_t f = sDay[0];
    const std::u16string pair = Pair(f, std::u16string(1, d));
    if (ValueOf(pair) <= M) {
      if (ValueOf(std::u16string(1, f)) == 0 && d == u'0') return;
      rebuild(pair);
    } else if (index == 2) {
      return;  // the day is the last part: nothing follows
    } else if (style.order == DateStyle::DayMonthYear) {
      // No such day: the digit starts the month, the day stays.
      if (iSlash1 == 0) return;
      Ctrl.SetSelStart(iSlash1);
      MonthKey(Ctrl, KeyAscii);
      return;
    } else {
      // No such day: the digit becomes the first digit of the year, the day stays.
      Ctrl.SetText(Rebuild(u'Y', d + Right(sYear, 3)));
    }
    MoveCaret(Ctrl, s + 3);
  }
}

void clsDate::YearKey(EditText& Ctrl, int16_t KeyAscii) {
  SplitParts(Ctrl);
  const auto d = static_cast<char16_t>(KeyAscii);
  const std::u16string text = Ctrl.Text();
  const int32_t length = Length(text);
  const std::ptrdiff_t p = CaretOf(Ctrl, length);
  const int32_t selection = SelectionOf(Ctrl, static_cast<int32_t>(p), length);
  if (style.order == DateStyle::YearMonthDay && p < iSlash1) {
    // The year in front: overtype its own digits only, keep it within the format's
    // width, and go on into the month once it is full.
    const std::u16string year = Left(text, iSlash1 - 1);
    const std::ptrdiff_t n = Length(year);
    if (selection == 0 && p >= iYearDigits) {
      Ctrl.SetSelStart(iSlash1);
      MonthKey(Ctrl, KeyAscii);
      return;
    }
    std::u16string typed;
    if (selection == 0) {
      typed = Left(Left(year, p) + d + Mid(year, p + 2), iYearDigits);
    } else {
      typed = Left(year, p) + d + Mid(year, std::min<std::ptrdiff_t>(p + selection, n) + 1);
    }
    Ctrl.SetText(typed + Mid(text, iSlash1));
    const std::ptrdiff_t caret = p + 1;
    MoveCaret(Ctrl, caret >= iYearDigits && caret == Length(typed) ? caret + 1 : caret);
    return;
  }
  std::u16string result;
  if (selection == 0) {
    // Overtype; the cut keeps the year within the format's width. One write, so the
    // field reports one change per key.
    result = Left(text, p) + d + Mid(text, p + 2);
    result = Left(result, std::ptrdiff_t{iSlash2} + iYearDigits);
  } else {
    result = Left(text, p) + d + Mid(text, p + selection + 1);
  }
  Ctrl.SetText(result);
  MoveCaret(Ctrl, p + 1);
}

int16_t clsDate::BackspaceKey(EditText& Ctrl) {
  const std::u16string text = Ctrl.Text();
  const std::ptrdiff_t p = CaretOf(Ctrl, Length(text));
  const char16_t sep = style.separator;
  const std::u16string empty = EmptyText();
  if (text == empty || text == std::u16string(1, sep)) {
    if (p > 0) MoveCaret(Ctrl, p - 1);
    return 0;
  }
  if (p == 0) return 0;
  std::u16string result;
  std::ptrdiff_t caret = 0;
  if (text[static_cast<size_t>(p - 1)] == sep) {
    // The digit before the separator goes, the separator stays. With no digit there (an empty month
    // or day) nothing is deleted: removing a separator would break the editing form.
    if (p == 1) return 0;
    if (text[static_cast<size_t>(p - 2)] == sep) {
      MoveCaret(Ctrl, p - 1);
      return 0;
    }
    result = Left(text, p - 2) + Mid(text, p);
    caret = p - 2;
  } else {
    result = Left(text, p - 1) + Mid(text, p + 1);
    caret = p - 1;
  }
  if ((result == empty || result == std::u16string(1, sep)) && caret > 0) --caret;
  Ctrl.SetText(result);
  MoveCaret(Ctrl, caret);
  return 0;
}

int16_t clsDate::DaysInMonth(int16_t iMonth) {
  switch (iMonth) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return 31;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return 29;  // no leap-year test while typing: the control checks the finished date
    default:
      return 0;
  }
}

int32_t clsDate::CountOccurrences(std::u16string_view sText, std::u16string_view sFind) {
  // Each occurrence drops the text up to its first character only, so occurrences may
  // overlap. "" occurs nowhere (it would never end the count).
  if (sFind.empty()) return 0;
  int32_t count = 0;
  size_t from = sText.find(sFind);
  while (from != std::u16string_view::npos && count < std::numeric_limits<int32_t>::max()) {
    ++count;
    from = sText.find(sFind, from + 1);
  }
  return count;
}

}  // namespace entrybox
