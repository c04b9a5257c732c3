#include "entrybox/qt/QtField.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <cstdlib>
#include <utility>

#include "entrybox/platform/Keys.h"
#include "entrybox/qt/QtClipboard.h"
#include "entrybox/qt/QtConvert.h"
#include "entrybox/qt/QtFieldLook.h"

namespace entrybox {

namespace {

// The mouse button of an event in the controls' terms: 1 left, 2 right, 4 middle.
int16_t ButtonBits(Qt::MouseButtons buttons) {
  int16_t bits = 0;
  if (buttons & Qt::LeftButton) bits |= 1;
  if (buttons & Qt::RightButton) bits |= 2;
  if (buttons & Qt::MiddleButton) bits |= 4;
  return bits;
}

float Twips(qreal pixels) {
  return static_cast<float>(pixels * kTwipsPerPixel);
}

Clipboard& SystemClipboard() {
  // No state of its own: every field may share it.
  static QtClipboard clipboard;
  return clipboard;
}

}  // namespace

QtField::QtField(QWidget* parent) : QtField(parent, SystemClipboard()) {}

QtField::QtField(QWidget* parent, Clipboard& clipboard)
    : FieldCore(clipboard), edit(new QtLineEdit(parent)) {
  edit->field = this;
  // What the QLineEdit changes itself (the caret keys passed on, a click, a double click's
  // word) comes back into the field.
  const auto adopt = [this] {
    if (!showing) Adopt();
  };
  QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, adopt);
  QObject::connect(edit, &QLineEdit::selectionChanged, edit, adopt);
  QObject::connect(edit, &QLineEdit::textChanged, edit, adopt);
}

QtField::~QtField() {
  if (edit) edit->field = nullptr;
}

// --- showing the state ------------------------------------------------------------------------

void QtField::StateChanged() {
  if (eventDepth > 0) {
    pending = true;
    return;
  }
  Show();
}

void QtField::Show() {
  pending = false;
  const FieldState& now = State();
  const QStringView text(now.text.data(), static_cast<qsizetype>(now.text.size()));
  showing = true;
  if (QStringView(edit->text()) != text) edit->setText(text.toString());
  const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  if (now.selLength == 0) {
    if (edit->hasSelectedText() || edit->cursorPosition() != now.selStart)
      edit->setCursorPosition(now.selStart);
  } else if (start != now.selStart || edit->selectionLength() != now.selLength) {
    edit->setSelection(now.selStart, now.selLength);
  }
  showing = false;
}

void QtField::Adopt() {
  try {
    const QString text = edit->text();
    const FieldState& now = State();
    if (QStringView(text) !=
        QStringView(now.text.data(), static_cast<qsizetype>(now.text.size()))) {
      AdoptText(FromQString(text));
    }
    AdoptSelection(edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition(),
                   static_cast<int32_t>(edit->selectionLength()));
  } catch (...) {
    // Raised from inside the QLineEdit's own handling: carried out by NativeKey.
    if (!innerError) innerError = std::current_exception();
  }
}

void QtField::LookChanged() {
  ApplyLook(*edit,
            {Appearance(), Alignment(), BorderStyle(), MousePointer(), BackColor(), ForeColor()});
  if (Font() != shownFont) {
    shownFont = Font();
    edit->setFont(ToQFont(shownFont, QApplication::font(edit.data())));
  }
}

void QtField::GeometryChanged() {
  edit->setGeometry(TwipsToPixelRect(Left(), Top(), Width(), Height()));
}

void QtField::EnabledChanged() {
  edit->setEnabled(Enabled());
}

void QtField::LockedChanged() {
  edit->setReadOnly(Locked());
}

void QtField::Refreshed() {
  edit->update();
}

template <typename Step>
void QtField::Handle(Step&& step) {
  ++eventDepth;
  try {
    step();
  } catch (...) {
    if (errorHandler) errorHandler(std::current_exception());
  }
  if (--eventDepth != 0 || !pending) return;
  // Showing the text emits the QLineEdit's signals; an error from a slot goes where the
  // event's own errors go.
  try {
    Show();
  } catch (...) {
    if (errorHandler) errorHandler(std::current_exception());
  }
}

// --- keys ---------------------------------------------------------------------------------

void QtField::KeyPressed(QKeyEvent& event) {
  event.accept();
  Handle([&] {
    bool menu = false;
    if (const auto virtualKey = VirtualKeyOf(event)) {
      currentKey = &event;
      currentCode = *virtualKey;
      currentShift = ShiftBitsOf(event.modifiers());
      const keys::Keystroke left = KeyDown(currentCode, currentShift);
      currentKey = nullptr;
      menu = IsContextMenuKey(left.keyCode, left.shift);
    }
    for (const int16_t code : KeyPressCodesOf(event))
      KeyPress(code);
    if (menu) {
      if (pending) Show();
      ContextMenuRequested(edit->mapToGlobal(edit->CaretRect().bottomLeft()));
    }
  });
}

