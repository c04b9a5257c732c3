/*
 * Holds the helpers that the form file code shares: the list of allowed kinds, pieces of message
 * text, JSON pointer tokens and limit checks. Printable and Quoted escape text from files and
 * paths before it enters a message, and Token builds the pieces that places are made of. Each
 * Check function compares one value with a formfile limit and throws Failure at the given place on
 * a breach.
 */
#include "entrybox/forms/detail/FormRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <system_error>
#include <utility>

#include "entrybox/values/Strings.h"

namespace entrybox::formfile::detail {

namespace {
constexpr const char* kKinds[] = {"long", "real", "date", "mask"};
}  // namespace

bool IsKind(std::string_view kind) {
  // The comparison is exact and case-sensitive: "Long" is not a kind.
  return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds);
}

// Messages carry text from the file and from paths: control characters and bytes that
// are not UTF-8 are shown as \xNN, so that a hostile file cannot garble a terminal or log.
std::string Printable(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // A length of 0 marks a byte that starts no valid UTF-8 sequence. Such a byte is escaped alone
    // and the scan resumes at the next byte; a valid multi-byte sequence is copied whole. For
    // example, "a\tb" becomes "a\x09b".
    const size_t n = Utf8SequenceLength(s, i);
    if (n == 0 || b < 0x20 || b == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(b));
      out += buf;
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

// One reference token of a JSON pointer.
std::string Token(std::string_view name) {
  // Each character is escaped once, as it is read, so the "~0" written for "~" is never escaped
  // again: "a/b~" becomes "/a~1b~0".
  std::string out = "/";
  for (char c : name) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string Token(size_t index) {
  return "/" + std::to_string(index);
}

std::string Quoted(std::string_view s) {
  return "\"" + Printable(s) + "\"";
}

std::string SystemMessage(int error) {
  // Turns an errno value into its text, for example ENOSPC into "No space left on device".
  return std::generic_category().message(error);
}

void CheckName(std::string_view name, const std::string& place, const char* what) {
  // Only the length in bytes is checked; an empty name passes.
  if (name.size() > formfile::kMaxNameBytes) {
    throw Failure{place, std::string(what) + " longer than " +
                             std::to_string(formfile::kMaxNameBytes) + " bytes"};
  }
}

void CheckTextLength(size_t length, const std::string& place) {
  if (length > formfile::kMaxTextLength) {
    throw Failure{place, "text longer than " + std::to_string(formfile::kMaxTextLength) +
                             " UTF-16 code units"};
  }
}

void CheckGeometry(const ControlGeometry& g, const std::string& place) {
  const std::pair<const char*, double> parts[] = {
      {"left", g.Left}, {"top", g.Top}, {"width", g.Width}, {"height", g.Height}};
  for (const auto& [name, value] : parts) {
    // All four parts must be finite, while left and top may be negative. Then width and height
    // must not be below 0; -0.0 passes, since it is not less than 0.
    if (!std::isfinite(value)) throw Failure{place + Token(name), "number is not finite"};
  }
  if (g.Width < 0) throw Failure{place + "/width", "negative width"};
  if (g.Height < 0) throw Failure{place + "/height", "negative height"};
}

}  // namespace entrybox::formfile::detail
