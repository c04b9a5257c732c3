/*
 * A QLineEdit that forwards its input to the QtField set in its field pointer: keys, mouse, input
 * method, drags, drops and context-menu requests go to the field instead of QLineEdit's own
 * handling. Focus changes and double clicks run QLineEdit's handling first and then tell the
 * field. With no field it acts as a QLineEdit, but it refuses the middle button, drops and drags,
 * and any context menu. Painting adds a one-pixel border for the flat bordered style the field
 * reports.
 */
#include "entrybox/qt/QtLineEdit.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <limits>

#include "entrybox/qt/QtField.h"

namespace entrybox {

QtLineEdit::QtLineEdit(QWidget* parent) : QLineEdit(parent) {
  // The menu is the field's own (QtField::SetContextMenuHandler), never QLineEdit's.
  setContextMenuPolicy(Qt::DefaultContextMenu);
  // Drops and drags go through the field (QtField), never the QLineEdit's own handling.
  setAcceptDrops(true);
  // Keeps QLineEdit from starting its own drag of the selected text.
  setDragEnabled(false);
  // QLineEdit cuts texts at 32767 characters; the controls' fields have no such limit.
  setMaxLength(std::numeric_limits<int>::max() / 2);
}

QtLineEdit::~QtLineEdit() = default;

// With a field, QLineEdit's key handling does not run here; the field decides what reaches the
// text.
void QtLineEdit::keyPressEvent(QKeyEvent* event) {
  if (field != nullptr) {
    field->KeyPressed(*event);
  } else {
    QLineEdit::keyPressEvent(event);
  }
}

void QtLineEdit::keyReleaseEvent(QKeyEvent* event) {
  if (field != nullptr) {
    field->KeyReleased(*event);
  } else {
    QLineEdit::keyReleaseEvent(event);
  }
}

void QtLineEdit::focusInEvent(QFocusEvent* event) {
  // The base runs first so the line edit has its focus state before the field acts on it.
  QLineEdit::focusInEvent(event);
  if (field != nullptr) field->FocusIn(*event);
}

void QtLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (field != nullptr) field->FocusOut(*event);
}

void QtLineEdit::mousePressEvent(QMouseEvent* event) {
  if (field != nullptr) {
    field->MousePressed(*event);
  } else if (event->button() != Qt::MiddleButton) {
    // The middle button pastes the selection on X11, past the control: not here.
    QLineEdit::mousePressEvent(event);
  }
}

void QtLineEdit::mouseMoveEvent(QMouseEvent* event) {
  if (field != nullptr) {
    field->MouseMoved(*event);
  } else {
    QLineEdit::mouseMoveEvent(event);
  }
}

void QtLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (field != nullptr) {
    field->MouseReleased(*event);
  } else if (event->button() != Qt::MiddleButton) {
    QLineEdit::mouseReleaseEvent(event);
  }
}

void QtLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  // The base's double-click handling, such as selecting a word, comes before the field is told.
  QLineEdit::mouseDoubleClickEvent(event);
  if (field != nullptr) field->MouseDoubleClicked(*event);
}

void QtLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  // Accepted only when the field shows its menu; otherwise the ignored event goes on to the parent
  // widget.
  event->setAccepted(field != nullptr && field->ContextMenuRequested(event->globalPos()));
}

void QtLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (field != nullptr) {
    field->InputMethod(*event);
  } else {
    QLineEdit::inputMethodEvent(event);
  }
}

void QtLineEdit::dragEnterEvent(QDragEnterEvent* event) {
  if (field != nullptr) {
    field->DragMoved(*event, true);
  } else {
    // Ignoring the enter means Qt sends no move or drop to this widget for the drag.
    event->ignore();
  }
}

void QtLineEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (field != nullptr) {
    field->DragMoved(*event, false);
  } else {
    event->ignore();
  }
}

void QtLineEdit::dragLeaveEvent(QDragLeaveEvent* event) {
  if (field != nullptr) field->DragLeft();
  // A leave is accepted whether or not a field is set.
  event->accept();
}

void QtLineEdit::dropEvent(QDropEvent* event) {
  if (field != nullptr) {
    field->Dropped(*event);
  } else {
    event->ignore();
  }
}

void QtLineEdit::paintEvent(QPaintEvent* event) {
  // The border is drawn after the base paint so it lies on top. The -1 adjustment keeps the pen
  // inside the widget: a 100x20 field gets its line at x 0..99 and y 0..19.
  QLineEdit::paintEvent(event);
  // A flat field with a border: one plain line in the text colour.
  if (field != nullptr && field->BorderStyle() == 1 && field->Appearance() == 0) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace entrybox
