// How a field's appearance members show on a QLineEdit.
#pragma once

#include <cstdint>

class QLineEdit;

namespace entrybox {

/// The appearance members a QLineEdit shows.
struct FieldLook {
  int16_t appearance = 1;
  int16_t alignment = 0;
  int16_t borderStyle = 1;
  int16_t mousePointer = 0;
  uint32_t backColor = 0;
  uint32_t foreColor = 0;
};

/// Shows `look` on `edit`: its frame (a 3-D border only when Appearance and BorderStyle
/// are 1), alignment, mouse pointer (0 and 99: the field's own) and colours (0: the
/// palette's).
void ApplyLook(QLineEdit& edit, const FieldLook& look);

}  // namespace entrybox
