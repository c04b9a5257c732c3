// The QLineEdit that shows a QtField: it hands its events to the field and draws.
#pragma once

#include <QLineEdit>

namespace entrybox {

class QtField;

/// The QLineEdit that QtField drives. It hands its events to the field; on its own it
/// only draws and acts on what the field passes back. Without a field it is a plain
/// QLineEdit.
class QtLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit QtLineEdit(QWidget* parent);
  ~QtLineEdit() override;

  /// Where the caret is drawn, in the line edit's pixels.
  QRect CaretRect() const { return cursorRect(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class QtField;
  QtField* field = nullptr;
};

}  // namespace entrybox
