// The Designer plugin as Designer sees it: loaded with QPluginLoader, its widget-box
// entries, the widgets it makes, and the task menu's property pages and About box.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesignerFormEditorInterface>
#include <QDesignerTaskMenuExtension>
#include <QDialog>
#include <QExtensionManager>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QPushButton>
#include <QTimer>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A form editor with nothing but an extension manager, which is all the plugin uses.
class TestCore : public QDesignerFormEditorInterface {
 public:
  // The manager is parented to the core, so the QObject tree deletes it with the core. Designed
  // hands this core to initialize and then asks this manager for the task menu.
  TestCore() { setExtensionManager(new QExtensionManager(this)); }
};

// The loader must outlive the map, because the interface pointers in widgets come from the
// instance that the loader loaded.
struct Loaded {
  // The plugin file comes from the ENTRYBOX_DESIGNER_PLUGIN macro, which QStringLiteral needs to
  // be a string literal.
  QPluginLoader loader{QStringLiteral(ENTRYBOX_DESIGNER_PLUGIN)};
  // Keyed by name(), which the tests expect to be the namespaced class, such as entrybox::QtLong.
  // If two interfaces shared a name, only the last would be kept.
  std::map<QString, QDesignerCustomWidgetInterface*> widgets;  // by class name
};

Loaded& Plugin() {
  // The lambda runs only on the first call, and Loaded is never deleted, so the plugin stays
  // loaded for the whole run. If the lambda throws, the static stays unset and the next call tries
  // again.
  static Loaded* loaded = [] {
    auto* result = new Loaded;
    QObject* instance = result->loader.instance();
    // A failed load is thrown with QPluginLoader's own message, so the calling test fails with the
    // reason instead of dereferencing null.
    if (instance == nullptr) throw std::runtime_error(result->loader.errorString().toStdString());
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
    if (collection == nullptr) throw std::runtime_error("not a custom widget collection");
    for (QDesignerCustomWidgetInterface* widget : collection->customWidgets())
      result->widgets[widget->name()] = widget;
    return result;
  }();
  return *loaded;
}

// The class name, the name shown in the widget box (checked in domXml and whatsThis), and the
// properties only this class adds to kCommonProperties.
struct Entry {
  const char* className;
  const char* displayName;
  std::vector<const char*> ownProperties;
};

const Entry kEntries[] = {
    {"entrybox::QtLong", "twLong", {"Spin", "Formatted", "Min", "Max"}},
    {"entrybox::QtReal", "twReal", {"Spin", "DecimalPlaces", "Formatted", "Min", "Max"}},
    {"entrybox::QtDate",
     "twDate",
     {"DateFormat", "DateCenturyOn", "DateY2KCeiling", "DateMin", "DateMax"}},
    {"entrybox::QtMask", "twMask", {"Mask", "PromptChar"}},
};

// Enabled and Font are QWidget's enabled and font in Designer.
const char* const kCommonProperties[] = {
    "Text",        "DropDown",  "ButtonBackColor", "Appearance",   "Alignment", "BackColor",
    "BorderStyle", "ForeColor", "OnFocusSelect",   "MousePointer", "ReadOnly",  "AllowNull"};

TEST(QtDesignerPlugin, ListsTheFourControlsInTheirGroup) {
  Loaded& plugin = Plugin();
  // Exactly four interfaces are expected, one for each row of kEntries.
  ASSERT_EQ(plugin.widgets.size(), 4u);
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.className);
    // Counting first matters, because operator[] on the next line would insert a null pointer for
    // a missing name and then dereference it.
    ASSERT_EQ(plugin.widgets.count(QString::fromLatin1(entry.className)), 1u);
    QDesignerCustomWidgetInterface& widget = *plugin.widgets[QString::fromLatin1(entry.className)];
    EXPECT_EQ(widget.group(), QStringLiteral("entrybox"));
    EXPECT_FALSE(widget.icon().isNull());
    EXPECT_FALSE(widget.toolTip().isEmpty());
    // For example, the whatsThis text of entrybox::QtLong must mention twLong.
    EXPECT_TRUE(widget.whatsThis().contains(QString::fromLatin1(entry.displayName)));
    EXPECT_EQ(widget.includeFile(), QStringLiteral("entrybox/qt/QtControls.h"));
    EXPECT_FALSE(widget.isContainer());
    // The widget box shows the control's name; the form gets the widget class.
    const QString xml = widget.domXml();
    EXPECT_TRUE(xml.contains(QStringLiteral("displayname=\"%1\"").arg(entry.displayName)))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("class=\"%1\"").arg(entry.className)))
        << xml.toStdString();
    // The texts are values and patterns, not words to translate.
    for (const char* untranslated : {"Text", "Mask", "DateFormat", "DateMin", "DateMax"}) {
      // All five names are checked for every entry, so even the QtLong XML must declare Mask and
      // the Date properties as untranslated strings.
      EXPECT_TRUE(
          xml.contains(QStringLiteral("<stringpropertyspecification name=\"%1\" notr=\"true\"")
                           .arg(untranslated)))
          << untranslated;
    }
  }
  // Each entry is told apart by its icon.
  EXPECT_NE(plugin.widgets["entrybox::QtLong"]->icon().pixmap(32).toImage(),
            plugin.widgets["entrybox::QtMask"]->icon().pixmap(32).toImage());
}

