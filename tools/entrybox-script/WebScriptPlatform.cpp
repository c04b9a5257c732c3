/*
 * Supplies the browser platform for scenario scripts: each control gets an input and a drop-down
 * button in the page, and each user action is dispatched as a real DOM event through small
 * JavaScript helpers. Keystrokes become keydown, keypress and keyup events, followed by the copy,
 * cut or paste event the browser would fire when the keydown is not cancelled; text with no key
 * arrives as beforeinput. After every dispatch the wrapper rethrows any error the control left on
 * its field, so failures reach the runner as they do on other platforms. RunScript, exported as
 * runScript, writes a script's text to its path and runs it through RunFile on this platform.
 */
#include "WebScriptPlatform.h"

#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "Runner.h"
#include "entrybox/controls/Factory.h"
#include "entrybox/web/WebPlatform.h"

// clang-format off
// A control's element in the page: an <input> and its drop-down <button>. Errors stay
// with the field for the runner to take (keepErrors).
EM_JS(int, entrybox_script_element, (), {
  const box = document.createElement("div");
  const input = document.createElement("input");
  const button = document.createElement("button");
  button.textContent = "\u25BE";
  box.append(input, button);
  document.body.append(box);
  return Module.entryboxAttach(input, button, {keepErrors : true});
});
// The input's parent is the box that also holds the button, so removing it clears both from the
// page. Detaching happens even when no DOM entry is found.
EM_JS(void, entrybox_script_remove, (int element), {
  const e = Module.entryboxDom[element];
  if (e) e.input.parentNode.remove();
  Module.entryboxDetach(element);
});
// One keyboard event as a user's key sends it to the <input>. Returns 1 when a listener
// cancelled it (the field handled the key).
EM_JS(int, entrybox_script_key,
      (int element, const char* type, int code, int shift, const char16_t* key, int length), {
        const input = Module.entryboxDom[element].input;
        const init = {
          bubbles : true,
          cancelable : true,
          key : String.fromCharCode.apply(null, HEAPU16.subarray(key >> 1, (key >> 1) + length)),
          keyCode : code,
          charCode : UTF8ToString(type) == "keypress" ? code : 0,
          shiftKey : !!(shift & 1),
          ctrlKey : !!(shift & 2),
          altKey : !!(shift & 4)
        };
        const e = new KeyboardEvent(UTF8ToString(type), init);
        // keyCode and charCode are legacy members that some engines leave out of the init.
        if (e.keyCode !== init.keyCode) Object.defineProperty(e, "keyCode", {value : init.keyCode});
        if (e.charCode !== init.charCode) {
          Object.defineProperty(e, "charCode", {value : init.charCode});
        }
        return input.dispatchEvent(e) ? 0 : 1;
      });
// What the browser does after a clipboard key it was left: its copy, cut or paste event,
// the paste one with the clipboard's text.
EM_JS(void, entrybox_script_clipboard_event,
      (int element, const char* type, const char16_t* text, int length), {
        const data = new DataTransfer();
        data.setData("text/plain",
                     String.fromCharCode.apply(null, HEAPU16.subarray(text >> 1, (text >> 1) + length)));
        Module.entryboxDom[element].input.dispatchEvent(
          new ClipboardEvent(UTF8ToString(type), {bubbles : true, cancelable : true, clipboardData : data}));
      });
