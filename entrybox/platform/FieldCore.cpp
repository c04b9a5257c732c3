/*
 * Implements the core of an edit field: it keeps the text and selection, range-checks the
 * appearance and geometry setters, and turns keystrokes, clipboard chords and drag-and-drop into
 * edits. Every key goes through Keystroke, which passes the state and a delivery lambda to the
 * history; inside it the control's handler sees the key first and may rewrite it or cancel it with
 * 0 before the field acts. Caret and selection moves report only through StateChanged, while
 * content edits also call Changed for the control's Change notification. A drop is replayed as a
 * command Ctrl+V so it takes the same paste path.
 */
#include "entrybox/platform/FieldCore.h"

#include <algorithm>
#include <utility>

#include "entrybox/platform/Error.h"

namespace entrybox {

namespace {

// Casts to int32_t so clamps and comparisons with the signed selection fields use one type.
int32_t Length(const std::u16string& s) {
  return static_cast<int32_t>(s.size());
}

constexpr int16_t kKeyC = 67;
constexpr int16_t kKeyV = 86;
constexpr int16_t kKeyX = 88;

}  // namespace

// Ctrl is tested first: Ctrl+Insert copies, and Shift+Delete and Shift+Insert count as cut and
// paste only without Ctrl, so Ctrl+Shift+Delete is no chord and falls through to plain Delete;
// Ctrl+Shift+C still copies because only Ctrl is tested there.
ClipboardChord ChordFor(int16_t keyCode, int16_t shift) {
  const bool withShift = (shift & keys::kShift) != 0;
  const bool withCtrl = (shift & keys::kCtrl) != 0;
  if (withCtrl && (keyCode == kKeyC || keyCode == keys::kInsert)) return ClipboardChord::Copy;
  if ((withCtrl && keyCode == kKeyX) || (withShift && !withCtrl && keyCode == keys::kDelete)) {
    return ClipboardChord::Cut;
  }
  if ((withCtrl && keyCode == kKeyV) || (withShift && !withCtrl && keyCode == keys::kInsert)) {
    return ClipboardChord::Paste;
  }
  return ClipboardChord::None;
}

FieldCore::FieldCore(Clipboard& platformClipboard, entrybox::Font font)
    : clipboard(platformClipboard), font(std::move(font)) {}

void FieldCore::Changed() {
  if (events != nullptr) events->FieldChange();
}

// --- text and selection ---------------------------------------------------------------------

void FieldCore::SetText(const std::u16string& value) {
  // Change is raised even when the text is equal; AdoptText is the path that skips an equal text.
  state.text = value;
  state.selStart = 0;
  state.selLength = 0;
  StateChanged();
  Changed();
}

void FieldCore::SetSelStart(int32_t value) {
  // With text "abc", 7 puts the caret at 3 and clears the selection.
  state.selStart = std::clamp(value, 0, Length(state.text));
  state.selLength = 0;
  StateChanged();
}

void FieldCore::SetSelLength(int32_t value) {
  // The length is clamped against the text after the current caret, so the caret must be set
  // first: with "abcde" and the caret at 3, a length of 5 becomes 2.
  state.selLength = std::clamp(value, 0, Length(state.text) - state.selStart);
  StateChanged();
}

std::u16string FieldCore::SelText() const {
  return state.text.substr(static_cast<size_t>(state.selStart),
                           static_cast<size_t>(state.selLength));
}

void FieldCore::ReplaceSelection(std::u16string_view with) {
  // The caret ends after the inserted text with no selection: "abcd" with "bc" selected (start 1,
  // length 2) and "X" gives "aXd" with the caret at 2. No Change is raised here; callers that
  // change content call Changed themselves.
  state.text.replace(static_cast<size_t>(state.selStart), static_cast<size_t>(state.selLength),
                     with);
  state.selStart += static_cast<int32_t>(with.size());
  state.selLength = 0;
  StateChanged();
}

void FieldCore::SetSelText(const std::u16string& value) {
  ReplaceSelection(value);
  Changed();
}

void FieldCore::AdoptSelection(int32_t start, int32_t length) {
  // Takes a selection from outside: start is clamped first, then length against the text after it,
  // and no StateChanged follows.
  start = std::clamp(start, 0, Length(state.text));
  length = std::clamp(length, 0, Length(state.text) - start);
  if (start == state.selStart && length == state.selLength) return;
  state.selStart = start;
  state.selLength = length;
}

void FieldCore::AdoptText(const std::u16string& text) {
  // An equal text raises no Change and keeps the caret; a different one goes through SetText and
  // puts the caret at 0.
  if (text == state.text) return;
  SetText(text);
}

// --- appearance and geometry -----------------------------------------------------------------

void FieldCore::SetAppearance(int16_t value) {
  // Appearance and border style accept 0 or 1, and alignment 0 to 2; an outside value raises
  // before anything is stored.
  if (value < 0 || value > 1) RaiseInvalidPropertyValue();
  appearance = value;
  LookChanged();
}

void FieldCore::SetAlignment(int16_t value) {
  if (value < 0 || value > 2) RaiseInvalidPropertyValue();
  alignment = value;
  LookChanged();
}

void FieldCore::SetBorderStyle(int16_t value) {
  if (value < 0 || value > 1) RaiseInvalidPropertyValue();
  borderStyle = value;
  LookChanged();
}

void FieldCore::SetMousePointer(int16_t value) {
  // Accepts 0 to 15, and 99 as the only value above that range.
  if ((value < 0 || value > 15) && value != 99) RaiseInvalidPropertyValue();
  mousePointer = value;
  LookChanged();
}

void FieldCore::SetBackColor(uint32_t value) {
  backColor = value;
  LookChanged();
}

void FieldCore::SetForeColor(uint32_t value) {
  foreColor = value;
  LookChanged();
}

void FieldCore::SetFont(const entrybox::Font& value) {
  font = value;
  LookChanged();
}

void FieldCore::SetEnabled(bool value) {
  enabled = value;
  EnabledChanged();
}

void FieldCore::SetLocked(bool value) {
  locked = value;
  LockedChanged();
}

void FieldCore::SetWidth(double value) {
  // Written as !(value >= 0) so that NaN raises as well as negatives.
  if (!(value >= 0)) RaiseInvalidPropertyValue();
  width = value;
  GeometryChanged();
}

void FieldCore::Move(double newLeft, double newTop, double newWidth, double newHeight) {
  // Both sizes are checked before any member is assigned, so a failing Move leaves all four
  // unchanged.
  if (!(newWidth >= 0) || !(newHeight >= 0)) RaiseInvalidPropertyValue();
  left = newLeft;
  top = newTop;
  width = newWidth;
  height = newHeight;
  GeometryChanged();
}

void FieldCore::Refresh() {
  Refreshed();
}

// --- keys ---------------------------------------------------------------------------------

template <typename Deliver>
void FieldCore::Keystroke(bool typed, Deliver&& deliver) {
  // Hands history.Record whether the key counts as typing, the state as it is before the key, and
  // the delivery lambda in which the key's effects happen.
  history.Record(typed, state, std::forward<Deliver>(deliver));
}

keys::Keystroke FieldCore::KeyDown(int16_t keyCode, int16_t shift) {
  return DeliverKeyDown(keyCode, shift, false, nullptr);
}

keys::Keystroke FieldCore::CommandKeyDown(int16_t keyCode, int16_t shift) {
  // Differs from KeyDown only in that the key goes to FieldCommandKeyDown, which raises no key
  // events to the host.
  return DeliverKeyDown(keyCode, shift, true, nullptr);
}

keys::Keystroke FieldCore::DeliverKeyDown(int16_t keyCode, int16_t shift, bool command,
                                          const int32_t* caret) {
  // A disabled field swallows the key: it returns code 0 and records nothing.
  if (!enabled) return {0, shift};
  bool historyKey = false;
  // A KeyDown is never recorded as typing; characters are recorded from KeyPress.
  Keystroke(false, [&] {
    // A drop passes its position so the caret moves inside the same recorded step as the paste.
    if (caret != nullptr) SetSelStart(*caret);
    if (events != nullptr) {
      if (command) {
        events->FieldCommandKeyDown(keyCode, shift);
      } else {
        events->FieldKeyDown(keyCode, shift);
      }
    }
    // The test uses the key as the handler left it, so a handler can turn a key into undo or redo,
    // or cancel it with 0.
    historyKey = keyCode != 0 && FieldHistory::IsHistoryKey(keyCode, shift);
    if (keyCode != 0 && !historyKey) ActOnKeyDown(keyCode, shift);
  });
  // Undo and redo come after the key's own step, and are no steps themselves.
  if (historyKey) history.ActOnKeyDown(*this, keyCode, shift);
  // The caller gets the key as the handler left it.
  return {keyCode, shift};
}

void FieldCore::ActOnKeyDown(int16_t keyCode, int16_t shift) {
  // Chords are tested before Delete, so Shift+Delete cuts instead of deleting one character.
  switch (ChordFor(keyCode, shift)) {
    case ClipboardChord::Copy:
      // Copy works even while locked, and an empty selection leaves the clipboard untouched.
      if (state.selLength > 0) clipboard.SetText(SelText());
      return;
    case ClipboardChord::Cut:
      if (!locked && state.selLength > 0) {
        clipboard.SetText(SelText());
        ReplaceSelection({});
        Changed();
      }
      return;
    case ClipboardChord::Paste:
      if (!locked) {
        const std::u16string pasted = clipboard.GetText();
        // The selection is always replaced, but Change is raised only when something changed: an
        // empty clipboard over an empty selection leaves the text as it was.
        const bool changes = state.selLength > 0 || !pasted.empty();
        ReplaceSelection(pasted);
        if (changes) Changed();
      }
      return;
    case ClipboardChord::None:
      break;
  }
  // Without a selection Delete removes the character after the caret and keeps the caret; at the
  // end of the text it does nothing.
  if (keyCode == keys::kDelete) {
    if (locked) return;
    if (state.selLength > 0) {
      ReplaceSelection({});
      Changed();
    } else if (state.selStart < Length(state.text)) {
      state.text.erase(static_cast<size_t>(state.selStart), 1);
      StateChanged();
      Changed();
    }
    return;
  }
  // Backspace edits on its KeyPress (code 8), like every character.
  if (keyCode == keys::kBack) return;
  ActOnOtherKey(keyCode, shift);
}

void FieldCore::ActOnOtherKey(int16_t keyCode, int16_t shift) {
  const bool withShift = (shift & keys::kShift) != 0;
  const int32_t len = Length(state.text);
  // start and length are references into the state, so the cases move the selection in place;
  // StateChanged follows only when either moved, and unknown keys return before it.
  int32_t& start = state.selStart;
  int32_t& length = state.selLength;
  const int32_t startBefore = start;
  const int32_t lengthBefore = length;
  switch (keyCode) {
    case keys::kLeft:
      // Shift+Left grows the selection by one to the left: caret 3 with length 0 becomes start 2,
      // length 1. Plain Left with a selection collapses it to its start.
      if (withShift) {
        if (start > 0) {
          --start;
          ++length;
        }
      } else if (length > 0) {
        length = 0;
      } else {
        start = std::max(0, start - 1);
      }
      break;
    case keys::kRight:
      if (withShift) {
        // Shift+Right grows the end by one, capped at the text's end; plain Right with a selection
        // collapses it to its end.
        length = std::min(length + 1, len - start);
      } else if (length > 0) {
        start += length;
        length = 0;
      } else {
        start = std::min(len, start + 1);
      }
      break;
    case keys::kHome:
      if (withShift) {
        // Shift+Home selects from 0 to the selection's end: start 2 with length 3 becomes start 0
        // with length 5.
        length = start + length;
      } else {
        length = 0;
      }
      start = 0;
      break;
    case keys::kEnd:
      if (withShift) {
        // Shift+End keeps the start and selects up to the end of the text.
        length = len - start;
      } else {
        start = len;
        length = 0;
      }
      break;
    default:
      return;
  }
  if (start != startBefore || length != lengthBefore) StateChanged();
}

void FieldCore::KeyPress(int16_t keyAscii) {
  if (!enabled) return;
  // A character (code 32 or more) is typing, whether the engine or the field writes it.
  Keystroke(static_cast<uint16_t>(keyAscii) >= keys::kSpace, [&] {
    if (events != nullptr) events->FieldKeyPress(keyAscii);
    ActOnKeyPress(keyAscii);
  });
}

void FieldCore::ActOnKeyPress(int16_t keyAscii) {
  // A handler that left 0 cancels the key, and a locked field ignores every press, Backspace
  // included.
  if (keyAscii == 0 || locked) return;
  const auto unit = static_cast<char16_t>(static_cast<uint16_t>(keyAscii));
  // Backspace removes the selection, or else the character before the caret, moving the caret back
  // one: "abc" with the caret at 2 becomes "ac" with the caret at 1.
  if (unit == keys::kBack) {
    if (state.selLength > 0) {
      ReplaceSelection({});
      Changed();
    } else if (state.selStart > 0) {
      state.text.erase(static_cast<size_t>(state.selStart - 1), 1);
      --state.selStart;
      StateChanged();
      Changed();
    }
  } else if (TypesCharacter(unit)) {
    ReplaceSelection(std::u16string_view(&unit, 1));
    Changed();
  }
}

void FieldCore::KeyUp(int16_t keyCode, int16_t shift) {
  // These notifications are only forwarded, and dropped while disabled; the field does nothing
  // else with them.
  if (enabled && events != nullptr) events->FieldKeyUp(keyCode, shift);
}

void FieldCore::GotFocus() {
  if (enabled && events != nullptr) events->FieldGotFocus();
}

void FieldCore::LostFocus() {
  if (enabled && events != nullptr) events->FieldLostFocus();
}

void FieldCore::Click() {
  if (enabled && events != nullptr) events->FieldClick();
}

void FieldCore::DblClick() {
  if (enabled && events != nullptr) events->FieldDblClick();
}

void FieldCore::MouseDown(int16_t button, int16_t shift, float x, float y) {
  if (enabled && events != nullptr) events->FieldMouseDown(button, shift, x, y);
}

void FieldCore::MouseMove(int16_t button, int16_t shift, float x, float y) {
  if (enabled && events != nullptr) events->FieldMouseMove(button, shift, x, y);
}

void FieldCore::MouseUp(int16_t button, int16_t shift, float x, float y) {
  if (enabled && events != nullptr) events->FieldMouseUp(button, shift, x, y);
}

// --- drag and drop --------------------------------------------------------------------------

int32_t FieldCore::DragOver(DataObject& data, const DragPoint& at, int16_t dragState) {
  if (!enabled) return dropeffect::kNone;
  // The field takes texts, and nothing while it is locked: a drop can change no more than
  // the field's own paste.
  int32_t effect =
      !locked && data.GetFormat(TextDataObject::kText) ? dropeffect::kCopy : dropeffect::kNone;
  // The point is copied so the handler's edits of its reference parameters stay off the caller's
  // DragPoint.
  DragPoint p = at;
  if (events != nullptr)
    events->FieldOLEDragOver(data, effect, p.button, p.shift, p.x, p.y, dragState);
  // The handler may change effect, but a locked field reports none whatever it left.
  return locked ? dropeffect::kNone : effect;
}

int32_t FieldCore::Drop(DataObject& data, int32_t position, const DragPoint& at) {
  if (!enabled) return dropeffect::kNone;
  int32_t effect =
      !locked && data.GetFormat(TextDataObject::kText) ? dropeffect::kCopy : dropeffect::kNone;
  // Without acceptable text the host is not told of the drop at all.
  if (effect == dropeffect::kNone) return dropeffect::kNone;
  DragPoint p = at;
  if (events != nullptr) events->FieldOLEDragDrop(data, effect, p.button, p.shift, p.x, p.y);
  // The host may still refuse, or take the data away.
  if (effect == dropeffect::kNone || locked || !data.GetFormat(TextDataObject::kText)) {
    return dropeffect::kNone;
  }
  // The dropped text goes where the clipboard's would go on Ctrl+V: through the control's
  // paste rule and then the field's, as one step of the history.
  const FieldClipboard::Loan loan(clipboard, data.GetText());
  // SetSelStart at the drop position also clears the selection, so the dropped text is inserted
  // there and replaces nothing, even if text was selected elsewhere.
  DeliverKeyDown(kKeyV, keys::kCtrl, true, &position);
  return dropeffect::kCopy;
}

int32_t FieldCore::StartDrag(DataObject& data, int32_t position, int32_t length) {
  if (!enabled) return dropeffect::kNone;
  // This order matters: SetSelStart clears the length, and SetSelLength clamps against the new
  // start.
  SetSelStart(position);
  SetSelLength(length);
  data.SetText(SelText());
  int32_t allowed = dropeffect::kCopy;
  if (events != nullptr) events->FieldOLEStartDrag(data, allowed);
  // The host is asked to render the text only when it allowed some effect and the data holds no
  // text; if it still supplies none, the drag is refused.
  if (events != nullptr && allowed != dropeffect::kNone && !data.GetFormat(TextDataObject::kText)) {
    // The host renders the data late: it is asked for the text now.
    int16_t format = TextDataObject::kText;
    events->FieldOLESetData(data, format);
    if (!data.GetFormat(TextDataObject::kText)) return dropeffect::kNone;
  }
  // Only copies leave the field: a move would delete text past the control's rules.
  return allowed & dropeffect::kCopy;
}

void FieldCore::CompleteDrag(int32_t effect) {
  if (events != nullptr) events->FieldOLECompleteDrag(effect);
}

bool FieldCore::GiveFeedback(int32_t effect) {
  // The default cursors stay on unless the host's handler turns them off; with no handler the
  // result is true.
  bool defaultCursors = true;
  if (events != nullptr) events->FieldOLEGiveFeedback(effect, defaultCursors);
  return defaultCursors;
}

}  // namespace entrybox
