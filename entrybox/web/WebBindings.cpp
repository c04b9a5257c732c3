// What the page's script sees of the library (embind): the entry points of the fields'
// event listeners (web/field.js), and Container and Control for the custom elements.
#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entrybox/base/Error.h"
#include "entrybox/controls/Factory.h"
#include "entrybox/platform/MemoryPropertyBag.h"
#include "entrybox/values/Number.h"
#include "entrybox/values/Strings.h"
#include "entrybox/web/WebPlatform.h"

// clang-format off
// An event of a control to its element: Module.entryboxDom[element].onEvent(name, args).
EM_JS(void, entrybox_control_event, (int element, const char* name, int a, int b), {
  const e = Module.entryboxDom[element];
  if (e && e.onEvent) e.onEvent(UTF8ToString(name), a, b);
});
// clang-format on

namespace entrybox::web {

namespace {

using emscripten::val;

// Elements with no registered site give null, so every entry point below ignores events for
// unknown elements.
WebField* FieldOf(int element) {
  WebSite* site = WebSite::Find(element);
  return site == nullptr ? nullptr : &site->Field();
}

// The key code is narrowed to int16_t.
BrowserKey KeyOf(int keyCode, const std::u16string& key, bool shift, bool ctrl, bool alt) {
  return BrowserKey{static_cast<int16_t>(keyCode), key, shift, ctrl, alt};
}

int FieldKeyDown(int element, int keyCode, std::u16string key, bool shift, bool ctrl, bool alt) {
  WebField* field = FieldOf(element);
  // For an element with no field, the script is told to let the browser handle the key itself.
  if (field == nullptr) return static_cast<int>(KeyOutcome::Native);
  return static_cast<int>(field->BrowserKeyDown(KeyOf(keyCode, key, shift, ctrl, alt)));
}

void FieldKeyUp(int element, int keyCode, std::u16string key, bool shift, bool ctrl, bool alt) {
  if (WebField* field = FieldOf(element))
    field->BrowserKeyUp(KeyOf(keyCode, key, shift, ctrl, alt));
}

void FieldKeyPress(int element, int code) {
  if (WebField* field = FieldOf(element)) field->BrowserKeyPress(static_cast<int16_t>(code));
}

void FieldInsert(int element, std::u16string text) {
  if (WebField* field = FieldOf(element)) field->BrowserInsert(text);
}

void FieldPaste(int element, std::u16string text) {
  if (WebField* field = FieldOf(element)) field->BrowserPaste(text);
}

val FieldCopy(int element, bool cut) {
  WebField* field = FieldOf(element);
  if (field == nullptr) return val::null();
  const std::optional<std::u16string> text = field->BrowserCopy(cut);
  // Null means either no field or nothing to put on the clipboard.
  return text ? val(*text) : val::null();
}

void FieldInput(int element) {
  if (WebField* field = FieldOf(element)) field->BrowserInput();
}
void FieldFocus(int element) {
  if (WebField* field = FieldOf(element)) field->BrowserFocus();
}
void FieldBlur(int element) {
  if (WebField* field = FieldOf(element)) field->BrowserBlur();
}
void FieldClick(int element) {
  if (WebField* field = FieldOf(element)) field->BrowserClick();
}
void FieldDblClick(int element) {
  if (WebField* field = FieldOf(element)) field->BrowserDblClick();
}
void ButtonClick(int element) {
  if (WebSite* site = WebSite::Find(element)) site->Button().Click();
}

std::string ErrorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const Error& e) {
    // An Error becomes "error", its number and its description, separated by spaces. Other
    // exceptions give what(), and anything else gives a fixed text.
    return "error " + std::to_string(e.Number()) + " " + e.Description();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

/// The error a control raised in the element's last event, as text ("" for none).
std::string FieldTakeError(int element) {
  WebField* field = FieldOf(element);
  if (field == nullptr) return {};
  std::exception_ptr error = field->TakeError();
  // Returns "" when there is no field or no stored error.
  return error ? ErrorText(error) : std::string();
}

val ToVal(const Variant& value) {
  // Text, numbers and booleans map directly, and a Font becomes {name, size}. Any other
  // alternative becomes null.
  if (const auto* text = std::get_if<std::u16string>(&value)) return val(*text);
  if (const auto* number = std::get_if<double>(&value)) return val(*number);
  if (const auto* flag = std::get_if<bool>(&value)) return val(*flag);
  if (const auto* font = std::get_if<Font>(&value)) {
    val out = val::object();
    out.set("name", val(font->Name));
    out.set("size", val(font->Size));
    return out;
  }
  return val::null();
}

Variant FromVal(const val& value) {
  const std::string type = value.typeOf().as<std::string>();
  if (type == "string") return value.as<std::u16string>();
  if (type == "number") return value.as<double>();
  if (type == "boolean") return value.as<bool>();
  // Only an object with a string name is taken as a Font. Null, other objects and undefined give
  // the default Variant.
  if (type == "object" && !value.isNull() && value["name"].isString()) {
    return Font{value["name"].as<std::u16string>(), value["size"].as<double>()};
  }
  return Variant{};
}

[[noreturn]] void ThrowToPage(std::exception_ptr error) {
  // Throws a JavaScript Error that carries ErrorText's message into the page's script.
  val::global("Error").new_(ErrorText(error)).throw_();
}

/// Sends a control's events to its element's onEvent.
class ElementEvents : public ControlEvents {
 public:
  explicit ElementEvents(int element) : element(element) {}
  void ButtonClick() override { Send("ButtonClick"); }
  void Click() override { Send("Click"); }
  void Change() override { Send("Change"); }
  void DblClick() override { Send("DblClick"); }
  // The key values go out as plain numbers, so whatever onEvent does leaves KeyCode, Shift and
  // KeyAscii as they were.
  void KeyDown(int16_t& KeyCode, int16_t& Shift) override { Send("KeyDown", KeyCode, Shift); }
  void KeyPress(int16_t& KeyAscii) override { Send("KeyPress", KeyAscii); }
  void KeyUp(int16_t& KeyCode, int16_t& Shift) override { Send("KeyUp", KeyCode, Shift); }

 private:
  // Events with no arguments send 0 for both a and b.
  void Send(const char* name, int a = 0, int b = 0) { entrybox_control_event(element, name, a, b); }
  int element;
};

/// The controls of one page.
class Container {
 public:
  /// The font the controls start with: the page's.
  void SetAmbientFont(const std::u16string& name, double size) {
    container.ambientFont = Font{name, size};
  }
  void SetToday(int year, int month, int day) {
    // The month and day are cast to unsigned and the date is passed on without being checked.
    container.clock.SetToday(std::chrono::year_month_day{
        std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
        std::chrono::day{static_cast<unsigned>(day)}});
  }
  WebContainer container;
};

/// One control of a custom element, shown in the element registered as `element`.
class Control {
 public:
  // Members are built in declaration order, so events exists before the site receives it, and the
  // site exists before CreateControl uses it.
  Control(Container& container, const std::string& kind, int element)
      : events(element), site(std::make_unique<WebSite>(element, container.container, events)) {
    control = CreateControl(kind, *site);
    // An unknown kind throws into the page from the constructor.
    if (!control) val::global("Error").new_("no control of kind " + kind).throw_();
  }
  ~Control() { control.reset(); }  // the control goes before its site

  void InitNew() {
    // A new control gets its initial properties and then sizes itself. Any error is thrown to the
    // page.
    Guard([&] {
      control->InitProperties();
      control->Resize();
    });
  }
  /// Loads the control from the pairs [[key, value], ...] of a saved property bag.
  void Load(const val& pairs) {
    // The whole array is converted before the control is touched, and the bag is then built from
    // the converted pairs.
    std::vector<std::pair<std::string, Variant>> read;
    const auto length = pairs["length"].as<unsigned>();
    for (unsigned i = 0; i < length; ++i)
      read.emplace_back(pairs[i][0].as<std::string>(), FromVal(pairs[i][1]));
    Guard([&] {
      MemoryPropertyBag bag(std::move(read));
      control->ReadProperties(bag);
      control->Resize();
    });
  }
  /// The pairs the control saves into an empty property bag.
  val Save() {
    // The bag starts empty, so the result holds only what WriteProperties writes, as [key, value]
    // arrays in the order Pairs gives them.
    MemoryPropertyBag bag;
    Guard([&] { control->WriteProperties(bag); });
    val out = val::array();
    for (const auto& [key, value] : bag.Pairs()) {
      val pair = val::array();
      pair.call<void>("push", val(key), ToVal(value));
      out.call<void>("push", pair);
    }
    return out;
  }
  val Get(const std::string& name) {
    // Takes first any text or selection the element holds that the field does not, so the value
    // read matches what the user sees. Adopt does nothing while the field is busy.
    site->Field().Adopt();
    val out = val::null();
    Guard([&] { out = ToVal(control->GetProperty(name)); });
    return out;
  }
  void Set(const std::string& name, const val& value) {
    // Adopts first so the property write starts from the element's current text and selection.
    site->Field().Adopt();
    Guard([&] { control->SetProperty(name, FromVal(value)); });
  }
  void Call(const std::string& name) {
    // Unlike Get and Set, Call does not adopt the element's state first.
    Guard([&] { control->CallMethod(name); });
  }
  // Unguarded, the result reaches the script as a StringList.
  std::vector<std::string> PropertyNames() const { return control->PropertyNames(); }

 private:
  template <typename Action>
  void Guard(Action action) {
    std::exception_ptr error;
    try {
      action();
    } catch (...) {
      error = std::current_exception();
    }
    // The JavaScript error is thrown after the catch block has finished, so the C++ exception is
    // already handled.
    if (error) ThrowToPage(error);
  }

  ElementEvents events;
  std::unique_ptr<WebSite> site;
  // Declared last so it is destroyed before site and events.
  std::unique_ptr<InputControl> control;
};

}  // namespace

EMSCRIPTEN_BINDINGS(entrybox_web) {
  using namespace emscripten;
  function("fieldKeyDown", &FieldKeyDown);
  function("fieldKeyUp", &FieldKeyUp);
  function("fieldKeyPress", &FieldKeyPress);
  function("fieldInsert", &FieldInsert);
  function("fieldPaste", &FieldPaste);
  function("fieldCopy", &FieldCopy);
  function("fieldInput", &FieldInput);
  function("fieldFocus", &FieldFocus);
  function("fieldBlur", &FieldBlur);
  function("fieldClick", &FieldClick);
  function("fieldDblClick", &FieldDblClick);
  function("buttonClick", &ButtonClick);
  function("fieldTakeError", &FieldTakeError);
  // Registers the vector type so that propertyNames returns a usable StringList.
  register_vector<std::string>("StringList");
  class_<Container>("Container")
      .constructor<>()
      .function("setToday", &Container::SetToday)
      .function("setAmbientFont", &Container::SetAmbientFont);
  class_<Control>("Control")
      .constructor<Container&, const std::string&, int>()
      .function("initNew", &Control::InitNew)
      .function("load", &Control::Load)
      .function("save", &Control::Save)
      .function("get", &Control::Get)
      .function("set", &Control::Set)
      .function("call", &Control::Call)
      .function("propertyNames", &Control::PropertyNames);
}

}  // namespace entrybox::web
