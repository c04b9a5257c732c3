// A form file holding a value of every kind the controls refuse, built as an application
// builds it: by uic's generated setupUi and by QUiLoader with the Designer plugin. Neither
// aborts; each control keeps what it had and says what it refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QUiLoader>
#include <QWidget>
#include <memory>
#include <set>
#include <string>

#include "entrybox/qt/QtControls.h"
#include "ui_RefusedValues.h"

namespace entrybox {
namespace {

// The properties named by the warnings of the category "entrybox.property" while it lives.
class Refusals {
 public:
  Refusals() {
    current = this;
    previous = qInstallMessageHandler(&Refusals::Handle);
  }
  ~Refusals() {
    qInstallMessageHandler(previous);
    current = nullptr;
  }
  bool Named(const std::string& widget, const std::string& property) const {
    for (const std::string& text : seen) {
      if (text.find('"' + widget + '"') != std::string::npos &&
          text.find(": " + property + " refused") != std::string::npos)
        return true;
    }
    return false;
  }
  std::vector<std::string> seen;

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (current != nullptr && type == QtWarningMsg && context.category != nullptr &&
        std::string(context.category) == "entrybox.property")
      current->seen.push_back(text.toStdString());
  }
  static inline Refusals* current = nullptr;
  QtMessageHandler previous = nullptr;
};

struct Refused {
  const char* widget;
  const char* property;
};
const Refused kRefused[] = {
    {"whole", "Text"},       {"whole", "Max"},         {"whole", "Spin"},
    {"whole", "Appearance"}, {"whole", "BorderStyle"}, {"whole", "MousePointer"},
    {"real", "Max"},         {"real", "Min"},          {"real", "DecimalPlaces"},
    {"real", "Spin"},        {"real", "Text"},         {"date", "Year"},
};

// What each control holds after the form is built: its defaults where a value was refused,
// the values that took.
void ExpectAsBuilt(const QWidget& form, const Refusals& refusals) {
  const auto value = [&form](const char* name, const char* property) {
    const QWidget* widget = form.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget == nullptr ? QVariant() : widget->property(property);
  };
  EXPECT_EQ(value("whole", "Text").toString(), QStringLiteral("0"));
  EXPECT_EQ(value("whole", "Max").toLongLong(), 2147483647);
  EXPECT_EQ(value("whole", "Spin").toInt(), 0);
  EXPECT_EQ(value("whole", "Appearance").toInt(), 1);
  EXPECT_EQ(value("whole", "Alignment").toInt(), 2);  // twCenter took
  EXPECT_EQ(value("whole", "BorderStyle").toInt(), 1);
  EXPECT_EQ(value("whole", "MousePointer").toInt(), 0);
  EXPECT_EQ(value("whole", "BackColor").value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(value("real", "Max").toDouble(), 9e9);
  EXPECT_EQ(value("real", "Min").toDouble(), -9e9);
  EXPECT_EQ(value("real", "DecimalPlaces").toInt(), 2);
  EXPECT_EQ(value("real", "Spin").toInt(), 0);
  EXPECT_EQ(value("real", "Text").toString(), QStringLiteral("0.00"));
  EXPECT_EQ(value("date", "Text").toString(), QStringLiteral("11/12/2026"));
  EXPECT_EQ(value("mask", "MaskValue").toString(), QStringLiteral("(555) 123-4567"));
  for (const Refused& refused : kRefused)
    EXPECT_TRUE(refusals.Named(refused.widget, refused.property))
        << refused.widget << " " << refused.property;
}

TEST(QtDesignerUi, UicsSetupUiBuildsTheFormWithoutAborting) {
  Refusals refusals;
  QWidget window;
  Ui::RefusedValues form;
  form.setupUi(&window);
  ExpectAsBuilt(window, refusals);
  // The widgets are the library's own: their C++ API reads the same.
  EXPECT_EQ(form.whole->Max(), 2147483647);
  EXPECT_EQ(form.real->DecimalPlaces(), 2);
  EXPECT_EQ(form.date->Year(), 2026);
}

TEST(QtDesignerUi, QUiLoaderBuildsTheFormWithThePlugin) {
  QUiLoader loader;
  loader.clearPluginPaths();
  loader.addPluginPath(QStringLiteral(ENTRYBOX_PLUGIN_DIR "/designer"));
  ASSERT_TRUE(loader.availableWidgets().contains(QStringLiteral("entrybox::QtLong")))
      << loader.errorString().toStdString();
  QFile file(QStringLiteral(ENTRYBOX_REFUSED_FORM));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  Refusals refusals;
  std::unique_ptr<QWidget> window(loader.load(&file));
  ASSERT_NE(window, nullptr) << loader.errorString().toStdString();
  ExpectAsBuilt(*window, refusals);
}

}  // namespace
}  // namespace entrybox