void QtField::ActOnOtherKey(int16_t keyCode, int16_t shift) {
  // The context menu comes after the key's step (KeyPressed).
  if (IsContextMenuKey(keyCode, shift)) return;
  // The key as the control left it, without its text: the characters come as KeyPress.
  QKeyEvent* original = currentKey;
  QKeyEvent passed =
      (original != nullptr && keyCode == currentCode && shift == currentShift)
          ? QKeyEvent(QEvent::KeyPress, original->key(), original->modifiers(),
                      original->nativeScanCode(), original->nativeVirtualKey(),
                      original->nativeModifiers(), QString(), original->isAutoRepeat())
          : MakeKeyEvent(QEvent::KeyPress, keyCode, shift, QString());
  if (refusedShortcuts.Matches(passed)) return;
  if (LineEditOnlyIgnores(passed)) {
    if (original != nullptr) original->setAccepted(false);
    return;
  }
  NativeKey(passed);
  // Keys the QLineEdit does not use (Enter, Escape...) go on to the dialog around it.
  if (original != nullptr) original->setAccepted(passed.isAccepted());
}

void QtField::NativeKey(QKeyEvent& key) {
  if (pending) Show();
  innerError = nullptr;
  edit->QLineEdit::keyPressEvent(&key);
  if (innerError) std::rethrow_exception(std::exchange(innerError, nullptr));
}

void QtField::KeyReleased(QKeyEvent& event) {
  event.accept();
  // An auto-repeated key sends presses only, as on the platform the controls come from.
  if (event.isAutoRepeat()) return;
  Handle([&] {
    if (const auto virtualKey = VirtualKeyOf(event)) {
      KeyUp(*virtualKey, ShiftBitsOf(event.modifiers()));
    }
  });
}

bool QtField::IsContextMenuKey(int16_t keyCode, int16_t shift) {
  constexpr int16_t kApps = 93;
  constexpr int16_t kF10 = 121;
  return (keyCode == kApps && shift == 0) || (keyCode == kF10 && shift == keys::kShift);
}

void QtField::RunCommandKey(int16_t keyCode, int16_t shift) {
  Handle([&] { CommandKeyDown(keyCode, shift); });
}

bool QtField::ContextMenuRequested(const QPoint& globalPos) {
  return contextMenuHandler && contextMenuHandler(globalPos);
}

void QtField::InputMethod(QInputMethodEvent& event) {
  event.accept();
  // A composed text arrives as its characters, each through KeyPress.
  Handle([&] {
    for (const QChar c : event.commitString())
      KeyPress(static_cast<int16_t>(c.unicode()));
  });
}

// --- focus and mouse ------------------------------------------------------------------------

void QtField::FocusIn(QFocusEvent& event) {
  // Switching windows or opening a popup leaves the focus where it was within the form.
  if (!Enabled() || event.reason() == Qt::ActiveWindowFocusReason ||
      event.reason() == Qt::PopupFocusReason) {
    return;
  }
  Handle([&] { GotFocus(); });
}

void QtField::FocusOut(QFocusEvent& event) {
  if (!Enabled() || event.reason() == Qt::ActiveWindowFocusReason ||
      event.reason() == Qt::PopupFocusReason) {
    return;
  }
  Handle([&] { LostFocus(); });
}

void QtField::MouseEvent(QMouseEvent& event,
                         void (FieldCore::*report)(int16_t, int16_t, float, float)) {
  Handle([&] {
    const int16_t button =
        ButtonBits(event.type() == QEvent::MouseMove ? event.buttons() : event.button());
    (this->*report)(button, ShiftBitsOf(event.modifiers()), Twips(event.position().x()),
                    Twips(event.position().y()));
  });
}

void QtField::MousePressed(QMouseEvent& event) {
  pressedInside = true;
  afterDoubleClick = false;
  // A press on the selection may start dragging it out; the selection stays meanwhile.
  const int at = edit->cursorPositionAt(event.position().toPoint());
  dragCandidate = event.button() == Qt::LeftButton && Enabled() && State().selLength > 0 &&
                  at >= State().selStart && at < State().selStart + State().selLength;
  pressPoint = event.position().toPoint();
  // The middle button pastes the selection on X11, past the control: not here.
  if (!dragCandidate && event.button() != Qt::MiddleButton)
    edit->QLineEdit::mousePressEvent(&event);
  MouseEvent(event, &FieldCore::MouseDown);
}

