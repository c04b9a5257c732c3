#include "entrybox/web/WebLocale.h"

#include <emscripten/em_js.h>

#include <cstdlib>
#include <string>
#include <vector>

// The facts of a locale as one UTF-16 text of fields split by U+0001: decimal symbol,
// group symbol, minus sign, group sizes ("3,2"), the short date pattern in CLDR letters
// ("dd.MM.yy"); null (0) for an unknown tag. The caller frees the text.
// clang-format off
EM_JS(char16_t*, entrybox_locale_facts, (const char* tagText), {
  let tag = UTF8ToString(tagText);
  if (tag === "auto") {
    tag = (typeof document !== "undefined" && document.documentElement.lang) ||
          (typeof navigator !== "undefined" && navigator.language) || "";
  }
  tag = tag.replace(/_/g, "-");
  let facts;
  try {
    if (!tag || Intl.NumberFormat.supportedLocalesOf([tag]).length === 0) return 0;
    const number = new Intl.NumberFormat(tag, {useGrouping: true, maximumFractionDigits: 1,
                                               numberingSystem: "latn"});
    const parts = number.formatToParts(-1234567890123.5);
    const find = (type) => (parts.find((p) => p.type === type) || {value: ""}).value;
    const runs = parts.filter((p) => p.type === "integer").map((p) => p.value.length);
    const sizes = [];
    if (runs.length > 1) {
      sizes.push(runs[runs.length - 1]);
      if (runs.length > 2 && runs[runs.length - 2] !== runs[runs.length - 1]) {
        sizes.push(runs[runs.length - 2]);
      }
    }
    const date = new Intl.DateTimeFormat(tag, {dateStyle: "short", numberingSystem: "latn"});
    let pattern = "";
    for (const p of date.formatToParts(new Date(2024, 0, 5))) {
      if (p.type === "day") pattern += p.value.length > 1 ? "dd" : "d";
      else if (p.type === "month") pattern += p.value.length > 1 ? "MM" : "M";
      else if (p.type === "year") pattern += p.value.length === 2 ? "yy" : "y";
      else if (p.type === "literal") pattern += "'" + p.value.replace(/'/g, "") + "'";
    }
    const minus = (parts.find((p) => p.type === "minusSign") || {value: "-"}).value;
    facts = [find("decimal") || ".", find("group"), minus, sizes.join(","), pattern].join("\u0001");
  } catch (e) {
    return 0;
  }
  const bytes = (facts.length + 1) * 2;
  const out = _malloc(bytes);
  stringToUTF16(facts, out, bytes);
  return out;
});
// clang-format on

namespace entrybox::web {

namespace {

std::vector<std::u16string> Split(const std::u16string& text) {
  std::vector<std::u16string> fields(1);
  for (char16_t c : text) {
    if (c == u'\u0001') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace

std::optional<LocaleSymbols> WebLocaleService::Symbols(std::string_view tag) const {
  const std::string name(tag);
  char16_t* raw = entrybox_locale_facts(name.c_str());
  if (raw == nullptr) return std::nullopt;
  const std::u16string text(raw);
  std::free(raw);
  const std::vector<std::u16string> fields = Split(text);
  if (fields.size() != 5) return std::nullopt;

  LocaleSymbols out;
  out.tag = name;
  out.decimal = fields[0];
  out.group = fields[1];
  // The sign without the direction marks some locales wrap it in.
  std::u16string minus;
  for (char16_t c : fields[2]) {
    if (c != u'\u200E' && c != u'\u200F' && c != u'\u061C') minus += c;
  }
  out.minus = minus.size() == 1 ? minus : u"-";
  out.groupSizes.clear();
  int size = 0;
  for (char16_t c : fields[3] + u",") {
    if (c == u',') {
      if (size > 0) out.groupSizes.push_back(size);
      size = 0;
    } else {
      size = size * 10 + (c - u'0');
    }
  }
  ReadShortDatePattern(fields[4], out);
  return out;
}

}  // namespace entrybox::web
