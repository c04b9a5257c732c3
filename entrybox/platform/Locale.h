// The locale facts a control needs to show numbers and dates in a user's own format, and
// the platform service that supplies them. The core links no locale library: each platform
// answers from its own (ICU headless, QLocale on Qt, Intl in the browser).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace entrybox {

/// The order of a short date's parts.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

/// How a locale writes numbers and short dates.
struct LocaleSymbols {
  /// The tag these symbols belong to, as asked ("de-DE").
  std::string tag;
  /// The decimal symbol: "." in en-US, "," in de-DE.
  std::u16string decimal = u".";
  /// The group symbol: "," in en-US, "." in de-DE, U+202F in fr-FR, U+2019 in de-CH.
  std::u16string group = u",";
  /// Digits per group from the decimal point leftwards: {3} in en-US, {3, 2} in en-IN
  /// (the last size repeats).
  std::vector<int> groupSizes{3};
  /// The minus sign as the locale writes it in numbers the user types.
  std::u16string minus = u"-";
  DateOrder dateOrder = DateOrder::MonthDayYear;
  /// The separator of a short date's parts: "/" in en-US, "." in de-DE.
  std::u16string dateSeparator = u"/";
  /// The locale's short date pattern in the date box's own pattern letters ("m/d/yyyy",
  /// "dd.mm.yyyy", "yyyy/mm/dd").
  std::string shortDatePattern = "m/d/yyyy";

  bool operator==(const LocaleSymbols&) const = default;
};

/// The platform's locale service.
class LocaleService {
 public:
  virtual ~LocaleService() = default;
  /// The symbols of a BCP 47 tag ("de-DE"), or nothing for a tag the platform does not
  /// know. Never called with "" (no locale: the controls' own fixed formats).
  virtual std::optional<LocaleSymbols> Symbols(std::string_view tag) const = 0;
};

}  // namespace entrybox