void QtField::MouseMoved(QMouseEvent& event) {
  if (dragCandidate && (event.buttons() & Qt::LeftButton) &&
      (event.position().toPoint() - pressPoint).manhattanLength() >=
          QApplication::startDragDistance()) {
    dragCandidate = false;
    pressedInside = false;
    DragOut();
    return;
  }
  if (!dragCandidate) edit->QLineEdit::mouseMoveEvent(&event);
  MouseEvent(event, &FieldCore::MouseMove);
}

void QtField::MouseReleased(QMouseEvent& event) {
  if (dragCandidate) {
    // No drag after all: the press puts the caret where it was, as a press does.
    dragCandidate = false;
    edit->setCursorPosition(edit->cursorPositionAt(event.position().toPoint()));
  } else if (event.button() != Qt::MiddleButton) {
    edit->QLineEdit::mouseReleaseEvent(&event);
  }
  MouseEvent(event, &FieldCore::MouseUp);
  // A click is a press and a release of the left button over the field; the release
  // that ends a double click is no second click.
  const bool click = event.button() == Qt::LeftButton && pressedInside && !afterDoubleClick &&
                     edit->rect().contains(event.position().toPoint());
  pressedInside = false;
  afterDoubleClick = false;
  if (click) Handle([&] { Click(); });
}

void QtField::MouseDoubleClicked(QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return;
  afterDoubleClick = true;
  pressedInside = false;
  dragCandidate = false;
  Handle([&] { DblClick(); });
}

// --- drag and drop --------------------------------------------------------------------------

QPoint QtField::PointAt(int32_t position) const {
  const int y = edit->height() / 2;
  QPoint best(0, y);
  int bestDistance = -1;
  for (int x = 0; x < edit->width(); ++x) {
    const int distance = std::abs(edit->cursorPositionAt(QPoint(x, y)) - position);
    if (bestDistance < 0 || distance < bestDistance) {
      best = QPoint(x, y);
      bestDistance = distance;
      if (distance == 0) break;
    }
  }
  return best;
}

DragPoint QtField::PointOf(const QDropEvent& event) const {
  return {ButtonBits(event.buttons()), ShiftBitsOf(event.modifiers()), Twips(event.position().x()),
          Twips(event.position().y())};
}

void QtField::DragMoved(QDragMoveEvent& event, bool entering) {
  int32_t effect = dropeffect::kNone;
  Handle([&] {
    TextDataObject data(event.mimeData()->hasText() ? FromQString(event.mimeData()->text())
                                                    : std::u16string());
    if (!event.mimeData()->hasText()) data.Clear();
    effect = DragOver(data, PointOf(event), entering ? dragstate::kEnter : dragstate::kOver);
  });
  if (effect == dropeffect::kNone) {
    event.ignore();
    return;
  }
  event.setDropAction(Qt::CopyAction);
  event.accept();
}

void QtField::DragLeft() {
  Handle([&] {
    TextDataObject data;
    data.Clear();
    DragOver(data, DragPoint{0, 0, 0, 0}, dragstate::kLeave);
  });
}

void QtField::Dropped(QDropEvent& event) {
  int32_t effect = dropeffect::kNone;
  Handle([&] {
    if (!event.mimeData()->hasText()) return;
    TextDataObject data(FromQString(event.mimeData()->text()));
    const int position = edit->cursorPositionAt(event.position().toPoint());
    effect = Drop(data, position, PointOf(event));
  });
  if (effect == dropeffect::kNone) {
    event.ignore();
    return;
  }
  // Always a copy: the source keeps its text.
  event.setDropAction(Qt::CopyAction);
  event.accept();
}

void QtField::DragOut() {
  Handle([&] {
    TextDataObject data;
    if (StartDrag(data, State().selStart, State().selLength) == dropeffect::kNone) return;
    if (pending) Show();
    auto* mime = new QMimeData;
    mime->setText(ToQString(data.GetText()));
    QDrag drag(edit.data());
    drag.setMimeData(mime);
    QObject::connect(&drag, &QDrag::actionChanged, edit, [this](Qt::DropAction action) {
      try {
        GiveFeedback(action == Qt::CopyAction ? dropeffect::kCopy : dropeffect::kNone);
      } catch (...) {
        if (errorHandler) errorHandler(std::current_exception());
      }
    });
    const Qt::DropAction action = dragRunner ? dragRunner(drag) : drag.exec(Qt::CopyAction);
    CompleteDrag(action == Qt::CopyAction ? dropeffect::kCopy : dropeffect::kNone);
  });
}

}  // namespace entrybox
