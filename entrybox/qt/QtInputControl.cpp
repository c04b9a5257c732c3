/*
 * A QWidget that hosts a control of a named kind, made by the factory, together with the site that
 * joins it to a container, a QtField and a button. The control's events come out as the widget's
 * Qt signals through Events. An error caught while Qt delivers an event goes to ReportError, which
 * keeps it for TakeError and emits ErrorRaised. TypeText feeds synthetic key events to the field.
 * The context menu is a set of actions, each of which replays a key through the field as a
 * command.
 */
#include "entrybox/qt/QtInputControl.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>
#include <stdexcept>

#include "entrybox/base/Error.h"
#include "entrybox/base/Keys.h"
#include "entrybox/controls/Factory.h"
#include "entrybox/qt/QtAccessible.h"
#include "entrybox/qt/QtConvert.h"
#include "entrybox/qt/QtKeys.h"

namespace entrybox {

// The control's events, handed on as the widget's signals.
class QtInputControl::Events : public ControlEvents {
 public:
  explicit Events(QtInputControl& owner) : owner(owner) {}

  // Handled starts false; if no slot sets it true, the control's default button action runs.
  void ButtonClick() override {
    bool Handled = false;
    emit owner.ButtonClick(Handled);
    if (!Handled) owner.ButtonClickDefault();
  }
  void Click() override { emit owner.Click(); }
  void Change() override { emit owner.Change(); }
  void DblClick() override { emit owner.DblClick(); }
  // The arguments are passed on by reference, so a change made by a directly connected slot is
  // what the control sees once the signal returns.
  void KeyDown(int16_t& KeyCode, int16_t& Shift) override { emit owner.KeyDown(KeyCode, Shift); }
  void KeyPress(int16_t& KeyAscii) override { emit owner.KeyPress(KeyAscii); }
  void KeyUp(int16_t& KeyCode, int16_t& Shift) override { emit owner.KeyUp(KeyCode, Shift); }
  void MouseDown(int16_t& Button, int16_t& Shift, float& x, float& y) override {
    emit owner.MouseDown(Button, Shift, x, y);
  }
  void MouseMove(int16_t& Button, int16_t& Shift, float& x, float& y) override {
    emit owner.MouseMove(Button, Shift, x, y);
  }
  void MouseUp(int16_t& Button, int16_t& Shift, float& x, float& y) override {
    emit owner.MouseUp(Button, Shift, x, y);
  }
  void OLECompleteDrag(int32_t& Effect) override { emit owner.OLECompleteDrag(Effect); }
  void OLEDragDrop(DataObject& Data, int32_t& Effect, int16_t& Button, int16_t& Shift, float& x,
                   float& y) override {
    emit owner.OLEDragDrop(Data, Effect, Button, Shift, x, y);
  }
  void OLEDragOver(DataObject& Data, int32_t& Effect, int16_t& Button, int16_t& Shift, float& x,
                   float& y, int16_t& State) override {
    emit owner.OLEDragOver(Data, Effect, Button, Shift, x, y, State);
  }
  void OLEGiveFeedback(int32_t& Effect, bool& DefaultCursors) override {
    emit owner.OLEGiveFeedback(Effect, DefaultCursors);
  }
  void OLESetData(DataObject& Data, int16_t& DataFormat) override {
    emit owner.OLESetData(Data, DataFormat);
  }
  void OLEStartDrag(DataObject& Data, int32_t& AllowedEffects) override {
    emit owner.OLEStartDrag(Data, AllowedEffects);
  }

