// The edit field written once: its state, its members, key delivery wrapped in the undo
// history, the default actions every platform shares, and drag and drop. A platform's
// field is an adapter on top of it that keeps its widget in step and reports its input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "entrybox/platform/Clipboard.h"
#include "entrybox/platform/DataObject.h"
#include "entrybox/platform/EditField.h"
#include "entrybox/platform/FieldHistory.h"
#include "entrybox/platform/Keys.h"

namespace entrybox {

/// The clipboard command a KeyDown gives in an edit field.
enum class ClipboardChord { None, Copy, Cut, Paste };

/// Ctrl+C and Ctrl+Insert copy, Ctrl+X and Shift+Delete cut, Ctrl+V and Shift+Insert paste.
ClipboardChord ChordFor(int16_t keyCode, int16_t shift);

/// The clipboard a field's control reads: the platform's, except while a drop runs
/// through the paste rule, when it reads the dropped text and the platform's clipboard
/// keeps its own.
class FieldClipboard : public Clipboard {
 public:
  explicit FieldClipboard(Clipboard& platform) : platform(platform) {}
  std::u16string GetText() const override { return lent ? *lent : platform.GetText(); }
  void SetText(const std::u16string& text) override {
    if (!lent) platform.SetText(text);
  }
  /// Lends `text` as the clipboard's until the returned guard goes.
  class Loan {
   public:
    Loan(FieldClipboard& clipboard, std::u16string text) : clipboard(clipboard) {
      clipboard.lent = std::move(text);
    }
    ~Loan() { clipboard.lent.reset(); }
    Loan(const Loan&) = delete;
    Loan& operator=(const Loan&) = delete;

   private:
    FieldClipboard& clipboard;
  };

 private:
  Clipboard& platform;
  std::optional<std::u16string> lent;
};

/// A DataObject that holds one text (the text format, 1).
class TextDataObject : public DataObject {
 public:
  static constexpr int16_t kText = 1;
  explicit TextDataObject(std::u16string text = {}) : text(std::move(text)), hasText(true) {}
  bool GetFormat(int16_t format) const override { return format == kText && hasText; }
  std::u16string GetText() const override { return text; }
  void SetText(const std::u16string& value) override {
    text = value;
    hasText = true;
  }
  void Clear() override {
    text.clear();
    hasText = false;
  }

 private:
  std::u16string text;
  bool hasText;
};

/// Drop effects of the drag events: none, copy, move.
namespace dropeffect {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kCopy = 1;
inline constexpr int32_t kMove = 2;
}  // namespace dropeffect

/// The drag events' State of OLEDragOver: the drag enters, leaves or moves over the field.
namespace dragstate {
inline constexpr int16_t kEnter = 0;
inline constexpr int16_t kLeave = 1;
inline constexpr int16_t kOver = 2;
}  // namespace dragstate

/// Where a drag or drop happens, as the drag events report it (twips in the field).
struct DragPoint {
  int16_t button = 1;
  int16_t shift = 0;
  float x = 0;
  float y = 0;
};

/// The edit field every platform shares. It holds the text and selection and implements
/// the EditField members; the adapter reports the user's input through the members below
/// and shows the state in its widget when told (the protected hooks).
///
/// Every input runs through the control (the EditFieldEvents) first; the field then acts on
/// what the control left (0: nothing). KeyDown and KeyPress are recorded in the undo
/// history; a KeyPress of code 32 or more is typing ("|" type "12" -> "12|" is one step).
class FieldCore : public EditField {
 public:
  explicit FieldCore(Clipboard& clipboard, entrybox::Font font = {});
  FieldCore(const FieldCore&) = delete;
  FieldCore& operator=(const FieldCore&) = delete;

  std::u16string Text() const override { return state.text; }
  void SetText(const std::u16string& value) override;
  int32_t SelStart() const override { return state.selStart; }
  void SetSelStart(int32_t value) override;
  int32_t SelLength() const override { return state.selLength; }
  void SetSelLength(int32_t value) override;
  std::u16string SelText() const override;
  void SetSelText(const std::u16string& value) override;

  int16_t Appearance() const override { return appearance; }
  void SetAppearance(int16_t value) override;
  int16_t Alignment() const override { return alignment; }
  void SetAlignment(int16_t value) override;
  int16_t BorderStyle() const override { return borderStyle; }
  void SetBorderStyle(int16_t value) override;
  int16_t MousePointer() const override { return mousePointer; }
  void SetMousePointer(int16_t value) override;
  uint32_t BackColor() const override { return backColor; }
  void SetBackColor(uint32_t value) override;
  uint32_t ForeColor() const override { return foreColor; }
  void SetForeColor(uint32_t value) override;
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override;
  bool Locked() const override { return locked; }
  void SetLocked(bool value) override;
  entrybox::Font Font() const override { return font; }
  void SetFont(const entrybox::Font& value) override;

  double Left() const override { return left; }
  double Top() const override { return top; }
  double Width() const override { return width; }
  double Height() const override { return height; }
  void SetWidth(double value) override;
  void Move(double newLeft, double newTop, double newWidth, double newHeight) override;
  void Refresh() override;
  void SetEvents(EditFieldEvents* value) override { events = value; }
  void ClearHistory() override { history.Clear(); }

