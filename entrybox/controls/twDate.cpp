#include "entrybox/controls/twDate.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "entrybox/about/frmAbout.h"
#include "entrybox/values/Convert.h"
#include "entrybox/values/Date.h"
#include "entrybox/values/Number.h"
#include "entrybox/values/Strings.h"

namespace entrybox {

namespace {

constexpr const char16_t* kDefaultFormat = u"m/d/yy";
constexpr double kDefaultCeiling = 30;

Variant Number(double value) {
  return value;
}
Variant TextValue(const std::u16string& value) {
  return value;
}

bool IsDateFormat(std::u16string_view format) {
  const std::u16string lower = LCase(format);
  return lower == u"mm/dd/yyyy" || lower == u"m/d/yyyy" || lower == u"mm/dd/yy" ||
         lower == u"m/d/yy";
}

bool ShowsFourDigitYear(std::u16string_view format) {
  if (LCase(Right(format, 4)) == u"yyyy") return true;
  // A year-first pattern shows its width in front.
  const auto pattern = ParseDatePattern(format);
  return pattern && pattern->style.order == DateStyle::YearMonthDay && pattern->yearDigits == 4;
}

// Whether a text starts with four digits, as a neutral date does ("2024-12-25").
bool StartsWithYear(std::u16string_view s) {
  return s.size() >= 4 &&
         std::all_of(s.begin(), s.begin() + 4, [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// The pattern a locale's short date maps onto: its own when it is one the box edits,
// else its order and separator with two-digit day and month and a four-digit year.
std::u16string LocalePattern(const LocaleSymbols& symbols) {
  const std::u16string own(symbols.shortDatePattern.begin(), symbols.shortDatePattern.end());
  if (ParseDatePattern(own)) return own;
  DatePattern pattern;
  pattern.monthDigits = 2;
  pattern.dayDigits = 2;
  pattern.yearDigits = 4;
  const char16_t sep = symbols.dateSeparator.empty() ? u'/' : symbols.dateSeparator[0];
  pattern.style.separator = (sep == u'.' || sep == u'-') ? sep : u'/';
  switch (symbols.dateOrder) {
    case DateOrder::DayMonthYear:
      pattern.style.order = DateStyle::DayMonthYear;
      break;
    case DateOrder::YearMonthDay:
      pattern.style.order = DateStyle::YearMonthDay;
      break;
    case DateOrder::MonthDayYear:
      pattern.style.order = DateStyle::MonthDayYear;
      break;
  }
  return DatePatternText(pattern);
}

// The value of a year part as a 16-bit whole number, rounded down; Error 13 for an
// empty or non-numeric part, Error 6 beyond 16 bits.
int16_t YearValue(std::u16string_view sYear) {
  return ToInt16(RoundDown(ToNumber(sYear)));
}

// A date part as a 16-bit number (Day, Month, Year reads).
int16_t PartValue(std::u16string_view sPart) {
  return ToInt16(ToNumber(sPart));
}

}  // namespace

twDate::twDate(ControlSite& site) : InputControl(site), oDate(site.Clipboard(), site.Clock()) {
  AddProperty(
      "DateFormat", [this] { return TextValue(DateFormat()); },
      [this](const Variant& v) { SetDateFormat(VariantToText(v)); });
  AddProperty(
      "DateCenturyOn", [this] { return Variant(DateCenturyOn()); },
      [this](const Variant& v) { SetDateCenturyOn(VariantToBool(v)); });
  AddProperty(
      "DateY2KCeiling", [this] { return TextValue(DateY2KCeiling()); },
      [this](const Variant& v) { SetDateY2KCeiling(VariantToText(v)); });
  AddProperty(
      "DateMin", [this] { return TextValue(DateMin()); },
      [this](const Variant& v) { SetDateMin(VariantToText(v)); });
  AddProperty(
      "DateMax", [this] { return TextValue(DateMax()); },
      [this](const Variant& v) { SetDateMax(VariantToText(v)); });
  AddProperty(
      "Day", [this] { return Number(Day()); },
      [this](const Variant& v) { SetDay(VariantToInt16(v)); });
  AddProperty(
      "Month", [this] { return Number(Month()); },
      [this](const Variant& v) { SetMonth(VariantToInt16(v)); });
  AddProperty(
      "Year", [this] { return Number(Year()); },
      [this](const Variant& v) { SetYear(VariantToInt16(v)); });
  AddProperty(
      "DateISO", [this] { return TextValue(DateISO()); },
      [this](const Variant& v) { SetDateISO(VariantToText(v)); });
  AddProperty("IsValid", [this] { return Variant(IsValid()); });
  AddProperty("IsNull", [this] { return Variant(IsNull()); });
  AddProperty("DateValue", [this] { return TextValue(DateValue()); });
  AddProperty("About", [this] { return TextValue(About()); });
  AddProperty("Name", [this] { return TextValue(Name()); });

  // The date box saves its common keys with 0 / False defaults, Appearance, BorderStyle
  // and Enabled included; OnFocusSelect keeps True.
  SetKeyDefaults("Appearance", Number(0), Number(0));
  SetKeyDefaults("BorderStyle", Number(0), Number(0));
  SetKeyDefaults("Enabled", false, false);
  // "Text"'s default depends on today's date; ReadProperties and WriteProperties set it.
  // With a locale the bag holds the date in the neutral form, so that a stored form
  // does not depend on the user's order; without one, the field's text as always.
  AddKey({"Text", TextValue(u""), TextValue(u""),
          [this] {
            const std::u16string iso = Symbols() != nullptr ? DateISO() : std::u16string();
            return TextValue(iso.empty() ? txt.Text() : iso);
          },
          [this](const Variant& v) { txt.SetText(VariantToText(v)); }});
  AddKey({"Format", TextValue(kDefaultFormat), TextValue(kDefaultFormat),
          [this] { return TextValue(sDateFormat); },
          [this](const Variant& v) { sDateFormat = VariantToText(v); }});
  AddKey({"DateCenturyOn", true, true, [this] { return Variant(bDateCenturyOn); },
          [this](const Variant& v) { bDateCenturyOn = VariantToBool(v); }});
  AddKey({"DateY2KCeiling", Number(kDefaultCeiling), Number(kDefaultCeiling),
          [this] { return TextValue(sDateY2KCeiling); },
          [this](const Variant& v) { sDateY2KCeiling = VariantToText(v); }});
  AddKey({"DateMin", TextValue(u""), TextValue(u""), [this] { return TextValue(sDateMin); },
          [this](const Variant& v) { sDateMin = VariantToText(v); }});
  AddKey({"DateMax", TextValue(u""), TextValue(u""), [this] { return TextValue(sDateMax); },
          [this](const Variant& v) { sDateMax = VariantToText(v); }});
}

const std::vector<std::pair<std::string_view, std::string_view>>& twDate::Descriptions() {
  static const std::vector<std::pair<std::string_view, std::string_view>> table = {
      {"About", "Provides version information."},
      {"Appearance",
       "Returns/sets whether or not an object is painted at run time with 3-D effects."},
      {"Alignment", "Returns/sets the alignment of a control's text."},
      {"BackColor",
       "Returns/sets the background color used to display text and graphics in an object."},
      {"BorderStyle", "Returns/sets the border style for an object."},
      {"AllowNull", "Sets/Returns whether Null is a valid value."},
      {"Click", "Occurs when the user presses and then releases a mouse button over an object."},
      {"Change", "Occurs when the contents of a control have changed."},
  };
  return table;
}

std::chrono::year twDate::CurrentYear() const {
  return site.Clock().Today().year();
}

void twDate::InitProperties() {
  // The format is still "" here, so today's date is not widened.
  txt.SetText(FormatDate(DateToText(site.Clock().Today())));
  sDateFormat = kDefaultFormat;
  bDateCenturyOn = true;
  bAllowNull = false;
  sDateY2KCeiling = NumberToText(kDefaultCeiling);
  bDropDown = false;
  bOnFocusSelect = true;
  ConfigureEngine();
  oDate.SetText(txt.Text());
  InitCommon();
}

void twDate::ReadProperties(const PropertyBag& bag) {
  const Variant today = TextValue(FormatDate(DateToText(site.Clock().Today())));
  SetKeyDefaults("Text", today, today);
  // The stored format is taken as it stands, without the DateFormat check.
  ReadKeys(bag,
           {"Text", "Appearance", "Alignment", "BackColor", "ForeColor", "BorderStyle", "Enabled",
            "Font", "Format", "DateCenturyOn", "OnFocusSelect", "DateY2KCeiling", "DateMin",
            "DateMax", "MousePointer", "ReadOnly", "AllowNull", "DropDown", "ButtonBackColor"});
  if (Symbols() != nullptr) {
    // The stored neutral date ("2024-12-25") comes back in the box's format.
    const std::u16string text = txt.Text();
    if (StartsWithYear(text) && IsDate(text, CurrentYear(), Style())) {
      txt.SetText(InFormat(ToDate(text, CurrentYear(), Style())));
    }
  }
  ConfigureEngine();
  oDate.SetText(txt.Text());
  ArrangeButton();
}

void twDate::WriteProperties(PropertyBag& bag) {
  // The date is always written: left out when it equals the day of saving, it would
  // come back as the day of loading.
  const Variant today = TextValue(FormatDate(DateToText(site.Clock().Today())));
  SetKeyDefaults("Text", std::monostate{}, today);
  WriteKeys(bag,
            {"Text", "Appearance", "Alignment", "BackColor", "ForeColor", "BorderStyle", "Enabled",
             "Font", "Format", "OnFocusSelect", "DateCenturyOn", "DateY2KCeiling", "DateMin",
             "DateMax", "MousePointer", "ReadOnly", "AllowNull", "DropDown", "ButtonBackColor"});
}

std::u16string twDate::Text() {
  if (txt.Text() == EmptyText()) {
    // An empty date reads as "", and the field is left empty or showing today.
    txt.SetText(bAllowNull ? std::u16string() : ShortText(site.Clock().Today()));
    return {};
  }
  return txt.Text();
}

void twDate::SetText(const std::u16string& NewValue) {
  if (site.CanPropertyChange("Text")) {
    if (IsDate(NewValue, CurrentYear(), Style())) {
      txt.SetText(FormatDate(NewValue));
    } else if (NewValue.empty()) {
      txt.SetText(bAllowNull ? EmptyText() : InFormat(site.Clock().Today()));
    }
  }
  site.PropertyChanged("Text");
}

void twDate::SetSelText(const std::u16string& NewValue) {
  const DateStyle style = Style();
  if (!IsDate(NewValue, CurrentYear(), style)) return;
  txt.SetText(u"");
  // In another order the date goes in in the box's own form, as a paste does.
  txt.SetSelText(style == DateStyle{} ? NewValue
                                      : InFormat(ToDate(NewValue, CurrentYear(), style)));
}

void twDate::SetAllowNull(bool NewValue) {
  bAllowNull = NewValue;
}

void twDate::Refresh() {
  txt.Refresh();
  site.Refresh();
}

void twDate::SetDateFormat(const std::u16string& NewValue) {
  const DateStyle before = Style();
  const std::u16string empty = EmptyText();
  if (IsDateFormat(NewValue) || (Symbols() != nullptr && ParseDatePattern(NewValue))) {
    sDateFormat = NewValue;
  }
  ConfigureEngine();
  // A text that is no date (a date half typed) stays as it is; the empty text takes the
  // new separators.
  const std::u16string text = txt.Text();
  if (before == DateStyle{} && Style() == DateStyle{}) {
    if (IsDate(text, CurrentYear())) {
      txt.SetText(FormatDatePattern(text, sDateFormat, CurrentYear()));
    }
  } else if (IsDate(text, CurrentYear(), before)) {
    txt.SetText(InFormat(ToDate(text, CurrentYear(), before)));
  } else if (text == empty) {
    txt.SetText(EmptyText());
  }
  site.PropertyChanged("DateFormat");
}

void twDate::SetDateCenturyOn(bool NewValue) {
  bDateCenturyOn = NewValue;
  site.PropertyChanged("DateCenturyOn");
}

void twDate::SetDateY2KCeiling(const std::u16string& NewValue) {
  const std::u16string head = Left(NewValue, 2);
  if (!IsNumeric(head)) {
    sDateY2KCeiling = NumberToText(kDefaultCeiling);
    return;
  }
  sDateY2KCeiling = NumberToText(RoundDown(ToNumber(head)));
  site.PropertyChanged("DateY2KCeiling");
}

void twDate::SetDateMin(const std::u16string& NewValue) {
  const auto y = CurrentYear();
  const DateStyle style = Style();
  sDateMin.clear();
  if (IsDate(NewValue, y, style)) {
    // With a locale the limits are kept in the neutral form.
    sDateMin = Symbols() != nullptr ? DateToIso(ToDate(NewValue, y, style)) : NewValue;
    // A DateMax that is no date (only from a damaged bag) cannot be compared.
    if (IsDate(sDateMax, y, style) && ToDate(sDateMax, y, style) < ToDate(sDateMin, y, style)) {
      sDateMin.clear();
    }
  }
  site.PropertyChanged("DateMin");
}

void twDate::SetDateMax(const std::u16string& NewValue) {
  const auto y = CurrentYear();
  const DateStyle style = Style();
  sDateMax.clear();
  if (IsDate(NewValue, y, style)) {
    sDateMax = Symbols() != nullptr ? DateToIso(ToDate(NewValue, y, style)) : NewValue;
    if (IsDate(sDateMin, y, style) && ToDate(sDateMin, y, style) > ToDate(sDateMax, y, style)) {
      sDateMax.clear();
    }
  }
  site.PropertyChanged("DateMax");
}

int16_t twDate::Day() const {
  return PartValue(GetMDY(txt.Text(), twDay));
}
int16_t twDate::Month() const {
  return PartValue(GetMDY(txt.Text(), twMonth));
}
int16_t twDate::Year() const {
  return PartValue(GetMDY(txt.Text(), twYear));
}

void twDate::SetDay(int16_t NewValue) {
  SetPart(twDay, NewValue);
}
void twDate::SetMonth(int16_t NewValue) {
  SetPart(twMonth, NewValue);
}
void twDate::SetYear(int16_t NewValue) {
  if (NewValue < 0 || NewValue > 9999) RaiseLibraryError("Invalid property year !");
  SetPart(twYear, NewValue);
}

void twDate::SetPart(int32_t iPart, int16_t NewValue) {
  try {
    const std::u16string text = txt.Text();
    std::u16string parts[] = {GetMDY(text, twMonth), GetMDY(text, twDay), GetMDY(text, twYear)};
    parts[iPart] = NumberToText(NewValue);
    const std::u16string candidate = JoinParts(parts[twMonth], parts[twDay], parts[twYear]);
    // A part that gives no date (day 31 in April) is not an error: nothing changes.
    if (IsDate(candidate, CurrentYear(), Style())) {
      txt.SetText(FormatDate(candidate));
      oDate.SetText(txt.Text());
    }
  } catch (const Error& e) {
    // Kept, so that the caller gets the error exactly as it happened (for instance one
    // raised by the host's Change handler).
    SaveError(e);
    throw Error(lErrNumber, sErrDescription, sErrSource, sErrHelpFile, lErrHelpContext);
  }
}

void twDate::SaveError(const Error& e) {
  lErrNumber = e.Number();
  sErrSource = e.Source();
  sErrDescription = e.Description();
  sErrHelpFile = e.HelpFile();
  lErrHelpContext = e.HelpContext();
}

bool twDate::IsValid() const {
  return IsDate(txt.Text(), CurrentYear(), Style());
}

bool twDate::IsNull() const {
  const std::u16string text = txt.Text();
  return text == EmptyText() || text.empty();
}

std::optional<std::chrono::year_month_day> twDate::FieldDate() const {
  try {
    const std::u16string text = txt.Text();
    const DateStyle style = Style();
    if (!IsDate(text, CurrentYear(), style)) return std::nullopt;
    const std::u16string sYear = GetMDY(text, twYear);
    if (sYear.size() == 2) {
      // The box's own century rule, not the fixed one of the date test.
      const int16_t iYear = YearValue(sYear);
      const std::u16string widened =
          WidenYear(GetMDY(text, twMonth), GetMDY(text, twDay), sYear, iYear);
      if (IsDate(widened, CurrentYear(), style)) return ToDate(widened, CurrentYear(), style);
    }
    return ToDate(text, CurrentYear(), style);
  } catch (const Error&) {
    return std::nullopt;
  }
}

std::u16string twDate::DateISO() const {
  const auto date = FieldDate();
  return date ? DateToIso(*date) : std::u16string();
}

void twDate::SetDateISO(const std::u16string& NewValue) {
  if (NewValue.empty()) {
    SetText(NewValue);
    return;
  }
  // Exactly yyyy-mm-dd, a calendar date from year 100 on.
  const bool shaped = NewValue.size() == 10 && NewValue[4] == u'-' && NewValue[7] == u'-' &&
                      std::all_of(NewValue.begin(), NewValue.end(),
                                  [](char16_t c) { return c == u'-' || (c >= u'0' && c <= u'9'); });
  if (!shaped || !StartsWithYear(NewValue) || !IsDate(NewValue, CurrentYear())) {
    RaiseInvalidPropertyValue();
  }
  const auto date = ToDate(NewValue, CurrentYear());
  std::u16string text = InFormat(date);
  // A two-digit year that the century rule would read as another year is written in full.
  const std::u16string sYear = GetMDY(text, twYear);
  if (sYear.size() == 2 &&
      NumberToText(static_cast<int>(date.year())) != CenturyOf(YearValue(sYear)) + sYear) {
    auto full = ParseDatePattern(sDateFormat);
    if (!full) full = DatePattern{};
    full->style = Style();
    full->yearDigits = 4;
    text = WriteDate(date, *full);
  }
  SetText(text);
}

std::u16string twDate::DateValue() const {
  return DateValueText(txt.Text());
}

std::u16string twDate::About() const {
  return kMakerName;
}

int16_t twDate::EngineKeyPress(int16_t KeyAscii) {
  return PartValue(oDate.KeyPress(txt, KeyAscii));
}

int16_t twDate::EngineKeyDown(int16_t KeyCode, int16_t Shift) {
  return oDate.KeyDown(txt, KeyCode, Shift);
}

void twDate::GotFocus() {
  const std::u16string text = txt.Text();
  if (IsDate(text, CurrentYear(), Style())) sLastDate = text;
  if (text.empty()) txt.SetText(EmptyText());
  InputControl::GotFocus();
}

void twDate::LostFocus() {
  const std::u16string text = txt.Text();
  const bool isDate = IsDate(text, CurrentYear(), Style());
  if (bAllowNull && !isDate) txt.SetText(u"");
  if (isDate) txt.SetText(FormatDate(text));
  if (!bAllowNull && !isDate) txt.SetText(sLastDate);
}

void twDate::LocateSlashes(std::u16string_view sText, int32_t& iSlash1, int32_t& iSlash2) const {
  const char16_t separator = Style().separator;
  iSlash1 = 0;
  iSlash2 = 0;
  // Positions beyond 32 bits cannot occur in a field; stop there rather than wrap.
  const size_t n = std::min<size_t>(sText.size(), std::numeric_limits<int32_t>::max());
  for (size_t i = 0; i < n; ++i) {
    if (sText[i] != separator) continue;
    if (iSlash1 == 0) {
      iSlash1 = static_cast<int32_t>(i) + 1;
    } else {
      iSlash2 = static_cast<int32_t>(i) + 1;
    }
  }
}

std::u16string twDate::GetMDY(std::u16string_view sText, int32_t iPart) const {
  int32_t iSlash1 = 0, iSlash2 = 0;
  LocateSlashes(sText, iSlash1, iSlash2);
  // The parts in text order; the style says which is which.
  int32_t position = 0;
  switch (Style().order) {
    case DateStyle::DayMonthYear:
      position = iPart == twDay ? 0 : iPart == twMonth ? 1 : iPart == twYear ? 2 : -1;
      break;
    case DateStyle::YearMonthDay:
      position = iPart == twYear ? 0 : iPart == twMonth ? 1 : iPart == twDay ? 2 : -1;
      break;
    case DateStyle::MonthDayYear:
      position = iPart == twMonth ? 0 : iPart == twDay ? 1 : iPart == twYear ? 2 : -1;
      break;
  }
  switch (position) {
    case 0:
      return iSlash1 == 0 ? std::u16string() : Left(sText, iSlash1 - 1);
    case 1:
      if (iSlash1 == 0) return {};
      if (iSlash2 == 0) return Mid(sText, std::ptrdiff_t{iSlash1} + 1);
      return Mid(sText, std::ptrdiff_t{iSlash1} + 1, iSlash2 - iSlash1 - 1);
    case 2:
      return iSlash2 == 0 ? std::u16string() : Mid(sText, std::ptrdiff_t{iSlash2} + 1);
    default:
      return {};
  }
}

std::u16string twDate::JoinParts(const std::u16string& sMonth, const std::u16string& sDay,
                                 const std::u16string& sYear) const {
  return JoinDateParts(Style(), sMonth, sDay, sYear);
}

DateStyle twDate::StyleFor(const LocaleSymbols* symbols) const {
  if (symbols == nullptr) return {};
  const auto pattern = ParseDatePattern(sDateFormat);
  return pattern ? pattern->style : DateStyle{};
}

DateStyle twDate::Style() const {
  return StyleFor(Symbols());
}

std::u16string twDate::EmptyText() const {
  return std::u16string(2, Style().separator);
}

std::u16string twDate::ShortText(std::chrono::year_month_day date) const {
  DatePattern pattern;
  pattern.style = Style();
  return WriteDate(date, pattern);
}

std::u16string twDate::InFormat(std::chrono::year_month_day date) const {
  if (Style() == DateStyle{}) return FormatDatePattern(date, sDateFormat);
  const auto pattern = ParseDatePattern(sDateFormat);
  return pattern ? WriteDate(date, *pattern) : ShortText(date);
}

void twDate::ConfigureEngine() {
  const LocaleSymbols* symbols = Symbols();
  oDate.SetStyle(Style(), symbols != nullptr ? symbols->dateSeparator : std::u16string());
  oDate.SetFormat(sDateFormat);
}

void twDate::LocaleChanged(const LocaleSymbols* previous) {
  const DateStyle before = StyleFor(previous);
  const std::u16string empty(2, before.separator);
  const LocaleSymbols* symbols = Symbols();
  if (symbols != nullptr) {
    sDateFormat = LocalePattern(*symbols);
  } else if (!IsDateFormat(sDateFormat)) {
    // Without a locale the box knows month/day/year only: keep the widths.
    auto pattern = ParseDatePattern(sDateFormat);
    if (pattern) {
      pattern->style = DateStyle{};
      sDateFormat = DatePatternText(*pattern);
    } else {
      sDateFormat = kDefaultFormat;
    }
  }
  ConfigureEngine();
  const auto y = CurrentYear();
  const std::u16string text = txt.Text();
  if (IsDate(text, y, before)) {
    txt.SetText(InFormat(ToDate(text, y, before)));
  } else if (text == empty) {
    txt.SetText(EmptyText());
  }
  oDate.SetText(txt.Text());
  if (symbols != nullptr) {
    for (std::u16string* limit : {&sDateMin, &sDateMax}) {
      if (IsDate(*limit, y, before)) *limit = DateToIso(ToDate(*limit, y, before));
    }
  }
  // The locale's own notification covers the format it brings (loading sends none).
}

std::u16string twDate::CenturyOf(int16_t iYear) const {
  const double ceiling = RoundDown(ToNumber(sDateY2KCeiling));
  return iYear >= 0 && iYear < ceiling ? u"20" : u"19";
}

std::u16string twDate::WidenYear(const std::u16string& sMonth, const std::u16string& sDay,
                                 const std::u16string& sYear, int16_t iYear) const {
  const std::u16string century = CenturyOf(iYear);
  const std::u16string widened = JoinParts(sMonth, sDay, century + sYear);
  // 29 February of year 00 is a date in 2000 only: a ceiling that sends it to 1900 would
  // turn a date into none.
  if (IsDate(widened, CurrentYear(), Style())) return widened;
  const std::u16string other = JoinParts(sMonth, sDay, (century == u"20" ? u"19" : u"20") + sYear);
  return IsDate(other, CurrentYear(), Style()) ? other : widened;
}

std::u16string twDate::FormatDate(const std::u16string& sText) const {
  try {
    std::u16string s = sText;
    int32_t iSlash1 = 0, iSlash2 = 0;
    LocateSlashes(s, iSlash1, iSlash2);
    // A date written otherwise ("January 5, 1999", "1999-01-05", "1/5") has no year part
    // to keep: write it m/d/yyyy first, or the user's date would be lost. In another
    // order a date in other separators or a year-first date is rewritten the same way.
    const DateStyle style = Style();
    const bool rewrite =
        iSlash2 == 0 ||
        (!(style == DateStyle{}) && style.order != DateStyle::YearMonthDay && StartsWithYear(s));
    if (rewrite && IsDate(s, CurrentYear(), style)) s = ShortText(ToDate(s, CurrentYear(), style));
    const std::u16string sYear = GetMDY(s, twYear);
    const int16_t iYear = YearValue(sYear);
    if (ShowsFourDigitYear(sDateFormat) && sYear.size() == 2) {
      return WidenYear(GetMDY(s, twMonth), GetMDY(s, twDay), sYear, iYear);
    }
    return JoinParts(GetMDY(s, twMonth), GetMDY(s, twDay), sYear);
  } catch (const Error&) {
    return {};
  }
}

std::u16string twDate::DateValueText(const std::u16string& sText) const {
  try {
    const std::u16string field = txt.Text();
    const std::u16string sYear = GetMDY(field, twYear);
    const int16_t iYear = YearValue(sYear);
    if (sYear.size() == 4 && bDateCenturyOn) {
      if (Style() == DateStyle{}) return FormatDatePattern(field, sDateFormat, CurrentYear());
      if (!IsDate(field, CurrentYear(), Style())) return field;
      return InFormat(ToDate(field, CurrentYear(), Style()));
    }
    if (sYear.size() == 2 && (bDateCenturyOn || ShowsFourDigitYear(sDateFormat))) {
      return WidenYear(GetMDY(sText, twMonth), GetMDY(sText, twDay), sYear, iYear);
    }
    return field;
  } catch (const Error&) {
    return {};
  }
}

}  // namespace entrybox
