// The text and selection of an edit field: all that the editing engines see of it.
//
// Positions are 0-based code-unit counts here; the editing logic works with 1-based
// positions on top of them. Writing Text puts the caret at 0 with no selection.
#pragma once

#include <cstdint>
#include <string>

namespace entrybox {

/// A single line of text with a caret and a selection, as the engines edit it.
class EditText {
 public:
  virtual ~EditText() = default;

  /// The whole content. Setting it replaces everything, puts the caret at 0 and
  /// raises Change.
  virtual std::u16string Text() const = 0;
  virtual void SetText(const std::u16string& value) = 0;
  /// Caret, 0-based; setting it clamps to 0..length and clears the selection.
  virtual int32_t SelStart() const = 0;
  virtual void SetSelStart(int32_t value) = 0;
  /// Selected characters after SelStart; setting it clamps to the text after SelStart.
  virtual int32_t SelLength() const = 0;
  virtual void SetSelLength(int32_t value) = 0;
  /// The selected characters.
  virtual std::u16string SelText() const = 0;

 protected:
  EditText() = default;
  EditText(const EditText&) = default;
  EditText& operator=(const EditText&) = default;
};

}  // namespace entrybox
