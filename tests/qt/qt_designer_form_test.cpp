// The Designer plugin inside Designer's own form editor: a form with a twLong on it, the
// property pages opened from the task menu, and what OK writes: the widget's property,
// one undoable step, and the saved form. Then values the controls refuse, written as the
// property editor writes them and loaded from a form: Designer keeps running, and its
// property sheet keeps the value the widget kept, unmarked.
#include <gtest/gtest.h>

#include <QtDesigner/qdesigner_components.h>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>
#include <QDesignerFormWindowManagerInterface>
#include <QDesignerIntegration>
#include <QDesignerPropertyEditorInterface>
#include <QDesignerPropertySheetExtension>
#include <QDesignerTaskMenuExtension>
#include <QDesignerWidgetFactoryInterface>
#include <QDialog>
#include <QExtensionManager>
#include <QFile>
#include <QLineEdit>
#include <QPluginLoader>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

const char* const kForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>300</width><height>100</height></rect></property>
  <widget class="entrybox::QtLong" name="quantity">
   <property name="geometry"><rect><x>10</x><y>10</y><width>120</width><height>22</height></rect></property>
  </widget>
 </widget>
 <customwidgets>
  <customwidget>
   <class>entrybox::QtLong</class>
   <extends>QWidget</extends>
   <header>entrybox/qt/QtControls.h</header>
  </customwidget>
 </customwidgets>
</ui>
)";

// Runs `act` on the first modal widget that opens while `trigger` runs.
void WhileModal(const std::function<void()>& trigger, const std::function<void(QWidget&)>& act) {
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    timer.stop();
    act(*modal);
  });
  timer.start();
  trigger();
}

// Designer's form editor with the plugin, a property editor and the integration that
// turns the editor's changes into commands, made once for the tests.
QDesignerFormEditorInterface* Editor() {
  static QDesignerFormEditorInterface* core = [] {
    QCoreApplication::addLibraryPath(QStringLiteral(ENTRYBOX_PLUGIN_DIR));
    QDesignerComponents::initializeResources();
    QDesignerFormEditorInterface* made = QDesignerComponents::createFormEditor(nullptr);
    QDesignerComponents::initializePlugins(made);
    made->setPropertyEditor(QDesignerComponents::createPropertyEditor(made, nullptr));
    made->setIntegration(new QDesignerIntegration(made, made));  // the form windows need one
    return made;
  }();
  return core;
}

// A form window holding `ui`, made the active one.
QDesignerFormWindowInterface* OpenForm(const QByteArray& ui, QString* error = nullptr) {
  QDesignerFormEditorInterface* core = Editor();
  QDesignerFormWindowInterface* form = core->formWindowManager()->createFormWindow(nullptr);
  QByteArray contents(ui);
  QBuffer buffer(&contents);
  buffer.open(QIODevice::ReadOnly);
  QString ignored;
  if (!form->setContents(&buffer, error != nullptr ? error : &ignored)) {
    delete form;
    return nullptr;
  }
  core->formWindowManager()->setActiveFormWindow(form);
  return form;
}

