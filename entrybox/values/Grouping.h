// Numbers of the long and real boxes in a locale's own form: its decimal symbol, its group
// symbol and group sizes, its minus sign. The value operations stay neutral ("." and ",");
// these turn their plain results into the locale's form and back, working on the digit
// strings directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace entrybox {

/// How a locale writes the numbers of the long and real boxes. The defaults are the
/// boxes' own fixed form ("-1,234.5").
struct NumberSymbols {
  char16_t decimal = u'.';
  char16_t group = u',';
  char16_t minus = u'-';
  /// Digits per group from the point leftwards; the last size repeats ({3, 2}: en-IN's
  /// "12,34,567"). Empty: no grouping.
  std::vector<int> groupSizes{3};

  bool operator==(const NumberSymbols&) const = default;
};

/// Writes a plain neutral number ("-1234567.5": optional "-", digits, optional "." and
/// more) in the locale's form, the integer digits grouped when `group`:
///   de-DE "-1.234.567,5", en-IN "-12,34,567.5", fr-FR "1\u202F234"; ungrouped "-1234567,5".
/// Characters after the integer digits other than "." are copied ("1E+15" stays).
std::u16string LocalNumber(std::u16string_view neutral, const NumberSymbols& symbols, bool group);

/// The neutral form of a text in the locale's form: group symbols dropped, the decimal
/// symbol written ".", the minus "-"; other characters kept. de-DE "-1.234,5" -> "-1234.5".
/// Where the group symbol is a space (fr-FR) any space counts as one, and where it is an
/// apostrophe (de-CH) so does "'".
std::u16string NeutralNumber(std::u16string_view local, const NumberSymbols& symbols);

/// Whether a text is a number in the locale's form: its neutral form converts strictly and
/// any group symbols stand exactly where LocalNumber puts them.
///   de-DE: "1.234,56", "1234,56", "-0,5" are; "1234.56" and "1.2345" are not.
bool IsLocalNumber(std::u16string_view local, const NumberSymbols& symbols);

/// The neutral text a pasted text stands for: read in the locale's form when it is a number
/// there ("1.234,56" -> "1234.56" in de-DE); else as it is when it is a neutral number
/// ("1234.56" stays, so values from code and files paste unchanged); else its neutral form,
/// whose leading number (if any) counts.
std::u16string PastedNumber(std::u16string_view text, const NumberSymbols& symbols);

}  // namespace entrybox
