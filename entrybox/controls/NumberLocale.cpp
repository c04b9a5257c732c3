#include "entrybox/controls/NumberLocale.h"

namespace entrybox {

std::optional<NumberSymbols> NumberSymbolsOf(const LocaleSymbols* symbols) {
  if (symbols == nullptr) return std::nullopt;
  NumberSymbols out;
  if (symbols->decimal.size() == 1) out.decimal = symbols->decimal[0];
  if (symbols->minus.size() == 1) out.minus = symbols->minus[0];
  out.groupSizes = symbols->groupSizes;
  if (symbols->group.size() == 1 && symbols->group[0] != out.decimal &&
      symbols->group[0] != out.minus) {
    out.group = symbols->group[0];
  } else {
    // No group symbol of its own: no groups, and the fixed one is dropped when read.
    out.group = out.decimal == u',' ? u'.' : u',';
    out.groupSizes.clear();
  }
  return out;
}

std::u16string NeutralOf(const std::u16string& text, const std::optional<NumberSymbols>& symbols) {
  return symbols ? NeutralNumber(text, *symbols) : text;
}

std::u16string ShownNumber(const std::u16string& plain, const std::optional<NumberSymbols>& symbols,
                           bool group) {
  if (symbols) return LocalNumber(plain, *symbols, group);
  if (!group) return plain;
  // The fixed form groups in threes with ",".
  return LocalNumber(plain, NumberSymbols{}, true);
}

}  // namespace entrybox