TEST(QtDesignerForm, PropertyPagesWriteThroughTheFormUndoablyAndAreSaved) {
  QDesignerFormEditorInterface* core = Editor();
  QString error;
  QDesignerFormWindowInterface* form = OpenForm(kForm, &error);
  ASSERT_NE(form, nullptr) << error.toStdString();
  auto* box = form->mainContainer()->findChild<QWidget*>(QStringLiteral("quantity"));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->inherits("entrybox::QtLong"));
  form->clearSelection(false);
  form->selectWidget(box, true);

  auto* menu = qt_extension<QDesignerTaskMenuExtension*>(core->extensionManager(), box);
  ASSERT_NE(menu, nullptr);
  const int undoBefore = form->commandHistory()->count();
  WhileModal([&] { menu->preferredEditAction()->trigger(); },
             [](QWidget& dialog) {
               auto* max = dialog.findChild<QLineEdit*>(QStringLiteral("txtMax"));
               ASSERT_NE(max, nullptr);
               max->setText(QStringLiteral("250"));
               emit max->textEdited(max->text());
               dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
             });
  EXPECT_EQ(box->property("Max").toDouble(), 250);
  // One step on the form's undo stack, which takes the change back.
  EXPECT_EQ(form->commandHistory()->count(), undoBefore + 1);
  EXPECT_TRUE(form->isDirty());
  const QString saved = form->contents();
  // The setters are not named setMax...: Designer marks the property for uic to set by name.
  EXPECT_TRUE(saved.contains(QStringLiteral("<property name=\"Max\" stdset=\"0\">")))
      << saved.toStdString();
  EXPECT_TRUE(saved.contains(QStringLiteral("<longLong>250</longLong>"))) << saved.toStdString();
  form->commandHistory()->undo();
  EXPECT_NE(box->property("Max").toDouble(), 250);
  form->commandHistory()->redo();
  EXPECT_EQ(box->property("Max").toDouble(), 250);

  // A twMask designed with a mask and a text: the saved form sets the text after the mask
  // (which clears the text), so that uic's form shows the text as designed.
  QWidget* phone = core->widgetFactory()->createWidget(QStringLiteral("entrybox::QtMask"),
                                                       form->mainContainer());
  phone->setObjectName(QStringLiteral("phone"));
  form->manageWidget(phone);
  form->cursor()->setWidgetProperty(phone, QStringLiteral("Mask"),
                                    QStringLiteral("(###) ###-####"));
  form->cursor()->setWidgetProperty(phone, QStringLiteral("Text"), QStringLiteral("5551234567"));
  const QString withPhone = form->contents();
  const qsizetype phoneAt = withPhone.indexOf(QStringLiteral("name=\"phone\""));
  ASSERT_GE(phoneAt, 0) << withPhone.toStdString();
  const qsizetype maskAt = withPhone.indexOf(QStringLiteral("<property name=\"Mask\""), phoneAt);
  const qsizetype textAt = withPhone.indexOf(QStringLiteral("<property name=\"Text\""), phoneAt);
  EXPECT_GE(maskAt, 0);
  EXPECT_GT(textAt, maskAt) << withPhone.toStdString();
  EXPECT_EQ(withPhone.indexOf(QStringLiteral("<property name=\"Text\""), textAt + 1), -1);
  delete form;
}

// A form with one of each control, the date and the mask holding values of their own.
const char* const kControlsForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>300</width><height>200</height></rect></property>
  <widget class="entrybox::QtLong" name="whole"/>
  <widget class="entrybox::QtReal" name="real"/>
  <widget class="entrybox::QtDate" name="date">
   <property name="DateFormat" stdset="0"><string notr="true">mm/dd/yyyy</string></property>
   <property name="Text" stdset="0"><string notr="true">11/12/2026</string></property>
  </widget>
  <widget class="entrybox::QtMask" name="mask">
   <property name="Mask" stdset="0"><string notr="true">##-##</string></property>
  </widget>
 </widget>
 <customwidgets>
  <customwidget><class>entrybox::QtLong</class><extends>QWidget</extends><header>entrybox/qt/QtControls.h</header></customwidget>
  <customwidget><class>entrybox::QtReal</class><extends>QWidget</extends><header>entrybox/qt/QtControls.h</header></customwidget>
  <customwidget><class>entrybox::QtDate</class><extends>QWidget</extends><header>entrybox/qt/QtControls.h</header></customwidget>
  <customwidget><class>entrybox::QtMask</class><extends>QWidget</extends><header>entrybox/qt/QtControls.h</header></customwidget>
 </customwidgets>
</ui>
)";

// Counts the warnings of the category "entrybox.property" while it lives.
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
  int count = 0;

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString&) {
    if (current != nullptr && type == QtWarningMsg && context.category != nullptr &&
        std::string(context.category) == "entrybox.property")
      ++current->count;
  }
  static inline Warnings* current = nullptr;
  QtMessageHandler previous = nullptr;
};

QDesignerPropertySheetExtension* SheetOf(QWidget* widget) {
  return qt_extension<QDesignerPropertySheetExtension*>(Editor()->extensionManager(), widget);
}

