/*
 * Implements the part every input control shares: it binds the site's field and drop-down button,
 * registers itself as their event sink, and forwards their events to the host through the site.
 * Two tables are kept. The properties table maps a name to a getter and setter for by-name access.
 * The persisted keys table holds each key's write default and read default, and callers write or
 * read the keys in an order they pass. Keystrokes go through RunKeyDown and the engine hooks
 * before or after the host's events, depending on HostSeesKeysFirst. The Set... methods raise
 * PropertyChanged with the property's name.
 */
#include "entrybox/controls/InputControl.h"

#include <algorithm>
#include <utility>

#include "entrybox/about/frmAbout.h"
#include "entrybox/base/Error.h"
#include "entrybox/base/Keys.h"
#include "entrybox/values/Convert.h"
#include "entrybox/values/Number.h"
#include "entrybox/values/Strings.h"

namespace entrybox {

namespace {
// Width of the drop-down button in the site's scale units; the field gets whatever width is left
// of it.
constexpr double kButtonWidth = 405;

// Narrows the 32-bit values the property setters take to the field's 16-bit setters, through
// ToInt16.
int16_t Narrow16(int32_t value) {
  return ToInt16(static_cast<double>(value));
}
// Variant numbers are doubles, so integer and colour getters go through this: Appearance's int32
// value 1 becomes the number 1.0.
Variant Number(double value) {
  return value;
}
}  // namespace

// The property names are registered in this order, which is also the order PropertyNames reports.
// Each setter goes through the matching Set... method, so a write by name also raises
// PropertyChanged.
InputControl::InputControl(ControlSite& site)
    : site(site), txt(site.Field()), button(site.Button()) {
  txt.SetEvents(this);
  button.SetEvents(this);

  AddProperty(
      "DropDown", [this] { return Variant(DropDown()); },
      [this](const Variant& v) { SetDropDown(VariantToBool(v)); });
  AddProperty(
      "ButtonBackColor", [this] { return Number(ButtonBackColor()); },
      [this](const Variant& v) { SetButtonBackColor(VariantToColor(v)); });
  AddProperty(
      "Appearance", [this] { return Number(Appearance()); },
      [this](const Variant& v) { SetAppearance(VariantToInt32(v)); });
  AddProperty(
      "Alignment", [this] { return Number(Alignment()); },
      [this](const Variant& v) { SetAlignment(VariantToInt32(v)); });
  AddProperty(
      "BackColor", [this] { return Number(BackColor()); },
      [this](const Variant& v) { SetBackColor(VariantToColor(v)); });
  AddProperty(
      "BorderStyle", [this] { return Number(BorderStyle()); },
      [this](const Variant& v) { SetBorderStyle(VariantToInt32(v)); });
  AddProperty(
      "Enabled", [this] { return Variant(Enabled()); },
      [this](const Variant& v) { SetEnabled(VariantToBool(v)); });
  AddProperty(
      "Font", [this] { return Variant(Font()); },
      [this](const Variant& v) { SetFont(VariantToFont(v)); });
  AddProperty(
      "ForeColor", [this] { return Number(ForeColor()); },
      [this](const Variant& v) { SetForeColor(VariantToColor(v)); });
  AddProperty(
      "OnFocusSelect", [this] { return Variant(OnFocusSelect()); },
      [this](const Variant& v) { SetOnFocusSelect(VariantToBool(v)); });
  AddProperty(
      "MousePointer", [this] { return Number(MousePointer()); },
      [this](const Variant& v) { SetMousePointer(VariantToInt32(v)); });
  AddProperty(
      "ReadOnly", [this] { return Variant(ReadOnly()); },
      [this](const Variant& v) { SetReadOnly(VariantToBool(v)); });
  AddProperty(
      "AllowNull", [this] { return Variant(AllowNull()); },
      [this](const Variant& v) { SetAllowNull(VariantToBool(v)); });
  AddProperty(
      "SelStart", [this] { return Number(SelStart()); },
      [this](const Variant& v) { SetSelStart(VariantToInt32(v)); });
  AddProperty(
      "SelLength", [this] { return Number(SelLength()); },
      [this](const Variant& v) { SetSelLength(VariantToInt32(v)); });
  AddProperty(
      "SelText", [this] { return Variant(SelText()); },
      [this](const Variant& v) { SetSelText(VariantToText(v)); });
  AddProperty(
      "Text", [this] { return Variant(Text()); },
      [this](const Variant& v) { SetText(VariantToText(v)); });

  // The common persisted keys, with the defaults most controls use.
  const auto field16 = [this](void (EditField::*set)(int16_t)) {
    // Builds a key's apply function for the field setters that take an int16: the Variant is
    // converted with VariantToInt16, then the given EditField member is called.
    return [this, set](const Variant& v) { (txt.*set)(VariantToInt16(v)); };
  };
  // The persisted keys set the field or the member directly rather than through the Set...
  // methods, so loading them raises no PropertyChanged. Most keys write and read with the same
  // default.
  AddKey({"Appearance", Number(tw3d), Number(tw3d), [this] { return Number(txt.Appearance()); },
          field16(&EditField::SetAppearance)});
  AddKey({"Alignment", Number(twLeftJustify), Number(twLeftJustify),
          [this] { return Number(txt.Alignment()); }, field16(&EditField::SetAlignment)});
  AddKey({"BorderStyle", Number(twFixedSingle), Number(twFixedSingle),
          [this] { return Number(txt.BorderStyle()); }, field16(&EditField::SetBorderStyle)});
  AddKey({"MousePointer", Number(twDefault), Number(twDefault),
          [this] { return Number(txt.MousePointer()); }, field16(&EditField::SetMousePointer)});
  AddKey({"BackColor", Number(0), Number(0), [this] { return Number(txt.BackColor()); },
          [this](const Variant& v) { txt.SetBackColor(VariantToColor(v)); }});
  AddKey({"ForeColor", Number(0), Number(0), [this] { return Number(txt.ForeColor()); },
          [this](const Variant& v) { txt.SetForeColor(VariantToColor(v)); }});
  AddKey({"Enabled", true, true, [this] { return Variant(txt.Enabled()); },
          [this](const Variant& v) { txt.SetEnabled(VariantToBool(v)); }});
  // Font writes with the number 0 as its default but reads with the site's ambient font, so a bag
  // that has no Font gives the ambient font.
  AddKey({"Font", Number(0), site.AmbientFont(), [this] { return Variant(txt.Font()); },
          [this](const Variant& v) { txt.SetFont(VariantToFont(v)); }});
  AddKey({"OnFocusSelect", true, true, [this] { return Variant(bOnFocusSelect); },
          [this](const Variant& v) { bOnFocusSelect = VariantToBool(v); }});
  AddKey({"ReadOnly", false, false, [this] { return Variant(txt.Locked()); },
          [this](const Variant& v) { txt.SetLocked(VariantToBool(v)); }});
  AddKey({"AllowNull", false, false, [this] { return Variant(bAllowNull); },
          [this](const Variant& v) { bAllowNull = VariantToBool(v); }});
  AddKey({"DropDown", false, false, [this] { return Variant(bDropDown); },
          [this](const Variant& v) { bDropDown = VariantToBool(v); }});
  AddKey({"ButtonBackColor", Number(0), Number(0), [this] { return Number(button.BackColor()); },
          [this](const Variant& v) { button.SetBackColor(VariantToColor(v)); }});
}

// Detaches from the field and the button so that they cannot call back into a destroyed control.
InputControl::~InputControl() {
  txt.SetEvents(nullptr);
  button.SetEvents(nullptr);
}

// Matches names without regard to case. A name that is already present is replaced in place and
// keeps its position; a new name is appended at the end.
void InputControl::AddProperty(std::string name, std::function<Variant()> get,
                               std::function<void(const Variant&)> set) {
  auto it = std::find_if(properties.begin(), properties.end(),
                         [&](const PropertyEntry& p) { return EqualsNoCase(p.name, name); });
  if (it != properties.end()) {
    *it = {std::move(name), std::move(get), std::move(set)};
  } else {
    properties.push_back({std::move(name), std::move(get), std::move(set)});
  }
}

// Looks the name up without regard to case, as AddProperty does. An unknown name raises 438.
const InputControl::PropertyEntry& InputControl::FindProperty(std::string_view name) const {
  auto it = std::find_if(properties.begin(), properties.end(),
                         [&](const PropertyEntry& p) { return EqualsNoCase(p.name, name); });
  if (it == properties.end()) RaiseNotSupported();
  return *it;
}

Variant InputControl::GetProperty(std::string_view name) {
  return FindProperty(name).get();
}

// The checks run in this order: an unknown name raises 438 first, then a missing setter raises
// 383, and only then is the history cleared and the value set.
void InputControl::SetProperty(std::string_view name, const Variant& value) {
  const PropertyEntry& entry = FindProperty(name);
  if (!entry.set) RaiseReadOnly();
  // Every write by name (a host, a property page) may change the text or the rules, so
  // undo must not go back past it; moving the caret or the selection changes neither.
  if (!EqualsNoCase(name, "SelStart") && !EqualsNoCase(name, "SelLength")) txt.ClearHistory();
  entry.set(value);
}

// Only Refresh and AboutBox exist as methods, matched without regard to case; any other name
// raises 438.
void InputControl::CallMethod(std::string_view name) {
  if (EqualsNoCase(name, "Refresh")) {
    Refresh();
  } else if (EqualsNoCase(name, "AboutBox")) {
    AboutBox();
  } else {
    RaiseNotSupported();
  }
}

std::vector<std::string> InputControl::PropertyNames() const {
  std::vector<std::string> names;
  for (const auto& p : properties)
    names.push_back(p.name);
  return names;
}

// Appends without a duplicate check. FindKey returns the first key that matches, so defaults of an
// existing key are changed through SetKeyDefaults, not by adding the key again.
void InputControl::AddKey(PersistedKey key) {
  keys.push_back(std::move(key));
}

// Unlike property names, key names must match exactly, including case.
InputControl::PersistedKey& InputControl::FindKey(std::string_view key) {
  auto it =
      std::find_if(keys.begin(), keys.end(), [&](const PersistedKey& k) { return k.key == key; });
  // Key orders are fixed in the code; an unknown key is a programming error.
  if (it == keys.end()) throw std::logic_error("unknown persisted key " + std::string(key));
  return *it;
}

// Lets a control replace the shared defaults of a common key. A name that is not registered throws
// std::logic_error.
void InputControl::SetKeyDefaults(std::string_view key, const Variant& writeDefault,
                                  const Variant& readDefault) {
  PersistedKey& k = FindKey(key);
  k.writeDefault = writeDefault;
  k.readDefault = readDefault;
}

// Writes only the keys named in `order`, in that order, each with its current value and its write
// default.
void InputControl::WriteKeys(PropertyBag& bag, const std::vector<std::string_view>& order) {
  for (auto name : order) {
    const PersistedKey& k = FindKey(name);
    bag.WriteProperty(k.key, k.value(), k.writeDefault);
  }
}

// Clears the history first so that undo cannot reach across a load. A key missing from the bag is
// applied with its read default.
void InputControl::ReadKeys(const PropertyBag& bag, const std::vector<std::string_view>& order) {
  txt.ClearHistory();
  for (auto name : order) {
    const PersistedKey& k = FindKey(name);
    k.apply(bag.ReadProperty(k.key, k.readDefault));
  }
}

// Clears the history and takes the container's ambient font.
void InputControl::InitCommon() {
  txt.ClearHistory();
  txt.SetFont(site.AmbientFont());
}

// The field first fills the whole site; ArrangeButton then narrows it when the button is shown.
void InputControl::Resize() {
  txt.Move(0, 0, site.ScaleWidth(), site.ScaleHeight());
  ArrangeButton();
}

// With the drop-down and W = 2000, the button goes to left 1595 with width 405, and the field is
// 1595 wide. With W = 300, the button's left is -105, and the field is clamped to width 0.
void InputControl::ArrangeButton() {
  const double W = site.ScaleWidth();
  const double H = site.ScaleHeight();
  if (!bDropDown) {
    button.SetVisible(false);
    // A container that reports no size (or a negative one) leaves the field no room
    // rather than a width the field refuses.
    txt.SetWidth(std::max(0.0, W));
    return;
  }
  button.SetVisible(false);
  button.SetTop(0);
  button.SetLeft(W - kButtonWidth);
  button.SetWidth(kButtonWidth);
  button.SetHeight(H);
  button.SetVisible(true);
  // A control narrower than the button leaves the field no room rather than a
  // negative width.
  txt.SetWidth(std::max(0.0, button.Left()));
}

// The field and the button are rearranged at once, so the change shows without a Resize.
void InputControl::SetDropDown(bool NewValue) {
  bDropDown = NewValue;
  ArrangeButton();
  site.PropertyChanged("DropDown");
}

// Every getter and setter pair below passes through to the field or the button. The setters then
// raise PropertyChanged under the property's own name.
uint32_t InputControl::ButtonBackColor() const {
  return button.BackColor();
}
void InputControl::SetButtonBackColor(uint32_t NewValue) {
  button.SetBackColor(NewValue);
  site.PropertyChanged("ButtonBackColor");
}

int32_t InputControl::Appearance() const {
  return txt.Appearance();
}
void InputControl::SetAppearance(int32_t NewValue) {
  txt.SetAppearance(Narrow16(NewValue));
  site.PropertyChanged("Appearance");
}

int32_t InputControl::Alignment() const {
  return txt.Alignment();
}
void InputControl::SetAlignment(int32_t NewValue) {
  txt.SetAlignment(Narrow16(NewValue));
  site.PropertyChanged("Alignment");
}

uint32_t InputControl::BackColor() const {
  return txt.BackColor();
}
void InputControl::SetBackColor(uint32_t NewValue) {
  txt.SetBackColor(NewValue);
  site.PropertyChanged("BackColor");
}

int32_t InputControl::BorderStyle() const {
  return txt.BorderStyle();
}
void InputControl::SetBorderStyle(int32_t NewValue) {
  txt.SetBorderStyle(Narrow16(NewValue));
  site.PropertyChanged("BorderStyle");
}

bool InputControl::Enabled() const {
  return txt.Enabled();
}
void InputControl::SetEnabled(bool NewValue) {
  txt.SetEnabled(NewValue);
  site.PropertyChanged("Enabled");
}

entrybox::Font InputControl::Font() const {
  return txt.Font();
}
void InputControl::SetFont(const entrybox::Font& NewValue) {
  txt.SetFont(NewValue);
  site.PropertyChanged("Font");
}

uint32_t InputControl::ForeColor() const {
  return txt.ForeColor();
}
void InputControl::SetForeColor(uint32_t NewValue) {
  txt.SetForeColor(NewValue);
  site.PropertyChanged("ForeColor");
}

void InputControl::SetOnFocusSelect(bool NewValue) {
  bOnFocusSelect = NewValue;
  site.PropertyChanged("OnFocusSelect");
}

int32_t InputControl::MousePointer() const {
  return txt.MousePointer();
}
void InputControl::SetMousePointer(int32_t NewValue) {
  txt.SetMousePointer(Narrow16(NewValue));
  site.PropertyChanged("MousePointer");
}

// ReadOnly is the field's Locked state.
bool InputControl::ReadOnly() const {
  return txt.Locked();
}
void InputControl::SetReadOnly(bool NewValue) {
  txt.SetLocked(NewValue);
  site.PropertyChanged("ReadOnly");
}

void InputControl::SetAllowNull(bool NewValue) {
  bAllowNull = NewValue;
  site.PropertyChanged("AllowNull");
}

int32_t InputControl::SelStart() const {
  return txt.SelStart();
}
// The caret and the selection raise no PropertyChanged, and SetProperty leaves the history alone
// for them.
void InputControl::SetSelStart(int32_t NewValue) {
  txt.SetSelStart(NewValue);
}
int32_t InputControl::SelLength() const {
  return txt.SelLength();
}
void InputControl::SetSelLength(int32_t NewValue) {
  txt.SetSelLength(NewValue);
}
std::u16string InputControl::SelText() const {
  return txt.SelText();
}

void InputControl::Refresh() {
  txt.Refresh();
}

// The dialog is shown modally through the site's forms and lives only for the call.
void InputControl::AboutBox() {
  frmAbout dialog;
  site.Forms().ShowModal(dialog);
}

// The length is the text's count of UTF-16 units.
void InputControl::SelectAll() {
  txt.SetSelStart(0);
  txt.SetSelLength(static_cast<int32_t>(txt.Text().size()));
}

void InputControl::GotFocus() {
  if (bOnFocusSelect) SelectAll();
}

// Decides which keys a read-only control swallows. Delete, Up and Down always count. Insert counts
// only with Shift, Ctrl+V and Ctrl+X count given either as the code or the lower-case character,
// and Ctrl+Y and Ctrl+Z count only as the codes 89 and 90. For example, (86, Ctrl) gives true,
// while Ctrl+C (67, Ctrl) gives false, so copying still works.
bool InputControl::IsEditingKeyDown(int16_t KeyCode, int16_t Shift) {
  if (KeyCode == keys::kDelete || KeyCode == keys::kUp || KeyCode == keys::kDown) return true;
  if (KeyCode == keys::kInsert) return (Shift & keys::kShift) != 0;  // Shift+Insert pastes
  // Ctrl+V, Ctrl+X, and Ctrl+Y and Ctrl+Z that redo and undo.
  if (keys::IsLetterKey(KeyCode, keys::kKeyV) || keys::IsLetterKey(KeyCode, keys::kKeyX) ||
      KeyCode == keys::kKeyY || KeyCode == keys::kKeyZ) {
    return (Shift & keys::kCtrl) != 0;
  }
  return false;
}

// The Text notification goes out before the host's Change event.
void InputControl::FieldChange() {
  site.PropertyChanged("Text");
  site.Events().Change();
}

void InputControl::FieldClick() {
  site.Events().Click();
}
void InputControl::FieldDblClick() {
  site.Events().DblClick();
}
void InputControl::FieldGotFocus() {
  GotFocus();
}
void InputControl::FieldLostFocus() {
  LostFocus();
}

// HostSeesKeysFirst puts the host's KeyDown before or after the engine. The key is passed by
// reference, so whatever runs first can change or zero the key that the second one sees.
void InputControl::FieldKeyDown(int16_t& KeyCode, int16_t& Shift) {
  if (HostSeesKeysFirst()) site.Events().KeyDown(KeyCode, Shift);
  RunKeyDown(KeyCode, Shift);
  if (!HostSeesKeysFirst()) site.Events().KeyDown(KeyCode, Shift);
}

// The same engine handling as a keystroke, but the host gets no KeyDown event.
void InputControl::FieldCommandKeyDown(int16_t& KeyCode, int16_t& Shift) {
  RunKeyDown(KeyCode, Shift);
}

// Shift+Insert qualifies only without Ctrl: with Shift = 1, (1 & 3) == 1, so the engine gets (86,
// 3). When the engine returns 0, the key is swallowed; otherwise KeyCode stays Insert. In the
// other branches, the engine's result replaces KeyCode.
void InputControl::RunKeyDown(int16_t& KeyCode, int16_t Shift) {
  if (ReadOnly() && IsEditingKeyDown(KeyCode, Shift)) {
    KeyCode = 0;
  } else if (KeyCode == keys::kInsert && (Shift & (keys::kShift | keys::kCtrl)) == keys::kShift) {
    // Shift+Insert pastes through the engine's own paste, like Ctrl+V, so that a paste
    // can never put into the field what typing would refuse.
    const int16_t result = EngineKeyDown(keys::kKeyV, static_cast<int16_t>(Shift | keys::kCtrl));
    if (result == 0) KeyCode = 0;
  } else {
    KeyCode = EngineKeyDown(KeyCode, Shift);
  }
}

// Read-only zeroes every character, Backspace included. Otherwise the engine's return value
// replaces the character, and a host that comes second sees that result.
void InputControl::FieldKeyPress(int16_t& KeyAscii) {
  if (HostSeesKeysFirst()) site.Events().KeyPress(KeyAscii);
  KeyAscii = ReadOnly() ? int16_t{0} : EngineKeyPress(KeyAscii);
  if (!HostSeesKeysFirst()) site.Events().KeyPress(KeyAscii);
}

// Key-up never reaches the engine.
void InputControl::FieldKeyUp(int16_t& KeyCode, int16_t& Shift) {
  site.Events().KeyUp(KeyCode, Shift);
}

// The mouse and drag events below pass to the host unchanged. Their arguments are references, so
// the host can alter them.
void InputControl::FieldMouseDown(int16_t& Button, int16_t& Shift, float& x, float& y) {
  site.Events().MouseDown(Button, Shift, x, y);
}
void InputControl::FieldMouseMove(int16_t& Button, int16_t& Shift, float& x, float& y) {
  site.Events().MouseMove(Button, Shift, x, y);
}
void InputControl::FieldMouseUp(int16_t& Button, int16_t& Shift, float& x, float& y) {
  site.Events().MouseUp(Button, Shift, x, y);
}
void InputControl::FieldOLECompleteDrag(int32_t& Effect) {
  site.Events().OLECompleteDrag(Effect);
}
void InputControl::FieldOLEDragDrop(DataObject& Data, int32_t& Effect, int16_t& Button,
                                    int16_t& Shift, float& x, float& y) {
  site.Events().OLEDragDrop(Data, Effect, Button, Shift, x, y);
}
void InputControl::FieldOLEDragOver(DataObject& Data, int32_t& Effect, int16_t& Button,
                                    int16_t& Shift, float& x, float& y, int16_t& State) {
  site.Events().OLEDragOver(Data, Effect, Button, Shift, x, y, State);
}
void InputControl::FieldOLEGiveFeedback(int32_t& Effect, bool& DefaultCursors) {
  site.Events().OLEGiveFeedback(Effect, DefaultCursors);
}
void InputControl::FieldOLESetData(DataObject& Data, int16_t& DataFormat) {
  site.Events().OLESetData(Data, DataFormat);
}
void InputControl::FieldOLEStartDrag(DataObject& Data, int32_t& AllowedEffects) {
  site.Events().OLEStartDrag(Data, AllowedEffects);
}
// A click on the drop-down button reaches the host as ButtonClick.
void InputControl::ButtonClicked() {
  site.Events().ButtonClick();
}

}  // namespace entrybox
