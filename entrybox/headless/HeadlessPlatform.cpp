/*
 * Clicks the headless button, shows forms, and creates sites.
 */
#include "entrybox/headless/HeadlessPlatform.h"

namespace entrybox {

void HeadlessButton::Click() {
  if (visible && events != nullptr) events->ButtonClicked();
}

void HeadlessFormHost::ShowModal(Form& form) {
  form.Load(LibraryTitle());
  // The caption is read after Load, so it is the one the form set while loading.
  shown.push_back(form.Caption());
}

// The field shares the container's clipboard and starts with its ambient font.
HeadlessSite::HeadlessSite(HeadlessContainer& container, ControlEvents& events)
    : SiteBase(container, events), field(container.clipboard, container.ambientFont) {}

std::unique_ptr<HeadlessSite> HeadlessContainer::NewSite(ControlEvents& events) {
  return std::make_unique<HeadlessSite>(*this, events);
}

}  // namespace entrybox