// Makes `widget` the one the property editor shows, as a click on it in the form does.
void Show(QDesignerFormWindowInterface* form, QWidget* widget) {
  form->clearSelection(false);
  form->selectWidget(widget, true);
  Editor()->propertyEditor()->setObject(widget);
}

struct Commit {
  const char* widget;
  const char* property;
  std::vector<QVariant> values;  // committed one after the other, as the editor does
};

// Values the controls refuse, as Designer's property editor commits them (a text editor
// commits per keystroke).
const std::vector<Commit>& RefusedCommits() {
  static const std::vector<Commit> commits = {
      {"real", "Max", {QVariant(1e39)}},
      {"real", "Min", {QVariant(-1e39)}},
      {"real", "DecimalPlaces", {QVariant(-1)}},
      {"real", "Spin", {QVariant(40000)}},
      {"whole", "Max", {QVariant(qint64{10000000000})}},
      {"whole", "Text", {QVariant(QStringLiteral("-"))}},  // the first key of "-5"
      {"real", "Text", {QVariant(QStringLiteral("-"))}},   // the first key of "-2.5"
      {"whole", "Text", {QVariant(QStringLiteral("a")), QVariant(QStringLiteral("ab"))}},
      {"real", "Text", {QVariant(QStringLiteral("abc"))}},
      {"whole", "Appearance", {QVariant(2)}},
      {"whole", "Alignment", {QVariant(3)}},
      {"whole", "BorderStyle", {QVariant(2)}},
      {"whole", "MousePointer", {QVariant(16)}},
      {"date", "Year", {QVariant(10000)}},
  };
  return commits;
}

