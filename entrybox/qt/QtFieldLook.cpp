/*
 * Turns a field's appearance members into QLineEdit settings (frame, text alignment, mouse cursor,
 * Base and Text colours) and then asks for a repaint. A fixed switch maps pointer values to Qt
 * cursor shapes.
 */
#include "entrybox/qt/QtFieldLook.h"

#include <QApplication>
#include <QLineEdit>

#include "entrybox/qt/QtConvert.h"

namespace entrybox {

namespace {

// Some values share a shape: 1 and 4 both give the arrow, and 5 and 15 the four-way size cursor.
// Any value not listed falls back to the I-beam.
Qt::CursorShape CursorFor(int16_t pointer) {
  switch (pointer) {
    case 1:
    case 4:
      return Qt::ArrowCursor;
    case 2:
      return Qt::CrossCursor;
    case 3:
      return Qt::IBeamCursor;
    case 5:
    case 15:
      return Qt::SizeAllCursor;
    case 6:
      return Qt::SizeBDiagCursor;
    case 7:
      return Qt::SizeVerCursor;
    case 8:
      return Qt::SizeFDiagCursor;
    case 9:
      return Qt::SizeHorCursor;
    case 10:
      return Qt::UpArrowCursor;
    case 11:
      return Qt::WaitCursor;
    case 12:
      return Qt::ForbiddenCursor;
    case 13:
      return Qt::BusyCursor;
    case 14:
      return Qt::WhatsThisCursor;
    default:  // 0 the field's own, 99 a custom icon the binding does not have
      return Qt::IBeamCursor;
  }
}

}  // namespace

void ApplyLook(QLineEdit& edit, const FieldLook& look) {
  edit.setFrame(look.borderStyle == 1 && look.appearance == 1);
  static constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
  // The alignment indexes a three-entry table, so it must be 0, 1 or 2; vertical centring is added
  // in every case.
  edit.setAlignment(kAlignments[look.alignment] | Qt::AlignVCenter);
  if (look.mousePointer == 0 || look.mousePointer == 99) {
    edit.unsetCursor();
  } else {
    edit.setCursor(CursorFor(look.mousePointer));
  }
  // Only when both colours are 0 does the widget go back to an empty palette. Otherwise both roles
  // are set, and ColorFromValue is given the application's palette for this widget and the
  // matching role as its fallback.
  if (look.backColor == 0 && look.foreColor == 0) {
    edit.setPalette(QPalette());
  } else {
    const QPalette standard = QApplication::palette(&edit);
    QPalette palette = standard;
    palette.setColor(QPalette::Base, ColorFromValue(look.backColor, standard, QPalette::Base));
    palette.setColor(QPalette::Text, ColorFromValue(look.foreColor, standard, QPalette::Text));
    edit.setPalette(palette);
  }
  edit.update();
}

}  // namespace entrybox
