/*
 * Converts a FormModel into the text of a form file, checking the form's rules on the way.
 * WriteText walks the controls and ControlJson checks and builds each one. PairsJson builds its
 * property and widget bags, and ValueJson builds each value through NumberJson and TextJson. Every
 * helper receives the JSON pointer of its place and throws Failure there. Once the tree is built,
 * its value count and dumped size are checked against the formfile limits.
 */
#include "entrybox/forms/detail/FormWriter.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "entrybox/forms/detail/FormRules.h"
#include "entrybox/values/Strings.h"

namespace entrybox::formfile::detail {

namespace {

using Json = nlohmann::ordered_json;

// Whole numbers up to this size are written without a decimal point and read back exactly.
constexpr double kExactWhole = 9007199254740992.0;  // 2^53

// 3.0 becomes the integer 3, written "3". 2.5, -0.0 and 1e300 (whole, but above 2^53) stay
// doubles. Infinity and NaN have no JSON form, so they throw.
Json NumberJson(double value, const std::string& place) {
  if (!std::isfinite(value)) throw Failure{place, "number is not finite"};
  // Whole numbers read better without ".0"; -0 keeps its sign only as a float.
  if (value == std::trunc(value) && std::fabs(value) <= kExactWhole &&
      !(value == 0 && std::signbit(value))) {
    return static_cast<int64_t>(value);
  }
  return value;
}

// The length is checked first. Text that is not well-formed UTF-16, such as u"a" followed by a
// lone 0xD800, has no UTF-8 form, so it is kept as its code units: {"text16":[97,55296]}.
Json TextJson(std::u16string_view text, const std::string& place) {
  CheckTextLength(text.size(), place);
  if (IsWellFormedUtf16(text)) return ToUtf8(text);
  Json units = Json::array();
  for (char16_t c : text)
    units.push_back(static_cast<unsigned>(c));
  Json out = Json::object();
  out["text16"] = std::move(units);
  return out;
}

Json ValueJson(const Variant& value, const std::string& place) {
  return std::visit(
      [&](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, std::u16string>) {
          return TextJson(v, place);
        } else if constexpr (std::is_same_v<T, double>) {
          return NumberJson(v, place);
        } else if constexpr (std::is_same_v<T, bool>) {
          return v;
        } else {
          Json font = Json::object();
          font["name"] = TextJson(v.Name, place + "/font/name");
          font["size"] = NumberJson(v.Size, place + "/font/size");
          Json out = Json::object();
          out["font"] = std::move(font);
          return out;
        }
      },
      value);
}

// The pairs of a control's bag or of its widget settings, as one JSON object at `at`.
Json PairsJson(const PropertyPairs& pairs, const std::string& at) {
  // The count is checked before any pair is converted.
  if (pairs.size() > formfile::kMaxProperties) {
    throw Failure{at, "more than " + std::to_string(formfile::kMaxProperties) + " properties"};
  }
  Json out = Json::object();
  // The views point into pairs, which outlives this set.
  std::unordered_set<std::string_view> keys;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const auto& [key, value] = pairs[i];
    // A key that is no UTF-8 cannot be named by a pointer: its position says which.
    if (!IsUtf8(key)) throw Failure{at, "key " + std::to_string(i) + " is not UTF-8"};
    const std::string place = at + Token(key);
    if (key.empty()) throw Failure{place, "empty key"};
    CheckName(key, place, "key");
    // A repeated key is refused rather than left for the object to overwrite.
    if (!keys.insert(key).second) throw Failure{place, "key " + Quoted(key) + " written twice"};
    out[key] = ValueJson(value, place);
  }
  return out;
}

Json ControlJson(const FormControl& control, const std::string& place) {
  if (!IsKind(control.Kind)) {
    throw Failure{place + "/kind",
                  "unknown kind " + Quoted(control.Kind) + " (expected " + kKindList + ")"};
  }
  if (!IsUtf8(control.Name)) throw Failure{place + "/name", "name is not UTF-8"};
  CheckName(control.Name, place + "/name", "name");
  CheckGeometry(control.Geometry, place + "/geometry");
  Json properties = PairsJson(control.Properties, place + "/properties");
  // ordered_json keeps insertion order, so the members appear as kind, name, geometry, properties
  // and then widget.
  Json out = Json::object();
  out["kind"] = control.Kind;
  out["name"] = control.Name;
  Json geometry = Json::object();
  geometry["left"] = NumberJson(control.Geometry.Left, place + "/geometry/left");
  geometry["top"] = NumberJson(control.Geometry.Top, place + "/geometry/top");
  geometry["width"] = NumberJson(control.Geometry.Width, place + "/geometry/width");
  geometry["height"] = NumberJson(control.Geometry.Height, place + "/geometry/height");
  out["geometry"] = std::move(geometry);
  out["properties"] = std::move(properties);
  // Left out when empty, so that a form without widget settings reads as it always did.
  if (!control.Widget.empty()) out["widget"] = PairsJson(control.Widget, place + "/widget");
  return out;
}

// Each value counts once, containers included, and iterating an object visits its member values:
// {"a":[1,2]} counts 4.
size_t CountValues(const Json& json) {
  size_t n = 1;
  if (json.is_structured()) {
    for (const auto& item : json)
      n += CountValues(item);
  }
  return n;
}

std::string WriteText(const FormModel& form) {
  if (form.Controls.size() > formfile::kMaxControls) {
    throw Failure{"/controls", "more than " + std::to_string(formfile::kMaxControls) + " controls"};
  }
  Json controls = Json::array();
  std::unordered_map<std::string_view, size_t> names;
  for (size_t i = 0; i < form.Controls.size(); ++i) {
    const FormControl& control = form.Controls[i];
    const std::string place = "/controls" + Token(i);
    controls.push_back(ControlJson(control, place));
    // Empty names are not tracked, so any number of controls may leave the name empty. A repeated
    // non-empty name is reported at the later control, with the index of the first.
    if (control.Name.empty()) continue;
    const auto [it, added] = names.emplace(control.Name, i);
    if (!added) {
      throw Failure{place + "/name", "name " + Quoted(control.Name) + " is used by /controls" +
                                         Token(it->second) + " already"};
    }
  }
  Json root = Json::object();
  root["format"] = kFormat;
  root["version"] = formfile::kVersion;
  root["controls"] = std::move(controls);
  if (CountValues(root) > formfile::kMaxValues) {
    throw Failure{"", "more than " + std::to_string(formfile::kMaxValues) + " JSON values"};
  }
  // Indent of 2 and non-ASCII kept as UTF-8; the strict handler makes invalid UTF-8 throw instead
  // of being replaced.
  std::string text = root.dump(2, ' ', false, Json::error_handler_t::strict);
  text.push_back('\n');
  // The limit includes the trailing newline.
  if (text.size() > formfile::kMaxFileBytes) {
    throw Failure{"", "larger than " + std::to_string(formfile::kMaxFileBytes) + " bytes"};
  }
  return text;
}

}  // namespace

std::string WriteForm(const FormModel& form) {
  try {
    return WriteText(form);
  } catch (const nlohmann::json::exception& e) {
    // Not expected: every text is checked before it reaches the serializer.
    throw Failure{"", Printable(e.what())};
  }
}

}  // namespace entrybox::formfile::detail
