/*
 * Drives the entry control through real Qt widgets, so that script commands arrive as genuine Qt
 * events. QtScriptPlatform makes one ScriptWidget per control and wraps it in a QtScriptControl.
 * That wrapper turns keystrokes, focus changes and clicks into QKeyEvent, QFocusEvent and
 * QMouseEvent objects sent straight to the line edit or tool button, and forwards the widget's
 * signals to the script's ControlEvents. The shared ScriptContainer holds the answer a script sets
 * for property changes and collects notifications and the titles of forms shown, which its form
 * host closes unattended. A QApplication must exist first; QtScriptApplication creates one when
 * none does.
 */
#include "QtScriptPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <stdexcept>
#include <utility>

#include "entrybox/qt/QtConvert.h"
#include "entrybox/qt/QtInputControl.h"
#include "entrybox/qt/QtKeys.h"

namespace entrybox::script {

namespace {

// Shows forms as real modal dialogs and closes each as its user would: with OK.
class ScriptFormHost : public QtFormHost {
 public:
  std::vector<std::u16string> shown;

 protected:
  // The title is recorded before the dialog runs, so a form is listed however it closes.
  void Run(QDialog& dialog) override {
    shown.push_back(FromQString(dialog.windowTitle()));
    // The zero-delay timer fires once exec() has started its event loop. It clicks cmdOK when the
    // dialog has one and rejects a dialog still visible after that, so exec() always returns.
    // Using the dialog as context drops the timer if the dialog goes first.
    QTimer::singleShot(0, &dialog, [&dialog] {
      if (auto* ok = dialog.findChild<QAbstractButton*>(QStringLiteral("cmdOK"))) ok->click();
      if (dialog.isVisible()) dialog.reject();
    });
    dialog.exec();
  }
};

// The container of a script: the ambient font and the answers the scenario format
// fixes, and the record of notifications and forms.
class ScriptContainer : public QtContainer {
 public:
  // Every script control starts from the same ambient font, so layouts print alike from run to
  // run.
  ScriptContainer() { SetAmbientFont(entrybox::Font{u"Sans", 8}); }
  FormHost& Forms() override { return forms; }

  ScriptFormHost forms;
  // Set by `container deny|allow Text` and read by each widget's CanPropertyChange.
  bool allowChanges = true;
  // Filled through each control's PropertyChanged connection, in the order the notifications
  // arrive.
  std::vector<std::string> notified;
};

class ScriptWidget : public QtInputControl {
 public:
  ScriptWidget(std::string_view kind, ScriptContainer& container)
      : QtInputControl(kind, nullptr, &container), container(container) {}
  // The container gives the same answer for every property, whatever its name.
  bool CanPropertyChange(const QString& /*name*/) override { return container.allowChanges; }

 private:
  ScriptContainer& container;
};

class QtScriptControl : public SiteScriptControl {
 public:
  QtScriptControl(std::unique_ptr<ScriptWidget> control, ControlEvents& events,
                  ScriptContainer& container)
      : widget(std::move(control)) {
    Attach(widget->Control(), widget->Site());
    ConnectEvents(events);
    // The widget is the connection's context, so the connection ends with the widget; the
    // container must outlive it.
    QObject::connect(
        widget.get(), &QtInputControl::PropertyChanged, widget.get(),
        [&container](const QString& name) { container.notified.push_back(name.toStdString()); });
  }

  void Keystroke(const std::optional<keys::Keystroke>& key, const std::u16string& chars) override {
    const QString text = ToQString(chars);
    // Only a press is sent, with Key_unknown and the text, so the control sees the characters with
    // no key code.
    if (!key) {
      // A character no key types: a key event that carries the text alone.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
      Send(LineEdit(), press);
      return;
    }
    // A known key gives a press and a release, both carrying the text, as a physical keyboard
    // would.
    QKeyEvent press = MakeKeyEvent(QEvent::KeyPress, key->keyCode, key->shift, text);
    Send(LineEdit(), press);
    QKeyEvent release = MakeKeyEvent(QEvent::KeyRelease, key->keyCode, key->shift, text);
    Send(LineEdit(), release);
  }
  void KeyDown(int16_t code, int16_t shift) override {
    // A raw KeyDown carries no text, so it types no character by itself.
    QKeyEvent press = MakeKeyEvent(QEvent::KeyPress, code, shift, QString());
    Send(LineEdit(), press);
  }
  void KeyPress(int16_t code) override {
    // A raw KeyPress is a Key_unknown press whose text is the code as one UTF-16 unit, e.g. 65
    // gives "A".
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                    QString(QChar(static_cast<char16_t>(code))));
    Send(LineEdit(), press);
  }
  void KeyUp(int16_t code, int16_t shift) override {
    QKeyEvent release = MakeKeyEvent(QEvent::KeyRelease, code, shift, QString());
    Send(LineEdit(), release);
  }
  // The user cannot move the focus into a disabled field.
  void Focus() override {
    if (!LineEdit().isEnabled()) return;
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    Send(LineEdit(), in);
  }
  void Blur() override {
    // Blur is skipped on a disabled field, just as Focus is.
    if (!LineEdit().isEnabled()) return;
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    Send(LineEdit(), out);
  }
  // A click where the caret stands, so that the click itself moves nothing.
  void ClickField() override {
    // The center of the caret rectangle, in line-edit coordinates.
    const QPointF at = QRectF(LineEdit().CaretRect()).center();
    Mouse(LineEdit(), QEvent::MouseButtonPress, at);
    Mouse(LineEdit(), QEvent::MouseButtonRelease, at);
  }
  void DblClickField() override {
    const QPointF at = QRectF(LineEdit().CaretRect()).center();
    // Only the double-click and its release are sent; no single press comes before them.
    Mouse(LineEdit(), QEvent::MouseButtonDblClick, at);
    Mouse(LineEdit(), QEvent::MouseButtonRelease, at);
  }
  void ClickButton() override {
    QToolButton& button = widget->Button().ToolButton();
    // A hidden button cannot be clicked, so nothing is sent.
    if (button.isHidden()) return;
    const QPointF at = QRectF(button.rect()).center();
    Mouse(button, QEvent::MouseButtonPress, at);
    Mouse(button, QEvent::MouseButtonRelease, at);
  }

