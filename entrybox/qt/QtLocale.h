// The Qt platform's locale service, answered from QLocale.
#pragma once

#include <QLocale>
#include <optional>
#include <string_view>

#include "entrybox/platform/Locale.h"

namespace entrybox {

/// Locale symbols from QLocale: its decimal point, group separator and negative sign, the
/// group sizes it writes, and its short date format. "system" names the machine's locale
/// (QLocale::system()). A tag whose language Qt does not know is unknown.
class QtLocaleService : public LocaleService {
 public:
  std::optional<LocaleSymbols> Symbols(std::string_view tag) const override;

  /// The symbols of a QLocale, whatever its name.
  static LocaleSymbols SymbolsOf(const QLocale& locale, std::string_view tag);
};

/// The tag of a QLocale as the controls' Locale takes it: "de-DE".
QString LocaleTag(const QLocale& locale);

}  // namespace entrybox
