// An in-memory text and selection with the clamping rules of a real field, for the engine
// tests: the engines see nothing more of a field.
#pragma once

#include <algorithm>
#include <string>

#include "entrybox/platform/EditText.h"

namespace entrybox {

class MemoryText : public EditText {
 public:
  std::u16string Text() const override { return text; }
  void SetText(const std::u16string& value) override {
    text = value;
    selStart = 0;
    selLength = 0;
  }
  int32_t SelStart() const override { return selStart; }
  void SetSelStart(int32_t value) override {
    selStart = std::clamp(value, 0, Length());
    selLength = 0;
  }
  int32_t SelLength() const override { return selLength; }
  void SetSelLength(int32_t value) override {
    selLength = std::clamp(value, 0, Length() - selStart);
  }
  std::u16string SelText() const override {
    return text.substr(static_cast<size_t>(selStart), static_cast<size_t>(selLength));
  }

 private:
  int32_t Length() const { return static_cast<int32_t>(text.size()); }

  std::u16string text;
  int32_t selStart = 0;
  int32_t selLength = 0;
};

}  // namespace entrybox
