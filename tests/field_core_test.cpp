// The field core every platform's field adapts: what it tells its adapter, what it
// refuses, and how drops and drags reach the control (scenario scripts cover the same
// through the controls on every platform).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entrybox/headless/HeadlessClipboard.h"
#include "entrybox/platform/Error.h"
#include "entrybox/platform/FieldCore.h"

namespace entrybox {
namespace {

// Bits of the shift argument, combined with | for the Ctrl+Shift rows.
constexpr int16_t kShift = 1;
constexpr int16_t kCtrl = 2;

// An adapter that only counts what it is told to show.
class CountingField : public FieldCore {
 public:
  using FieldCore::FieldCore;
  int states = 0;
  int looks = 0;
  int geometries = 0;

 protected:
  // The overrides only count, so a test can tell which kind of change the core reported. The rows
  // tie states to text and caret changes, looks to appearance values and geometries to Move and
  // width.
  void StateChanged() override { ++states; }
  void LookChanged() override { ++looks; }
  void GeometryChanged() override { ++geometries; }
};

// The control's side: records the notifications and may change what it is handed.
struct Control : EditFieldEvents {
  void FieldChange() override { log.push_back("Change"); }
  void FieldKeyDown(int16_t& code, int16_t& shift) override {
    log.push_back("KeyDown(" + std::to_string(code) + "," + std::to_string(shift) + ")");
  }
  // Command keys reach the control here. Zeroing the code makes the core drop the command, as the
  // refused-paste test expects.
  void FieldCommandKeyDown(int16_t& code, int16_t& shift) override {
    log.push_back("Command(" + std::to_string(code) + "," + std::to_string(shift) + ")");
    if (swallowCommand) code = 0;
  }
  // Zeroing effect refuses the drag, which ends the gesture before any drop.
  void FieldOLEDragOver(DataObject&, int32_t& effect, int16_t&, int16_t&, float&, float&,
                        int16_t& state) override {
    log.push_back("DragOver(" + std::to_string(effect) + "," + std::to_string(state) + ")");
    if (refuseOver) effect = 0;
  }
  // The control can refuse the drop by zeroing effect or empty it by clearing the data. Either way
  // the rows expect the text unchanged and no undo step.
  void FieldOLEDragDrop(DataObject& data, int32_t& effect, int16_t&, int16_t&, float&,
                        float&) override {
    log.push_back("DragDrop(" + std::to_string(effect) + ")");
    if (refuseDrop) effect = 0;
    if (clearData) data.Clear();
  }
  // Zeroing allowed cancels the drag. Clearing the data leaves the text to be filled later through
  // FieldOLESetData.
  void FieldOLEStartDrag(DataObject& data, int32_t& allowed) override {
    log.push_back("StartDrag(" + std::to_string(allowed) + ")");
    if (cancelDrag) allowed = 0;
    if (renderLate) data.Clear();
  }
  // Called when the data was left empty at drag start; filling it here gives the drag its text.
  void FieldOLESetData(DataObject& data, int16_t& format) override {
    log.push_back("SetData(" + std::to_string(format) + ")");
    if (fillLate) data.SetText(u"late");
  }
  void FieldOLECompleteDrag(int32_t& effect) override {
    log.push_back("CompleteDrag(" + std::to_string(effect) + ")");
  }
  // Joins the log with spaces and empties it, so each call returns only what happened since the
  // previous one.
  std::string Take() {
    std::string all;
    for (const auto& entry : log)
      all += (all.empty() ? "" : " ") + entry;
    log.clear();
    return all;
  }

  std::vector<std::string> log;
  bool swallowCommand = false;
  bool refuseOver = false;
  bool refuseDrop = false;
  bool clearData = false;
  bool cancelDrag = false;
  bool renderLate = false;
  bool fillLate = false;
};

// The clipboard is declared before the field, so it is built first and exists when the field takes
// it. The constructor makes the control the field's event sink.
struct Fixture {
  Fixture() { field.SetEvents(&control); }
  // After setting text and selection, it clears the undo history, the log and the state counter,
  // so the setup does not count toward a row's checks.
  void Set(std::u16string text, int32_t start, int32_t length = 0) {
    field.SetText(text);
    field.SetSelStart(start);
    field.SetSelLength(length);
    field.ClearHistory();
    control.log.clear();
    field.states = 0;
  }
  // Renders text, caret and selection length as one string such as "ab 1 0". Each number becomes
  // one character counted from '0', so it holds only for values 0 to 9.
  std::u16string Shown() const {
    const FieldState& s = field.State();
    return s.text + u" " + std::u16string(1, static_cast<char16_t>(u'0' + s.selStart)) + u" " +
           std::u16string(1, static_cast<char16_t>(u'0' + s.selLength));
  }