TEST(QtDesignerPlugin, MakesEachWidgetWithItsDesignableProperties) {
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.className);
    // A fresh parent for each entry; it deletes the created widget, its child, when the iteration
    // ends.
    QWidget parent;
    QWidget* widget = Plugin().widgets[QString::fromLatin1(entry.className)]->createWidget(&parent);
    ASSERT_NE(widget, nullptr);
    // inherits compares meta-object class names, so the namespaced name must match the widget's
    // class exactly.
    EXPECT_TRUE(widget->inherits(entry.className));
    EXPECT_EQ(widget->parentWidget(), &parent);
    std::vector<const char*> names(std::begin(kCommonProperties), std::end(kCommonProperties));
    // Twelve common names plus the class's own: sixteen for QtLong, seventeen for QtReal.
    names.insert(names.end(), entry.ownProperties.begin(), entry.ownProperties.end());
    const QMetaObject* meta = widget->metaObject();
    for (const char* name : names) {
      const int index = meta->indexOfProperty(name);
      ASSERT_GE(index, 0) << name;
      // Designer edits and saves a property only when it is writable, designable and stored, so
      // each of the three is required.
      EXPECT_TRUE(meta->property(index).isWritable()) << name;
      EXPECT_TRUE(meta->property(index).isDesignable()) << name;
      EXPECT_TRUE(meta->property(index).isStored()) << name;
    }
    // A new widget has the control's defaults, not an empty state.
    EXPECT_TRUE(widget->property("Enabled").toBool());
    // BorderStyle 1 is the same default the ui test expects after a refused value.
    EXPECT_EQ(widget->property("BorderStyle").toInt(), 1);
  }
}

// Runs `act` on the first modal widget that opens while `trigger` runs.
std::string WhileModal(const std::function<void()>& trigger,
                       const std::function<void(QWidget&)>& act) {
  std::string seen;
  QTimer timer;
  // The trigger's modal dialog runs a nested event loop, and this 5 ms timer fires inside it.
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // Ticks that come before the dialog is shown do nothing and wait for the next one.
    if (modal == nullptr) return;
    // Stopped before act runs, so act runs only once even if the dialog stays open for a while.
    timer.stop();
    seen = modal->objectName().toStdString();
    act(*modal);
  });
  timer.start();
  trigger();
  // The result is empty if no modal widget appeared before trigger returned.
  return seen;
}

struct Designed {
  // Declared before form, so the core is destroyed after the form and the widget the form owns.
  TestCore core;
  QWidget form;
  QWidget* widget = nullptr;
  QDesignerTaskMenuExtension* menu = nullptr;

  explicit Designed(const char* className) {
    QDesignerCustomWidgetInterface* entry = Plugin().widgets[QString::fromLatin1(className)];
    // initialize has to run before createWidget, with this core, for the task menu to be found for
    // the widget.
    entry->initialize(&core);
    EXPECT_TRUE(entry->isInitialized());
    widget = entry->createWidget(&form);
    // This is null if no extension factory gives a task menu for this widget.
    menu = qt_extension<QDesignerTaskMenuExtension*>(core.extensionManager(), widget);
  }
  // The text must match exactly, including the ellipsis character. Callers call trigger on the
  // result without checking it.
  QAction* Action(const QString& text) const {
    for (QAction* action : menu->taskActions())
      if (action->text() == text) return action;
    return nullptr;
  }
};

// setText does not emit textEdited, so the signal is emitted by hand to run the dialog's handlers
// for user edits.
void Edit(QWidget& dialog, const char* field, const QString& text) {
  auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(field));
  // An ASSERT returns only from Edit, not from the calling test.
  ASSERT_NE(edit, nullptr) << field;
  edit->setText(text);
  emit edit->textEdited(text);
}

void Click(QWidget& dialog, const char* button) {
  auto* found = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
  ASSERT_NE(found, nullptr) << button;
  found->click();
}

TEST(QtDesignerPlugin, TaskMenuOffersThePropertyPagesAndTheAboutBox) {
  Designed designed("entrybox::QtLong");
  ASSERT_NE(designed.menu, nullptr);
  // Exactly two actions, in this order: Property Pages, then About.
  ASSERT_EQ(designed.menu->taskActions().size(), 2);
  EXPECT_EQ(designed.menu->taskActions()[0]->text(), QStringLiteral("Property Pages…"));
  EXPECT_EQ(designed.menu->taskActions()[1]->text(), QStringLiteral("About…"));
  // The Property Pages action is the menu's preferred edit action.
  EXPECT_EQ(designed.menu->preferredEditAction(), designed.menu->taskActions()[0]);
  // Other widgets get no menu from the plugin.
  QWidget plain;
  // A plain QWidget gets no task menu, so the plugin's factory answers only for its own widgets.
  EXPECT_EQ(qt_extension<QDesignerTaskMenuExtension*>(designed.core.extensionManager(), &plain),
            nullptr);
}

