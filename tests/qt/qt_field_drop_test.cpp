// Drag and drop on the Qt field: Qt's own drag events go through the control as a paste
// at the drop point does, and dragging the selection out offers a copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "entrybox/qt/QtClipboard.h"
#include "entrybox/qt/QtControls.h"

namespace entrybox {
namespace {

// Records the control's drag events and Change, as a host's slots see them.
struct DragRecorder {
  explicit DragRecorder(QtInputControl& control) {
    QObject::connect(&control, &QtInputControl::Change, [this] { events.push_back("Change"); });
    QObject::connect(
        &control, &QtInputControl::OLEDragOver,
        [this](DataObject&, qint32& effect, qint16&, qint16&, float&, float&, qint16& state) {
          events.push_back("OLEDragOver(" + std::to_string(effect) + "," + std::to_string(state) +
                           ")");
        });
    QObject::connect(&control, &QtInputControl::OLEDragDrop,
                     [this](DataObject&, qint32& effect, qint16&, qint16&, float&, float&) {
                       events.push_back("OLEDragDrop(" + std::to_string(effect) + ")");
                     });
    QObject::connect(&control, &QtInputControl::OLEStartDrag,
                     [this](DataObject& data, qint32& allowed) {
                       events.push_back("OLEStartDrag(" + std::to_string(allowed) + ")");
                       dragged = data.GetText();
                     });
    QObject::connect(&control, &QtInputControl::OLECompleteDrag, [this](qint32& effect) {
      events.push_back("OLECompleteDrag(" + std::to_string(effect) + ")");
    });
  }
  std::string Take() {
    std::string all;
    for (const auto& e : events)
      all += (all.empty() ? "" : " ") + e;
    events.clear();
    return all;
  }
  std::vector<std::string> events;
  std::u16string dragged;
};

// A drag of `text` entering the line edit and dropped at caret `position`, as Qt delivers
// it; whether the line edit took the drop.
bool DropText(QtInputControl& box, const QString& text, int position) {
  QtLineEdit& edit = box.Field().LineEdit();
  QMimeData data;
  data.setText(text);
  const QPoint at = box.Field().PointAt(position);
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&edit, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(&edit, &drop);
  return drop.isAccepted();
}

TEST(QtFieldDrop, ADropIsThePasteAtTheDropPoint) {
  struct Row {
    const char* name;
    QString text;
    int position;
    bool readOnly;
    bool taken;
    QString shown;
    const char* events;
  };
  const Row rows[] = {
      {"a number between the digits", "42", 1, false, true, "142",
       "OLEDragOver(1,0) OLEDragDrop(1) Change Change"},
      {"a negative number", "-5", 0, false, true, "1", "OLEDragOver(1,0) OLEDragDrop(1) Change"},
      {"read-only", "2", 1, true, false, "1", "OLEDragOver(0,0)"},
  };
  for (const Row& row : rows) {
    QtLong box;
    box.SetText("1");
    box.SetReadOnly(row.readOnly);
    QtClipboard().SetText(u"kept");
    DragRecorder recorder(box);
    EXPECT_EQ(DropText(box, row.text, row.position), row.taken) << row.name;
    EXPECT_EQ(recorder.Take(), row.events) << row.name;
    EXPECT_EQ(box.Field().LineEdit().text(), row.shown) << row.name;
    EXPECT_EQ(QtClipboard().GetText(), u"kept") << row.name;
  }
}

TEST(QtFieldDrop, UndoTakesBackADropAsOneStep) {
  QtMask box;
  box.SetMask("(###) ###-####");
  box.SetText("5554");
  box.Field().ClearHistory();
  ASSERT_TRUE(DropText(box, "123", 6));
  EXPECT_EQ(box.Field().LineEdit().text(), QStringLiteral("(555) 123-4___"));
  box.Field().RunCommandKey(90, 2);
  EXPECT_EQ(box.Field().LineEdit().text(), QStringLiteral("(555) 4__-____"));
  EXPECT_FALSE(box.Field().History().CanUndo());
}

// Pressing on the selection and moving starts a drag of it; the target takes a copy and
// the field keeps its text. A press that does not move puts the caret down instead.
TEST(QtFieldDrop, DraggingTheSelectionOutOffersACopy) {
  QtLong box;
  box.resize(300, 30);
  box.SetText("1234");
  box.Field().SetSelStart(1);
  box.Field().SetSelLength(3);
  QString carried;
  box.Field().SetDragRunner([&](QDrag& drag) {
    carried = drag.mimeData()->text();
    return Qt::CopyAction;
  });
  DragRecorder recorder(box);
  QtLineEdit& edit = box.Field().LineEdit();
  const QPointF from = box.Field().PointAt(3);
  const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, edit.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&edit, &event);
  };
  mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
  mouse(QEvent::MouseMove, from + QPointF(QApplication::startDragDistance() + 5, 0),
        Qt::LeftButton);
  EXPECT_EQ(recorder.Take(), "OLEStartDrag(1) OLECompleteDrag(1)");
  EXPECT_EQ(carried, QStringLiteral(",23"));
  EXPECT_EQ(box.Field().Text(), u"1,234");

  box.Field().SetSelStart(1);
  box.Field().SetSelLength(3);
  mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, from, Qt::NoButton);
  EXPECT_EQ(recorder.Take(), "");
  EXPECT_EQ(box.Field().SelLength(), 0);
}

}  // namespace
}  // namespace entrybox
