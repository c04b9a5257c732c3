/*
 * Keeps a property page's selected controls in memory and passes selection changes and
 * confirmations to its events, when any are set.
 */
#include "entrybox/headless/HeadlessPageHost.h"

#include <utility>

#include "entrybox/base/Error.h"

namespace entrybox {

void HeadlessPageHost::Select(std::vector<PropertyAccess*> controls) {
  selection = std::move(controls);
  if (events != nullptr) events->SelectionChanged();
}

PropertyAccess& HeadlessPageHost::SelectedControl(size_t index) {
  if (index >= selection.size()) throw Error(9, "Subscript out of range");
  return *selection[index];
}

void HeadlessPageHost::Confirm() {
  // Without events, changed stays set, so a later Confirm that has events still applies.
  if (!changed || events == nullptr) return;
  events->ApplyChanges();
  changed = false;
}

}  // namespace entrybox
