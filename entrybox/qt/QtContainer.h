// What the Qt controls of one form share.
#pragma once

#include <QWidget>
#include <optional>

#include "entrybox/base/Font.h"
#include "entrybox/platform/SiteBase.h"
#include "entrybox/qt/QtClipboard.h"
#include "entrybox/qt/QtClock.h"
#include "entrybox/qt/QtFormHost.h"

namespace entrybox {

/// The services the Qt controls of a form share: clipboard, clock, form host and ambient
/// font. A control made without a container gets one of its own. Property notifications
/// and "may this property change" go to each control's widget instead (signals, virtuals).
class QtContainer : public ContainerBase {
 public:
  QtContainer() = default;

  entrybox::Clipboard& Clipboard() override { return clipboard; }
  const entrybox::Clock& Clock() const override { return clock; }
  QtClock& Clock() { return clock; }
  FormHost& Forms() override { return forms; }

  /// The ambient font of `control`: the one set here, else the widget's own font (which
  /// it inherits from its parent).
  entrybox::Font AmbientFont(const QWidget& control) const;
  /// The font set here, else the application's.
  entrybox::Font AmbientFont() const override;
  void SetAmbientFont(std::optional<entrybox::Font> font) { ambientFont = std::move(font); }

 private:
  QtClipboard clipboard;
  QtClock clock;
  QtFormHost forms;
  std::optional<entrybox::Font> ambientFont;
};

}  // namespace entrybox