TEST(QtDesignerPlugin, ApplyWritesThePagesBackWhileTheDialogIsOpen) {
  Designed designed("entrybox::QtLong");
  QWidget& box = *designed.widget;
  // Read before the dialog opens, so the check inside can show that typing alone writes nothing.
  const double maxBefore = box.property("Max").toDouble();
  double maxAfterApply = 0;
  const std::string seen =
      WhileModal([&] { designed.Action(QStringLiteral("Property Pages…"))->trigger(); },
                 [&](QWidget& dialog) {
                   Edit(dialog, "txtMax", QStringLiteral("250"));
                   EXPECT_EQ(box.property("Max").toDouble(), maxBefore);  // not before Apply
                   Click(dialog, "cmdApply");
                   // Read while the dialog is still open, which shows that Apply writes at once.
                   maxAfterApply = box.property("Max").toDouble();
                   Edit(dialog, "txtMin", QStringLiteral("-7"));
                   // Cancel after Apply keeps the applied Max of 250 but drops the Min edit made
                   // afterwards.
                   Click(dialog, "cmdCancel");  // drops the second edit
                 });
  // The objectName of the modal widget identifies it as the property dialog.
  EXPECT_EQ(seen, "PropertyDialog");
  EXPECT_EQ(maxAfterApply, 250);
  EXPECT_EQ(box.property("Max").toDouble(), 250);
  EXPECT_NE(box.property("Min").toDouble(), -7);
}

TEST(QtDesignerPlugin, OkWritesEveryChangedValueAndCloses) {
  Designed designed("entrybox::QtReal");
  QWidget& box = *designed.widget;
  box.setProperty("Min", 0.0);
  box.setProperty("Max", 100.0);
  box.setProperty("Text", QStringLiteral("12.75"));
  const std::string seen =
      WhileModal([&] { designed.Action(QStringLiteral("Property Pages…"))->trigger(); },
                 [&](QWidget& dialog) {
                   // Min 500 is above the old Max of 100, so OK has to accept it together with the
                   // new Max of 900.
                   Edit(dialog, "txtMin", QStringLiteral("500"));
                   Edit(dialog, "txtMax", QStringLiteral("900"));
                   Edit(dialog, "txtDecimal", QStringLiteral("3"));
                   Click(dialog, "cmdOK");
                 });
  EXPECT_EQ(seen, "PropertyDialog");
  // No modal widget is left, so OK closed the dialog.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(box.property("Min").toDouble(), 500);
  EXPECT_EQ(box.property("Max").toDouble(), 900);
  EXPECT_EQ(box.property("DecimalPlaces").toInt(), 3);
  // The value is kept, shown with the new number of decimals.
  EXPECT_EQ(box.property("Text").toString(), QStringLiteral("12.750"));
}

TEST(QtDesignerPlugin, CancelLeavesTheWidgetAsItWas) {
  Designed designed("entrybox::QtMask");
  QWidget& box = *designed.widget;
  // The mask the widget was created with, compared after Cancel.
  const QString mask = box.property("Mask").toString();
  WhileModal([&] { designed.Action(QStringLiteral("Property Pages…"))->trigger(); },
             [&](QWidget& dialog) {
               Edit(dialog, "txtMask", QStringLiteral("###-##"));
               Click(dialog, "cmdCancel");
             });
  EXPECT_EQ(box.property("Mask").toString(), mask);
}

TEST(QtDesignerPlugin, AboutShowsTheAboutBox) {
  Designed designed("entrybox::QtDate");
  const std::string seen =
      WhileModal([&] { designed.Action(QStringLiteral("About…"))->trigger(); },
                 [](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
  EXPECT_EQ(seen, "frmAbout");
}

// The General page's Enabled goes to QWidget's enabled, the property Designer saves.
TEST(QtDesignerPlugin, EnabledFromThePagesIsTheWidgetsEnabled) {
  Designed designed("entrybox::QtLong");
  QWidget& box = *designed.widget;
  WhileModal([&] { designed.Action(QStringLiteral("Property Pages…"))->trigger(); },
             [&](QWidget& dialog) {
               auto* enabled = dialog.findChild<QCheckBox*>(QStringLiteral("chkEnabled"));
               ASSERT_NE(enabled, nullptr);
               // click toggles the box. A new widget is enabled (the property test checks this),
               // so the click clears it.
               enabled->click();
               Click(dialog, "cmdOK");
             });
  // Both QWidget's isEnabled and the Enabled property must read false.
  EXPECT_FALSE(box.isEnabled());
  EXPECT_FALSE(box.property("Enabled").toBool());
}

}  // namespace
