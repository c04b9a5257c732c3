#include "entrybox/qt/QtLocale.h"

#include <QRegularExpression>
#include <QStringList>
#include <string>

namespace entrybox {

namespace {

std::u16string ToU16(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()),
                        static_cast<size_t>(s.size()));
}

// The locale's group sizes, read from how it writes a long number: "1,23,45,67,890" in
// en-IN gives {3, 2}.
std::vector<int> GroupSizesOf(const QLocale& locale) {
  const QString group = locale.groupSeparator();
  const QString written = locale.toString(Q_INT64_C(1234567890123));
  if (group.isEmpty() || !written.contains(group)) return {};
  const QStringList runs = written.split(group);
  std::vector<int> sizes{static_cast<int>(runs.last().size())};
  if (runs.size() > 2 && runs[runs.size() - 2].size() != runs.last().size()) {
    sizes.push_back(static_cast<int>(runs[runs.size() - 2].size()));
  }
  return sizes;
}

}  // namespace

QString LocaleTag(const QLocale& locale) {
  return locale.name().replace(u'_', u'-');
}

LocaleSymbols QtLocaleService::SymbolsOf(const QLocale& locale, std::string_view tag) {
  LocaleSymbols out;
  out.tag = std::string(tag);
  out.decimal = ToU16(locale.decimalPoint());
  out.group = ToU16(locale.groupSeparator());
  out.groupSizes = GroupSizesOf(locale);
  // The sign without the direction marks some locales wrap it in.
  QString minus = locale.negativeSign();
  minus.remove(QChar(0x200E)).remove(QChar(0x200F)).remove(QChar(0x061C));
  out.minus = minus.size() == 1 ? ToU16(minus) : u"-";
  ReadShortDatePattern(ToU16(locale.dateFormat(QLocale::ShortFormat)), out);
  return out;
}

std::optional<LocaleSymbols> QtLocaleService::Symbols(std::string_view tag) const {
  if (tag == "system") return SymbolsOf(QLocale::system(), tag);
  const QString name = QString::fromUtf8(tag.data(), static_cast<qsizetype>(tag.size()));
  const QLocale locale(name);
  // Qt falls back to the C locale for a name it cannot read; a language it reads must be
  // the one asked for ("xx-DE" is no German).
  if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) {
    return std::nullopt;
  }
  const QString language = name.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0);
  if (QLocale::languageToCode(locale.language()).compare(language, Qt::CaseInsensitive) != 0) {
    return std::nullopt;
  }
  return SymbolsOf(locale, tag);
}

}  // namespace entrybox