// Characters that no key types arrive as an input method's text.
EM_JS(void, entrybox_script_insert, (int element, const char16_t* text, int length), {
  Module.entryboxDom[element].input.dispatchEvent(new InputEvent("beforeinput", {
    bubbles : true,
    cancelable : true,
    inputType : "insertText",
    data : String.fromCharCode.apply(null, HEAPU16.subarray(text >> 1, (text >> 1) + length))
  }));
});
// onButton picks the drop-down button as target, otherwise the input. focus and blur go as
// FocusEvent; any other name goes as a bubbling, cancelable MouseEvent whose detail is 2 for
// dblclick and 1 otherwise.
EM_JS(void, entrybox_script_event, (int element, int onButton, const char* type), {
  const e = Module.entryboxDom[element];
  const name = UTF8ToString(type);
  const target = onButton ? e.button : e.input;
  if (name == "focus" || name == "blur") {
    target.dispatchEvent(new FocusEvent(name));
  } else {
    target.dispatchEvent(new MouseEvent(name, {bubbles : true, cancelable : true, detail : name == "dblclick" ? 2 : 1}));
  }
});
// clang-format on

namespace entrybox::script {

namespace {

using web::BrowserKey;
using web::WebContainer;
using web::WebSite;

// The `key` of a keydown that types `chars`: the character itself, or the key's name.
std::u16string KeyValue(const std::u16string& chars, int16_t shift) {
  if (chars == u"\r") return u"Enter";
  if (chars == u"\b") return u"Backspace";
  if (chars == u"\x1b") return u"Escape";
  // A control code from 1 to 26 typed with Ctrl maps back to its letter: "\x03" gives 3+96, 'c',
  // and with Shift as well 3+64, 'C'.
  if (chars.size() == 1 && chars[0] >= 1 && chars[0] <= 26 && (shift & keys::kCtrl) != 0) {
    return std::u16string(1, static_cast<char16_t>(chars[0] + ((shift & keys::kShift) ? 64 : 96)));
  }
  // Any other text is its own key value, so "a" stays "a"; no characters give "Unidentified".
  return chars.empty() ? u"Unidentified" : chars;
}

class WebScriptControl : public SiteScriptControl {
 public:
  // The initialisers depend on the declaration order element, site, control, container: the site
  // needs the element and the control needs the site. For an unknown kind, CreateControl returns
  // null, Attach is skipped and Made reports false.
  WebScriptControl(std::string_view kind, WebContainer& container, ControlEvents& events)
      : element(entrybox_script_element()),
        site(std::make_unique<WebSite>(element, container, events)),
        control(CreateControl(kind, *site)),
        container(container) {
    if (control) Attach(*control, *site);
  }
  ~WebScriptControl() override {
    control.reset();  // the control goes before its site
    site.reset();
    // The page element goes last, after the control and the site that use it are gone.
    entrybox_script_remove(element);
  }
  bool Made() const { return control != nullptr; }

  void Keystroke(const std::optional<keys::Keystroke>& key, const std::u16string& chars) override {
    // Without a key, the characters arrive as insertText beforeinput rather than as key events.
    if (!key) {
      Insert(chars);
      return;
    }
    const std::u16string value = KeyValue(chars, key->shift);
    const BrowserKey browserKey{key->keyCode, value, (key->shift & keys::kShift) != 0,
                                (key->shift & keys::kCtrl) != 0, (key->shift & keys::kAlt) != 0};
    // When web::PressesFor of this browser key equals chars, the keydown alone carries the key
    // value and no keypress is sent here. Otherwise explicit keypresses follow an "Unidentified"
    // keydown. KeyUp is always sent last.
    if (web::PressesFor(browserKey) == chars) {
      Down(key->keyCode, key->shift, value);
    } else {
      // A keystroke no browser key sends: its keydown, then its characters alone.
      Down(key->keyCode, key->shift, u"Unidentified");
      for (const char16_t c : chars)
        KeyPress(static_cast<int16_t>(c));
    }
    KeyUp(key->keyCode, key->shift);
  }
  void KeyDown(int16_t code, int16_t shift) override { Down(code, shift, u"Unidentified"); }
  void KeyPress(int16_t code) override {
    const char16_t unit = static_cast<char16_t>(code);
    // The cast through uint16_t turns a negative code into its unsigned unit, so -1 goes out as
    // 65535. Shift is sent as 0, and the helper copies the code into charCode for keypress.
    entrybox_script_key(element, "keypress", static_cast<uint16_t>(code), 0, &unit, 1);
    Check();
  }
  void KeyUp(int16_t code, int16_t shift) override {
    const std::u16string value = u"Unidentified";
    entrybox_script_key(element, "keyup", code, shift, value.data(),
                        static_cast<int>(value.size()));
    Check();
  }
  void Focus() override { Event(false, "focus"); }
  void Blur() override { Event(false, "blur"); }
  void ClickField() override { Event(false, "click"); }
  void DblClickField() override { Event(false, "dblclick"); }
  void ClickButton() override { Event(true, "click"); }

