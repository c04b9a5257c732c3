/*
 * Answers locale symbols from ICU. A tag is turned into an ICU locale and checked by Known. Then
 * the decimal, group and minus signs, the grouping sizes and the short date pattern are read into
 * LocaleSymbols. An unknown locale or an ICU failure yields no symbols. A short date format that
 * is not a SimpleDateFormat only leaves the date fields as LocaleSymbols starts them.
 */
#include "entrybox/headless/IcuLocale.h"

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <cstring>
#include <memory>
#include <string>

namespace entrybox {

namespace {

std::u16string ToU16(const icu::UnicodeString& s) {
  return std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
}

// Whether ICU holds data for the locale's language, and its region (if any) is one.
bool Known(const icu::Locale& locale) {
  const char* language = locale.getLanguage();
  if (locale.isBogus() || language == nullptr || *language == '\0') return false;
  int32_t count = 0;
  const icu::Locale* available = icu::Locale::getAvailableLocales(count);
  bool found = false;
  for (int32_t i = 0; i < count && !found; ++i) {
    // Only the language is compared, so a locale counts as known when ICU has data for any locale
    // of that language.
    found = std::strcmp(available[i].getLanguage(), language) == 0;
  }
  if (!found) return false;
  const char* country = locale.getCountry();
  if (country == nullptr || *country == '\0') return true;
  // A three-letter region counts only when it is all digits, e.g. "419" in es-419; any other
  // region must be in ICU's ISO country list.
  if (std::strlen(country) == 3) {  // a UN M.49 area such as 419
    return std::strspn(country, "0123456789") == 3;
  }
  for (const char* const* iso = icu::Locale::getISOCountries(); *iso != nullptr; ++iso) {
    if (std::strcmp(*iso, country) == 0) return true;
  }
  return false;
}

// The minus sign without the direction marks some locales wrap it in.
std::u16string PlainMinus(const std::u16string& minus) {
  std::u16string out;
  for (char16_t c : minus) {
    if (c != u'\u200E' && c != u'\u200F' && c != u'\u061C') out += c;
  }
  // After the LRM, RLM and Arabic letter marks are dropped, anything but a single code unit falls
  // back to "-".
  return out.size() == 1 ? out : u"-";
}

}  // namespace

std::optional<LocaleSymbols> IcuLocaleService::Symbols(std::string_view tag) const {
  std::string bcp47(tag);
  // ICU parses BCP 47, which separates subtags with hyphens, so "de_CH" is read as "de-CH";
  // out.tag keeps the tag as given.
  for (char& c : bcp47) {
    if (c == '_') c = '-';
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(bcp47, status);
  if (U_FAILURE(status) || !Known(locale)) return std::nullopt;

  LocaleSymbols out;
  out.tag = std::string(tag);
  const icu::DecimalFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return std::nullopt;
  out.decimal = ToU16(symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
  out.group = ToU16(symbols.getConstSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
  out.minus =
      PlainMinus(ToU16(symbols.getConstSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol)));

  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
  const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(format.get());
  if (U_FAILURE(status) || decimal == nullptr) return std::nullopt;
  out.groupSizes.clear();
  // A secondary size equal to the primary adds nothing: primary 3 with secondary 2 gives {3, 2},
  // and primary 3 with secondary 3 gives {3}. No grouping leaves the list empty.
  if (decimal->isGroupingUsed() && decimal->getGroupingSize() > 0) {
    out.groupSizes.push_back(decimal->getGroupingSize());
    const int32_t secondary = decimal->getSecondaryGroupingSize();
    if (secondary > 0 && secondary != decimal->getGroupingSize())
      out.groupSizes.push_back(secondary);
  }

  std::unique_ptr<icu::DateFormat> date(
      icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
  if (const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(date.get())) {
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    ReadShortDatePattern(ToU16(pattern), out);
  }
  return out;
}

}  // namespace entrybox