  /// The text and selection, read without copying.
  const FieldState& State() const { return state; }
  /// The undo history (the context menu's enabled states, tests).
  const FieldHistory& History() const { return history; }
  /// The clipboard the control's engine is to read: the platform's, but a drop's text
  /// while the drop runs.
  Clipboard& PasteSource() { return clipboard; }

  /// A KeyDown through the control (a keyboard's: with host events), then the field's
  /// default action on what the control left, recorded as one keystroke. Returns the code
  /// and Shift bits left (code 0: the control swallowed the key). Nothing when disabled.
  keys::Keystroke KeyDown(int16_t keyCode, int16_t shift);
  /// A KeyDown chosen from a command (a context menu's Paste is Ctrl+V): through the
  /// control without host key events, then the default action, recorded like a key.
  keys::Keystroke CommandKeyDown(int16_t keyCode, int16_t shift);
  /// A KeyPress through the control, then the default action: 8 deletes back, 32 or more
  /// types the character ("ab|" 'c' -> "abc|").
  void KeyPress(int16_t keyAscii);
  void KeyUp(int16_t keyCode, int16_t shift);
  void GotFocus();
  void LostFocus();
  void Click();
  void DblClick();
  void MouseDown(int16_t button, int16_t shift, float x, float y);
  void MouseMove(int16_t button, int16_t shift, float x, float y);
  void MouseUp(int16_t button, int16_t shift, float x, float y);

  /// A drag carrying `data` enters (dragstate::kEnter), moves over (kOver) or leaves the
  /// field: raises OLEDragOver with the effect the field offers (copy for a text, none on
  /// a locked field or for data without text) and returns the effect the host left (none
  /// on a locked field, whatever the host left).
  int32_t DragOver(DataObject& data, const DragPoint& at, int16_t state);
  /// `data` is dropped with the caret at `position` (after DragOver took it): OLEDragDrop,
  /// then unless the host refused, the caret goes to `position` and the control handles
  /// the text as its paste rule handles the clipboard's (no host key events; the clipboard
  /// keeps its text), as one undo step. Returns the effect: copy, or none when refused (a
  /// locked field, data without text). "1|2" dropping "5" at 1 in a plain field -> "15|2".
  int32_t Drop(DataObject& data, int32_t position, const DragPoint& at);
  /// The user starts dragging the characters position..position+length out of the field:
  /// they become the selection, and OLEStartDrag offers them with copy as the allowed
  /// effect. A host that empties the data there fills it in OLESetData, asked for the text
  /// format. Returns the allowed effects the host left (none: the drag does not start)
  /// with the text in `data`.
  int32_t StartDrag(DataObject& data, int32_t position, int32_t length);
  /// The drag the field started ended with `effect` at its target: OLECompleteDrag. The
  /// field's text stays as it is: the field offers only copies.
  void CompleteDrag(int32_t effect);
  /// The drag target asks for feedback: OLEGiveFeedback; returns DefaultCursors as left.
  bool GiveFeedback(int32_t effect);

 protected:
  // Hooks for the adapter; each runs after the change it names.
  /// The text or the selection changed: show it.
  virtual void StateChanged() {}
  /// Appearance, alignment, border, pointer, colours or font changed.
  virtual void LookChanged() {}
  virtual void GeometryChanged() {}
  virtual void EnabledChanged() {}
  virtual void LockedChanged() {}
  virtual void Refreshed() {}
  /// The default action of a passed KeyDown that no rule of the field handles (caret and
  /// selection keys, Enter, function keys): in memory, Left, Right, Home and End move the
  /// caret as an ordinary single-line field does. A toolkit that does these natively
  /// overrides it.
  virtual void ActOnOtherKey(int16_t keyCode, int16_t shift);
  /// Whether a passed KeyPress code types its character: every code of 32 or more here;
  /// a toolkit whose fields take fewer says so.
  virtual bool TypesCharacter(char16_t unit) const { return unit >= keys::kSpace; }

  /// Takes a change the widget made natively (the user moved the caret with the mouse):
  /// the selection without notifications, a text as a write of Text (Change).
  void AdoptSelection(int32_t start, int32_t length);
  void AdoptText(const std::u16string& text);

  EditFieldEvents* Events() const { return events; }

 private:
  // A KeyDown through the control and the default action, as one keystroke of the
  // history; `caret`, when given, is written to SelStart first, inside the keystroke.
  keys::Keystroke DeliverKeyDown(int16_t keyCode, int16_t shift, bool command,
                                 const int32_t* caret);
  void ActOnKeyDown(int16_t keyCode, int16_t shift);
  void ActOnKeyPress(int16_t keyAscii);
  void ReplaceSelection(std::u16string_view with);
  void Changed();
  template <typename Deliver>
  void Keystroke(bool typed, Deliver&& deliver);

  FieldClipboard clipboard;
  EditFieldEvents* events = nullptr;
  FieldHistory history;
  FieldState state;
  int16_t appearance = 1;
  int16_t alignment = 0;
  int16_t borderStyle = 1;
  int16_t mousePointer = 0;
  uint32_t backColor = 0;
  uint32_t foreColor = 0;
  bool enabled = true;
  bool locked = false;
  entrybox::Font font;
  double left = 0, top = 0, width = 0, height = 0;
};

}  // namespace entrybox
