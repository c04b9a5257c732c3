// What the long and real boxes take of a locale: the symbols of its numbers.
#pragma once

#include <optional>
#include <string>

#include "entrybox/platform/Locale.h"
#include "entrybox/values/Grouping.h"

namespace entrybox {

/// The number symbols of a locale's facts; none for no locale (null). A decimal symbol or
/// minus sign longer than one code unit falls back to "." or "-", a locale without a group
/// symbol writes no groups.
std::optional<NumberSymbols> NumberSymbolsOf(const LocaleSymbols* symbols);

/// A text of the field in neutral form under the given symbols; as it is with none.
std::u16string NeutralOf(const std::u16string& text, const std::optional<NumberSymbols>& symbols);

/// A plain neutral number ("-1234.50") in the field's form, grouped when `group`:
/// "-1,234.50" with no symbols, "-1.234,50" in de-DE.
std::u16string ShownNumber(const std::u16string& plain, const std::optional<NumberSymbols>& symbols,
                           bool group);

}  // namespace entrybox
