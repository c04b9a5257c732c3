// The widgets in a locale: the Locale property through Qt's meta-object system, a QLocale,
// "system", and the keypad's decimal key as Qt sends it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>

#include "entrybox/qt/QtControls.h"
#include "entrybox/qt/QtLocale.h"

namespace entrybox {
namespace {

// The service maps a locale tag to its decimal symbol, group symbol and group sizes; unknown or
// malformed tags give an empty result, while "system" is answered.
TEST(QtLocale, QLocaleAnswersTheSymbolsOfATag) {
  const QtLocaleService service;
  struct Row {
    const char* tag;
    std::u16string decimal, group;
    std::vector<int> sizes;
  };
  // en-IN groups by three and then by two, hence {3, 2}; fr-FR groups with a narrow no-break space
  // and de-CH with a right single quote.
  const Row rows[] = {{"de-DE", u",", u".", {3}},
                      {"fr-FR", u",", u"\u202F", {3}},
                      {"en-IN", u".", u",", {3, 2}},
                      {"de-CH", u".", u"\u2019", {3}},
                      {"ja-JP", u".", u",", {3}}};
  for (const Row& row : rows) {
    const auto symbols = service.Symbols(row.tag);
    // ASSERT ends this test at a missing tag, because the lines below dereference the result.
    ASSERT_TRUE(symbols) << row.tag;
    EXPECT_EQ(symbols->decimal, row.decimal) << row.tag;
    EXPECT_EQ(symbols->group, row.group) << row.tag;
    EXPECT_EQ(symbols->groupSizes, row.sizes) << row.tag;
  }
  EXPECT_FALSE(service.Symbols("xx-YY"));
  EXPECT_FALSE(service.Symbols("nonsense"));
  EXPECT_TRUE(service.Symbols("system"));
}

TEST(QtLocale, ThePropertyTakesTagsQLocalesAndSystem) {
  QtReal box;
  box.SetText(QStringLiteral("1234.5"));
  EXPECT_TRUE(box.setProperty("Locale", QStringLiteral("de-DE")));
  EXPECT_EQ(box.property("Locale").toString(), QStringLiteral("de-DE"));
  // The shown text follows the locale (1,234.5 becomes 1.234,50 in de-DE), while Text() keeps a
  // dot and two decimals.
  EXPECT_EQ(box.Field().LineEdit().text(), QStringLiteral("1.234,50"));
  EXPECT_EQ(box.Text(), QStringLiteral("1234.50"));

  // A QLocale is stored as its tag, so Locale() reads back de-CH.
  box.SetLocale(QLocale(QLocale::German, QLocale::Switzerland));
  EXPECT_EQ(box.Locale(), QStringLiteral("de-CH"));
  EXPECT_EQ(box.Field().LineEdit().text(), QStringLiteral("1\u2019234.50"));

  box.SetLocale(QStringLiteral("system"));
  EXPECT_EQ(box.Locale(), QStringLiteral("system"));

  // An unknown tag is reported, never thrown into Qt, and changes nothing.
  int errors = 0;
  // Connected before the bad write so that its one signal is counted.
  QObject::connect(&box, &QtInputControl::ErrorRaised, [&errors](int number, const QString&) {
    EXPECT_EQ(number, 380);
    ++errors;
  });
  box.setProperty("Locale", QStringLiteral("xx-YY"));
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(box.Locale(), QStringLiteral("system"));
  // With an empty locale the text shows comma groups and a dot decimal.
  box.SetLocale(QString());
  EXPECT_EQ(box.Field().LineEdit().text(), QStringLiteral("1,234.50"));
}

TEST(QtLocale, TheKeypadDecimalKeyIsTheDecimalPoint) {
  QtReal box;
  box.SetLocale(QStringLiteral("de-DE"));
  box.SetText(QStringLiteral("12"));
  box.show();
  QApplication::processEvents();
  // With the caret at 0 in "12,00", the keypad key moves it past the comma to position 3 and
  // leaves the text as it was.
  box.Field().LineEdit().setCursorPosition(0);
  // A US layout's keypad types "." there; in de-DE "." is the group symbol.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
  QApplication::sendEvent(&box.Field().LineEdit(), &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
  QApplication::sendEvent(&box.Field().LineEdit(), &release);
  EXPECT_EQ(box.Field().LineEdit().cursorPosition(), 3);
  EXPECT_EQ(box.Field().LineEdit().text(), QStringLiteral("12,00"));
}

}  // namespace
}  // namespace entrybox
