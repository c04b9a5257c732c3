// A property bag in memory, for hosts that keep a control's properties themselves
// (designers, form files, pages, tests).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entrybox/base/Variant.h"
#include "entrybox/platform/PropertyBag.h"

namespace entrybox {

/// A property bag in memory: pairs kept in write order, defaults not stored.
class MemoryPropertyBag : public PropertyBag {
 public:
  MemoryPropertyBag() = default;
  explicit MemoryPropertyBag(std::vector<std::pair<std::string, Variant>> pairs)
      : pairs(std::move(pairs)) {}

  Variant ReadProperty(std::string_view key, const Variant& defaultValue) const override;
  /// Rewriting a key moves it to the end; writing its default removes it.
  void WriteProperty(std::string_view key, const Variant& value,
                     const Variant& defaultValue) override;

  const std::vector<std::pair<std::string, Variant>>& Pairs() const { return pairs; }

 private:
  std::vector<std::pair<std::string, Variant>> pairs;
};

}  // namespace entrybox
