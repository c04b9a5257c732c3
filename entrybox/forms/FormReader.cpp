/*
 * Turns the parsed JSON Node tree into a FormModel, checking each member against the form file
 * format. Read checks the root's format and version, then allows only the three top-level members,
 * then builds each control through Control. Control calls Geometry and Pairs, and Pairs calls
 * Value and Text for each property. Every check throws Failure at a JSON pointer built with Token,
 * so the first problem ends the read and no partial form comes back. The name, length and geometry
 * limits come from the FormRules helpers.
 */
#include "entrybox/forms/detail/FormReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "entrybox/forms/detail/FormRules.h"
#include "entrybox/values/Strings.h"

namespace entrybox::formfile::detail {

namespace {

// Reads the Node tree into a form, checking every member against the format.
class FormReader {
 public:
  static FormModel Read(const Node& root) {
    // The root must be an object; the place "" stands for the whole document.
    const NodeObject& members = Object(root, "");
    const Node* format = Find(members, "format");
    // A missing format, a format that is not a string and any other string all fail the same way.
    // The place is "" when the member is missing, since there is nothing to point to.
    if (format == nullptr || !std::holds_alternative<std::string>(format->value) ||
        std::get<std::string>(format->value) != kFormat) {
      throw Failure{
          format == nullptr ? "" : "/format",
          std::string("not an entrybox form file (\"format\" is not \"") + kFormat + "\")"};
    }
    // Only a whole number of at least 1 passes here: 1.5, 0 and -3 are "unknown version", and 2
    // reaches the "newer" message below.
    const double version = Number(Member(members, "version", ""), "/version");
    if (version != std::trunc(version) || version < 1) {
      throw Failure{"/version", "unknown version"};
    }
    if (version > formfile::kVersion) {
      // Any whole number may stand here, far beyond what an integer type holds.
      char shown[32];
      std::snprintf(shown, sizeof shown, "%.15g", version);
      throw Failure{"/version", std::string("version ") + shown +
                                    " is newer than this library reads (" +
                                    std::to_string(formfile::kVersion) + ")"};
    }
    // Unknown members are checked only after format and version, so a file of another format is
    // reported as such rather than by its first foreign member.
    OnlyMembers(members, "", {"format", "version", "controls"});
    const NodeArray& controls = Array(Member(members, "controls", ""), "/controls");
    // The count is checked before reserve, so the reservation stays bounded by kMaxControls.
    if (controls.size() > formfile::kMaxControls) {
      throw Failure{"/controls",
                    "more than " + std::to_string(formfile::kMaxControls) + " controls"};
    }
    FormModel form;
    form.Controls.reserve(controls.size());
    // Maps each name that is not "" to the index of the first control using it; any number of
    // controls may have an empty name.
    std::unordered_map<std::string, size_t> names;
    for (size_t i = 0; i < controls.size(); ++i) {
      const std::string place = "/controls" + Token(i);
      // The control is read in full before its name is compared, so a control's own faults are
      // reported ahead of a duplicate name.
      form.Controls.push_back(Control(controls[i], place));
      const std::string& name = form.Controls.back().Name;
      if (name.empty()) continue;
      // On a duplicate, emplace keeps the earlier index: controls 0 and 3 both named "a" fail at
      // /controls/3/name, citing /controls/0.
      const auto [it, added] = names.emplace(name, i);
      if (!added) {
        throw Failure{place + "/name", "name " + Quoted(name) + " is used by /controls" +
                                           Token(it->second) + " already"};
      }
    }
    return form;
  }

 private:
  // Returns the Failure rather than throwing it, so that each caller's throw shows the control
  // flow.
  static Failure Mismatch(const Node& node, const std::string& place, const char* expected) {
    return Failure{place, std::string("expected ") + expected + ", found " + TypeName(node)};
  }

  static const NodeObject& Object(const Node& node, const std::string& place) {
    if (const auto* object = std::get_if<NodeObject>(&node.value)) return *object;
    throw Mismatch(node, place, "an object");
  }
  static const NodeArray& Array(const Node& node, const std::string& place) {
    if (const auto* array = std::get_if<NodeArray>(&node.value)) return *array;
    throw Mismatch(node, place, "an array");
  }
  static const std::string& String(const Node& node, const std::string& place) {
    if (const auto* s = std::get_if<std::string>(&node.value)) return *s;
    throw Mismatch(node, place, "a string");
  }
  static double Number(const Node& node, const std::string& place) {
    if (const auto* d = std::get_if<double>(&node.value)) return *d;
    throw Mismatch(node, place, "a number");
  }

  static const Node* Find(const NodeObject& members, std::string_view name) {
    for (const auto& [key, value] : members) {
      if (key == name) return &value;
    }
    return nullptr;
  }
  // A missing member is reported at the place of the object that lacks it, since the member itself
  // has no place.
  static const Node& Member(const NodeObject& members, std::string_view name,
                            const std::string& place) {
    if (const Node* found = Find(members, name)) return *found;
    throw Failure{place, "missing member " + Quoted(name)};
  }
  // Keys are walked in file order, so the first unknown key is the one reported; Token escapes it
  // for the pointer.
  static void OnlyMembers(const NodeObject& members, const std::string& place,
                          std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : members) {
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
        throw Failure{place + Token(key), "unknown member " + Quoted(key)};
      }
    }
  }