// The property editor's commit goes through Designer's integration into a command on the
// form's undo stack, which writes the property sheet and marks the property changed; a
// refused value leaves the sheet with the widget's value, unmarked, and is not saved.
TEST(QtDesignerForm, ARefusedCommitLeavesTheSheetAsItWas) {
  QDesignerFormWindowInterface* form = OpenForm(kControlsForm);
  ASSERT_NE(form, nullptr);
  for (const Commit& commit : RefusedCommits()) {
    SCOPED_TRACE(std::string(commit.widget) + " " + commit.property);
    auto* widget = form->mainContainer()->findChild<QWidget*>(QString::fromLatin1(commit.widget));
    ASSERT_NE(widget, nullptr);
    Show(form, widget);
    QDesignerPropertySheetExtension* sheet = SheetOf(widget);
    ASSERT_NE(sheet, nullptr);
    const int index = sheet->indexOf(QString::fromLatin1(commit.property));
    ASSERT_GE(index, 0);
    const QVariant before = widget->property(commit.property);
    const bool changedBefore = sheet->isChanged(index);
    Warnings warnings;
    for (const QVariant& value : commit.values)
      Editor()->integration()->updateProperty(QString::fromLatin1(commit.property), value, true);
    // Run-time state (the year) is not offered, so the editor never commits it.
    const bool offered = sheet->isVisible(index);
    EXPECT_EQ(offered, std::string(commit.property) != "Year");
    EXPECT_EQ(warnings.count, offered ? static_cast<int>(commit.values.size()) : 0);
    EXPECT_EQ(widget->property(commit.property), before);
    EXPECT_EQ(sheet->isChanged(index), changedBefore);

    // Written straight to the sheet, as Designer does when it loads a form.
    sheet->setProperty(index, commit.values.back());
    sheet->setChanged(index, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(widget->property(commit.property), before);
    EXPECT_EQ(sheet->isChanged(index), changedBefore);

    // And through QObject::setProperty, as uic's code and applications do.
    widget->setProperty(commit.property, commit.values.back());
    EXPECT_EQ(widget->property(commit.property), before);
  }
  // The saved form holds none of the refused values, and no run-time state.
  const QString saved = form->contents();
  for (const char* absent :
       {"name=\"Max\"", "name=\"Min\"", "name=\"Spin\"", "name=\"DecimalPlaces\"",
        "name=\"Appearance\"", "name=\"Year\"", "name=\"Day\"", "name=\"Month\"",
        "name=\"DateValue\"", "name=\"MaskValue\"", "name=\"IsValid\""})
    EXPECT_FALSE(saved.contains(QString::fromLatin1(absent))) << absent << saved.toStdString();
  EXPECT_TRUE(saved.contains(QStringLiteral("11/12/2026"))) << saved.toStdString();
  delete form;
}

// A value that takes is marked changed and saved in the type Designer edits it as: an
// enumeration by its name, a colour as a colour, twLong's bounds as whole numbers.
TEST(QtDesignerForm, AcceptedValuesAreSavedInTheirTypes) {
  QDesignerFormWindowInterface* form = OpenForm(kControlsForm);
  ASSERT_NE(form, nullptr);
  auto* whole = form->mainContainer()->findChild<QWidget*>(QStringLiteral("whole"));
  Show(form, whole);
  for (const auto& [name, value] :
       std::vector<std::pair<const char*, QVariant>>{{"Alignment", QVariant(2)},
                                                     {"BackColor", QVariant(QColor(255, 0, 0))},
                                                     {"Max", QVariant(qint64{5000})},
                                                     {"enabled", QVariant(false)}}) {
    Editor()->integration()->updateProperty(QString::fromLatin1(name), value, true);
    QDesignerPropertySheetExtension* sheet = SheetOf(whole);
    EXPECT_TRUE(sheet->isChanged(sheet->indexOf(QString::fromLatin1(name)))) << name;
  }
  EXPECT_EQ(whole->property("Alignment").toInt(), 2);
  EXPECT_EQ(whole->property("Max").toLongLong(), 5000);
  EXPECT_FALSE(whole->property("Enabled").toBool());  // QWidget's enabled is the control's
  const QString saved = form->contents();
  EXPECT_TRUE(saved.contains(QStringLiteral("::twCenter</enum>"))) << saved.toStdString();
  EXPECT_TRUE(saved.contains(QStringLiteral("<longLong>5000</longLong>"))) << saved.toStdString();
  EXPECT_TRUE(saved.contains(QStringLiteral("<red>255</red>"))) << saved.toStdString();
  // The control's own Enabled and Font are not offered beside QWidget's.
  QDesignerPropertySheetExtension* sheet = SheetOf(whole);
  for (const char* hidden : {"Enabled", "Font", "SelStart", "SelText"}) {
    const int index = sheet->indexOf(QString::fromLatin1(hidden));
    EXPECT_TRUE(index < 0 || !sheet->isVisible(index)) << hidden;
  }
  delete form;
}

// Opening a form that holds refused values shows the controls' own values, unmarked.
TEST(QtDesignerForm, AFormWithRefusedValuesOpens) {
  QFile file(QStringLiteral(ENTRYBOX_REFUSED_FORM));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  Warnings warnings;
  QString error;
  QDesignerFormWindowInterface* form = OpenForm(file.readAll(), &error);
  ASSERT_NE(form, nullptr) << error.toStdString();
  QCoreApplication::processEvents();
  EXPECT_GE(warnings.count, 12);
  auto* whole = form->mainContainer()->findChild<QWidget*>(QStringLiteral("whole"));
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->property("Appearance").toInt(), 1);
  QDesignerPropertySheetExtension* sheet = SheetOf(whole);
  EXPECT_FALSE(sheet->isChanged(sheet->indexOf(QStringLiteral("Appearance"))));
  EXPECT_FALSE(sheet->isChanged(sheet->indexOf(QStringLiteral("Max"))));
  EXPECT_TRUE(sheet->isChanged(sheet->indexOf(QStringLiteral("Alignment"))));
  const QString saved = form->contents();
  EXPECT_FALSE(saved.contains(QStringLiteral("10000000000"))) << saved.toStdString();
  EXPECT_FALSE(saved.contains(QStringLiteral("name=\"Year\""))) << saved.toStdString();
  delete form;
}

