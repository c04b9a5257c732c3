/*
 * Provides 1-based text slicing, searching and ASCII case helpers over UTF-16, converters between
 * UTF-8 and UTF-16, and validity checks for both encodings. Positions below 1 are clamped and
 * overlong counts are cut to the text, so callers get "" or a shorter result rather than an error.
 * FromUtf8 and ToUtf8 are independent loops, and IsUtf8 walks the input through
 * Utf8SequenceLength.
 */
#include "entrybox/values/Strings.h"

#include <algorithm>

namespace entrybox {

namespace {
char16_t LowerAscii(char16_t c) {
  // Adding 32 maps 'A' (65) to 'a' (97); code units outside A to Z pass through unchanged.
  return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}
char16_t UpperAscii(char16_t c) {
  return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}
}  // namespace

std::u16string Left(std::u16string_view s, std::ptrdiff_t n) {
  if (n <= 0) return {};
  // substr cuts at the end, so Left(u"abc", 5) gives u"abc".
  return std::u16string(s.substr(0, static_cast<size_t>(n)));
}

std::u16string Right(std::u16string_view s, std::ptrdiff_t n) {
  if (n <= 0) return {};
  const auto len = static_cast<std::ptrdiff_t>(s.size());
  // Without this check, len - n would be negative and the size_t cast would wrap around.
  if (n >= len) return std::u16string(s);
  return std::u16string(s.substr(static_cast<size_t>(len - n)));
}

std::u16string Mid(std::u16string_view s, std::ptrdiff_t start, std::ptrdiff_t length) {
  // A start of 0 or below counts as 1, so Mid(u"abc", 0, 2) gives u"ab".
  if (start < 1) start = 1;
  const auto len = static_cast<std::ptrdiff_t>(s.size());
  // Mid(u"abc", 4) gives "" because start is past the end; Mid(u"abc", 2, 5) gives u"bc" because
  // substr cuts the length.
  if (start > len || length == 0) return {};
  const auto from = static_cast<size_t>(start - 1);
  if (length < 0) return std::u16string(s.substr(from));
  return std::u16string(s.substr(from, static_cast<size_t>(length)));
}

std::ptrdiff_t InStr(std::ptrdiff_t start, std::u16string_view s, std::u16string_view find) {
  if (start < 1) start = 1;
  const auto len = static_cast<std::ptrdiff_t>(s.size());
  // A start of len + 1 is still accepted, so InStr(4, u"abc", u"") returns 4, while a start of 5
  // returns 0.
  if (start > len + 1) return 0;
  if (find.empty()) return start;
  const auto pos = s.find(find, static_cast<size_t>(start - 1));
  // Converts the 0-based index to 1-based: InStr(3, u"abcabc", u"bc") searches from index 2, finds
  // index 4 and returns 5.
  return pos == std::u16string_view::npos ? 0 : static_cast<std::ptrdiff_t>(pos) + 1;
}

std::u16string CharAt(std::u16string_view s, std::ptrdiff_t i) {
  // Mid starts a position below 1 at 1; a character before the text is none.
  if (i < 1) return {};
  return Mid(s, i, 1);
}

std::u16string Repeat(char16_t c, std::ptrdiff_t n) {
  return n <= 0 ? std::u16string() : std::u16string(static_cast<size_t>(n), c);
}

std::u16string LCase(std::u16string_view s) {
  std::u16string r(s);
  std::transform(r.begin(), r.end(), r.begin(), LowerAscii);
  return r;
}

std::u16string UCase(std::u16string_view s) {
  std::u16string r(s);
  std::transform(r.begin(), r.end(), r.begin(), UpperAscii);
  return r;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return LowerAscii(x) == LowerAscii(y); });
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Casting to unsigned char first stops bytes of 0x80 and above from becoming negative,
           // so non-ASCII bytes only match themselves.
           return LowerAscii(static_cast<unsigned char>(x)) ==
                  LowerAscii(static_cast<unsigned char>(y));
         });
}

std::u16string FromUtf8(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // Keeps the replacement character unless a lead-byte branch below takes the byte.
    char32_t cp = 0xFFFD;
    size_t need = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2) {
      cp = b0 & 0x1F;
      need = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
      cp = b0 & 0x0F;
      need = 2;
    } else if ((b0 & 0xF8) == 0xF0 && b0 <= 0xF4) {
      cp = b0 & 0x07;
      need = 3;
    }
    size_t j = 1;
    // A byte that starts no sequence, such as a lone continuation byte, fails here with j left at
    // 1, so one byte is skipped.
    bool ok = b0 < 0x80 || need > 0;
    for (; ok && j <= need; ++j) {
      if (i + j >= s.size()) {
        ok = false;
        break;
      }
      const auto b = static_cast<unsigned char>(s[i + j]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    // A three-byte form that decodes below 0x800 is overlong and yields one U+FFFD for the whole
    // sequence. A three-byte surrogate form passes and becomes that lone code unit.
    if (ok && need == 2 && cp < 0x800) ok = false;
    if (ok && need == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ok = false;
    if (!ok) {
      out.push_back(u'\uFFFD');
      // Resumes at the first bad continuation byte and reads it as a new lead: E2 82 41 gives
      // U+FFFD then 'A'.
      i += std::max<size_t>(1, j == 0 ? 1 : j);
      continue;
    }
    if (cp >= 0x10000) {
      // Splits into a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving D800+0x3D=D83D and
      // DC00+0x200=DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += need + 1;
  }
  return out;
}

std::string ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    // Only a high surrogate followed by a low one is joined into one code point. A lone surrogate
    // takes the three-byte branch.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

size_t Utf8SequenceLength(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) low = 0xA0;   // overlong below U+0800
    if (b == 0xED) high = 0x9F;  // surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) low = 0x90;   // overlong below U+10000
    if (b == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  // Checked before reading, so a sequence cut off at the end gives 0. Since i is below size, the
  // subtraction cannot wrap.
  if (n > s.size() - i) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    // Only the second byte has the narrowed range: E0 9F BF is overlong and ED A0 80 is a
    // surrogate, so both return 0.
    if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return 0;
  }
  return n;
}

bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = Utf8SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  // Empty input counts as valid.
  return true;
}

bool IsWellFormedUtf16(std::u16string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      // A low surrogate not consumed as the second half of a pair is unpaired.
      return false;
    }
  }
  return true;
}

}  // namespace entrybox
