// clsMask on an in-memory text: rows of mask, prompt and field state, one key, and the
// field, selection, key code and clipboard that result; then the text helpers and a
// random walk that checks the template never breaks.
#include "entrybox/engines/clsMask.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "MemoryText.h"
#include "entrybox/base/Keys.h"
#include "entrybox/headless/HeadlessClipboard.h"
#include "entrybox/values/Strings.h"

namespace entrybox {
namespace {

using keys::kAlt;
using keys::kCtrl;
using keys::kShift;
// Digit template used by most rows. Rendered empty with the "_" prompt it is "(___) ___-____", 14
// units long, with placeholders at 1-3, 6-8 and 10-13 and literals at 0, 4, 5 and 9. The caret and
// expected positions in the rows index into this layout.
constexpr const char* kPhone = "(###) ###-####";

// One keystroke for a row. It is sent either to KeyDown with a key code and modifier flags, or to
// KeyPress with a character code alone.
struct Key {
  bool down;  // KeyDown, else KeyPress
  // For a press this is the UTF-16 unit typed. For a key down it is a key code such as 35 End, 37
  // Left, 39 Right, 40 Down or 46 Delete, as the row names show.
  int16_t code;
  // Bit set of kShift, kCtrl and kAlt; only key downs use it.
  int16_t shift;
};
// The cast wraps units above 0x7FFF to negative values; 0xFF21 becomes -223. AnyTakesUnitAbove7FFF
// expects the engine to still store it as U+FF21.
Key Press(char16_t c) {
  return {false, static_cast<int16_t>(c), 0};
}
Key Down(int16_t code, int16_t shift = 0) {
  return {true, code, shift};
}
// Backspace is delivered as a press, not a key down. BackspaceDownPasses shows a key down of 8
// going through untouched with 8 returned.
const Key kBack = Press(keys::kBack);

// Default clipboard content. A row that leaves clipOut null then proves the key did not touch the
// clipboard.
constexpr const char* kUntouched = "(clip)";

// One table case: mask, prompt and field state before the key, then the field, selection, return
// value and clipboard expected after it.
struct Row {
  const char* what;
  const char* mask;
  const char* prompt;
  const char* text;
  // Selection start in UTF-16 units of text. The next field is the selection length from there.
  int32_t caret;
  int32_t sel;
  Key key;
  const char* expText;
  int32_t expCaret;
  int32_t expSel = 0;
  // Zero when the engine swallows the key; otherwise the key code handed back for default
  // handling, as the "Passes" rows show.
  int16_t expRet = 0;
  const char* clipIn = kUntouched;
  const char* clipOut = nullptr;  // null: as clipIn
};

// GoogleTest prints a failing parameter with this, so the row's name appears instead of a byte
// dump of the struct.
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.what;
}

class MaskKeys : public ::testing::TestWithParam<Row> {};

// The text goes straight into the field, not through the engine, so rows can start from texts that
// do not match the template, such as an empty field or "xyz" under an empty mask.
TEST_P(MaskKeys, EditsTheField) {
  const Row& row = GetParam();
  HeadlessClipboard clipboard;
  clipboard.SetText(U(row.clipIn));
  MemoryText field;
  // The engine gets the clipboard at construction; the copy, cut and paste rules read and write
  // only this object.
  clsMask engine(clipboard);
  engine.SetMask(U(row.mask));
  engine.SetPromptChar(U(row.prompt));
  field.SetText(U(row.text));
  field.SetSelStart(row.caret);
  field.SetSelLength(row.sel);

  // Only KeyDown receives the modifier flags; KeyPress sees the character code alone.
  const int16_t ret = row.key.down ? engine.KeyDown(field, row.key.code, row.key.shift)
                                   : engine.KeyPress(field, row.key.code);

  EXPECT_EQ(ToUtf8(field.Text()), row.expText);
  EXPECT_EQ(field.SelStart(), row.expCaret);
  EXPECT_EQ(field.SelLength(), row.expSel);
  EXPECT_EQ(ret, row.expRet);
  // A null clipOut means the clipboard must still hold what the row put in.
  EXPECT_EQ(ToUtf8(clipboard.GetText()), row.clipOut ? row.clipOut : row.clipIn);
}

// Typed characters: placeholder classes, overtyping, literals skipped.
const Row kTyping[] = {
    {"EmptyFieldTakesTheKeyIntoTheTemplate", kPhone, "_", "", 0, 0, Press('5'), "(5__) ___-____",
     2},
    {"FirstDigitIntoTemplate", kPhone, "_", "(___) ___-____", 0, 0, Press('5'), "(5__) ___-____",
     2},
    {"CaretSkipsLiteralsAfterTheKey", kPhone, "_", "(12_) ___-____", 3, 0, Press('3'),
     "(123) ___-____", 6},
    {"KeyBeforeLiteralsOvertypesTheNextPlaceholder", kPhone, "_", "(123) 4__-____", 4, 0,
     Press('5'), "(123) 5__-____", 7},
    {"Overtypes", "###", "_", "123", 1, 0, Press('9'), "193", 2},
    {"LetterIntoEmptyField", "???", "_", "", 0, 0, Press('a'), "a__", 1},
    {"LetterRefusedAtDigit", kPhone, "_", "(___) ___-____", 0, 0, Press('x'), "(___) ___-____", 0},
    {"RefusedKeyLeavesEmptyFieldEmpty", kPhone, "_", "", 0, 0, Press('x'), "", 0},
    {"ControlCodeRefusedAtAny", "&&", "_", "__", 0, 0, Press(3), "__", 0},
    {"PromptRefusedAtAny", "&&", "_", "__", 0, 0, Press('_'), "__", 0},
    {"AnyTakesNonAscii", "&&", "_", "__", 0, 0, Press(0x00E9), "\u00e9_", 1},
    {"AnyTakesUnitAbove7FFF", "&&", "_", "__", 0, 0, Press(0xFF21), "\uff21_", 1},
    {"LetterPlaceholderRefusesNonAscii", "??", "_", "__", 0, 0, Press(0x00E9), "__", 0},
    {"UpperPlaceholderStoresUpperCase", ">>", "_", "__", 0, 0, Press('a'), "A_", 1},
    {"LowerPlaceholderStoresLowerCase", "<<", "_", "__", 0, 0, Press('Q'), "q_", 1},
    {"LetterOrDigitTakesDigit", "%%", "_", "a_", 1, 0, Press('7'), "a7", 2},
    {"LetterOrDigitRefusesPunctuation", "%%", "_", "a_", 1, 0, Press('-'), "a_", 1},
    {"DigitPromptAcceptedButVanishes", "##", "0", "00", 0, 0, Press('0'), "00", 1},
    {"EndOfMaskRefusesEveryKey", "###", "_", "123", 3, 0, Press('4'), "123", 3},
    {"OtherOneCharPrompt", "##-##", "*", "1*-**", 1, 0, Press('2'), "12-**", 3},
};
// Worked cases: in CaretSkipsLiteralsAfterTheKey, '3' lands at 3 and the caret jumps over ")" and
// " " to 6. In KeyBeforeLiteralsOvertypesTheNextPlaceholder the caret at 4 sits on ")", so '5'
// overwrites the '4' at 6 and the caret ends at 7. The test name comes from each row's what, so
// names must be unique.
INSTANTIATE_TEST_SUITE_P(Typing, MaskKeys, ::testing::ValuesIn(kTyping),
                         [](const auto& info) { return std::string(info.param.what); });

// A selection is replaced by the typed character; what follows keeps its mask positions
// and is packed.
const Row kSelections[] = {
    {"ReplacedAndPacked", kPhone, "_", "(123) 456-____", 1, 3, Press('9'), "(945) 6__-____", 2},
    {"AtStartReplaced", "###", "_", "123", 0, 1, Press('4'), "423", 1},
    {"FromLeadingLiteral", kPhone, "_", "(123) 456-____", 0, 2, Press('9'), "(923) 456-____", 2},
    {"FromInnerLiteral", kPhone, "_", "(123) 456-7___", 5, 3, Press('9'), "(123) 967-____", 7},
    {"OfLiteralsOnlyOvertypes", kPhone, "_", "(123) 456-____", 4, 2, Press('9'), "(123) 956-____",
     7},
    {"PackingBreaksClassTextKeptCaretMoves", "#?#", "_", "1a2", 0, 2, Press('5'), "1a2", 1},
};
// In ReplacedAndPacked, the selection "123" at 1..3 takes '9', and 4, 5, 6 are packed into slots
// 2, 3 and 6, giving "(945) 6__-____". In PackingBreaksClassTextKeptCaretMoves, packing would move
// '2' into the letter slot of "#?#", so the text stays as it was and only the caret advances.
INSTANTIATE_TEST_SUITE_P(Selections, MaskKeys, ::testing::ValuesIn(kSelections),
                         [](const auto& info) { return std::string(info.param.what); });

// Backspace blanks the character before the caret and closes the input up.
const Row kBackspace[] = {
    {"ClosesUp", kPhone, "_", "(123) 4__-____", 3, 0, kBack, "(134) ___-____", 2},
    {"OnLiteralOnlyMovesCaret", kPhone, "_", "(123) 4__-____", 6, 0, kBack, "(123) 4__-____", 4},
    {"CaretMovesOverLiteralRun", kPhone, "_", "(123) 4__-____", 7, 0, kBack, "(123) ___-____", 4},
    {"PackingBreaksClassTextKept", "#?#", "_", "1a2", 2, 0, kBack, "1a2", 1},
    {"AtStartNothing", kPhone, "_", "(123) 4__-____", 0, 0, kBack, "(123) 4__-____", 0},
    {"RemovesSelection", kPhone, "_", "(123) 456-____", 1, 3, kBack, "(456) ___-____", 1},
    {"RemovesSelectionFromStart", "###", "_", "123", 0, 3, kBack, "___", 0},
    {"EmptyFieldShowsTemplate", kPhone, "_", "", 0, 0, kBack, "(___) ___-____", 0},
};
// In ClosesUp, the caret at 3 blanks the '2' at 2 and the later input moves left, giving "(134)
// ___-____" with the caret at 2. In CaretMovesOverLiteralRun, the '4' at 6 is removed and the
// caret then passes back over " " and ")" to 4.
INSTANTIATE_TEST_SUITE_P(Backspace, MaskKeys, ::testing::ValuesIn(kBackspace),
                         [](const auto& info) { return std::string(info.param.what); });

// The empty prompt, masks without placeholders and the empty mask.
const Row kDegenerate[] = {
    {"EmptyPromptTypes", "###", "", "12", 2, 0, Press('3'), "123", 3},
    {"EmptyPromptEmptyField", "###", "", "", 0, 0, Press('5'), "5", 1},
    {"EmptyPromptBackspace", "###", "", "123", 2, 0, kBack, "13", 1},
    {"EmptyPromptDelete", "###", "", "123", 0, 0, Down(46), "23", 0},
    {"EmptyPromptEndStopsAtEnd", "##-##", "", "1-", 0, 0, Down(35), "1-", 2},
    {"NoPlaceholdersRefuseKeys", "ABC", "_", "ABC", 1, 0, Press('x'), "ABC", 1},
    {"NoPlaceholdersEmptyFieldStaysEmpty", "ABC", "_", "", 0, 0, Press('x'), "", 0},
    {"NoPlaceholdersBackspaceWalksToStart", "ABC", "_", "ABC", 3, 0, kBack, "ABC", 0},
    {"NoPlaceholdersDelete", "ABC", "_", "ABC", 0, 0, Down(46), "ABC", 0},
    {"EmptyMaskRefusesKeys", "", "_", "", 0, 0, Press('5'), "", 0},
    {"EmptyMaskBackspace", "", "_", "", 0, 0, kBack, "", 0},
    {"EmptyMaskDropsForeignText", "", "_", "xyz", 3, 0, kBack, "", 0},
    {"EmptyMaskPaste", "", "_", "", 0, 0, Down('V', kCtrl), "", 0, 0, 0, "12"},
    {"EmptyMaskCopiesNothing", "", "_", "xyz", 0, 3, Down('C', kCtrl), "xyz", 0, 3, 0, "old", ""},
};
// With an empty prompt, blanks take no room, so "12" under "###" is a valid partial text and End
// stops at the text's end. With an empty mask every key is refused and foreign text is dropped.
// Ctrl+C there still overwrites the clipboard, with the empty string.
INSTANTIATE_TEST_SUITE_P(Degenerate, MaskKeys, ::testing::ValuesIn(kDegenerate),
                         [](const auto& info) { return std::string(info.param.what); });

// KeyDown, rules 1 to 11 in the order they are tried.
const Row kKeyDown[] = {
    // 1 Ctrl+C: the input inside the selection.
    {"CopyInputOfSelection", kPhone, "_", "(555) 123-4567", 6, 3, Down('C', kCtrl),
     "(555) 123-4567", 6, 3, 0, kUntouched, "123"},
    {"CopySkipsLiteralsAndPrompts", kPhone, "_", "(555) 1__-____", 0, 14, Down('C', kCtrl),
     "(555) 1__-____", 0, 14, 0, kUntouched, "5551"},
    {"CopyWithoutSelection", kPhone, "_", "(555) 123-4567", 3, 0, Down('C', kCtrl),
     "(555) 123-4567", 3, 0, 0, kUntouched, ""},
    {"CopyByNumpad3", kPhone, "_", "(555) 123-4567", 1, 3, Down(99, kCtrl), "(555) 123-4567", 1, 3,
     0, kUntouched, "555"},
    {"CopyWithCtrlShift", "###", "_", "123", 0, 2, Down('C', kCtrl | kShift), "123", 0, 2, 0,
     kUntouched, "12"},
    // 2 Ctrl+V: inserted raw and re-packed, refused when a class breaks.
    {"PasteShiftedLiteralRefused", "###-###", "_", "12_-___", 2, 0, Down('V', kCtrl), "12_-___", 2,
     0, 0, "3"},
    {"PasteAfterLiteral", "###-###", "_", "123-___", 4, 0, Down('V', kCtrl), "123-45_", 4, 0, 0,
     "45"},
    {"PasteOverSelection", "###", "_", "123", 0, 3, Down('V', kCtrl), "9__", 0, 0, 0, "9"},
    {"PasteWrongClassRefused", "###", "_", "___", 0, 0, Down('V', kCtrl), "___", 0, 0, 0, "ab"},
    {"PasteByF7", "###", "_", "1__", 1, 0, Down(118, kCtrl), "12_", 1, 0, 0, "2"},
    {"PasteIntoEmptyField", "###", "_", "", 0, 0, Down('V', kCtrl), "12_", 0, 0, 0, "12"},
    // A text that does not line up with the literals is bare input, inserted whole or not
    // at all (laid in position by position it would lose characters on the literals).
    {"PasteDisplayedTextLinesUp", kPhone, "_", "(___) ___-____", 0, 0, Down('V', kCtrl),
     "(555) 123-4567", 0, 0, 0, "(555) 123-4567"},
    {"PasteBareInputAcrossLiterals", kPhone, "_", "(___) ___-____", 0, 0, Down('V', kCtrl),
     "(555) 123-4567", 0, 0, 0, "5551234567"},
    {"PasteCopiedInputOverWholeText", kPhone, "_", "(555) 123-4567", 0, 14, Down('V', kCtrl),
     "(212) 555-0100", 0, 0, 0, "2125550100"},
    {"PasteBareInputBetweenInput", kPhone, "_", "(555) 4__-____", 6, 0, Down('V', kCtrl),
     "(555) 123-4___", 6, 0, 0, "123"},
    {"PasteThatDoesNotFitRefused", kPhone, "_", "(555) 123-4567", 6, 0, Down('V', kCtrl),
     "(555) 123-4567", 6, 0, 0, "9"},
    // 3 Delete and Ctrl+X.
    {"DeleteBeforeLiteral", kPhone, "_", "(123) 4__-____", 4, 0, Down(46), "(123) 4__-____", 4},
    {"DeleteClosesUp", kPhone, "_", "(123) 4__-____", 1, 0, Down(46), "(234) ___-____", 1},
    {"DeleteSelection", kPhone, "_", "(123) 456-____", 2, 5, Down(46), "(156) ___-____", 2},
    {"ShiftDeleteIsDelete", kPhone, "_", "(123) 4__-____", 1, 0, Down(46, kShift), "(234) ___-____",
     1},
    {"DeleteBreakingClassRefused", "#?#", "_", "1a2", 0, 0, Down(46), "1a2", 0},
    {"CutSelection", kPhone, "_", "(123) 456-____", 1, 3, Down('X', kCtrl), "(456) ___-____", 1, 0,
     0, kUntouched, "123"},
    {"CutCopiesRawText", kPhone, "_", "(123) 456-____", 3, 4, Down('X', kCtrl), "(125) 6__-____", 3,
     0, 0, kUntouched, "3) 4"},
    {"CutWithoutSelection", kPhone, "_", "(123) 4__-____", 1, 0, Down('X', kCtrl), "(234) ___-____",
     1, 0, 0, kUntouched, ""},
    {"CutByF9", "###", "_", "123", 0, 1, Down(120, kCtrl), "23_", 0, 0, 0, kUntouched, "1"},
    // 4 Ctrl+Shift+End: length counted from the start of the text.
    {"CtrlShiftEnd", kPhone, "_", "(555) 1__-____", 3, 0, Down(35, kCtrl | kShift),
     "(555) 1__-____", 3, 7},
    {"CtrlShiftEndOnPrompt", kPhone, "_", "(555) 1__-____", 8, 0, Down(35, kCtrl | kShift),
     "(555) 1__-____", 8, 0},
    // 5 Shift+Right (also with Ctrl).
    {"ShiftRightExtends", kPhone, "_", "(555) 1__-____", 2, 1, Down(39, kShift), "(555) 1__-____",
     2, 2},
    {"ShiftRightStopsAtPrompt", kPhone, "_", "(555) 1__-____", 6, 1, Down(39, kShift),
     "(555) 1__-____", 6, 1},
    {"CtrlShiftRightExtends", kPhone, "_", "(555) 1__-____", 0, 0, Down(39, kCtrl | kShift),
     "(555) 1__-____", 0, 1},
    // 6 Ctrl+Right.
    {"CtrlRightToBlank", kPhone, "_", "(555) 1__-____", 0, 0, Down(39, kCtrl), "(555) 1__-____", 5},
    {"CtrlRightStopsBeforePrompt", kPhone, "_", "(555) 1__-____", 5, 0, Down(39, kCtrl),
     "(555) 1__-____", 6},
    {"CtrlRightAtPrompt", kPhone, "_", "(555) 1__-____", 7, 0, Down(39, kCtrl), "(555) 1__-____",
     7},
    {"CtrlRightToEnd", kPhone, "_", "(555) 123-4567", 6, 0, Down(39, kCtrl), "(555) 123-4567", 14},
    // 7 Right and Down.
    {"RightBeforePromptSwallowed", kPhone, "_", "(555) 1__-____", 7, 0, Down(39), "(555) 1__-____",
     7},
    {"RightPasses", kPhone, "_", "(555) 1__-____", 2, 0, Down(39), "(555) 1__-____", 2, 0, 39},
    {"RightDropsSelectionBeforePrompt", kPhone, "_", "(555) 1__-____", 5, 2, Down(39),
     "(555) 1__-____", 5},
    {"DownBeforePromptSwallowed", kPhone, "_", "(555) 1__-____", 7, 0, Down(40), "(555) 1__-____",
     7},
    {"DownPasses", kPhone, "_", "(555) 1__-____", 2, 0, Down(40), "(555) 1__-____", 2, 0, 40},
    {"RightPassesPlaceholderPrompt", "&&", "#", "a#", 1, 0, Down(39), "a#", 1, 0, 39},
    // 8 Left.
    {"LeftWithSelectionPasses", kPhone, "_", "(555) 1__-____", 8, 2, Down(37), "(555) 1__-____", 8,
     2, 37},
    {"LeftSelectionBehindPrompt", kPhone, "_", "(555) 1__-____", 9, 1, Down(37), "(555) 1__-____",
     9, 1, 0},
    {"LeftWithoutSelectionPasses", kPhone, "_", "(555) 1__-____", 9, 0, Down(37), "(555) 1__-____",
     9, 0, 37},
    // 9 End.
    {"EndToFirstPrompt", kPhone, "_", "(555) 1__-____", 0, 0, Down(35), "(555) 1__-____", 7},
    {"EndBackToFirstPrompt", kPhone, "_", "(555) 1__-____", 9, 0, Down(35), "(555) 1__-____", 7},
    {"EndStaysBeforePrompt", kPhone, "_", "(555) 1__-____", 12, 0, Down(35), "(555) 1__-____", 12},
    {"EndOfFullText", kPhone, "_", "(555) 123-4567", 0, 0, Down(35), "(555) 123-4567", 14},
    {"CtrlEndIsEnd", kPhone, "_", "(555) 1__-____", 0, 0, Down(35, kCtrl), "(555) 1__-____", 7},
    // 10 Shift+End.
    {"ShiftEndSelectsToPrompt", kPhone, "_", "(555) 1__-____", 2, 0, Down(35, kShift),
     "(555) 1__-____", 2, 5},
    {"ShiftEndOfFullText", kPhone, "_", "(555) 123-4567", 10, 0, Down(35, kShift), "(555) 123-4567",
     10, 4},
    {"ShiftEndAtPrompt", kPhone, "_", "(555) 1__-____", 7, 0, Down(35, kShift), "(555) 1__-____", 7,
     0},
    // 11 Everything else passes.
    {"HomePasses", kPhone, "_", "(555) 1__-____", 3, 0, Down(36), "(555) 1__-____", 3, 0, 36},
    {"UpPasses", kPhone, "_", "(555) 1__-____", 3, 0, Down(38), "(555) 1__-____", 3, 0, 38},
    {"BackspaceDownPasses", kPhone, "_", "(555) 1__-____", 3, 0, Down(8), "(555) 1__-____", 3, 0,
     8},
    {"ShiftInsertPasses", kPhone, "_", "(555) 1__-____", 3, 0, Down(45, kShift), "(555) 1__-____",
     3, 0, 45},
    {"CtrlInsertPasses", kPhone, "_", "(555) 1__-____", 3, 0, Down(45, kCtrl), "(555) 1__-____", 3,
     0, 45},
    {"LetterCWithoutCtrlPasses", kPhone, "_", "(555) 1__-____", 0, 3, Down('C'), "(555) 1__-____",
     0, 3, 'C'},
    {"AltCPasses", kPhone, "_", "(555) 1__-____", 0, 3, Down('C', kAlt), "(555) 1__-____", 0, 3,
     'C'},
};
// The rules are tried in table order and the first match decides, so Ctrl+Shift+End is rule 4 and
// never reaches Shift+End. In CtrlShiftEnd the caret at 3 gets length 7, the index of the first
// prompt counted from 0 rather than from the caret. Ctrl with 99, 118 and 120 behaves like C, V
// and X.
INSTANTIATE_TEST_SUITE_P(KeyDown, MaskKeys, ::testing::ValuesIn(kKeyDown),
                         [](const auto& info) { return std::string(info.param.what); });

// The text helpers, with the stored prompt.
enum class Fn { GetUserInput, FormatWithMask, MaskRefresh, ReMask, TextData };
// One helper call. The prompt is stored on the engine first, while the mask is passed as an
// argument; TextData takes no mask, so its mask column is empty.
struct HelperRow {
  Fn fn;
  const char* prompt;
  const char* arg;
  const char* mask;
  const char* expected;
};

// Rows show FormatWithMask laying characters into placeholders without class checks: "(555)
// 123-4567" yields "((55) 5) -123-". TextData removes every prompt unit whatever the mask. ReMask,
// per these rows, leaves out placeholder positions whose character equals the prompt and shows the
// prompt everywhere else, including past the text's end.
TEST(MaskHelpers, ConvertBetweenDisplayAndInput) {
  const HelperRow rows[] = {
      {Fn::GetUserInput, "_", "(555) 1__-____", kPhone, "5551"},
      {Fn::GetUserInput, "_", "123456", "###", "123"},  // beyond the mask: never input
      {Fn::GetUserInput, "_", "x1y", "-#-", "1"},       // literal positions: never input
      {Fn::GetUserInput, "_", "12", "####", "12"},      // short text
      {Fn::GetUserInput, "", "1_2", "###", "1_2"},      // empty prompt: all is input
      {Fn::GetUserInput, "_", "abc", "", ""},           // empty mask
      {Fn::FormatWithMask, "_", "5551234567", kPhone, "(555) 123-4567"},
      {Fn::FormatWithMask, "_", "(555) 123-4567", kPhone, "((55) 5) -123-"},  // no class check
      {Fn::FormatWithMask, "_", "", "##-#", "__-_"},
      {Fn::FormatWithMask, "_", "12345", "##", "12"},
      {Fn::FormatWithMask, "", "1", "##-#", "1-"},  // empty prompt: one unit less per blank
      {Fn::FormatWithMask, "_", "1", "ABC", "ABC"},
      {Fn::FormatWithMask, "_", "1", "", ""},
      {Fn::MaskRefresh, "_", "(1_3) 4__-____", kPhone, "(134) ___-____"},
      {Fn::MaskRefresh, "_", "", kPhone, "(___) ___-____"},
      {Fn::MaskRefresh, "*", "(555) 1__-____", kPhone, "(555) 1__-____"},  // "_" is input now
      {Fn::ReMask, "*", "(555) 1__-____", kPhone, "(***) ***-****"},
      {Fn::ReMask, "_", "(___) ___-____", kPhone, "() -"},
      {Fn::ReMask, "_", "", "##", "__"},  // a missing character differs from the prompt
      {Fn::TextData, "_", "(555) 1__-____", "", "(555) 1-"},
      {Fn::TextData, "", "(555) 1__-____", "", "(555) 1__-____"},
  };
  // Each row builds a new engine and clipboard, so a prompt set for one row cannot leak into the
  // next.
  for (const auto& row : rows) {
    HeadlessClipboard clipboard;
    clsMask engine(clipboard);
    engine.SetPromptChar(U(row.prompt));
    const auto arg = U(row.arg);
    const auto mask = U(row.mask);
    std::u16string got;
    switch (row.fn) {
      case Fn::GetUserInput:
        got = engine.GetUserInput(arg, mask);
        break;
      case Fn::FormatWithMask:
        got = engine.FormatWithMask(arg, mask);
        break;
      case Fn::MaskRefresh:
        got = engine.MaskRefresh(arg, mask);
        break;
      case Fn::ReMask:
        got = engine.ReMask(arg, mask);
        break;
      case Fn::TextData:
        got = engine.TextData(arg);
        break;
    }
    // The loop is not parameterized, so the message names the function, argument, mask and prompt
    // of the failing row.
    EXPECT_EQ(ToUtf8(got), row.expected)
        << "fn " << static_cast<int>(row.fn) << " of \"" << row.arg << "\" with \"" << row.mask
        << "\", prompt \"" << row.prompt << "\"";
  }
}

// InsertUserInput puts the given input at SelStart and returns input only, not the rendered text.
// With "1__" and the caret at 0, inserting "9" returns "91". Under an empty mask it returns "".
TEST(MaskHelpers, InsertUserInputAtTheCaret) {
  HeadlessClipboard clipboard;
  MemoryText field;
  clsMask engine(clipboard);
  engine.SetPromptChar(u"_");
  field.SetText(u"1__");
  field.SetSelStart(1);
  field.SetSelLength(2);  // plays no part
  EXPECT_EQ(engine.InsertUserInput(field, u"###", u"23"), u"123");
  field.SetSelStart(0);
  EXPECT_EQ(engine.InsertUserInput(field, u"###", u"9"), u"91");
  EXPECT_EQ(engine.InsertUserInput(field, u"", u"9"), u"");
}

// SetPromptChar keeps only the first UTF-16 unit, so "*#" becomes "*" and renders "##" as "**". An
// empty string stays empty rather than falling back to some default.
TEST(MaskHelpers, PromptKeepsOneCodeUnit) {
  HeadlessClipboard clipboard;
  clsMask engine(clipboard);
  engine.SetPromptChar(u"*#");
  EXPECT_EQ(engine.PromptChar(), u"*");
  EXPECT_EQ(engine.FormatWithMask(u"", u"##"), u"**");
  engine.SetPromptChar(u"");
  EXPECT_EQ(engine.PromptChar(), u"");
}

// Caret positions and lengths beyond 16 bits.
TEST(MaskLongTexts, PositionsDoNotWrap) {
  // The 40000 placeholders exceed the 32767 limit of int16_t. This checks that caret, length and
  // clipboard text are carried in wider types through typing, backspace, End, Shift+End and
  // Ctrl+C.
  HeadlessClipboard clipboard;
  MemoryText field;
  clsMask engine(clipboard);
  const std::u16string mask(40000, u'#');
  engine.SetMask(mask);
  engine.SetPromptChar(u"_");
  field.SetText(std::u16string(39999, u'1') + u"_");
  field.SetSelStart(39999);
  // Only the last slot is blank, so '7' fills it and the caret moves to 40000, one past the old
  // range.
  engine.KeyPress(field, '7');
  EXPECT_EQ(field.Text(), std::u16string(39999, u'1') + u"7");
  EXPECT_EQ(field.SelStart(), 40000);
  engine.KeyPress(field, keys::kBack);
  EXPECT_EQ(field.Text(), std::u16string(39999, u'1') + u"_");
  EXPECT_EQ(field.SelStart(), 39999);
  // After the backspace, the last slot holds the prompt again, so End stops before it at 39999.
  engine.KeyDown(field, 35, 0);
  EXPECT_EQ(field.SelStart(), 39999);
  field.SetSelStart(0);
  // From 0, Shift+End selects up to the first prompt, a length of 39999, which Ctrl+C then copies
  // as input.
  engine.KeyDown(field, 35, kShift);
  EXPECT_EQ(field.SelLength(), 39999);
  engine.KeyDown(field, 'C', kCtrl);
  EXPECT_EQ(clipboard.GetText(), std::u16string(39999, u'1'));
}

// Random keys on varied masks and prompts: no key leaves a text that is not the rendered
// form of its input (with a one-unit prompt), and the caret stays within the text.
TEST(MaskRandomWalk, TemplateNeverBreaks) {
  // The masks cover the empty mask, a literal-only mask, mixed classes, the case-folding classes
  // and a date template.
  const char* masks[] = {kPhone, "", "ABC", "#?#", "&&&", ">%<-&#", "##/##/####"};
  // The prompts include the empty prompt and prompts that clash with input: '#' is a mask symbol,
  // 'a' and '0' are characters some classes accept.
  const char* prompts[] = {"_", "", "#", "a", "0"};
  // The keys mix accepted and refused characters, the '_' and '#' prompts, a non-ASCII unit, a
  // unit above 0x7FFF, control code 3, clipboard keys and the caret keys covered by KeyDown's
  // rules.
  const Key keys[] = {Press('5'),
                      Press('a'),
                      Press('Z'),
                      Press('_'),
                      Press('#'),
                      Press(0xE9),
                      Press(0xFF21),
                      Press(3),
                      kBack,
                      Down(keys::kDelete),
                      Down(keys::kDelete, kShift),
                      Down('C', kCtrl),
                      Down('V', kCtrl),
                      Down('X', kCtrl),
                      Down(35),
                      Down(35, kShift),
                      Down(35, kShift | kCtrl),
                      Down(keys::kLeft),
                      Down(keys::kRight),
                      Down(keys::kRight, kShift),
                      Down(keys::kRight, kCtrl),
                      Down(keys::kDown)};
  // A fixed seed makes the walk repeat exactly, so the step printed on failure can be replayed.
  std::mt19937 random(20240601);
  for (const char* mask : masks) {
    for (const char* prompt : prompts) {
      HeadlessClipboard clipboard;
      MemoryText field;
      clsMask engine(clipboard);
      engine.SetMask(U(mask));
      engine.SetPromptChar(U(prompt));
      // Only a one-unit prompt is checked against MaskRefresh. With an empty prompt the text is
      // shorter than the mask, as the Degenerate rows show. The size counts bytes, which is enough
      // here because every prompt is ASCII.
      const bool oneUnit = std::string(prompt).size() == 1;
      for (int step = 0; step < 400; ++step) {
        // The length is read before the random reposition, so SelStart is drawn from 0..length.
        // The 0-3 selection length is not clipped and can reach past the end before the key.
        const auto length = static_cast<int32_t>(field.Text().size());
        if (random() % 4 == 0) {
          field.SetSelStart(static_cast<int32_t>(random() % (length + 1)));
          field.SetSelLength(static_cast<int32_t>(random() % 4));
        }
        const Key& key = keys[random() % std::size(keys)];
        if (key.down) {
          engine.KeyDown(field, key.code, key.shift);
        } else {
          // Every press, whether stored or refused, must return 0; only key downs pass codes back.
          EXPECT_EQ(engine.KeyPress(field, key.code), 0);
        }
        const auto text = field.Text();
        // The field must be a fixed point of MaskRefresh: repacking its input gives the same text.
        // An empty field is skipped because MaskRefresh turns "" into the full template.
        if (oneUnit && !text.empty()) {
          ASSERT_EQ(text, engine.MaskRefresh(text, U(mask)))
              << "mask " << mask << " prompt " << prompt << " step " << step;
        }
        // After every key, the selection must end within the text.
        ASSERT_LE(field.SelStart() + field.SelLength(), static_cast<int32_t>(text.size()));
      }
    }
  }
}

}  // namespace
}  // namespace entrybox
