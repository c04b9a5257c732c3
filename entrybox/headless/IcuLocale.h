// The headless platform's locale service, answered from ICU. It lives in a library of its
// own (entrybox::icu), so that the core links no locale library.
#pragma once

#include <optional>
#include <string_view>

#include "entrybox/platform/Locale.h"

namespace entrybox {

/// Locale symbols from ICU: DecimalFormatSymbols, the group sizes of the locale's decimal
/// pattern, and the order and separator of its short date pattern. A tag whose language
/// ICU has no data for, or whose region is no ISO region, is unknown.
class IcuLocaleService : public LocaleService {
 public:
  std::optional<LocaleSymbols> Symbols(std::string_view tag) const override;
};

}  // namespace entrybox
