// The tree of a form file's JSON, as the reader walks it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace entrybox::formfile::detail {

struct Node;
using NodeArray = std::vector<Node>;
/// Members in the file's order; names are unique.
using NodeObject = std::vector<std::pair<std::string, Node>>;
/// One JSON value. Numbers are doubles; strings are well-formed UTF-8.
struct Node {
  using Value = std::variant<std::nullptr_t, bool, double, std::string, NodeArray, NodeObject>;

  // Declared here and defined with the parser, so that a member pair's traits never need
  // the destructor of the whole variant while the pair is still incomplete (clang with
  // libstdc++ refuses that in a file that reads the tree without building one).
  Node();
  explicit Node(Value value);
  Node(Node&&) noexcept;
  Node& operator=(Node&&) noexcept;
  ~Node();

  Value value;
};

/// "null", "a Boolean", "a number", ... for a message.
const char* TypeName(const Node& node);

/// The tree of the JSON text `bytes`. Built by a SAX handler of our own rather than by
/// nlohmann's DOM, so that duplicate member names are refused (nlohmann keeps the last)
/// and a limit (depth, number of values) stops the parse where it is broken. Throws
/// Failure with the place: a line and column for text that is no JSON, a JSON pointer
/// for a broken limit or a duplicate member.
Node ParseTree(std::string_view bytes);

}  // namespace entrybox::formfile::detail
