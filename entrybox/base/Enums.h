// Enumerations of the controls' common properties.
#pragma once

#include <cstdint>

namespace entrybox {

enum twAppearance : int32_t { twFlat = 0, tw3d = 1 };
enum twAlignment : int32_t { twLeftJustify = 0, twRightJustify = 1, twCenter = 2 };
enum twBorderStyle : int32_t { twNone = 0, twFixedSingle = 1 };
enum twMousePointer : int32_t {
  twDefault = 0,
  twArrow = 1,
  twCrosshair = 2,
  twlbeam = 3,
  twIconPointer = 4,
  twSizePointer = 5,
  twSizeNESW = 6,
  twSizeNS = 7,
  twSizeNWSE = 8,
  twSizeWE = 9,
  twUpArrow = 10,
  twHourGlass = 11,
  twNoDrop = 12,
  twArrowHourGlass = 13,
  twArrowQuestion = 14,
  twSizeAll = 15,
  twCustom = 99
};

/// Whether a number is a member of the enumeration: the fields refuse any other with
/// error 380.
constexpr bool IsAppearance(int32_t value) {
  return value == twFlat || value == tw3d;
}
constexpr bool IsAlignment(int32_t value) {
  return value >= twLeftJustify && value <= twCenter;
}
constexpr bool IsBorderStyle(int32_t value) {
  return value == twNone || value == twFixedSingle;
}
constexpr bool IsMousePointer(int32_t value) {
  return (value >= twDefault && value <= twSizeAll) || value == twCustom;
}

}  // namespace entrybox
