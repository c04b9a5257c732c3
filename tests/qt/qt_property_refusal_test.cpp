// Writes by name through Qt's meta-object system: a value the control refuses leaves the
// property as it was, comes out as a signal and a warning of our own category, and never
// throws into Qt; the C++ setters still throw. Also the property types Qt's tools see.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QVariant>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "entrybox/base/Error.h"
#include "entrybox/qt/QtControls.h"

namespace entrybox {
namespace {

// Records the warnings of the category "entrybox.property" while it lives.
class Warnings {
 public:
  Warnings() {
    current = this;
    previous = qInstallMessageHandler(&Warnings::Handle);
  }
  ~Warnings() {
    qInstallMessageHandler(previous);
    current = nullptr;
  }
  std::vector<std::string> seen;

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (current != nullptr && type == QtWarningMsg && context.category != nullptr &&
        std::string(context.category) == "entrybox.property")
      current->seen.push_back(text.toStdString());
  }
  static inline Warnings* current = nullptr;
  QtMessageHandler previous = nullptr;
};

std::unique_ptr<QtInputControl> Make(const std::string& kind) {
  std::unique_ptr<QtInputControl> widget;
  if (kind == "long") widget = std::make_unique<QtLong>();
  if (kind == "real") widget = std::make_unique<QtReal>();
  if (kind == "date") widget = std::make_unique<QtDate>();
  if (kind == "mask") widget = std::make_unique<QtMask>();
  widget->setObjectName(QStringLiteral("box"));
  return widget;
}

struct Refused {
  const char* kind;
  const char* property;
  QVariant value;
  int number;  // the control's error number
};

// Values the controls refuse, each as Designer, uic or an application hands it to Qt.
const std::vector<Refused>& RefusedValues() {
  static const std::vector<Refused> rows = {
      {"real", "Max", QVariant(1e39), 8000},
      {"real", "Min", QVariant(-1e39), 8000},
      {"real", "DecimalPlaces", QVariant(-1), 380},
      {"real", "Spin", QVariant(40000), 6},
      {"long", "Max", QVariant(qint64{10000000000}), 6},
      {"long", "Min", QVariant(qint64{-10000000000}), 6},
      {"long", "Spin", QVariant(40000), 6},
      {"long", "Text", QVariant(QStringLiteral("-")), 13},
      {"long", "Text", QVariant(QStringLiteral("abc")), 13},
      {"real", "Text", QVariant(QStringLiteral("-")), 13},
      {"real", "Text", QVariant(QStringLiteral("abc")), 13},
      {"long", "Appearance", QVariant(2), 380},
      {"long", "Alignment", QVariant(3), 380},
      {"long", "BorderStyle", QVariant(2), 380},
      {"long", "MousePointer", QVariant(16), 380},
      {"long", "Appearance", QVariant(5), 380},
      {"date", "Year", QVariant(10000), 8000},
      {"date", "Year", QVariant(-1), 8000},
  };
  return rows;
}

TEST(QtPropertyRefusal, AWriteByNameRefusesWhatTheControlRefuses) {
  for (const Refused& row : RefusedValues()) {
    SCOPED_TRACE(std::string(row.kind) + " " + row.property + " = " +
                 row.value.toString().toStdString());
    auto widget = Make(row.kind);
    const QVariant before = widget->property(row.property);
    std::vector<int> errors;
    std::vector<std::string> refusals;
    QObject::connect(widget.get(), &QtInputControl::ErrorRaised,
                     [&](int number, const QString&) { errors.push_back(number); });
    QObject::connect(
        widget.get(), &QtInputControl::PropertyRefused,
        [&](const QString& name, int, const QString&) { refusals.push_back(name.toStdString()); });
    Warnings warnings;
    EXPECT_NO_THROW(widget->setProperty(row.property, row.value));
    EXPECT_EQ(widget->property(row.property), before);
    EXPECT_EQ(errors, std::vector<int>{row.number});
    EXPECT_EQ(refusals, std::vector<std::string>{row.property});
    ASSERT_EQ(warnings.seen.size(), 1u);
    // The warning names the widget, its class, the property and the reason.
    const std::string& warning = warnings.seen.front();
    EXPECT_NE(warning.find("\"box\""), std::string::npos) << warning;
    EXPECT_NE(warning.find("entrybox::Qt"), std::string::npos) << warning;
    EXPECT_NE(warning.find(row.property), std::string::npos) << warning;
    EXPECT_NE(warning.find(std::to_string(row.number)), std::string::npos) << warning;
    // The error waits for the application, once.
    EXPECT_NE(widget->TakeError(), nullptr);
    EXPECT_EQ(widget->TakeError(), nullptr);
  }
}

// A date box keeps its date when a part of it is refused (the year) or gives no date (a
// day or month beyond the calendar, which the control passes over without an error).
TEST(QtPropertyRefusal, TheDateKeepsItsPartsAndItsText) {
  QtDate date;
  date.SetDateFormat(QStringLiteral("mm/dd/yyyy"));
  date.SetText(QStringLiteral("11/12/2026"));
  for (const auto& [property, value] : std::vector<std::pair<const char*, int>>{
           {"Day", 40}, {"Month", 13}, {"Year", 10000}, {"Day", -1}, {"Year", 100000}}) {
    date.setProperty(property, value);
    EXPECT_EQ(date.Text(), QStringLiteral("11/12/2026")) << property << " " << value;
  }
  EXPECT_EQ(date.Day(), 12);
  EXPECT_EQ(date.Month(), 11);
}

// For C++ callers the setters keep raising the control's error.
TEST(QtPropertyRefusal, TheCppSettersStillThrow) {
  QtLong whole;
  QtReal real;
  QtDate date;
  const std::vector<std::function<void()>> throwing = {
      [&] { whole.SetMax(1e10); },     [&] { whole.SetText(QStringLiteral("abc")); },
      [&] { whole.SetAppearance(2); }, [&] { whole.SetMousePointer(16); },
      [&] { real.SetMax(1e39); },      [&] { real.SetDecimalPlaces(-1); },
      [&] { real.SetSpin(40000); },    [&] { date.SetYear(10000); },
  };
  for (size_t i = 0; i < throwing.size(); ++i)
    EXPECT_THROW(throwing[i](), Error) << i;
  // And a value that takes is written as before, with no warning.
  Warnings warnings;
  EXPECT_TRUE(whole.setProperty("Max", qint64{250}));
  EXPECT_EQ(whole.Max(), 250);
  EXPECT_TRUE(real.setProperty("DecimalPlaces", 3));
  EXPECT_EQ(real.DecimalPlaces(), 3);
  EXPECT_TRUE(warnings.seen.empty());
  EXPECT_EQ(whole.TakeError(), nullptr);
}

// The enumerations carry their names, for Designer's lists and for uic.
TEST(QtPropertyTypes, EnumerationsColoursAndWholeNumbers) {
  QtLong whole;
  const QMetaObject* meta = whole.metaObject();
  struct Enumeration {
    const char* property;
    std::vector<std::pair<const char*, int>> keys;
  };
  const Enumeration enumerations[] = {
      {"Appearance", {{"twFlat", 0}, {"tw3d", 1}}},
      {"Alignment", {{"twLeftJustify", 0}, {"twRightJustify", 1}, {"twCenter", 2}}},
      {"BorderStyle", {{"twNone", 0}, {"twFixedSingle", 1}}},
      {"MousePointer",
       {{"twDefault", 0},
        {"twArrow", 1},
        {"twCrosshair", 2},
        {"twlbeam", 3},
        {"twIconPointer", 4},
        {"twSizePointer", 5},
        {"twSizeNESW", 6},
        {"twSizeNS", 7},
        {"twSizeNWSE", 8},
        {"twSizeWE", 9},
        {"twUpArrow", 10},
        {"twHourGlass", 11},
        {"twNoDrop", 12},
        {"twArrowHourGlass", 13},
        {"twArrowQuestion", 14},
        {"twSizeAll", 15},
        {"twCustom", 99}}},
  };
  for (const Enumeration& enumeration : enumerations) {
    const QMetaProperty property = meta->property(meta->indexOfProperty(enumeration.property));
    ASSERT_TRUE(property.isEnumType()) << enumeration.property;
    const QMetaEnum values = property.enumerator();
    ASSERT_EQ(values.keyCount(), static_cast<int>(enumeration.keys.size()));
    for (int i = 0; i < values.keyCount(); ++i) {
      EXPECT_STREQ(values.key(i), enumeration.keys[static_cast<size_t>(i)].first);
      EXPECT_EQ(values.value(i), enumeration.keys[static_cast<size_t>(i)].second);
    }
  }
  // An enumeration takes its key's name as well as its number.
  EXPECT_TRUE(whole.setProperty("Alignment", QStringLiteral("twCenter")));
  EXPECT_EQ(whole.Alignment(), QtInputControl::twCenter);
  EXPECT_TRUE(whole.setProperty("MousePointer", 99));
  EXPECT_EQ(whole.MousePointer(), QtInputControl::twCustom);

  for (const char* colour : {"BackColor", "ForeColor", "ButtonBackColor"})
    EXPECT_EQ(meta->property(meta->indexOfProperty(colour)).metaType(),
              QMetaType::fromType<QColor>())
        << colour;
  EXPECT_EQ(meta->property(meta->indexOfProperty("Min")).metaType(), QMetaType::fromType<qint64>());
  EXPECT_EQ(meta->property(meta->indexOfProperty("Max")).metaType(), QMetaType::fromType<qint64>());
  EXPECT_EQ(whole.property("Max").toLongLong(), 2147483647);
  EXPECT_EQ(meta->property(meta->indexOfProperty("Spin")).metaType(), QMetaType::fromType<int>());
}

// Colours: a colour value of 0 shows as the palette's colour and keeps its 0 when that
// colour comes back unchanged; others are 0x00BBGGRR; black is not taken for 0.
TEST(QtPropertyTypes, ColoursMapToTheirValues) {
  QtLong box;
  const QColor base = box.property("BackColor").value<QColor>();
  EXPECT_EQ(base, QApplication::palette(&box.Field().LineEdit()).color(QPalette::Base));
  box.setProperty("BackColor", base);
  EXPECT_EQ(box.BackColor(), 0u);
  struct Row {
    QColor colour;
    uint value;
  };
  const Row rows[] = {
      {QColor(255, 0, 0), 0x000000FFu},
      {QColor(0, 0, 255), 0x00FF0000u},
      {QColor(0x12, 0x34, 0x56), 0x00563412u},
      {QColor(0, 0, 0), 0x00010101u},
      {QColor(), 0u},
  };
  for (const Row& row : rows) {
    for (const char* property : {"BackColor", "ForeColor", "ButtonBackColor"}) {
      box.SetBackColor(0x00ABCDEF);
      box.SetForeColor(0x00ABCDEF);
      box.SetButtonBackColor(0x00ABCDEF);
      box.setProperty(property, row.colour);
      const uint value = std::string(property) == "BackColor"   ? box.BackColor()
                         : std::string(property) == "ForeColor" ? box.ForeColor()
                                                                : box.ButtonBackColor();
      EXPECT_EQ(value, row.value) << property << " " << row.colour.name().toStdString();
      if (row.colour.isValid() && row.value != 0x00010101u) {
        EXPECT_EQ(box.property(property).value<QColor>(), row.colour) << property;
      }
    }
  }
  // A system colour shows as the palette's colour and survives an unchanged write.
  box.SetForeColor(0x80000008u);
  box.setProperty("ForeColor", box.property("ForeColor"));
  EXPECT_EQ(box.ForeColor(), 0x80000008u);
}

// QWidget's enabled and font are the control's Enabled and Font; a parent's state is not.
TEST(QtPropertyTypes, TheWidgetsEnabledAndFontAreTheControls) {
  QWidget parent;
  QtLong box(&parent);
  box.setEnabled(false);
  EXPECT_FALSE(box.Enabled());
  EXPECT_FALSE(box.Field().LineEdit().isEnabled());
  box.setEnabled(true);
  EXPECT_TRUE(box.Enabled());
  parent.setEnabled(false);
  EXPECT_TRUE(box.Enabled());  // disabled only through its parent
  parent.setEnabled(true);
  EXPECT_TRUE(box.Enabled());

  QFont font = box.font();
  font.setFamilies({QStringLiteral("Courier New")});
  font.setPointSizeF(17);
  box.setFont(font);
  EXPECT_EQ(box.Font().pointSizeF(), 17);
  EXPECT_EQ(box.Font().family(), QStringLiteral("Courier New"));
  QFont other = font;
  other.setPointSizeF(11);
  box.SetFont(other);
  EXPECT_EQ(box.font().pointSizeF(), 11);
  EXPECT_EQ(box.Font().pointSizeF(), 11);
}

// Designer offers and saves only what a form should hold.
TEST(QtPropertyTypes, RunTimeStateIsNeitherDesignableNorStored) {
  const std::vector<std::pair<std::string, std::vector<const char*>>> kinds = {
      {"long", {"SelStart", "SelLength", "SelText", "Enabled", "Font"}},
      {"date", {"Day", "Month", "Year", "IsValid", "IsNull", "DateValue", "SelText"}},
      {"mask", {"MaskValue", "IsNull", "SelStart"}},
  };
  for (const auto& [kind, names] : kinds) {
    auto widget = Make(kind);
    const QMetaObject* meta = widget->metaObject();
    for (const char* name : names) {
      const QMetaProperty property = meta->property(meta->indexOfProperty(name));
      EXPECT_FALSE(property.isDesignable()) << kind << " " << name;
      EXPECT_FALSE(property.isStored()) << kind << " " << name;
    }
  }
}

}  // namespace
}  // namespace entrybox
