#include "entrybox/platform/Locale.h"

#include <cstddef>

namespace entrybox {

bool ReadShortDatePattern(std::u16string_view pattern, LocaleSymbols& into) {
  std::string order;  // the parts' letters in order: "dmy"
  std::string ours;   // the pattern in the date box's letters, without separators
  std::vector<std::string> parts;
  std::u16string separator;
  bool quoted = false;
  for (size_t i = 0; i < pattern.size();) {
    const char16_t c = pattern[i];
    if (c == u'\'') {
      quoted = !quoted;
      ++i;
      continue;
    }
    if (!quoted && (c == u'd' || c == u'M' || c == u'L' || c == u'y')) {
      size_t n = 1;
      while (i + n < pattern.size() && pattern[i + n] == c)
        ++n;
      i += n;
      const char letter = c == u'd' ? 'd' : c == u'y' ? 'y' : 'm';
      if (order.find(letter) != std::string::npos) return false;
      order += letter;
      if (letter == 'y') {
        parts.push_back(n == 2 ? "yy" : "yyyy");
      } else {
        parts.push_back(std::string(n >= 2 ? 2 : 1, letter));
      }
      continue;
    }
    // The separator: the marks between the first two parts, without blanks and direction
    // marks ("d. M. y" has ".").
    const bool blank = c == u' ' || c == u'\u00A0' || c == u'\u200E' || c == u'\u200F';
    if (order.size() == 1 && !blank) separator += c;
    ++i;
  }
  if (order.size() != 3) return false;
  if (separator.size() != 1 || separator[0] > 0x7F) separator = u"/";
  std::string rebuilt;
  for (const std::string& part : parts) {
    if (!rebuilt.empty()) rebuilt += static_cast<char>(separator[0]);
    rebuilt += part;
  }
  into.dateSeparator = separator;
  into.shortDatePattern = rebuilt;
  into.dateOrder = order == "dmy"   ? DateOrder::DayMonthYear
                   : order == "ymd" ? DateOrder::YearMonthDay
                                    : DateOrder::MonthDayYear;
  return true;
}

}  // namespace entrybox
