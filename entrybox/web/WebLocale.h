// The browser platform's locale service, answered from Intl.
#pragma once

#include <optional>
#include <string_view>

#include "entrybox/platform/Locale.h"

namespace entrybox::web {

/// Locale symbols from the browser's Intl: NumberFormat.formatToParts for the decimal and
/// group symbols, group sizes and minus sign, DateTimeFormat.formatToParts (short date
/// style) for the date order and separator. "auto" names the page's language
/// (document.documentElement.lang, else navigator.language). A tag Intl refuses or has no
/// data for is unknown.
class WebLocaleService : public LocaleService {
 public:
  std::optional<LocaleSymbols> Symbols(std::string_view tag) const override;
};

}  // namespace entrybox::web
