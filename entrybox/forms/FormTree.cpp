/*
 * Turns JSON bytes into a Node tree through nlohmann's SAX interface. TreeBuilder receives each
 * event and appends the value to the container on top of its frame stack. At the first broken rule
 * it records a Failure and returns false, which stops the parse. The frames hold pointers into the
 * tree being built, plus each object's current key and the names seen so far, so the JSON pointer
 * of any value can be rebuilt from them. ParseTree runs the builder and turns a recorded failure,
 * a bare false or a library exception into a thrown Failure.
 */
#include "entrybox/forms/detail/FormTree.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_set>

#include "entrybox/forms/FormFile.h"
#include "entrybox/forms/detail/FormRules.h"

namespace entrybox::formfile::detail {

namespace {

// Builds the Node tree and stops at the first limit broken, remembering where.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit TreeBuilder(std::string_view bytes) : bytes(bytes) {}

  bool null() override { return Add(Node{nullptr}) != nullptr; }
  bool boolean(bool v) override { return Add(Node{v}) != nullptr; }
  bool number_integer(number_integer_t v) override {
    return Add(Node{static_cast<double>(v)}) != nullptr;
  }
  bool number_unsigned(number_unsigned_t v) override {
    return Add(Node{static_cast<double>(v)}) != nullptr;
  }
  bool number_float(number_float_t v, const string_t& /*text*/) override {
    // A value that is not finite is refused, so every number stored in the tree is finite; the
    // place is where the value would have gone.
    if (!std::isfinite(v)) return Fail(SlotPointer(), "number out of range");
    return Add(Node{v}) != nullptr;
  }
  bool string(string_t& v) override { return Add(Node{std::move(v)}) != nullptr; }
  bool binary(binary_t& /*v*/) override { return Fail(SlotPointer(), "binary value"); }
  bool start_object(std::size_t /*size*/) override { return Open(Node{NodeObject{}}); }
  bool key(string_t& v) override {
    Frame& frame = frames.back();
    // Each object frame keeps the names seen so far, so a second member with the same name stops
    // the parse; its place is the object's pointer plus the repeated name.
    if (!frame.keys.insert(v).second) {
      return Fail(FramePointer(frames.size()) + Token(v), "duplicate member " + Quoted(v));
    }
    frame.key = std::move(v);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t /*size*/) override { return Open(Node{NodeArray{}}); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                   const nlohmann::detail::exception& ex) override {
    // A syntax error has no place in the tree, so it is placed by line and column of the byte
    // where nlohmann stopped.
    failure = Failure{Position(position), Reason(ex.what())};
    return false;
  }

  Node root;
  std::optional<Failure> failure;

 private:
  struct Frame {
    Node* node;
    std::string key;                       // objects: the member being read
    std::unordered_set<std::string> keys;  // objects: the members read so far
  };

  bool Fail(std::string place, std::string reason) {
    failure = Failure{std::move(place), std::move(reason)};
    return false;
  }

  // The pointer of the value that the innermost `depth` frames lead to.
  std::string FramePointer(size_t depth) const {
    std::string out;
    // Frame i+1 is the value frame i is reading: the last element pushed in an array, or the
    // member named by key in an object. With frames for an object reading "controls" and for its
    // array, depth 2 gives "/controls".
    for (size_t i = 0; i + 1 < depth; ++i) {
      const Node& node = *frames[i].node;
      if (const auto* array = std::get_if<NodeArray>(&node.value)) {
        out += Token(array->size() - 1);
      } else {
        out += Token(frames[i].key);
      }
    }
    return out;
  }

  // The pointer of the value about to be added.
  std::string SlotPointer() const {
    // Before the root value there is no container, so the slot is the empty pointer. An array
    // slot's index is the array's current size, e.g. "/controls/3" when three controls are already
    // in.
    if (frames.empty()) return "";
    std::string out = FramePointer(frames.size());
    const Node& node = *frames.back().node;
    if (const auto* array = std::get_if<NodeArray>(&node.value)) {
      out += Token(array->size());
    } else {
      out += Token(frames.back().key);
    }
    return out;
  }

  Node* Add(Node node) {
    // count covers every value, containers included, the same way the writer's CountValues counts.
    if (++count > formfile::kMaxValues) {
      Fail(SlotPointer(), "more than " + std::to_string(formfile::kMaxValues) + " JSON values");
      return nullptr;
    }
    if (frames.empty()) {
      root = std::move(node);
      return &root;
    }
    Frame& frame = frames.back();
    // The returned pointer stays valid while its frame is open, because SAX events nest: a
    // container gets no new element until its child's frame has been popped.
    if (auto* array = std::get_if<NodeArray>(&frame.node->value)) {
      array->push_back(std::move(node));
      return &array->back();
    }
    auto& object = std::get<NodeObject>(frame.node->value);
    object.emplace_back(frame.key, std::move(node));
    return &object.back().second;
  }

  bool Open(Node node) {
    // The depth check comes before Add, so a container that is too deep is neither counted nor
    // added.
    if (frames.size() >= formfile::kMaxDepth) {
      return Fail(SlotPointer(),
                  "nested deeper than " + std::to_string(formfile::kMaxDepth) + " levels");
    }
    Node* added = Add(std::move(node));
    if (added == nullptr) return false;
    frames.push_back(Frame{added, {}, {}});
    return true;
  }

  bool Close() {
    frames.pop_back();
    return true;
  }

  // "line L, column C (byte B)" for the 1-based position of the last byte read.
  std::string Position(size_t position) const {
    const size_t last = std::min(position, bytes.size());  // bytes before the one at fault
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i + 1 < last; ++i) {
      if (bytes[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(position - lineStart) +
           " (byte " + std::to_string(position) + ")";
  }

  // nlohmann's message without its prefix and position, which the place already gives.
  static std::string Reason(std::string_view what) {
    // The bracketed exception id is cut first. A message that then starts with "parse error" also
    // loses everything up to its first ": ", the part that repeats the position.
    if (const size_t close = what.find("] "); close != std::string_view::npos) {
      what.remove_prefix(close + 2);
    }
    if (what.rfind("parse error", 0) == 0) {
      if (const size_t colon = what.find(": "); colon != std::string_view::npos) {
        what.remove_prefix(colon + 2);
      }
    }
    return Printable(what);
  }

  std::string_view bytes;
  std::vector<Frame> frames;
  size_t count = 0;
};

}  // namespace

Node::Node() = default;
Node::Node(Value value) : value(std::move(value)) {}
Node::Node(Node&&) noexcept = default;
Node& Node::operator=(Node&&) noexcept = default;
Node::~Node() = default;

const char* TypeName(const Node& node) {
  static constexpr const char* names[] = {"null",     "a Boolean", "a number",
                                          "a string", "an array",  "an object"};
  // The names follow the order of Node::Value's alternatives, so the variant index picks the name.
  return names[node.value.index()];
}

Node ParseTree(std::string_view bytes) {
  try {
    TreeBuilder builder(bytes);
    const bool parsed =
        nlohmann::json::sax_parse(bytes.data(), bytes.data() + bytes.size(), &builder);
    // A false return with no recorded failure gets a generic reason for the whole file.
    if (!parsed || builder.failure) {
      throw builder.failure.value_or(Failure{"", "not valid JSON"});
    }
    return std::move(builder.root);
  } catch (const nlohmann::json::exception& e) {
    throw Failure{"", Printable(e.what())};
  }
}

}  // namespace entrybox::formfile::detail
