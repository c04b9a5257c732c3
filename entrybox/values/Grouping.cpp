/*
 * Converts number texts between the neutral form ("-", digits, ".") and a locale's form described
 * by NumberSymbols. LocalNumber writes the minus, the integer digits grouped by AppendGrouped, and
 * the decimal symbol. NeutralNumber maps characters back one by one. IsLocalNumber accepts a text
 * only when its neutral form passes IsNumeric and any group marks sit where AppendGrouped would
 * put them. PastedNumber tries the local reading first, then the neutral one.
 */
#include "entrybox/values/Grouping.h"

#include <cstddef>

#include "entrybox/values/Number.h"

namespace entrybox {

namespace {

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

bool IsSpace(char16_t c) {
  // Plain space, no-break space, narrow no-break space and thin space.
  return c == u' ' || c == u'\u00A0' || c == u'\u202F' || c == u'\u2009';
}

bool IsApostrophe(char16_t c) {
  return c == u'\'' || c == u'\u2019';
}

// Whether c stands for the locale's group symbol in a text a user brings in.
bool IsGroupMark(char16_t c, const NumberSymbols& symbols) {
  if (c == symbols.group) return true;
  // With a space as the group symbol, any of the four spaces counts, so a typed plain space
  // matches fr-FR's narrow one.
  if (IsSpace(symbols.group)) return IsSpace(c);
  if (IsApostrophe(symbols.group)) return IsApostrophe(c);
  return false;
}

// Appends the digits with the group symbol between the groups, sizes counted from the
// right; the last size repeats.
void AppendGrouped(std::u16string& out, std::u16string_view digits, const NumberSymbols& symbols) {
  const std::vector<int>& sizes = symbols.groupSizes;
  // An empty size list or a non-positive first size means no grouping.
  if (sizes.empty() || sizes.front() <= 0) {
    out.append(digits);
    return;
  }
  // The lengths of the groups, rightmost first.
  std::vector<size_t> groups;
  size_t left = digits.size();
  for (size_t i = 0; left > 0; ++i) {
    // Sizes past the end of the list reuse the last size: {3, 2} on "1234567" takes 3, 2 and 2,
    // writing "12,34,567".
    const int size = sizes[i < sizes.size() ? i : sizes.size() - 1];
    // A later non-positive size takes all remaining digits as one group.
    const size_t take = size <= 0 ? left : std::min(left, static_cast<size_t>(size));
    groups.push_back(take);
    left -= take;
  }
  size_t at = 0;
  for (size_t g = groups.size(); g-- > 0;) {
    // The symbol goes before every group but the leftmost; empty digits append nothing.
    if (at > 0) out += symbols.group;
    out.append(digits.substr(at, groups[g]));
    at += groups[g];
  }
}

}  // namespace

std::u16string LocalNumber(std::u16string_view neutral, const NumberSymbols& symbols, bool group) {
  std::u16string out;
  out.reserve(neutral.size() + neutral.size() / 2);
  size_t i = 0;
  if (i < neutral.size() && neutral[i] == u'-') {
    out += symbols.minus;
    ++i;
  }
  size_t end = i;
  while (end < neutral.size() && IsDigit(neutral[end]))
    ++end;
  if (group) {
    AppendGrouped(out, neutral.substr(i, end - i), symbols);
  } else {
    out.append(neutral.substr(i, end - i));
  }
  for (size_t k = end; k < neutral.size(); ++k) {
    // Only '.' is mapped after the integer part, so the '-' of "1E-5" stays ASCII rather than
    // becoming the locale's minus.
    out += neutral[k] == u'.' ? symbols.decimal : neutral[k];
  }
  return out;
}

std::u16string NeutralNumber(std::u16string_view local, const NumberSymbols& symbols) {
  std::u16string out;
  out.reserve(local.size());
  for (const char16_t c : local) {
    // The decimal symbol is tested before the group marks, so it wins if the two are the same
    // character.
    if (c == symbols.decimal) {
      out += u'.';
    } else if (IsGroupMark(c, symbols)) {
      // dropped
    } else if (c == symbols.minus) {
      out += u'-';
    } else {
      out += c;
    }
  }
  return out;
}

bool IsLocalNumber(std::u16string_view local, const NumberSymbols& symbols) {
  const std::u16string neutral = NeutralNumber(local, symbols);
  if (!IsNumeric(neutral)) return false;
  // The integer part as written, without blanks around the text.
  size_t first = 0;
  size_t last = local.size();
  while (first < last && (local[first] == u' ' || local[first] == u'\t'))
    ++first;
  while (last > first && (local[last - 1] == u' ' || local[last - 1] == u'\t'))
    --last;
  std::u16string written;
  bool groups = false;
  for (size_t k = first; k < last; ++k) {
    const char16_t c = local[k];
    if (c == symbols.decimal) break;
    if (IsGroupMark(c, symbols)) {
      groups = true;
      // Each accepted mark is written as symbols.group, so a thin space compares equal to a narrow
      // one.
      written += symbols.group;
    } else if (IsDigit(c)) {
      written += c;
    } else if (written.empty()) {
      continue;  // a sign in front
    } else {
      break;  // an exponent
    }
  }
  if (!groups) return true;
  std::u16string digits;
  for (char16_t c : written) {
    if (IsDigit(c)) digits += c;
  }
  std::u16string expected;
  AppendGrouped(expected, digits, symbols);
  // de-DE "1.2345" regroups its digits "12345" as "12.345", which differs, so it is rejected.
  return expected == written;
}

std::u16string PastedNumber(std::u16string_view text, const NumberSymbols& symbols) {
  // Order matters: in de-DE "1234.56" fails the local test (its regrouped digits are "123.456"),
  // so the next line keeps it as a neutral number.
  if (IsLocalNumber(text, symbols)) return NeutralNumber(text, symbols);
  if (IsNumeric(text)) return std::u16string(text);
  return NeutralNumber(text, symbols);
}

}  // namespace entrybox
