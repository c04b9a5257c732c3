/*
 * Implements the page's field types. Each setter validates its input, stores it and calls the
 * field's handler only when the stored value really changes; that is how the pages learn of edits,
 * and why filling a page can mark it changed. ListField maps between entry indices and the numbers
 * the entries stand for, and OptionGroup hands the newly chosen index to its handler.
 */
#include "entrybox/pages/PageFields.h"

#include <utility>

#include "entrybox/base/Error.h"

namespace entrybox {

PageField::PageField(std::string name, FieldKind kind, std::u16string caption, PageRect bounds,
                     PageRect labelBounds)
    : name(std::move(name)),
      kind(kind),
      caption(std::move(caption)),
      bounds(bounds),
      labelBounds(labelBounds) {}

// Focus loss has no change check: the handler runs on every call, and nothing happens when none is
// set.
void PageField::LoseFocus() {
  if (lostFocus) lostFocus();
}

TextField::TextField(std::string name, std::u16string label, PageRect bounds, PageRect labelBounds)
    : PageField(std::move(name), FieldKind::Text, std::move(label), bounds, labelBounds) {}

void TextField::SetText(const std::u16string& value) {
  // Setting the same text twice fires the change handler only once.
  if (value == text) return;
  text = value;
  if (change) change();
}

CheckBox::CheckBox(std::string name, std::u16string caption, PageRect bounds)
    : PageField(std::move(name), FieldKind::Check, std::move(caption), bounds, {}) {}

void CheckBox::SetValue(int16_t NewValue) {
  // Only 0, 1 and 2 are accepted; -1 or 3 raises before anything is stored.
  if (NewValue < 0 || NewValue > 2) RaiseInvalidPropertyValue();
  if (NewValue == value) return;
  value = NewValue;
  if (click) click();
}

ListField::ListField(std::string name, std::u16string label, PageRect bounds, PageRect labelBounds,
                     std::vector<Entry> entries)
    : PageField(std::move(name), FieldKind::List, std::move(label), bounds, labelBounds),
      entries(std::move(entries)) {}

void ListField::SetListIndex(int32_t NewValue) {
  // -1 stands for no entry and is accepted; with 3 entries, 3 raises.
  if (NewValue < -1 || NewValue >= static_cast<int32_t>(entries.size())) {
    RaiseInvalidPropertyValue();
  }
  if (NewValue == listIndex) return;
  listIndex = NewValue;
  if (click) click();
}

int32_t ListField::IndexOfValue(double value) const {
  for (size_t i = 0; i < entries.size(); ++i) {
    // The double is compared exactly with the int value: 1.5 matches nothing and gives -1, and
    // with duplicate values the first entry wins.
    if (entries[i].value == value) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t ListField::ChosenValue() const {
  // SetListIndex keeps the index below the entry count, so only the no-choice case needs checking
  // here.
  if (listIndex < 0) RaiseInvalidPropertyValue();
  return entries[static_cast<size_t>(listIndex)].value;
}

OptionGroup::OptionGroup(std::string name, std::u16string caption, PageRect bounds,
                         std::vector<Option> options)
    : PageField(std::move(name), FieldKind::Options, std::move(caption), bounds, {}),
      options(std::move(options)) {}

void OptionGroup::SwitchOn(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(options.size())) RaiseInvalidPropertyValue();
  if (index == value) return;
  value = index;
  // The handler receives the new index, unlike the other fields' handlers, which take no argument.
  if (click) click(index);
}

}  // namespace entrybox
