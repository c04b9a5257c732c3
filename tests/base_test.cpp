// The base layer's key and enumeration rules, and the text-and-selection contract that the
// engine tests' in-memory text must keep exactly as the headless field does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MemoryText.h"
#include "entrybox/base/Enums.h"
#include "entrybox/base/Keys.h"
#include "entrybox/headless/HeadlessClipboard.h"
#include "entrybox/headless/HeadlessField.h"

namespace entrybox {
namespace {

// Rows pair a key code with the letter it is checked against; 67 and 99 are 'C' and 'c' in ASCII,
// while 68 ('D'), 35, -1, 0, 131 (67 + 64) and the Y key asked as Z must all be refused.
TEST(Keys, LetterKeysMatchTheKeyAndTheLowerCaseCharacterOnly) {
  struct Case {
    int16_t code;
    int16_t letter;
    bool matches;
  };
  const Case cases[] = {
      {67, keys::kKeyC, true},
      {99, keys::kKeyC, true},
      {keys::kNumpad3, keys::kKeyC, true},
      {86, keys::kKeyV, true},
      {keys::kF7, keys::kKeyV, true},
      {120, keys::kKeyX, true},
      {90, keys::kKeyZ, true},
      {122, keys::kKeyZ, true},
      {68, keys::kKeyC, false},
      {35, keys::kKeyC, false},
      {-1, keys::kKeyC, false},
      {67 + 64, keys::kKeyC, false},
      {0, keys::kKeyV, false},
      {keys::kKeyY, keys::kKeyZ, false},
  };
  for (const Case& c : cases) {
    // Streaming the code and the letter into the failure message names the failing row, since
    // every row runs in the same test.
    EXPECT_EQ(keys::IsLetterKey(c.code, c.letter), c.matches) << c.code << " as " << c.letter;
  }
}

TEST(Keys, DigitCharactersAreZeroToNine) {
  // The range -1 to 128 covers a negative code and all of ASCII, so only '0' (48) through '9' (57)
  // may pass.
  for (int code = -1; code <= 128; ++code) {
    EXPECT_EQ(keys::IsDigitChar(static_cast<int16_t>(code)), code >= '0' && code <= '9') << code;
  }
  // The characters the engines single out are not digits, and two share a key code's value.
  EXPECT_EQ(keys::kCharPoint, keys::kDelete);
  EXPECT_EQ(keys::kCharMinus, keys::kInsert);
  EXPECT_FALSE(keys::IsDigitChar(keys::kCharSlash));
}

// Each row checks one enumeration's predicate: every listed member must pass and every neighbour
// just outside it must fail.
TEST(Enums, MembersAreAcceptedAndNeighboursRefused) {
  struct Case {
    bool (*is)(int32_t);
    const char* name;
    std::initializer_list<int32_t> members;
    std::initializer_list<int32_t> others;
  };
  const Case cases[] = {
      {IsAppearance, "Appearance", {twFlat, tw3d}, {-1, 2, 99}},
      {IsAlignment, "Alignment", {twLeftJustify, twRightJustify, twCenter}, {-1, 3}},
      {IsBorderStyle, "BorderStyle", {twNone, twFixedSingle}, {-1, 2}},
      {IsMousePointer,
       "MousePointer",
       {twDefault, twArrowQuestion, twSizeAll, twCustom},
       {-1, 16, 98, 100, 32767}},
  };
  // The function pointer lets the same two loops drive every predicate, and the name in the
  // message tells which enumeration failed.
  for (const Case& c : cases) {
    for (int32_t v : c.members)
      EXPECT_TRUE(c.is(v)) << c.name << " " << v;
    for (int32_t v : c.others)
      EXPECT_FALSE(c.is(v)) << c.name << " " << v;
  }
}

// One step on a text: what is done to it and the text, caret and selection after.
struct Step {
  const char* name;
  // Captureless lambdas convert to this plain function pointer, so the table can be a constant
  // array.
  void (*act)(EditText&);
  std::u16string text;
  int32_t selStart;
  int32_t selLength;
  std::u16string selText;
};

// Each step runs on a fresh text, so its expected text, caret and selection follow from its own
// calls alone.
const Step kSteps[] = {
    {"writing the text puts the caret at 0", [](EditText& t) { t.SetText(u"12345"); }, u"12345", 0,
     0, u""},
    {"the caret clamps to the end",
     [](EditText& t) {
       t.SetText(u"123");
       t.SetSelStart(9);
     },
     u"123", 3, 0, u""},
    {"the caret clamps to 0",
     [](EditText& t) {
       t.SetText(u"123");
       t.SetSelStart(-4);
     },
     u"123", 0, 0, u""},
    {"the selection clamps to the text after the caret",
     [](EditText& t) {
       t.SetText(u"12345");
       t.SetSelStart(3);
       // On "12345" with the caret at 3, a length of 10 clamps to 5 - 3 = 2, which selects "45".
       t.SetSelLength(10);
     },
     u"12345", 3, 2, u"45"},
    {"a negative selection is none",
     [](EditText& t) {
       t.SetText(u"12345");
       t.SetSelStart(2);
       t.SetSelLength(-1);
     },
     u"12345", 2, 0, u""},
    {"moving the caret clears the selection",
     [](EditText& t) {
       t.SetText(u"12345");
       // With the caret at 0, a length of 4 selects "1234". Moving the caret to 1 must then leave
       // no selection.
       t.SetSelLength(4);
       t.SetSelStart(1);
     },
     u"12345", 1, 0, u""},
    {"writing the text clears caret and selection",
     [](EditText& t) {
       t.SetText(u"12345");
       t.SetSelStart(2);
       t.SetSelLength(2);
       t.SetText(u"9");
     },
     u"9", 0, 0, u""},
};

// The fixture is empty; the type parameter only supplies a Make method, so one test body checks
// both texts.
template <typename T>
class EditTextContract : public testing::Test {};

struct OnMemoryText {
  std::unique_ptr<EditText> Make() { return std::make_unique<MemoryText>(); }
};
struct OnHeadlessField {
  std::unique_ptr<EditText> Make() { return std::make_unique<HeadlessField>(clipboard); }
  // The clipboard lives in the maker, and the maker is declared before the text in the test. The
  // text is therefore destroyed before the clipboard.
  HeadlessClipboard clipboard;
};
using Texts = testing::Types<OnMemoryText, OnHeadlessField>;
TYPED_TEST_SUITE(EditTextContract, Texts);

// A new maker and text for each step keep the steps apart; SCOPED_TRACE names the step in any
// failure.
TYPED_TEST(EditTextContract, ClampsAsTheFieldsDo) {
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.name);
    TypeParam maker;
    const std::unique_ptr<EditText> text = maker.Make();
    step.act(*text);
    EXPECT_EQ(text->Text(), step.text);
    EXPECT_EQ(text->SelStart(), step.selStart);
    EXPECT_EQ(text->SelLength(), step.selLength);
    EXPECT_EQ(text->SelText(), step.selText);
  }
}

}  // namespace
}  // namespace entrybox