  HeadlessClipboard clipboard;
  CountingField field{clipboard};
  Control control;
};

// Each row sets every good value through member pointers, then every bad one, which must throw
// Error 380 and keep the last good value. looks must equal the number of good values, so a refused
// value sends no notification.
TEST(FieldCore, RefusesAppearanceValuesOutsideTheirRangesAndKeepsTheOldOne) {
  struct Row {
    const char* member;
    void (FieldCore::*set)(int16_t);
    int16_t (FieldCore::*get)() const;
    std::vector<int16_t> good;
    std::vector<int16_t> bad;
  };
  const Row rows[] = {
      {"Appearance", &FieldCore::SetAppearance, &FieldCore::Appearance, {0, 1}, {-1, 2}},
      {"Alignment", &FieldCore::SetAlignment, &FieldCore::Alignment, {0, 1, 2}, {-1, 3}},
      {"BorderStyle", &FieldCore::SetBorderStyle, &FieldCore::BorderStyle, {0, 1}, {-1, 2}},
      {"MousePointer",
       &FieldCore::SetMousePointer,
       &FieldCore::MousePointer,
       {0, 15, 99},
       {-1, 16, 98, 100}},
  };
  for (const Row& row : rows) {
    Fixture f;
    for (const int16_t value : row.good) {
      (f.field.*row.set)(value);
      EXPECT_EQ((f.field.*row.get)(), value) << row.member;
    }
    const int16_t kept = (f.field.*row.get)();
    for (const int16_t value : row.bad) {
      try {
        (f.field.*row.set)(value);
        ADD_FAILURE() << row.member << " took " << value;
      } catch (const Error& e) {
        EXPECT_EQ(e.Number(), 380) << row.member;
      }
      EXPECT_EQ((f.field.*row.get)(), kept) << row.member;
    }
    EXPECT_EQ(f.field.looks, static_cast<int>(row.good.size())) << row.member;
  }
  // Move sets position and size and notifies geometry once. A negative width from Move or from
  // SetWidth throws, keeps width 3 and adds no notification.
  Fixture f;
  f.field.Move(1, 2, 3, 4);
  EXPECT_THROW(f.field.Move(0, 0, -1, 4), Error);
  EXPECT_THROW(f.field.SetWidth(-0.5), Error);
  EXPECT_EQ(f.field.Width(), 3);
  EXPECT_EQ(f.field.geometries, 1);
}

// Every default action that moves the caret or changes the text tells the adapter, so
// that its widget never shows an older state; one that changes nothing need not.
TEST(FieldCore, TellsTheAdapterOfEveryChangeItMakes) {
  struct Row {
    const char* name;
    const char16_t* text;
    int32_t start, length;
    int16_t down, shift, press;  // KeyDown (0: none), then KeyPress (0: none)
    const char16_t* shown;
    bool changed;
  };
  const Row rows[] = {
      {"type", u"ab", 1, 0, 0, 0, 'x', u"axb 2 0", true},
      {"Backspace", u"ab", 1, 0, 0, 0, 8, u"b 0 0", true},
      {"Backspace at 0", u"ab", 0, 0, 0, 0, 8, u"ab 0 0", false},
      {"Delete", u"ab", 0, 0, 46, 0, 0, u"b 0 0", true},
      {"Delete at the end", u"ab", 2, 0, 46, 0, 0, u"ab 2 0", false},
      {"Left", u"ab", 1, 0, 37, 0, 0, u"ab 0 0", true},
      {"Shift+Right", u"ab", 0, 0, 39, kShift, 0, u"ab 0 1", true},
      {"Shift+Home", u"abc", 1, 1, 36, kShift, 0, u"abc 0 2", true},
      {"End", u"ab", 0, 0, 35, 0, 0, u"ab 2 0", true},
      {"Up", u"ab", 1, 0, 38, 0, 0, u"ab 1 0", false},
      {"Ctrl+X", u"abc", 1, 1, 88, kCtrl, 0, u"ac 1 0", true},
      {"Shift+Delete", u"abc", 0, 2, 46, kShift, 0, u"c 0 0", true},
      {"Ctrl+V", u"ab", 1, 0, 86, kCtrl, 0, u"aclipb 5 0", true},
      {"Shift+Insert", u"ab", 0, 2, 45, kShift, 0, u"clip 4 0", true},
      {"Ctrl+C", u"ab", 0, 1, 67, kCtrl, 0, u"ab 0 1", false},
  };
  // The clipboard holds clip, so paste rows insert four characters and end with the caret after
  // them: ab at caret 1 becomes aclipb at 5. Up with nothing to do and Ctrl+C, which only copies,
  // must leave states at 0.
  for (const Row& row : rows) {
    Fixture f;
    f.clipboard.SetText(u"clip");
    f.Set(row.text, row.start, row.length);
    if (row.down != 0) f.field.KeyDown(row.down, row.shift);
    if (row.press != 0) f.field.KeyPress(row.press);
    EXPECT_EQ(f.Shown(), row.shown) << row.name;
    EXPECT_EQ(f.field.states > 0, row.changed) << row.name;
  }
}

// Only exact modifier sets map to a chord, so Shift+Ctrl on 46, a bare 45, a bare 86 and Shift on
// 67 all give None.
TEST(FieldCore, ClipboardChordsAreTheDesktopOnes) {
  struct Row {
    int16_t code, shift;
    ClipboardChord chord;
  };
  const Row rows[] = {
      {67, kCtrl, ClipboardChord::Copy},
      {45, kCtrl, ClipboardChord::Copy},
      {88, kCtrl, ClipboardChord::Cut},
      {46, kShift, ClipboardChord::Cut},
      {86, kCtrl, ClipboardChord::Paste},
      {45, kShift, ClipboardChord::Paste},
      {46, kShift | kCtrl, ClipboardChord::None},
      {45, 0, ClipboardChord::None},
      {86, 0, ClipboardChord::None},
      {67, kShift, ClipboardChord::None},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ChordFor(row.code, row.shift), row.chord) << row.code << "," << row.shift;
}

// A drop is the paste at the drop point, run as a command: the control sees Ctrl+V
// without host key events and reads the dropped text where it reads the clipboard.
TEST(FieldCore, ADropIsAPasteOfTheDroppedTextAtTheDropPoint) {
  // The drop at 1 first moves the caret there, discarding the selection 0,2, then pastes XY,
  // giving aXYb with the caret at 3. Afterwards the clipboard and PasteSource still read kept.
  Fixture f;
  f.clipboard.SetText(u"kept");
  f.Set(u"ab", 0, 2);
  TextDataObject data(u"XY");
  EXPECT_EQ(f.field.DragOver(data, {}, dragstate::kEnter), dropeffect::kCopy);
  EXPECT_EQ(f.field.Drop(data, 1, {}), dropeffect::kCopy);
  EXPECT_EQ(f.control.Take(), "DragOver(1,0) DragDrop(1) Command(86,2) Change");
  EXPECT_EQ(f.Shown(), u"aXYb 3 0");
  EXPECT_EQ(f.clipboard.GetText(), u"kept");
  EXPECT_EQ(f.field.PasteSource().GetText(), u"kept");
  // One step, back to the state before the drop (its selection too).
  EXPECT_EQ(f.field.History().UndoCount(), 1u);
  // This Ctrl chord undoes the drop in one step and also brings back the selection 0,2 that it
  // replaced.
  f.field.KeyDown(90, kCtrl);
  EXPECT_EQ(f.Shown(), u"ab 0 2");
}

// Each row breaks the drop a different way, and the log shows how far the events got. A locked
// field or data without text is refused at DragOver, while a disabled field sends no events at
// all.
TEST(FieldCore, ADropIsRefusedByALockedFieldTheHostOrDataWithoutText) {
  struct Row {
    const char* name;
    void (*setUp)(Fixture&, TextDataObject&);
    const char* events;
  };
  const Row rows[] = {
      {"locked", [](Fixture& f, TextDataObject&) { f.field.SetLocked(true); }, "DragOver(0,0)"},
      {"host refuses the drag", [](Fixture& f, TextDataObject&) { f.control.refuseOver = true; },
       "DragOver(1,0)"},
      {"host refuses the drop", [](Fixture& f, TextDataObject&) { f.control.refuseDrop = true; },
       "DragOver(1,0) DragDrop(1)"},
      {"host takes the data away", [](Fixture& f, TextDataObject&) { f.control.clearData = true; },
       "DragOver(1,0) DragDrop(1)"},
      {"no text", [](Fixture&, TextDataObject& data) { data.Clear(); }, "DragOver(0,0)"},
      {"disabled", [](Fixture& f, TextDataObject&) { f.field.SetEnabled(false); }, ""},
  };
  for (const Row& row : rows) {
    Fixture f;
    f.Set(u"ab", 1);
    TextDataObject data(u"X");
    row.setUp(f, data);
    // Drop is tried only after an accepted DragOver, in the order of a real gesture.
    if (f.field.DragOver(data, {}, dragstate::kEnter) != dropeffect::kNone) {
      EXPECT_EQ(f.field.Drop(data, 0, {}), dropeffect::kNone) << row.name;
    }
    EXPECT_EQ(f.control.Take(), row.events) << row.name;
    EXPECT_EQ(f.Shown(), u"ab 1 0") << row.name;
    EXPECT_FALSE(f.field.History().CanUndo()) << row.name;
  }
  // A locked field refuses even a drop its host would take.
  Fixture f;
  f.Set(u"ab", 1);
  f.field.SetLocked(true);
  TextDataObject data(u"X");
  EXPECT_EQ(f.field.Drop(data, 0, {}), dropeffect::kNone);
  EXPECT_EQ(f.Shown(), u"ab 1 0");
}

// A control that swallows the paste leaves the text alone, and nothing of the dropped
// text stays behind in the clipboard the control reads.
TEST(FieldCore, AControlThatRefusesThePasteRefusesTheDrop) {
  // The control zeroes the command code, so the paste never runs. The caret still moves to the
  // drop point 2, but the text, history and PasteSource stay as they were.
  Fixture f;
  f.control.swallowCommand = true;
  f.clipboard.SetText(u"clip");
  f.Set(u"ab", 0);
  TextDataObject data(u"X");
  f.field.Drop(data, 2, {});
  EXPECT_EQ(f.Shown(), u"ab 2 0");
  EXPECT_FALSE(f.field.History().CanUndo());
  EXPECT_EQ(f.field.PasteSource().GetText(), u"clip");
}

// StartDrag with start 1 and length 2 selects bc and offers it as a copy. The host may cancel, or
// clear the data and fill it later through SetData; data still empty after SetData cancels the
// drag. In every row the field ends with selection 1,2.
TEST(FieldCore, DraggingOutOffersACopyOfTheRange) {
  struct Row {
    const char* name;
    void (*setUp)(Control&);
    int32_t allowed;
    const char16_t* text;
    const char* events;
  };
  const Row rows[] = {
      {"copy", [](Control&) {}, dropeffect::kCopy, u"bc", "StartDrag(1)"},
      {"host cancels", [](Control& c) { c.cancelDrag = true; }, dropeffect::kNone, u"",
       "StartDrag(1)"},
      {"rendered late",
       [](Control& c) {
         c.renderLate = true;
         c.fillLate = true;
       },
       dropeffect::kCopy, u"late", "StartDrag(1) SetData(1)"},
      {"never rendered", [](Control& c) { c.renderLate = true; }, dropeffect::kNone, u"",
       "StartDrag(1) SetData(1)"},
  };
  for (const Row& row : rows) {
    Fixture f;
    f.Set(u"abcd", 0);
    row.setUp(f.control);
    TextDataObject data;
    EXPECT_EQ(f.field.StartDrag(data, 1, 2), row.allowed) << row.name;
    if (row.allowed != dropeffect::kNone) {
      EXPECT_EQ(data.GetText(), row.text) << row.name;
    }
    EXPECT_EQ(f.control.Take(), row.events) << row.name;
    EXPECT_EQ(f.Shown(), u"abcd 1 2") << row.name;
  }
}

}  // namespace
}  // namespace entrybox
