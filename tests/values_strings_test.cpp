// UTF-8 and UTF-16 well-formedness: the checks that strict readers (form files) apply
// before a text crosses an edge.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "entrybox/values/Strings.h"

namespace entrybox {
namespace {

struct Utf8Case {
  std::string_view bytes;
  std::size_t firstLength;  // Utf8SequenceLength(bytes, 0)
  bool wellFormed;          // IsUtf8(bytes)
};

TEST(Utf8Check, SequencesAreWellFormedExactlyAtTheirBounds) {
  using namespace std::string_view_literals;
  const Utf8Case cases[] = {
      {"A", 1, true},
      {"\x7F", 1, true},
      {"\xC2\x80", 2, true},           // U+0080, the first two-byte one
      {"\xC1\xBF", 0, false},          // overlong U+007F
      {"\xC0\x80", 0, false},          // overlong NUL
      {"\xDF\xBF", 2, true},           // U+07FF
      {"\xE0\xA0\x80", 3, true},       // U+0800
      {"\xE0\x9F\xBF", 0, false},      // overlong U+07FF
      {"\xED\x9F\xBF", 3, true},       // U+D7FF, just below the surrogates
      {"\xED\xA0\x80", 0, false},      // U+D800: a surrogate has no UTF-8 form
      {"\xED\xBF\xBF", 0, false},      // U+DFFF
      {"\xEE\x80\x80", 3, true},       // U+E000
      {"\xEF\xBF\xBF", 3, true},       // U+FFFF
      {"\xF0\x90\x80\x80", 4, true},   // U+10000
      {"\xF0\x8F\xBF\xBF", 0, false},  // overlong U+FFFF
      {"\xF4\x8F\xBF\xBF", 4, true},   // U+10FFFF, the last
      {"\xF4\x90\x80\x80", 0, false},  // beyond U+10FFFF
      {"\xF5\x80\x80\x80", 0, false},
      {"\xFF", 0, false},
      {"\x80", 0, false},              // a continuation byte alone
      {"\xE2\x82", 0, false},          // cut short at the end
      {"\xE2\x28\xA1", 0, false},      // a third byte that is no continuation
      {"\xF0\x90\x80\x41", 0, false},  // cut short before ASCII
      {"a\xC3\xA9z", 1, true},
      {"a\xC3", 1, false},  // well-formed start, broken end
      {"\0x"sv, 1, true},   // NUL is a character like any other
      {"", 0, true},        // nothing starts past the end; "" is well-formed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(Utf8SequenceLength(c.bytes, 0), c.firstLength);
    EXPECT_EQ(IsUtf8(c.bytes), c.wellFormed);
  }
  EXPECT_EQ(Utf8SequenceLength("ab", 2), 0u);
  EXPECT_EQ(Utf8SequenceLength("ab", 99), 0u);
  EXPECT_EQ(Utf8SequenceLength("a\xE2\x82\xAC", 1), 3u);
}

TEST(Utf8Check, WellFormedUtf16IsExactlyWhatUtf8CarriesBack) {
  struct Case {
    std::u16string text;
    bool wellFormed;
  };
  const Case cases[] = {
      {u"", true},
      {u"plain", true},
      {u"d\u00E9j\u00E0 \u4E2D", true},
      {std::u16string{0xD83D, 0xDE00}, true},   // a pair
      {std::u16string{u'a', 0xD800}, false},    // high surrogate at the end
      {std::u16string{0xD800, u'a'}, false},    // high surrogate before a non-surrogate
      {std::u16string{0xDC00, 0xD800}, false},  // pair in the wrong order
      {std::u16string{0xDFFF}, false},          // low surrogate alone
      {std::u16string{0xD83D, 0xDE00, 0xDE00}, false},
      {std::u16string{0xD7FF, 0xE000, 0xFFFF}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(IsWellFormedUtf16(c.text), c.wellFormed);
    // The UTF-8 of a well-formed text is well-formed and reads back unchanged; a lone
    // surrogate's 3-byte form is no well-formed UTF-8.
    EXPECT_EQ(IsUtf8(ToUtf8(c.text)), c.wellFormed);
    if (c.wellFormed) {
      EXPECT_EQ(FromUtf8(ToUtf8(c.text)), c.text);
    }
  }
}

}  // namespace
}  // namespace entrybox