 private:
  QtLineEdit& LineEdit() { return widget->Field().LineEdit(); }

  // Sends an event through the application; an error the control raised while handling
  // it comes out here.
  void Send(QWidget& target, QEvent& event) {
    // sendEvent delivers synchronously, so the control has finished with the event before
    // TakeError is checked.
    QCoreApplication::sendEvent(&target, &event);
    if (std::exception_ptr error = widget->TakeError()) std::rethrow_exception(error);
  }

  void Mouse(QWidget& target, QEvent::Type type, QPointF at) {
    // Press and double-click report the left button held; the release reports none, as Qt's
    // buttons() leaves out the button being released.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, target.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    Send(target, event);
  }

  void ConnectEvents(ControlEvents& events) {
    QtInputControl* w = widget.get();
    // Each lambda takes the signal's arguments by reference and passes them on, so a handler that
    // changes a code, such as EventRecorder zeroing KeyCode, changes what the widget goes on with.
    // The events object must outlive the widget.
    QObject::connect(w, &QtInputControl::ButtonClick, w, [&events] { events.ButtonClick(); });
    QObject::connect(w, &QtInputControl::Click, w, [&events] { events.Click(); });
    QObject::connect(w, &QtInputControl::Change, w, [&events] { events.Change(); });
    QObject::connect(w, &QtInputControl::DblClick, w, [&events] { events.DblClick(); });
    QObject::connect(w, &QtInputControl::KeyDown, w,
                     [&events](qint16& code, qint16& shift) { events.KeyDown(code, shift); });
    QObject::connect(w, &QtInputControl::KeyPress, w,
                     [&events](qint16& code) { events.KeyPress(code); });
    QObject::connect(w, &QtInputControl::KeyUp, w,
                     [&events](qint16& code, qint16& shift) { events.KeyUp(code, shift); });
    QObject::connect(
        w, &QtInputControl::MouseDown, w,
        [&events](qint16& b, qint16& s, float& x, float& y) { events.MouseDown(b, s, x, y); });
    QObject::connect(
        w, &QtInputControl::MouseMove, w,
        [&events](qint16& b, qint16& s, float& x, float& y) { events.MouseMove(b, s, x, y); });
    QObject::connect(
        w, &QtInputControl::MouseUp, w,
        [&events](qint16& b, qint16& s, float& x, float& y) { events.MouseUp(b, s, x, y); });
  }

  std::unique_ptr<ScriptWidget> widget;
};

class QtScriptPlatform : public ContainerScriptPlatform<ScriptContainer> {
 public:
  QtScriptPlatform() {
    // A QCoreApplication is not enough, since the controls are widgets.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
      throw std::logic_error("the Qt platform needs a QApplication");
    }
    // Every script starts with an empty clipboard.
    container.Clipboard().SetText(u"");
  }

  std::string_view Name() const override { return "qt"; }
  std::unique_ptr<ScriptControl> NewControl(std::string_view kind, ControlEvents& events) override {
    std::unique_ptr<ScriptWidget> widget;
    try {
      // A kind the widget cannot make ends in std::invalid_argument; returning null lets Runner
      // report it as an unknown kind.
      widget = std::make_unique<ScriptWidget>(kind, container);
    } catch (const std::invalid_argument&) {
      return nullptr;
    }
    return std::make_unique<QtScriptControl>(std::move(widget), events, container);
  }
};

}  // namespace

std::unique_ptr<ScriptPlatform> MakeQtPlatform() {
  return std::make_unique<QtScriptPlatform>();
}

QtScriptApplication::QtScriptApplication() {
  // An application the caller already made is reused; only when none exists is one created and
  // owned here.
  if (QCoreApplication::instance() != nullptr) return;
  // When no Qt platform plugin is chosen, scripts run offscreen and need no display; a value
  // already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  application = std::make_unique<QApplication>(argc, argv);
}

QtScriptApplication::~QtScriptApplication() = default;

}  // namespace entrybox::script