  static FormControl Control(const Node& node, const std::string& place) {
    const NodeObject& members = Object(node, place);
    // Unknown members are refused before any member is read.
    OnlyMembers(members, place, {"kind", "name", "geometry", "properties", "widget"});
    FormControl control;
    control.Kind = String(Member(members, "kind", place), place + "/kind");
    if (!IsKind(control.Kind)) {
      throw Failure{place + "/kind",
                    "unknown kind " + Quoted(control.Kind) + " (expected " + kKindList + ")"};
    }
    control.Name = String(Member(members, "name", place), place + "/name");
    // Only the length is checked, so an empty name passes.
    CheckName(control.Name, place + "/name", "name");
    control.Geometry = Geometry(Member(members, "geometry", place), place + "/geometry");
    control.Properties = Pairs(Member(members, "properties", place), place + "/properties");
    // Optional: files written before widget settings existed have none.
    if (const Node* widget = Find(members, "widget")) {
      control.Widget = Pairs(*widget, place + "/widget");
    }
    return control;
  }

  // The count limit is checked before reserving. Pairs keep the file's order, and each value's
  // place gets the escaped key: key "a/b" under /properties is /properties/a~1b.
  static PropertyPairs Pairs(const Node& node, const std::string& at) {
    const NodeObject& members = Object(node, at);
    if (members.size() > formfile::kMaxProperties) {
      throw Failure{at, "more than " + std::to_string(formfile::kMaxProperties) + " properties"};
    }
    PropertyPairs pairs;
    pairs.reserve(members.size());
    for (const auto& [key, value] : members) {
      // An empty key is refused before the length check, which would let it pass.
      if (key.empty()) throw Failure{at + Token(key), "empty key"};
      CheckName(key, at + Token(key), "key");
      pairs.emplace_back(key, Value(value, at + Token(key)));
    }
    return pairs;
  }

  static ControlGeometry Geometry(const Node& node, const std::string& place) {
    const NodeObject& members = Object(node, place);
    OnlyMembers(members, place, {"left", "top", "width", "height"});
    ControlGeometry g;
    g.Left = Number(Member(members, "left", place), place + "/left");
    g.Top = Number(Member(members, "top", place), place + "/top");
    g.Width = Number(Member(members, "width", place), place + "/width");
    g.Height = Number(Member(members, "height", place), place + "/height");
    CheckGeometry(g, place);
    return g;
  }

  static std::u16string Text(const Node& node, const std::string& place) {
    if (const auto* s = std::get_if<std::string>(&node.value)) {
      // The parser let only well-formed UTF-8 through, so the conversion is exact.
      std::u16string text = FromUtf8(*s);
      // The limit is checked after conversion, so it counts UTF-16 code units, not UTF-8 bytes.
      CheckTextLength(text.size(), place);
      return text;
    }
    const auto* object = std::get_if<NodeObject>(&node.value);
    if (object == nullptr || object->size() != 1 || object->front().first != "text16") {
      throw Mismatch(node, place, R"(a string or {"text16": [...]})");
    }
    const std::string at = place + "/text16";
    const NodeArray& units = Array(object->front().second, at);
    // The array's length is checked before the loop, so an overlong array fails before any element
    // is read.
    CheckTextLength(units.size(), place);
    std::u16string text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
      const double unit = Number(units[i], at + Token(i));
      // Each element must be a whole number from 0 to 65535: 65.5, -1 and 70000 fail, while a lone
      // surrogate such as 55296 passes.
      if (unit != std::trunc(unit) || unit < 0 || unit > 0xFFFF) {
        throw Failure{at + Token(i), "not a UTF-16 code unit (0 to 65535)"};
      }
      text.push_back(static_cast<char16_t>(unit));
    }
    return text;
  }

  // Tried in order: null, Boolean, number and string map directly. An object with exactly one
  // member becomes a text16 text or a font; any other object, or an array, is a mismatch.
  static Variant Value(const Node& node, const std::string& place) {
    if (std::holds_alternative<std::nullptr_t>(node.value)) return std::monostate{};
    if (const auto* b = std::get_if<bool>(&node.value)) return *b;
    if (const auto* d = std::get_if<double>(&node.value)) return *d;
    if (std::holds_alternative<std::string>(node.value)) return Text(node, place);
    const auto* object = std::get_if<NodeObject>(&node.value);
    if (object != nullptr && object->size() == 1 && object->front().first == "text16") {
      return Text(node, place);
    }
    if (object != nullptr && object->size() == 1 && object->front().first == "font") {
      const std::string at = place + "/font";
      const NodeObject& members = Object(object->front().second, at);
      OnlyMembers(members, at, {"name", "size"});
      Font font;
      // The font name goes through Text, so it may take either text form and meets the same length
      // limit.
      font.Name = Text(Member(members, "name", at), at + "/name");
      font.Size = Number(Member(members, "size", at), at + "/size");
      return font;
    }
    throw Mismatch(node, place,
                   R"(a property value (null, true, false, a number, a string, {"font": ...} )"
                   R"(or {"text16": [...]}))");
  }
};

}  // namespace

FormModel ReadForm(const Node& root) {
  return FormReader::Read(root);
}

}  // namespace entrybox::formfile::detail
