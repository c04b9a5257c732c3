// The long and real boxes in a locale: the digit grouping and symbols on their own, the
// ICU service that answers the headless controls, and typing, pasting, copying, saving and
// switching locales on the controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entrybox/controls/twLong.h"
#include "entrybox/controls/twReal.h"
#include "entrybox/headless/HeadlessPlatform.h"
#include "entrybox/headless/IcuLocale.h"
#include "entrybox/platform/Error.h"
#include "entrybox/values/Grouping.h"
#include "entrybox/values/Strings.h"

namespace entrybox {
namespace {

// Fields in order are decimal, group, minus and group sizes: with kGerman, "-1234.56" becomes
// "-1.234,56", so ',' is the decimal and '.' the group.
const NumberSymbols kGerman{u',', u'.', u'-', {3}};
const NumberSymbols kFrench{u',', u'\u202F', u'-', {3}};
// Sizes run from the decimal point outward, with the last size repeating: 1234567 takes 3 digits,
// then 2 and 2, giving "12,34,567".
const NumberSymbols kIndian{u'.', u',', u'-', {3, 2}};
const NumberSymbols kSwiss{u'.', u'\u2019', u'-', {3}};
// No sizes, so no group symbol is placed even when grouping is asked for.
const NumberSymbols kUngrouped{u'.', u',', u'-', {}};

// LocalNumber takes a number with '.' as its decimal point and rewrites it in the given symbols;
// its third argument turns grouping on. The last rows show the edges: a trailing point is kept
// ("0." gives "0,"), empty text and a lone "-" pass through unchanged, and exponent text is left
// untouched.
TEST(Grouping, LocalNumberGroupsTheDigitsBySizes) {
  struct Row {
    std::u16string neutral;
    const NumberSymbols* symbols;
    bool group;
    std::u16string expected;
  };
  const std::vector<Row> rows = {
      {u"1234567", &kGerman, true, u"1.234.567"},
      {u"-1234.56", &kGerman, true, u"-1.234,56"},
      {u"-1234.56", &kGerman, false, u"-1234,56"},
      {u"1234567", &kFrench, true, u"1\u202F234\u202F567"},
      {u"1234567", &kIndian, true, u"12,34,567"},
      {u"123456789.5", &kIndian, true, u"12,34,56,789.5"},
      {u"123", &kIndian, true, u"123"},
      {u"1234567", &kSwiss, true, u"1\u2019234\u2019567"},
      {u"1234567", &kUngrouped, true, u"1234567"},
      {u"0.", &kGerman, true, u"0,"},
      {u"", &kGerman, true, u""},
      {u"-", &kGerman, true, u"-"},
      {u"1E+15", &kGerman, true, u"1E+15"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LocalNumber(row.neutral, *row.symbols, row.group), row.expected)
        << ToUtf8(row.neutral);
  }
}

// Each row checks three readings. NeutralNumber drops group symbols wherever they stand and maps
// the decimal. IsLocalNumber also requires groups in the places the sizes allow. PastedNumber
// takes the neutral form only when the text is local, and otherwise keeps the text as given. So
// German "1234.56" reads as "123456" but has a group after four digits, is not local, and is
// pasted unchanged.
TEST(Grouping, NeutralNumberAndTheLocalFormsItAccepts) {
  struct Row {
    std::u16string local;
    const NumberSymbols* symbols;
    std::u16string neutral;
    bool isLocal;
    std::u16string pasted;
  };
  const std::vector<Row> rows = {
      {u"1.234,56", &kGerman, u"1234.56", true, u"1234.56"},
      {u"1234,56", &kGerman, u"1234.56", true, u"1234.56"},
      {u"-0,5", &kGerman, u"-0.5", true, u"-0.5"},
      // Groups in the wrong places: not German, but a neutral number.
      {u"1234.56", &kGerman, u"123456", false, u"1234.56"},
      {u"1.2345", &kGerman, u"12345", false, u"1.2345"},
      {u"1.234", &kGerman, u"1234", true, u"1234"},
      {u"12,34,567", &kIndian, u"1234567", true, u"1234567"},
      {u"1,234,567", &kIndian, u"1234567", false, u"1,234,567"},
      {u"1 234 567,5", &kFrench, u"1234567.5", true, u"1234567.5"},
      {u"1'234'567", &kSwiss, u"1234567", true, u"1234567"},
      {u"abc", &kGerman, u"abc", false, u"abc"},
      {u"12,5kg", &kGerman, u"12.5kg", false, u"12.5kg"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(NeutralNumber(row.local, *row.symbols), row.neutral) << ToUtf8(row.local);
    EXPECT_EQ(IsLocalNumber(row.local, *row.symbols), row.isLocal) << ToUtf8(row.local);
    EXPECT_EQ(PastedNumber(row.local, *row.symbols), row.pasted) << ToUtf8(row.local);
  }
}

TEST(IcuLocaleService, AnswersTheSymbolsOfKnownTags) {
  struct Row {
    const char* tag;
    std::u16string decimal;
    std::u16string group;
    std::vector<int> sizes;
    std::string datePattern;
    DateOrder order;
  };
  const std::vector<Row> rows = {
      {"de-DE", u",", u".", {3}, "dd.mm.yy", DateOrder::DayMonthYear},
      {"fr-FR", u",", u"\u202F", {3}, "dd/mm/yyyy", DateOrder::DayMonthYear},
      {"en-IN", u".", u",", {3, 2}, "dd/mm/yy", DateOrder::DayMonthYear},
      {"de-CH", u".", u"\u2019", {3}, "dd.mm.yy", DateOrder::DayMonthYear},
      {"en-GB", u".", u",", {3}, "dd/mm/yyyy", DateOrder::DayMonthYear},
      {"ja-JP", u".", u",", {3}, "yyyy/mm/dd", DateOrder::YearMonthDay},
      {"en-US", u".", u",", {3}, "m/d/yy", DateOrder::MonthDayYear},
      {"de_DE", u",", u".", {3}, "dd.mm.yy", DateOrder::DayMonthYear},
  };
  // Symbols answers something testable for truth; the rows show an underscore tag ("de_DE") read
  // like its hyphen form, while empty, malformed, unknown and "system" tags give nothing.
  const IcuLocaleService service;
  for (const Row& row : rows) {
    const auto symbols = service.Symbols(row.tag);
    ASSERT_TRUE(symbols) << row.tag;
    EXPECT_EQ(symbols->decimal, row.decimal) << row.tag;
    EXPECT_EQ(symbols->group, row.group) << row.tag;
    EXPECT_EQ(symbols->groupSizes, row.sizes) << row.tag;
    EXPECT_EQ(symbols->minus, u"-") << row.tag;
    EXPECT_EQ(symbols->shortDatePattern, row.datePattern) << row.tag;
    EXPECT_EQ(symbols->dateOrder, row.order) << row.tag;
  }
  for (const char* unknown : {"xx-YY", "nonsense", "de-XX", "", "-", "system"}) {
    EXPECT_FALSE(service.Symbols(unknown)) << unknown;
  }
}

struct Fixture {
  IcuLocaleService locales;
  HeadlessContainer container;
  ControlEvents events;
  std::unique_ptr<HeadlessSite> site;

  // The service is set on the container before NewSite, so the site is made from a container that
  // already has a locale service.
  Fixture() {
    container.locales = &locales;
    site = container.NewSite(events);
  }
  HeadlessField& Field() { return site->Field(); }
  void Type(const std::u16string& keys) {
    for (char16_t c : keys)
      Field().KeyPress(static_cast<int16_t>(c));
  }
  // Puts the text on the clipboard, then sends key 86 with shift state 2 to the field, so the
  // paste goes through the field's own key handling.
  void Paste(const std::u16string& text) {
    container.clipboard.SetText(text);
    Field().KeyDown(86, 2);
  }
};

// Typing and pasting into an empty box in a locale: the field in the locale's form, Text
// neutral.
TEST(LocaleNumbers, TypingAndPastingInALocale) {
  struct Row {
    const char* kind;
    std::u16string locale;
    std::u16string typed;
    std::u16string pasted;  // put on the clipboard and pasted after typing, when not empty
    std::u16string field;
    std::u16string text;
  };
  // Typed "12.5" in German loses its '.', leaving "125", shown with the box's two decimals as
  // "125,00". A trailing "-" as in "0,5-" makes the value negative. Pasted German "1.234" counts
  // as grouped local text, while "1234.56" is not local and is taken as neutral; both end grouped
  // in the field.
  const std::vector<Row> rows = {
      {"real", u"de-DE", u"1234,56", u"", u"1.234,56", u"1234.56"},
      // As without a locale, the regrouping after "-0" drops the sign of a zero.
      {"real", u"de-DE", u"-0,5", u"", u"0,50", u"0.50"},
      {"real", u"de-DE", u"0,5-", u"", u"-0,50", u"-0.50"},
      // "." is the group symbol in German: refused as a key.
      {"real", u"de-DE", u"12.5", u"", u"125,00", u"125.00"},
      {"real", u"de-DE", u"", u"1.234,56", u"1.234,56", u"1234.56"},
      {"real", u"de-DE", u"", u"1234.56", u"1.234,56", u"1234.56"},
      {"real", u"de-DE", u"", u"1.234", u"1.234,00", u"1234.00"},
      {"real", u"fr-FR", u"1234,5", u"", u"1\u202F234,50", u"1234.50"},
      {"real", u"de-CH", u"1234.5", u"", u"1\u2019234.50", u"1234.50"},
      {"real", u"en-IN", u"1234567.5", u"", u"12,34,567.50", u"1234567.50"},
      {"long", u"en-IN", u"1234567", u"", u"12,34,567", u"1234567"},
      {"long", u"fr-FR", u"1234567", u"", u"1\u202F234\u202F567", u"1234567"},
      {"long", u"de-CH", u"1234567", u"", u"1\u2019234\u2019567", u"1234567"},
      {"long", u"de-DE", u"-1234567", u"", u"-1.234.567", u"-1234567"},
      {"long", u"de-DE", u"", u"1.234.567", u"1.234.567", u"1234567"},
      {"long", u"en-IN", u"", u"1,234,567", u"12,34,567", u"1234567"},
  };
  // A new fixture per row, and the row's kind picks a twReal or twLong box on its site.
  for (const Row& row : rows) {
    Fixture f;
    std::unique_ptr<InputControl> box;
    if (std::string(row.kind) == "real") {
      box = std::make_unique<twReal>(*f.site);
    } else {
      box = std::make_unique<twLong>(*f.site);
    }
    box->InitProperties();
    box->SetLocale(row.locale);
    // The field is emptied after the locale is set, so typing starts from an empty field rather
    // than the box's initial text.
    f.Field().SetText(u"");
    f.Type(row.typed);
    if (!row.pasted.empty()) f.Paste(row.pasted);
    EXPECT_EQ(f.Field().Text(), row.field) << row.kind << " " << ToUtf8(row.typed + row.pasted);
    EXPECT_EQ(box->Text(), row.text) << row.kind << " " << ToUtf8(row.typed + row.pasted);
  }
}

TEST(LocaleNumbers, DecimalKeysJumpBehindTheLocalesPoint) {
  Fixture f;
  twReal box(*f.site);
  box.InitProperties();
  box.SetLocale(u"de-DE");
  f.Field().SetText(u"");
  f.Type(u"12");
  // The keypad's decimal key, whatever character the layout gives it.
  f.Field().KeyDown(110, 0);
  f.Field().KeyPress(u'.');
  f.Type(u"5");
  // The decimal key put the caret behind the comma, so "5" filled the first decimal place:
  // "12,50".
  EXPECT_EQ(f.Field().Text(), u"12,50");
  f.Field().SetSelStart(0);
  f.Type(u",");
  // With the caret at 0, typing the locale's ',' jumps the caret behind the comma in "12,50", to
  // position 3.
  EXPECT_EQ(f.Field().SelStart(), 3);
  // The main "." key is the group symbol: nothing happens.
  f.Field().SetSelStart(0);
  f.Type(u".");
  EXPECT_EQ(f.Field().Text(), u"12,50");
  EXPECT_EQ(f.Field().SelStart(), 0);
}

TEST(LocaleNumbers, CopyGivesTheTextAsShownAndTheBagStaysNeutral) {
  Fixture f;
  twReal box(*f.site);
  box.InitProperties();
  box.SetLocale(u"de-DE");
  box.SetText(u"1234.5");
  EXPECT_EQ(f.Field().Text(), u"1.234,50");
  f.Field().SetSelStart(0);
  // Eight characters select all of "1.234,50"; the KeyDown with shift state 2 that follows copies
  // them as shown.
  f.Field().SetSelLength(8);
  f.Field().KeyDown(67, 2);
  EXPECT_EQ(f.container.clipboard.GetText(), u"1.234,50");

  MemoryPropertyBag bag;
  box.WriteProperties(bag);
  // The bag holds the neutral text and the locale tag, not the grouped German form the field
  // shows.
  EXPECT_EQ(bag.ReadProperty("Text", Variant()), Variant(std::u16string(u"1234.50")));
  EXPECT_EQ(bag.ReadProperty("Locale", Variant()), Variant(std::u16string(u"de-DE")));

  Fixture g;
  twReal loaded(*g.site);
  loaded.ReadProperties(bag);
  // Loaded into a fresh fixture, the field shows "1234,50" without grouping, while Text and Locale
  // match what was saved.
  EXPECT_EQ(g.Field().Text(), u"1234,50");
  EXPECT_EQ(loaded.Text(), u"1234.50");
  EXPECT_EQ(loaded.Locale(), u"de-DE");
}

TEST(LocaleNumbers, SwitchingLocalesKeepsTheValue) {
  Fixture f;
  twLong box(*f.site);
  box.InitProperties();
  box.SetText(u"1234567");
  const std::vector<std::pair<std::u16string, std::u16string>> steps = {
      {u"de-DE", u"1.234.567"},
      {u"en-IN", u"12,34,567"},
      {u"fr-FR", u"1\u202F234\u202F567"},
      {u"", u"1,234,567"}};
  // Each locale regroups the same value, and the empty tag shows it with ',' groups; Text stays
  // "1234567" throughout.
  for (const auto& [locale, shown] : steps) {
    box.SetLocale(locale);
    EXPECT_EQ(f.Field().Text(), shown) << ToUtf8(locale);
    EXPECT_EQ(box.Text(), u"1234567");
  }
}

TEST(LocaleNumbers, AnUnknownTagIsRefusedAndChangesNothing) {
  Fixture f;
  twReal box(*f.site);
  box.InitProperties();
  box.SetLocale(u"de-DE");
  box.SetText(u"5");
  // Each tag is refused with error 380, and both the locale and the shown "5,00" stay as they
  // were.
  for (const std::u16string tag : {u"xx-YY", u"de DE", u"nonsense!", u"\u00E9"}) {
    try {
      // Reaching the next line means the tag was accepted, which fails the test.
      box.SetLocale(tag);
      ADD_FAILURE() << "accepted " << ToUtf8(tag);
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), 380);
    }
    EXPECT_EQ(box.Locale(), u"de-DE");
    EXPECT_EQ(f.Field().Text(), u"5,00");
  }

  // A container with no locale service knows no locale but "".
  HeadlessContainer bare;
  ControlEvents events;
  // The bare container has no locale service set, so only the empty tag is accepted, and the long
  // box then shows "0".
  auto site = bare.NewSite(events);
  twLong plain(*site);
  plain.InitProperties();
  EXPECT_THROW(plain.SetLocale(u"de-DE"), Error);
  EXPECT_EQ(plain.Locale(), u"");
  plain.SetLocale(u"");
  EXPECT_EQ(site->Field().Text(), u"0");
}

}  // namespace
}  // namespace entrybox
