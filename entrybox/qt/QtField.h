// The edit field on Qt: the field core shown in a QLineEdit, whose keys, focus, clicks and
// drags go through the control first, exactly as the platform delivers them.
#pragma once

#include <QPointer>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "entrybox/platform/FieldCore.h"
#include "entrybox/qt/QtKeys.h"
#include "entrybox/qt/QtLineEdit.h"

class QDrag;
class QDragMoveEvent;
class QDropEvent;
class QFocusEvent;
class QInputMethodEvent;
class QMimeData;
class QMouseEvent;

namespace entrybox {

/// The field core's adapter onto a QtLineEdit. Keys arrive as the platform delivers them:
/// a key press is KeyDown (virtual key and Shift bits), then KeyPress for each character it
/// types, a key release KeyUp; each goes through the control first, and the field acts on
/// the code the control leaves (0: nothing). The field core edits (characters, Backspace,
/// Delete, the clipboard keys, undo and redo); the QLineEdit moves the caret on the other
/// keys the control passes on, and its caret and selection moves come back into the
/// field. Geometry is kept in twips as written and shown in pixels, 15 twips to a pixel.
///
/// Its own undo, redo, word and line deletions, context menu, drag and drop and
/// middle-click paste are off: they would change the text past the control. Dragging text
/// in is a drop through the control's paste rule; dragging the selection out offers a
/// copy.
///
/// An error the control raises while handling a Qt event cannot travel through Qt; it
/// ends the handling of that event and goes to the error handler.
///
/// While the field handles a Qt event (a key, the focus, a click, a drop), the QLineEdit
/// is shown the field's state once, when the event is done or before it acts on a key
/// itself: an edit that writes the text three times lays the text out once. Hosts read the
/// field through Text() and SelStart(); only the QLineEdit's own text() lags within the
/// event.
class QtField : public FieldCore {
 public:
  /// Creates the QLineEdit as a child of `parent` (which owns it).
  QtField(QWidget* parent, Clipboard& clipboard);
  /// A field on the system clipboard.
  explicit QtField(QWidget* parent);
  ~QtField() override;

  /// The QLineEdit that shows the field.
  QtLineEdit& LineEdit() { return *edit; }

  /// Runs a KeyDown chosen from a command (the context menu) rather than typed: through
  /// the control without host events, then the field's own action, recorded in the
  /// history as a keystroke. An error goes to the error handler.
  void RunCommandKey(int16_t keyCode, int16_t shift);
  /// Where a request for the context menu goes (a right click, the Menu key, Shift+F10
  /// the control passed on), with the point to show it at; it answers whether it showed
  /// one (a right click it did not take goes on to the parent widget). None: no menu.
  void SetContextMenuHandler(std::function<bool(const QPoint&)> handler) {
    contextMenuHandler = std::move(handler);
  }
  /// Where errors raised while handling a Qt event go.
  void SetErrorHandler(std::function<void(std::exception_ptr)> handler) {
    errorHandler = std::move(handler);
  }
  /// A point of the line edit where a drop lands at caret `position` (the nearest one
  /// when the position is not in view), in the line edit's pixels.
  QPoint PointAt(int32_t position) const;
  /// Runs the drag of the selection out of the field and answers the action its target
  /// took; by default QDrag::exec. Tests put a target of their own here.
  void SetDragRunner(std::function<Qt::DropAction(QDrag&)> runner) {
    dragRunner = std::move(runner);
  }

 protected:
  void StateChanged() override;
  void LookChanged() override;
  void GeometryChanged() override;
  void EnabledChanged() override;
  void LockedChanged() override;
  void Refreshed() override;
  void ActOnOtherKey(int16_t keyCode, int16_t shift) override;
  // DEL (127, Ctrl+Backspace's text) is no character to a QLineEdit.
  bool TypesCharacter(char16_t unit) const override { return unit >= keys::kSpace && unit != 0x7F; }

 private:
  friend class QtLineEdit;

  // The QtLineEdit's events, in the controls' terms.
  void KeyPressed(QKeyEvent& event);
  void KeyReleased(QKeyEvent& event);
  void FocusIn(QFocusEvent& event);
  void FocusOut(QFocusEvent& event);
  void MousePressed(QMouseEvent& event);
  void MouseMoved(QMouseEvent& event);
  void MouseReleased(QMouseEvent& event);
  void MouseDoubleClicked(QMouseEvent& event);
  void InputMethod(QInputMethodEvent& event);
  void DragMoved(QDragMoveEvent& event, bool entering);
  void DragLeft();
  void Dropped(QDropEvent& event);
  bool ContextMenuRequested(const QPoint& globalPos);

  // Handles one Qt event: the field's state reaches the QLineEdit once, at the end, and an
  // error ends the step and goes to the error handler.
  template <typename Step>
  void Handle(Step&& step);
  // Shows the field's state in the QLineEdit: its text only when that changed, then the
  // caret and selection.
  void Show();
  // Takes the QLineEdit's caret, selection and text when it changed them itself.
  void Adopt();
  // Hands a key to the QLineEdit's own handling; an error raised inside comes out here.
  void NativeKey(QKeyEvent& key);
  static bool IsContextMenuKey(int16_t keyCode, int16_t shift);
  void MouseEvent(QMouseEvent& event, void (FieldCore::*report)(int16_t, int16_t, float, float));
  void DragOut();
  DragPoint PointOf(const QDropEvent& event) const;

  QPointer<QtLineEdit> edit;
  std::function<void(std::exception_ptr)> errorHandler;
  std::function<bool(const QPoint&)> contextMenuHandler;
  std::function<Qt::DropAction(QDrag&)> dragRunner;
  RefusedShortcuts refusedShortcuts;
  // An error raised inside the QLineEdit's own handling (from a signal), carried out of Qt.
  std::exception_ptr innerError;
  // The key event being handled, with the code and bits it arrived with.
  QKeyEvent* currentKey = nullptr;
  int16_t currentCode = 0;
  int16_t currentShift = 0;
  int eventDepth = 0;
  bool pending = false;  // the QLineEdit does not show the field's state yet
  bool showing = false;  // the QLineEdit's signals come from Show
  bool afterDoubleClick = false;
  bool pressedInside = false;
  bool dragCandidate = false;  // a press on the selection that may start a drag
  QPoint pressPoint;
  entrybox::Font shownFont;
};

}  // namespace entrybox