 private:
  // The first Check stops before any clipboard event when the keydown handler raised an error. A
  // cancelled keydown means the field handled the key, so no browser default is imitated.
  void Down(int16_t code, int16_t shift, const std::u16string& value) {
    const int cancelled = entrybox_script_key(element, "keydown", code, shift, value.data(),
                                              static_cast<int>(value.size()));
    Check();
    if (cancelled != 0) return;
    // ChordFor's result picks the clipboard event to follow. Paste carries the container
    // clipboard's text; copy and cut carry none.
    switch (web::ChordFor(code, shift)) {
      case web::ClipboardChord::Paste: {
        const std::u16string text = container.clipboard.GetText();
        entrybox_script_clipboard_event(element, "paste", text.data(),
                                        static_cast<int>(text.size()));
        break;
      }
      case web::ClipboardChord::Copy:
        entrybox_script_clipboard_event(element, "copy", nullptr, 0);
        break;
      case web::ClipboardChord::Cut:
        entrybox_script_clipboard_event(element, "cut", nullptr, 0);
        break;
      case web::ClipboardChord::None:
        break;
    }
    Check();
  }
  void Insert(const std::u16string& chars) {
    entrybox_script_insert(element, chars.data(), static_cast<int>(chars.size()));
    Check();
  }
  void Event(bool onButton, const char* type) {
    entrybox_script_event(element, onButton ? 1 : 0, type);
    Check();
  }
  // An error the control raised while handling the event reaches the runner.
  void Check() {
    if (std::exception_ptr error = site->Field().TakeError()) std::rethrow_exception(error);
  }

  // The handle that entryboxAttach returned, used by every helper to find the input and button in
  // Module.entryboxDom.
  int element;
  std::unique_ptr<WebSite> site;
  std::unique_ptr<InputControl> control;
  WebContainer& container;
};

class WebScriptPlatform : public ContainerScriptPlatform<WebContainer> {
 public:
  std::string_view Name() const override { return "web"; }
  std::unique_ptr<ScriptControl> NewControl(std::string_view kind, ControlEvents& events) override {
    // For an unknown kind the wrapper is still built, so its page element is created and then
    // removed again when the null result drops it.
    auto control = std::make_unique<WebScriptControl>(kind, container, events);
    if (!control->Made()) return nullptr;
    return control;
  }
};

// Runs one script given as text under its own path, as the command line would.
emscripten::val RunScript(const std::string& path, const std::string& text, bool check) {
  // Errors from create_directories go into ec and are ignored; the write below runs either way.
  std::error_code ec;
  const std::filesystem::path file(path);
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << text;
  }
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunFile(path, check, out, err, MakeWebPlatform);
  // JavaScript receives the status and both captured texts as one object with status, out and err.
  emscripten::val result = emscripten::val::object();
  result.set("status", status);
  result.set("out", out.str());
  result.set("err", err.str());
  return result;
}

}  // namespace

std::unique_ptr<ScriptPlatform> MakeWebPlatform() {
  return std::make_unique<WebScriptPlatform>();
}

EMSCRIPTEN_BINDINGS(entrybox_script) {
  // Makes RunScript callable from the page's JavaScript as runScript.
  emscripten::function("runScript", &RunScript);
}

}  // namespace entrybox::script