 private:
  QtInputControl& owner;
};

// --- QtSite ---------------------------------------------------------------------------------

QtSite::QtSite(QtInputControl& owner, QtContainer& container)
    : SiteBase(container, *owner.events),
      owner(owner),
      container(container),
      field(&owner),
      button(&owner) {
  // Field and button share one handler, so an error from either reaches the owner's ReportError
  // and its ErrorRaised signal.
  const auto report = [&owner](std::exception_ptr error) { owner.ReportError(error); };
  field.SetErrorHandler(report);
  button.SetErrorHandler(report);
  field.SetFont(container.AmbientFont(owner));
}

void QtSite::PropertyChanged(std::string_view name) {
  // The name is converted with an explicit length because a string_view need not end in a null.
  emit owner.PropertyChanged(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

bool QtSite::CanPropertyChange(std::string_view name) {
  return owner.CanPropertyChange(
      QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

entrybox::Font QtSite::AmbientFont() const {
  return container.AmbientFont(owner);
}

void QtSite::Refresh() {
  owner.update();
}

void QtSite::SetSize(double newWidth, double newHeight) {
  SiteBase::SetSize(newWidth, newHeight);
  // resizeEvent sees the matching pixel size and leaves the twips alone.
  owner.resize(TwipsToPixels(newWidth), TwipsToPixels(newHeight));
}

// --- QtInputControl -------------------------------------------------------------------------

QtInputControl::QtInputControl(std::string_view kind, QWidget* parent, QtContainer* container)
    : QWidget(parent), kind(kind) {
  InstallAccessibility();
  // Without a container the widget makes and owns one, kept alive in ownContainer for as long as
  // the widget.
  if (container == nullptr) {
    ownContainer = std::make_unique<QtContainer>();
    container = ownContainer.get();
  }
  // Events must exist before the site, because QtSite passes *owner.events to SiteBase.
  events = std::make_unique<Events>(*this);
  site = std::make_unique<QtSite>(*this, *container);
  control = CreateControl(kind, *site);
  // An unknown kind gives no control and ends construction with std::invalid_argument.
  if (!control) throw std::invalid_argument("no control of the kind " + std::string(kind));
  // Keyboard focus given to the control goes straight to the field's line edit.
  setFocusProxy(&site->Field().LineEdit());
  site->Field().SetContextMenuHandler([this](const QPoint& at) { return ShowContextMenu(at); });
  setFocusPolicy(Qt::StrongFocus);
  resize(TwipsToPixels(site->ScaleWidth()), TwipsToPixels(site->ScaleHeight()));
}

QtInputControl::~QtInputControl() {
  // The control is destroyed before the site it was created with, whatever the members'
  // declaration order.
  control.reset();
  site.reset();
}

void QtInputControl::InitProperties() {
  // Resize follows so the layout matches the sizes just set or read.
  control->InitProperties();
  control->Resize();
}

void QtInputControl::ReadProperties(const PropertyBag& bag) {
  control->ReadProperties(bag);
  control->Resize();
}

void QtInputControl::WriteProperties(PropertyBag& bag) {
  control->WriteProperties(bag);
}

void QtInputControl::SetSizeInTwips(double width, double height) {
  // The site's SetSize records the twips and resizes the widget, whose resizeEvent then finds
  // matching pixels and returns early. Resize runs afterwards.
  site->SetSize(width, height);
  control->Resize();
}

bool QtInputControl::CanPropertyChange(const QString& /*name*/) {
  return true;
}

std::exception_ptr QtInputControl::TakeError() {
  // Clearing the stored error means each error is taken only once.
  return std::exchange(lastError, nullptr);
}

void QtInputControl::ReportError(std::exception_ptr error) {
  lastError = error;
  // An entrybox::Error keeps its number and description. Any other std::exception reports number 0
  // with its what() text, and anything else gives 0 with "unknown error".
  int number = 0;
  QString description;
  try {
    std::rethrow_exception(error);
  } catch (const entrybox::Error& e) {
    number = e.Number();
    description = QString::fromStdString(e.Description());
  } catch (const std::exception& e) {
    description = QString::fromLocal8Bit(e.what());
  } catch (...) {
    description = QStringLiteral("unknown error");
  }
  emit ErrorRaised(number, description);
}

void QtInputControl::TypeText(const QString& text) {
  QtLineEdit& target = site->Field().LineEdit();
  const auto send = [&](QKeyEvent& event) {
    QCoreApplication::sendEvent(&target, &event);
    // sendEvent does not carry the field's errors out. They reach lastError through ReportError,
    // so taking and rethrowing one here stops the typing at the first failing key.
    if (std::exception_ptr error = TakeError()) std::rethrow_exception(error);
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    const auto stroke = keys::KeystrokeFor(c);
    if (!stroke) {
      // A character with no keystroke is sent as a single press with Key_unknown and no release. A
      // high surrogate that has a following unit takes both units, so a character outside the
      // Basic Multilingual Plane arrives whole and i skips its second unit.
      const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
      send(press);
      i += length - 1;
      continue;
    }
    QKeyEvent press =
        MakeKeyEvent(QEvent::KeyPress, stroke->keyCode, stroke->shift, text.mid(i, 1));
    send(press);
    QKeyEvent release =
        MakeKeyEvent(QEvent::KeyRelease, stroke->keyCode, stroke->shift, text.mid(i, 1));
    send(release);
  }
}

QString QtInputControl::Text() const {
  return ToQString(control->Text());
}

void QtInputControl::SetText(const QString& value) {
  Set("Text", Variant(FromQString(value)));
}

QFont QtInputControl::Font() const {
  return ToQFont(control->Font(), font());
}

void QtInputControl::SetFont(const QFont& value) {
  Set("Font", Variant(FromQFont(value)));
}

QString QtInputControl::SelText() const {
  return ToQString(control->SelText());
}

void QtInputControl::SetSelText(const QString& value) {
  Set("SelText", Variant(FromQString(value)));
}

Variant QtInputControl::Get(std::string_view name) const {
  return control->GetProperty(name);
}

void QtInputControl::Set(std::string_view name, const Variant& value) {
  control->SetProperty(name, value);
}

// 2400 twips is 160 pixels at 15 twips a pixel.
QSize QtInputControl::sizeHint() const {
  // Wide enough for a grouped number or a date, as tall as a line edit.
  return {TwipsToPixels(2400), site->Field().LineEdit().sizeHint().height()};
}

void QtInputControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize size = event->size();
  // A size that converts to the site's own twips came from SetSize, so the twips are kept rather
  // than replaced by a rounded pixel round trip.
  if (size.width() == TwipsToPixels(site->ScaleWidth()) &&
      size.height() == TwipsToPixels(site->ScaleHeight())) {
    return;
  }
  // Laid out by Qt: the control's inner size follows the widget's (already this size).
  site->SiteBase::SetSize(PixelsToTwips(size.width()), PixelsToTwips(size.height()));
  // SiteBase::SetSize is called directly so the widget is not resized again from within its own
  // resizeEvent. An error from Resize cannot pass through Qt, so it is reported instead.
  try {
    control->Resize();
  } catch (...) {
    ReportError(std::current_exception());
  }
}

// --- context menu ---------------------------------------------------------------------------

QMenu* QtInputControl::CreateContextMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  QtField& field = site->Field();
  const bool editable = !control->ReadOnly();
  const int32_t length = static_cast<int32_t>(field.Text().size());
  const bool selected = field.SelLength() > 0;
  // Each item is the key it stands for, run through the control as a typed key would be.
  struct Item {
    const char* name;
    QString text;
    QKeySequence::StandardKey shortcut;
    int16_t keyCode;
    int16_t shift;
    bool enabled;
  };
  using keys::kCtrl;
  // Undo, redo, cut, paste and delete need an editable control. Paste also needs clipboard text,
  // and Select All needs text that is not already wholly selected.
  const Item items[] = {
      {"undo", tr("&Undo"), QKeySequence::Undo, keys::kKeyZ, kCtrl,
       editable && field.History().CanUndo()},
      {"redo", tr("&Redo"), QKeySequence::Redo, keys::kKeyY, kCtrl,
       editable && field.History().CanRedo()},
      {"cut", tr("Cu&t"), QKeySequence::Cut, keys::kKeyX, kCtrl, editable && selected},
      {"copy", tr("&Copy"), QKeySequence::Copy, keys::kKeyC, kCtrl, selected},
      {"paste", tr("&Paste"), QKeySequence::Paste, keys::kKeyV, kCtrl,
       editable && !site->Clipboard().GetText().empty()},
      {"delete", tr("Delete"), QKeySequence::UnknownKey, keys::kDelete, 0, editable && selected},
      {"selectAll", tr("Select All"), QKeySequence::SelectAll, keys::kKeyA, kCtrl,
       length > 0 && field.SelLength() < length},
  };
  for (const Item& item : items) {
    QString text = item.text;
    // Delete's UnknownKey gives an empty sequence, so its item carries no shortcut text after a
    // tab.
    const QKeySequence sequence(item.shortcut);
    if (!sequence.isEmpty()) {
      text += QLatin1Char('\t') + sequence.toString(QKeySequence::NativeText);
    }
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(item.name));
    action->setEnabled(item.enabled);
    const int16_t keyCode = item.keyCode;
    const int16_t shift = item.shift;
    connect(action, &QAction::triggered, this,
            [this, keyCode, shift] { site->Field().RunCommandKey(keyCode, shift); });
    // Separators after Redo and Delete split the menu into undo and redo, the clipboard and delete
    // items, and Select All.
    if (item.keyCode == keys::kKeyY || item.keyCode == keys::kDelete) menu->addSeparator();
  }
  return menu;
}

bool QtInputControl::ShowContextMenu(const QPoint& globalPos) {
  // A false return lets a right click go on to the parent widget when menus are off or the control
  // is disabled.
  if (!contextMenu || !control->Enabled()) return false;
  QMenu* menu = CreateContextMenu(this);
  // popup returns at once, and the menu deletes itself when it closes. Before it shows, the signal
  // lets a host change the items.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  emit AboutToShowContextMenu(menu);
  menu->popup(globalPos);
  return true;
}

}  // namespace entrybox
