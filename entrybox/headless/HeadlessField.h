// The headless reference edit field: the field core in memory.
#pragma once

#include "entrybox/platform/FieldCore.h"

namespace entrybox {

/// In-memory edit field: the field core with nothing to show. Keystrokes, focus, clicks
/// and drops arrive through the FieldCore members (KeyDown, KeyPress, KeyUp, GotFocus,
/// Click, Drop...) as the platform delivers them; caret keys move the caret in memory.
class HeadlessField : public FieldCore {
 public:
  explicit HeadlessField(Clipboard& clipboard, entrybox::Font font = {})
      : FieldCore(clipboard, std::move(font)) {}

  /// How often Refresh was called.
  int RefreshCount() const { return refreshCount; }

 protected:
  void Refreshed() override { ++refreshCount; }

 private:
  int refreshCount = 0;
};

}  // namespace entrybox
