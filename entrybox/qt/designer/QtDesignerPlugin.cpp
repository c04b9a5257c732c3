/*
 * Makes the four entry boxes usable in Qt Designer. A collection holds one custom-widget
 * description for each kControls entry, and each description draws its icon, creates its widget
 * and writes its .ui snippet. The first description initialised with an editor registers a factory
 * that gives each box a task menu. That menu's Property Pages action copies the widget through a
 * property bag and runs the property dialog on the copy. It then writes back only the properties
 * that differ, in an order found by trial on a second copy, through the form's cursor when the
 * widget sits on a form.
 */
#include "entrybox/qt/designer/QtDesignerPlugin.h"

#include <QAction>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>
#include <QExtensionManager>
#include <QFont>
#include <QMessageBox>
#include <QMetaProperty>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "entrybox/base/Error.h"
#include "entrybox/platform/MemoryPropertyBag.h"
#include "entrybox/qt/QtControls.h"
#include "entrybox/qt/QtPropertyDialog.h"

namespace entrybox {
namespace {

// The table entries live for the whole program, so each QtControlDesignerWidget keeps a reference
// to its entry rather than a copy; createExtension also matches widgets against className here.
const DesignerControlInfo kControls[] = {
    {"entrybox::QtLong", "twLong", "longBox", "123", "Whole-number entry box",
     "<b>twLong</b>: a box for whole numbers, with thousands separators, bounds and a "
     "spin step. Right-click it for its property pages."},
    {"entrybox::QtReal", "twReal", "realBox", "1.5", "Decimal-number entry box",
     "<b>twReal</b>: a box for decimal numbers, with decimal places, bounds and a spin "
     "step. Right-click it for its property pages."},
    {"entrybox::QtDate", "twDate", "dateBox", "31", "Date entry box",
     "<b>twDate</b>: a box for dates in a chosen format, with a century rule, bounds and "
     "a drop-down calendar. Right-click it for its property pages."},
    {"entrybox::QtMask", "twMask", "maskBox", "##", "Masked-text entry box",
     "<b>twMask</b>: a box whose input follows a mask such as (###) ###-####. Right-click "
     "it for its property pages."},
};

const QString kGroup = QStringLiteral("entrybox");

// Properties that follow the selection or the text; the pages never set them.
bool IsRuntimeOnly(std::string_view name) {
  // These names are left out of EditableProperties, so a copy's selection or date parts are never
  // compared or written back.
  for (std::string_view skipped : {"SelStart", "SelLength", "SelText", "Day", "Month", "Year"})
    if (name == skipped) return true;
  return false;
}

// A widget of the same class as `widget`, holding the same persisted properties.
std::unique_ptr<QtInputControl> CopyOf(QtInputControl& widget) {
  std::unique_ptr<QtInputControl> copy;
  // The copy is chosen by the widget's most derived class, so the dialog shows that kind's pages;
  // any other class throws, which EditProperties shows as a warning.
  if (qobject_cast<QtLong*>(&widget) != nullptr)
    copy = std::make_unique<QtLong>();
  else if (qobject_cast<QtReal*>(&widget) != nullptr)
    copy = std::make_unique<QtReal>();
  else if (qobject_cast<QtDate*>(&widget) != nullptr)
    copy = std::make_unique<QtDate>();
  else if (qobject_cast<QtMask*>(&widget) != nullptr)
    copy = std::make_unique<QtMask>();
  else
    throw std::invalid_argument("not one of the four entrybox widgets");
  // Persisting to a bag and reading it back gives the copy the widget's saved state without
  // sharing anything with the widget, so edits on the copy leave the widget untouched until
  // WriteBack.
  MemoryPropertyBag bag;
  widget.WriteProperties(bag);
  copy->ReadProperties(bag);
  return copy;
}

// Writes one property; an error the control raises comes back as its text.
bool TryWrite(QtInputControl& widget, const QString& name, const QVariant& value, QString& error) {
  try {
    // The control's property setters raise Error on a refused value; only these two exception
    // types are turned into false, and `error` keeps the text of the last failure for WriteBack's
    // message.
    widget.setProperty(name.toLatin1().constData(), value);
    return true;
  } catch (const Error& e) {
    error = QString::fromStdString(e.Description());
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  return false;
}

}  // namespace

QtControlDesignerWidget::QtControlDesignerWidget(const DesignerControlInfo& info, QObject* parent)
    : QObject(parent), info(info) {}

QString QtControlDesignerWidget::name() const {
  return QString::fromLatin1(info.className);
}
QString QtControlDesignerWidget::group() const {
  return kGroup;
}
QString QtControlDesignerWidget::toolTip() const {
  return QString::fromUtf8(info.toolTip);
}
QString QtControlDesignerWidget::whatsThis() const {
  return QString::fromUtf8(info.whatsThis);
}
QString QtControlDesignerWidget::includeFile() const {
  return QStringLiteral("entrybox/qt/QtControls.h");
}

QIcon QtControlDesignerWidget::icon() const {
  // Drawn rather than shipped as image files: an entry box with its typical content.
  QPixmap pixmap(32, 32);
  // The transparent fill keeps the corners outside the drawn box clear; the 29 x 17 frame at (1,
  // 7) is centred vertically in the 32-pixel square, and the text rectangle sits one pixel inside
  // it.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QColor(0x40, 0x40, 0x40));
  painter.setBrush(Qt::white);
  painter.drawRect(1, 7, 29, 17);
  QFont font = painter.font();
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(0x00, 0x40, 0x90));
  painter.drawText(QRect(2, 8, 27, 15), Qt::AlignCenter, QString::fromLatin1(info.iconText));
  painter.end();
  return QIcon(pixmap);
}

QWidget* QtControlDesignerWidget::createWidget(QWidget* parent) {
  const std::string_view name = info.className;
  if (name == "entrybox::QtLong") return new QtLong(parent);
  if (name == "entrybox::QtReal") return new QtReal(parent);
  if (name == "entrybox::QtDate") return new QtDate(parent);
  // Any class name other than the first three yields a QtMask.
  return new QtMask(parent);
}

void QtControlDesignerWidget::initialize(QDesignerFormEditorInterface* core) {
  // Marked initialised even without an editor, so Designer does not call this again for the same
  // widget.
  initialized = true;
  if (core == nullptr || core->extensionManager() == nullptr) return;
  // One factory serves the four widgets: the first of them to be initialised with an editor
  // registers it there.
  QExtensionManager* manager = core->extensionManager();
  // The flag is a dynamic property on the manager itself, so the four descriptions, which share no
  // state, still register only one factory per manager.
  if (manager->property("entryboxTaskMenu").toBool()) return;
  manager->setProperty("entryboxTaskMenu", true);
  manager->registerExtensions(new QtControlTaskMenuFactory(manager),
                              Q_TYPEID(QDesignerTaskMenuExtension));
}

QString QtControlDesignerWidget::domXml() const {
  // For the QtLong entry this gives displayname "twLong", class "entrybox::QtLong" and name
  // "longBox".
  return QStringLiteral(
             "<ui language=\"c++\" displayname=\"%1\">\n"
             " <widget class=\"%2\" name=\"%3\"/>\n"
             "</ui>\n")
      .arg(QString::fromLatin1(info.displayName), QString::fromLatin1(info.className),
           QString::fromLatin1(info.objectName));
}

QtControlsDesignerCollection::QtControlsDesignerCollection(QObject* parent) : QObject(parent) {
  // The descriptions are children of the collection, so they are deleted with it.
  for (const DesignerControlInfo& info : kControls)
    widgets.append(new QtControlDesignerWidget(info, this));
}

QtControlTaskMenu::QtControlTaskMenu(QtInputControl* widget, QObject* parent)
    : QObject(parent),
      widget(widget),
      pagesAction(new QAction(tr("Property Pages…"), this)),
      aboutAction(new QAction(tr("About…"), this)) {
  // The object names let the actions be found by name, for example with findChild.
  pagesAction->setObjectName(QStringLiteral("entryboxPropertyPages"));
  aboutAction->setObjectName(QStringLiteral("entryboxAbout"));
  connect(pagesAction, &QAction::triggered, this, &QtControlTaskMenu::EditProperties);
  connect(aboutAction, &QAction::triggered, this, &QtControlTaskMenu::ShowAbout);
}

QList<QAction*> QtControlTaskMenu::taskActions() const {
  return {pagesAction, aboutAction};
}

QStringList QtControlTaskMenu::EditableProperties(const QtInputControl& widget) {
  // The kind's own properties first, then the common ones, and the text last: a new mask
  // or new bounds would otherwise reshape a text written before them.
  QStringList own;
  QStringList common;
  const QMetaObject* meta = widget.metaObject();
  // propertyOffset is the index of QtInputControl's first own property, so QWidget's properties
  // are skipped; propertyCount is where the subclass's properties begin, and those go into `own`.
  const int first = QtInputControl::staticMetaObject.propertyOffset();
  const int ownFirst = QtInputControl::staticMetaObject.propertyCount();
  for (int i = first; i < meta->propertyCount(); ++i) {
    const QMetaProperty property = meta->property(i);
    const std::string_view name = property.name();
    // Read-only properties, those that follow the selection and Text are skipped here; Text is
    // appended once at the end.
    if (!property.isWritable() || IsRuntimeOnly(name) || name == "Text") continue;
    (i >= ownFirst ? own : common).append(QString::fromLatin1(property.name()));
  }
  return own + common + QStringList{QStringLiteral("Text")};
}

void QtControlTaskMenu::EditProperties() {
  // Runs from a menu: an error must not travel on into Designer, which cannot take it.
  const auto guarded = [this](const std::function<void()>& work) {
    try {
      work();
    } catch (const Error& e) {
      QMessageBox::warning(widget->window(), tr("Property Pages"),
                           QString::fromStdString(e.Description()));
    } catch (const std::exception& e) {
      QMessageBox::warning(widget->window(), tr("Property Pages"), QString::fromUtf8(e.what()));
    }
  };
  guarded([&] {
    // The copy is declared before the dialog, so it is destroyed after the dialog that holds
    // pointers to it.
    std::unique_ptr<QtInputControl> copy = CopyOf(*widget);
    QtPropertyDialog dialog({copy.get()}, widget->window());
    // Runs after the dialog's own Apply, which changed the copy.
    connect(&dialog.ApplyButton(), &QPushButton::clicked, this,
            [&] { guarded([&] { WriteBack(*copy); }); });
    // Cancel returns Rejected, so nothing is written back from a cancelled dialog beyond what
    // earlier Apply clicks wrote.
    if (dialog.exec() == QDialog::Accepted) WriteBack(*copy);
  });
}

void QtControlTaskMenu::ShowAbout() {
  widget->AboutBox();
}

bool QtControlTaskMenu::WriteBack(QtInputControl& copy) {
  std::vector<std::pair<QString, QVariant>> pending;
  for (const QString& name : EditableProperties(*widget)) {
    const QVariant value = copy.property(name.toLatin1().constData());
    // Only values that differ from the widget's are written, so an untouched property does not
    // become a changed entry on the form.
    if (value != widget->property(name.toLatin1().constData())) pending.emplace_back(name, value);
  }
  if (pending.empty()) return true;

  // A value can depend on another (a new minimum above the old maximum): find an order in
  // which every value takes on a trial copy, so the widget (and Designer's undo stack) only
  // ever sees writes that succeed.
  std::unique_ptr<QtInputControl> trial = CopyOf(*widget);
  std::vector<std::pair<QString, QVariant>> order;
  QString error;
  // Each pass tries every pending value on the trial copy and keeps the refused ones for the next
  // pass. Suppose Min must come first by name but the new Min is above the old Max: pass one
  // refuses Min and accepts Max, pass two accepts Min, and the order becomes Max, Min. A pass that
  // accepts nothing ends the loop, so it always stops.
  while (!pending.empty()) {
    std::vector<std::pair<QString, QVariant>> refused;
    for (auto& change : pending) {
      if (TryWrite(*trial, change.first, change.second, error))
        order.push_back(std::move(change));
      else
        refused.push_back(std::move(change));
    }
    if (refused.size() == pending.size()) {
      // Only the first refused property is named; `error` holds the text of the last refusal in
      // the pass, which may belong to a different property.
      QMessageBox::warning(widget->window(), tr("Property Pages"),
                           tr("%1 could not be set: %2").arg(refused.front().first, error));
      return false;
    }
    pending = std::move(refused);
  }

  QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(widget);
  if (form == nullptr) {
    for (const auto& [name, value] : order)
      TryWrite(*widget, name, value, error);  // took on the trial copy, so takes here
    return true;
  }
  // Through the form's cursor: undoable as one step, and saved with the form.
  QDesignerFormWindowCursorInterface* cursor = form->cursor();
  // The cursor's setProperty acts on the whole selection, so it is used only when this widget is
  // the sole selected one; otherwise setWidgetProperty targets this widget alone.
  const bool onlyThis = cursor->selectedWidgetCount() == 1 && cursor->selectedWidget(0) == widget;
  // beginCommand and endCommand group all the writes into one step on the form's undo stack.
  form->beginCommand(tr("Property Pages"));
  for (const auto& [name, value] : order) {
    if (onlyThis)
      cursor->setProperty(name, value);
    else
      cursor->setWidgetProperty(widget, name, value);
  }
  form->endCommand();
  return true;
}

QObject* QtControlTaskMenuFactory::createExtension(QObject* object, const QString& iid,
                                                   QObject* parent) const {
  if (iid != Q_TYPEID(QDesignerTaskMenuExtension)) return nullptr;
  for (const DesignerControlInfo& info : kControls) {
    // inherits matches the class name with its namespace, which is why className carries
    // "entrybox::"; any of the four then passes as a QtInputControl.
    if (object->inherits(info.className))
      return new QtControlTaskMenu(static_cast<QtInputControl*>(object), parent);
  }
  return nullptr;
}

}  // namespace entrybox