// Every property of every control, written through the sheet with hostile values: the
// process survives and the form still saves and opens again.
TEST(QtDesignerForm, HostileValuesThroughTheSheet) {
  QDesignerFormWindowInterface* form = OpenForm(kControlsForm);
  ASSERT_NE(form, nullptr);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<QVariant> hostile = {
      QVariant(1e308),
      QVariant(-1e308),
      QVariant(nan),
      QVariant(inf),
      QVariant(-inf),
      QVariant(std::numeric_limits<int>::min()),
      QVariant(std::numeric_limits<int>::max()),
      QVariant(std::numeric_limits<qint64>::max()),
      QVariant(std::numeric_limits<qint64>::min()),
      QVariant(-1),
      QVariant(QString()),
      QVariant(QStringLiteral("abc")),
      QVariant(QStringLiteral("-")),
      QVariant(QStringLiteral("99/99/99999")),
      QVariant(QString(100000, QLatin1Char('9'))),
      QVariant(QStringLiteral("\u0000\uFFFF\U0001F600")),
      QVariant(QColor()),
      QVariant(true),
      QVariant(),
  };
  Warnings warnings;
  int written = 0;
  for (const char* name : {"whole", "real", "date", "mask"}) {
    auto* widget = form->mainContainer()->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(widget, nullptr);
    QDesignerPropertySheetExtension* sheet = SheetOf(widget);
    const int first = QWidget::staticMetaObject.propertyCount();  // the controls' own
    for (int i = 0; i < sheet->count(); ++i) {
      const QString property = sheet->propertyName(i);
      const int meta = widget->metaObject()->indexOfProperty(property.toLatin1().constData());
      const bool ours = meta >= first || property == QLatin1String("enabled") ||
                        property == QLatin1String("font");
      if (!ours) continue;
      for (const QVariant& value : hostile) {
        sheet->setProperty(i, value);
        sheet->setChanged(i, true);
        ++written;
      }
    }
  }
  QCoreApplication::processEvents();
  EXPECT_GT(written, 400);
  EXPECT_GT(warnings.count, 0);
  const QByteArray saved = form->contents().toUtf8();
  delete form;
  QString error;
  QDesignerFormWindowInterface* again = OpenForm(saved, &error);
  EXPECT_NE(again, nullptr) << error.toStdString();
  delete again;
}

// A widget dropped from the widget box starts with its texts marked as not to be
// translated, and the saved form keeps the mark, so uic sets them in setupUi.
TEST(QtDesignerForm, ANewWidgetsTextsAreNotTranslated) {
  Editor();
  QPluginLoader loader(QStringLiteral(ENTRYBOX_PLUGIN_DIR "/designer/libentrybox-designer.so"));
  auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
  ASSERT_NE(collection, nullptr) << loader.errorString().toStdString();
  for (QDesignerCustomWidgetInterface* entry : collection->customWidgets()) {
    SCOPED_TRACE(entry->name().toStdString());
    // The widget box's form of the entry, placed on a form as a drop places it.
    const QString xml = entry->domXml();
    const qsizetype begin = xml.indexOf(QStringLiteral("<widget"));
    const qsizetype end = xml.indexOf(QStringLiteral("</widget>")) + 9;
    ASSERT_GT(begin, 0);
    const QString ui = QStringLiteral(
                           "<ui version=\"4.0\"><class>Form</class>"
                           "<widget class=\"QWidget\" name=\"Form\">%1</widget>"
                           "<customwidgets><customwidget><class>%2</class><extends>QWidget"
                           "</extends><header>entrybox/qt/QtControls.h</header></customwidget>"
                           "</customwidgets></ui>")
                           .arg(xml.mid(begin, end - begin), entry->name());
    Warnings warnings;
    QString error;
    QDesignerFormWindowInterface* form = OpenForm(ui.toUtf8(), &error);
    ASSERT_NE(form, nullptr) << error.toStdString();
    EXPECT_EQ(warnings.count, 0);  // the values a new control has
    const QString saved = form->contents();
    const qsizetype strings = saved.count(QStringLiteral("<string"));
    EXPECT_GE(strings, 1);
    EXPECT_EQ(saved.count(QStringLiteral("<string notr=\"true\"")), strings) << saved.toStdString();
    delete form;
  }
}

}  // namespace
