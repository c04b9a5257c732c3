/*
 * Resolves the ambient font: a font set on the container wins, else the widget's or application's
 * font is converted.
 */
#include "entrybox/qt/QtContainer.h"

#include <QApplication>

#include "entrybox/qt/QtConvert.h"

namespace entrybox {

entrybox::Font QtContainer::AmbientFont(const QWidget& control) const {
  if (ambientFont) return *ambientFont;
  return FromQFont(control.font());
}

entrybox::Font QtContainer::AmbientFont() const {
  if (ambientFont) return *ambientFont;
  return FromQFont(QApplication::font());
}

}  // namespace entrybox
