/*
 * Translates between Qt key events and the controls' virtual key codes, Shift bits and KeyPress
 * character codes, in both directions. VirtualKeyOf and QtKeyFor read the same two tables from
 * opposite sides, so a row added there serves both. MakeKeyEvent builds on QtKeyFor and stores the
 * code as the native virtual key when Qt has no key for it, which VirtualKeyOf reads back. Where a
 * code appears in several rows, the reverse lookup takes the first: 9 gives Key_Tab, 110 gives
 * Key_Period, and kReturn gives Key_Return rather than Key_Enter.
 */
#include "entrybox/qt/QtKeys.h"

#include "entrybox/base/Keys.h"

namespace entrybox {

namespace {

// One table row: a Qt key and the virtual code it maps to.
struct NamedKey {
  int qtKey;
  int16_t code;
};

// Keys whose virtual code is not their character. Keys without a code here: letters and
// digits (their character), F1..F24 (112 on), punctuation (the US key that types it).
constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Backspace, keys::kBack},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, keys::kReturn},
    {Qt::Key_Enter, keys::kReturn},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, keys::kEscape},
    {Qt::Key_Space, keys::kSpace},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, keys::kEnd},
    {Qt::Key_Home, keys::kHome},
    {Qt::Key_Left, keys::kLeft},
    {Qt::Key_Up, keys::kUp},
    {Qt::Key_Right, keys::kRight},
    {Qt::Key_Down, keys::kDown},
    {Qt::Key_Select, 41},
    {Qt::Key_Printer, 42},
    {Qt::Key_Execute, 43},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, keys::kInsert},
    {Qt::Key_Delete, keys::kDelete},
    {Qt::Key_Help, 47},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, keys::kApps},
    {Qt::Key_Sleep, 95},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
};

// Keypad keys that have their own virtual codes: 96..105 for the digits, then these.
constexpr NamedKey kKeypadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
};

}  // namespace

std::optional<int16_t> VirtualKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  // Keypad keys are tested first: Qt reports keypad 3 as Key_3 with KeypadModifier, which the
  // digit range below would otherwise map to the main-row code.
  if (event.modifiers() & Qt::KeypadModifier) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
      return static_cast<int16_t>(keys::kNumpad0 + (key - Qt::Key_0));
    }
    for (const auto& k : kKeypadKeys) {
      if (k.qtKey == key) return k.code;
    }
  }
  // Qt's Key_A..Key_Z and Key_0..Key_9 equal their ASCII characters, so the Qt key is already the
  // code.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    return static_cast<int16_t>(key);
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return static_cast<int16_t>(keys::kF1 + (key - Qt::Key_F1));
  for (const auto& k : kNamedKeys) {
    if (k.qtKey == key) return k.code;
  }
  // Punctuation: Qt's key is the character itself, the code is the US key that types it.
  if (key > 0x20 && key < 0x7F) {
    if (const auto stroke = keys::KeystrokeFor(static_cast<char16_t>(key))) return stroke->keyCode;
  }
  // Only a key Qt could not name falls back to the native key. The cast through uint16_t turns a
  // native value above 32767 into a negative code.
  if (key == Qt::Key_unknown || key == 0) {
    const quint32 native = event.nativeVirtualKey();
    if (native != 0 && native <= 0xFFFF) {
      return static_cast<int16_t>(static_cast<uint16_t>(native));
    }
  }
  return std::nullopt;
}

// Meta and KeypadModifier have no Shift bit and are dropped.
int16_t ShiftBitsOf(Qt::KeyboardModifiers modifiers) {
  int16_t shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= keys::kShift;
  if (modifiers & Qt::ControlModifier) shift |= keys::kCtrl;
  if (modifiers & Qt::AltModifier) shift |= keys::kAlt;
  return shift;
}

// Bits other than Shift, Ctrl and Alt are ignored.
Qt::KeyboardModifiers ModifiersOf(int16_t shift) {
  Qt::KeyboardModifiers modifiers;
  if (shift & keys::kShift) modifiers |= Qt::ShiftModifier;
  if (shift & keys::kCtrl) modifiers |= Qt::ControlModifier;
  if (shift & keys::kAlt) modifiers |= Qt::AltModifier;
  return modifiers;
}

std::vector<int16_t> KeyPressCodesOf(const QKeyEvent& event) {
  std::vector<int16_t> codes;
  if (event.modifiers() & Qt::AltModifier) return codes;
  for (const QChar c : event.text()) {
    // Delete's text on X11 is "\x7f"; the key sends no character.
    if (c.unicode() == 0x7F && event.key() == Qt::Key_Delete) continue;
    // A code unit above 0x7FFF comes out as a negative int16_t.
    codes.push_back(static_cast<int16_t>(c.unicode()));
  }
  return codes;
}

QtKey QtKeyFor(int16_t keyCode, int16_t shift) {
  const Qt::KeyboardModifiers modifiers = ModifiersOf(shift);
  // Read as unsigned, so a negative keyCode lands above the ranges below and matches no row.
  const int code = static_cast<uint16_t>(keyCode);
  // Letters keep their key with Shift; only the modifier records it.
  if (code >= 'A' && code <= 'Z') return {code, modifiers};
  if (code >= '0' && code <= '9') {
    // With Shift the keyboard reports the shifted character: Shift+1 is Key_Exclam.
    if (shift & keys::kShift)
      return {QStringLiteral(")!@#$%^&*(").at(code - '0').unicode(), modifiers};
    return {code, modifiers};
  }
  // Keypad digits become main-row keys with KeypadModifier, the inverse of VirtualKeyOf.
  if (code >= keys::kNumpad0 && code <= keys::kNumpad0 + 9) {
    return {Qt::Key_0 + (code - keys::kNumpad0), modifiers | Qt::KeypadModifier};
  }
  if (code >= keys::kF1 && code < keys::kF1 + 24)
    return {Qt::Key_F1 + (code - keys::kF1), modifiers};
  // The keypad table is searched before the named one, so its codes come back with KeypadModifier.
  for (const auto& k : kKeypadKeys) {
    if (k.code == code) return {k.qtKey, modifiers | Qt::KeypadModifier};
  }
  for (const auto& k : kNamedKeys) {
    if (k.code == code) return {k.qtKey, modifiers};
  }
  // Punctuation keys: the character the US key types, shifted or not.
  constexpr char16_t plain[] = u";=,-./`[\\]'";
  // plain, shifted and codes are parallel by index: codes[0] 186 gives ';', or ':' with Shift. A
  // new key needs an entry in all three at the same place.
  constexpr char16_t shifted[] = u":+<_>?~{|}\"";
  constexpr int16_t codes[] = {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222};
  // The loop runs over codes, not the strings, whose trailing null would add an extra entry.
  for (size_t i = 0; i < std::size(codes); ++i) {
    if (codes[i] == code) return {(shift & keys::kShift) ? shifted[i] : plain[i], modifiers};
  }
  // The caller, MakeKeyEvent, carries the code in the native virtual key.
  return {Qt::Key_unknown, modifiers};
}

QKeyEvent MakeKeyEvent(QEvent::Type type, int16_t keyCode, int16_t shift, const QString& text) {
  const QtKey key = QtKeyFor(keyCode, shift);
  // The native key is set only for an unknown Qt key, so VirtualKeyOf prefers the Qt key whenever
  // there is one.
  const quint32 native = key.key == Qt::Key_unknown ? static_cast<uint16_t>(keyCode) : 0;
  // Scan code and native modifiers are left 0.
  return QKeyEvent(type, key.key, key.modifiers, 0, native, 0, text);
}

}  // namespace entrybox
