// The date box's keystroke logic: builds "month/day/year" digit by digit in the field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "entrybox/platform/Clipboard.h"
#include "entrybox/platform/Clock.h"
#include "entrybox/platform/EditText.h"
#include "entrybox/values/Date.h"

namespace entrybox {

/// Keystroke engine of twDate. Every character key is swallowed and the engine edits
/// the field itself, so the text keeps the editing form month "/" day "/" year; the
/// empty editing text is "//". Days are bounded by the month (February 29, no leap-year
/// test), the year by the format's width. Ranges, centuries and display formats are the
/// control's business when the field loses the focus. The field is handed over with
/// every call; the engine keeps only the clipboard and the clock.
class clsDate {
 public:
  clsDate(Clipboard& clipboard, const Clock& clock);

  /// The field's text as the control last handed it over; the keystroke logic never
  /// reads it.
  std::u16string Text() const { return sText; }
  void SetText(const std::u16string& sTxt) { sText = sTxt; }
  /// The control's date format ("mm/dd/yyyy", "m/d/yyyy", "mm/dd/yy", "m/d/yy"). Only
  /// its year width matters here: a format ending in "yyyy" (any case) allows 4 year
  /// digits, any other 2.
  std::u16string Format() const { return sFormat; }
  void SetFormat(const std::u16string& NewValue);
  /// The order of the parts and their separator: month/day/year with "/" unless the
  /// control has a locale ("dd.mm.yyyy": day.month.year with "."). Every rule below holds
  /// for each part wherever it stands; a part completed by its digit moves the caret on
  /// into the next part. sSeparatorKeys are further keys that act like the separator key
  /// ("/" and the style's own separator always do).
  DateStyle Style() const { return style; }
  void SetStyle(const DateStyle& NewValue, std::u16string_view sSeparatorKeys = u"");

  /// Handles one character key and returns "0" (the field must insert nothing):
  ///   digits   "//" + 1 -> "1|//", then 2 -> "12/|/"; "12/|/" + 3 -> "12/3|/";
  ///            "1|/5/1998" + 5 -> "1/5|/1998" (15 is no month: the 5 starts the day)
  ///   "/"      jumps to the next part and selects it (from the last part back to the
  ///            first), except just after a separator before a part still empty:
  ///            "12/|/" + "/" -> "12/|/", so "12/25/1999" typed with its "/" stays so
  ///   Backspace  "12/|25/1998" -> "1|/25/1998" (the digit before a "/" goes)
  /// Other keys do nothing.
  std::u16string KeyPress(EditText& Ctrl, int16_t KeyAscii);
  /// Handles Ctrl+C, Ctrl+V (a date over the whole text or over "//"), Ctrl+X, Delete,
  /// Up and Down; returns the key code for the field to act on, 0 when handled.
  ///   Delete  "12|/25/1998" -> passes with the caret at "12/|25/1998", so the field
  ///           deletes the 2; with the whole text selected: "//"; a selection holding a
  ///           "/": nothing.
  int16_t KeyDown(EditText& Ctrl, int16_t KeyCode, int16_t Shift);

 private:
  // Positions are 32-bit like the field's own, so that any text a host may write into
  // the field (also a long one) is handled without overflow.
  void LocateSeparators(const EditText& Ctrl);
  void SplitParts(const EditText& Ctrl);
  std::u16string CurrentPart(const EditText& Ctrl) const;
  /// 0, 1 or 2: the part of the text the caret stands in, counted in text order (2 also
  /// for any caret at or after the first separator of a text with fewer than two).
  int32_t PartIndex(const EditText& Ctrl) const;
  /// The part that starts at the caret, for a digit key.
  void DigitKey(EditText& Ctrl, char16_t kind, int16_t KeyAscii);
  bool IsSeparatorKey(int16_t KeyAscii) const;
  /// Where the part at text index i starts (0-based caret position).
  int32_t PartStart(int32_t i) const;
  int32_t IndexOf(char16_t kind) const;
  /// The text with one part ('M', 'D' or 'Y') replaced, in the style's order.
  std::u16string Rebuild(char16_t kind, const std::u16string& sPart) const;
  /// The empty editing text: "//", ".." or "--".
  std::u16string EmptyText() const;
  void MonthKey(EditText& Ctrl, int16_t KeyAscii);
  void DayKey(EditText& Ctrl, int16_t KeyAscii);
  void YearKey(EditText& Ctrl, int16_t KeyAscii);
  int16_t BackspaceKey(EditText& Ctrl);
  /// Longest day of a month while typing: 31, 30, 29 for February, 0 for no month.
  static int16_t DaysInMonth(int16_t iMonth);
  /// Occurrences of sFind in sText, overlapping ones included ("//" twice in "///").
  static int32_t CountOccurrences(std::u16string_view sText, std::u16string_view sFind);

  Clipboard& clipboard;
  const Clock& clock;

  // Working state, rebuilt from the field's text by SplitParts.
  std::u16string sMonth;
  std::u16string sDay;
  std::u16string sYear;
  int32_t iSlash1 = 0;  // 1-based position of the first separator, 0 when none
  int32_t iSlash2 = 0;  // 1-based position of the last separator after the first, 0 when none

  std::u16string sText;
  std::u16string sFormat;
  int16_t iYearDigits = 0;  // 0 until Format is first set
  DateStyle style;
  std::u16string sSeparatorKeys;
};

}  // namespace entrybox
