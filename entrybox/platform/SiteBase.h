// The part of every platform's container and site that does not depend on the toolkit:
// the services a container shares with its controls, and a site that forwards the
// control's questions to its container and keeps the control's inner size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "entrybox/base/Font.h"
#include "entrybox/platform/Clipboard.h"
#include "entrybox/platform/Clock.h"
#include "entrybox/platform/ControlEvents.h"
#include "entrybox/platform/ControlSite.h"
#include "entrybox/platform/Form.h"
#include "entrybox/platform/Locale.h"

namespace entrybox {

/// What the controls of one container share: clipboard, clock, form host, ambient font,
/// the answer to "may this bindable property change" and where notifications go.
class ContainerBase {
 public:
  ContainerBase() = default;
  ContainerBase(const ContainerBase&) = delete;
  ContainerBase& operator=(const ContainerBase&) = delete;
  virtual ~ContainerBase() = default;

  virtual entrybox::Clipboard& Clipboard() = 0;
  virtual const entrybox::Clock& Clock() const = 0;
  virtual FormHost& Forms() = 0;
  virtual Font AmbientFont() const = 0;
  /// Yes unless the container says otherwise.
  virtual bool CanPropertyChange(std::string_view /*name*/) { return true; }
  /// A control's persisted property changed; ignored unless the container records it.
  virtual void PropertyChanged(std::string_view /*name*/) {}
  /// The locale service; none unless the container has one.
  virtual const LocaleService* Locales() const { return nullptr; }
};

/// A container whose answers are set in memory and which records the property-changed
/// notifications: the headless and the browser containers, with their own services.
template <class ClipboardType, class ClockType, class FormHostType>
class MemoryContainer : public ContainerBase {
 public:
  entrybox::Clipboard& Clipboard() override { return clipboard; }
  const entrybox::Clock& Clock() const override { return clock; }
  ClockType& Clock() { return clock; }
  FormHost& Forms() override { return forms; }
  Font AmbientFont() const override { return ambientFont; }
  bool CanPropertyChange(std::string_view /*name*/) override { return allowChanges; }
  void PropertyChanged(std::string_view name) override { notified.emplace_back(name); }

  ClipboardType clipboard;
  ClockType clock;
  FormHostType forms;
  Font ambientFont{u"Sans", 8};
  /// Whether "may this bindable property change" is answered yes.
  bool allowChanges = true;
  /// Names of the property-changed notifications, in order.
  std::vector<std::string> notified;
};

/// A ControlSite's container members, forwarded to its container, and the control's inner
/// size, 2000 x 300 until set. A platform's site adds its field and button.
class SiteBase : public ControlSite {
 public:
  static constexpr double kDefaultWidth = 2000;
  static constexpr double kDefaultHeight = 300;

  SiteBase(ContainerBase& container, ControlEvents& events)
      : container(container), events(events) {}
  SiteBase(const SiteBase&) = delete;
  SiteBase& operator=(const SiteBase&) = delete;

  entrybox::Clipboard& Clipboard() override { return container.Clipboard(); }
  const entrybox::Clock& Clock() const override { return container.Clock(); }
  FormHost& Forms() override { return container.Forms(); }
  ControlEvents& Events() override { return events; }
  void PropertyChanged(std::string_view name) override { container.PropertyChanged(name); }
  bool CanPropertyChange(std::string_view name) override {
    return container.CanPropertyChange(name);
  }
  Font AmbientFont() const override { return container.AmbientFont(); }
  double ScaleWidth() const override { return width; }
  double ScaleHeight() const override { return height; }
  void Refresh() override { ++refreshCount; }
  const LocaleService* Locales() const override { return container.Locales(); }

  /// Sets the inner size; the owner then calls the control's Resize.
  virtual void SetSize(double newWidth, double newHeight) {
    width = newWidth;
    height = newHeight;
  }
  /// How often the control asked to be redrawn.
  int RefreshCount() const { return refreshCount; }

 private:
  ContainerBase& container;
  ControlEvents& events;
  double width = kDefaultWidth;
  double height = kDefaultHeight;
  int refreshCount = 0;
};

}  // namespace entrybox
