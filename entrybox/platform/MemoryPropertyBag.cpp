/*
 * Stores properties as pairs in a vector, searched linearly by exact key. A write erases any
 * existing pair, then appends unless the value equals its default, so rewritten keys move to the
 * end.
 */
#include "entrybox/platform/MemoryPropertyBag.h"

#include <algorithm>

namespace entrybox {

Variant MemoryPropertyBag::ReadProperty(std::string_view key, const Variant& defaultValue) const {
  const auto it =
      std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == key; });
  return it == pairs.end() ? defaultValue : it->second;
}

void MemoryPropertyBag::WriteProperty(std::string_view key, const Variant& value,
                                      const Variant& defaultValue) {
  auto it =
      std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == key; });
  if (it != pairs.end()) pairs.erase(it);
  // Writing the default leaves the key absent, and reads then return the default.
  if (SameValue(value, defaultValue)) return;
  pairs.emplace_back(std::string(key), value);
}

}  // namespace entrybox
