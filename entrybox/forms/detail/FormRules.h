// What the form-file writer, the tree builder, the reader and the save share: how a
// broken rule is reported (a place in the file and a reason), how file text is shown in
// a message, and the rules that saving and loading both enforce. Used only inside the
// forms library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "entrybox/forms/FormFile.h"

namespace entrybox::formfile::detail {

/// A rule broken at a place in the file; turned into FormFileError where the file is known.
struct Failure {
  /// A JSON pointer, a line and column, or "" for the whole file.
  std::string place;
  std::string reason;
};

/// The value of the file's "format" member.
inline constexpr const char* kFormat = "entrybox-form";
/// The kinds, as a message lists them.
inline constexpr const char* kKindList = R"("long", "real", "date" or "mask")";

/// True for "long", "real", "date" and "mask".
bool IsKind(std::string_view kind);

/// s for a message: control characters and bytes that are not UTF-8 as \xNN.
std::string Printable(std::string_view s);
/// s for a message, printable and in double quotes.
std::string Quoted(std::string_view s);
/// One reference token of a JSON pointer ("/" and the name, "~" and "/" escaped).
std::string Token(std::string_view name);
std::string Token(std::size_t index);
/// The system's message for an errno value.
std::string SystemMessage(int error);

/// Failure when a name or key is longer than kMaxNameBytes; `what` names it.
void CheckName(std::string_view name, const std::string& place, const char* what);
/// Failure when a text is longer than kMaxTextLength code units.
void CheckTextLength(std::size_t length, const std::string& place);
/// Failure for a part that is not finite, or a negative width or height.
void CheckGeometry(const ControlGeometry& g, const std::string& place);

}  // namespace entrybox::formfile::detail
