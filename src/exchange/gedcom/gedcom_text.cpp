// gedcom_text.cpp — UTF-8 and code page 437 for GEDCOM: combining marks composed, record
// texts with nearest letters, free texts with <U+XXXX> marks that keep every character, and
// the way back to UTF-8. Decoding and encoding code points, the nearest letters and the
// compositions are the program's own (platform/cp437.cpp, platform/nearest_letters.cpp).
#include <algorithm>
#include <array>
#include <cstdio>

#include "exchange/gedcom/internal.h"
#include "platform/cp437.h"

namespace gedcom {

namespace {

// The CP437 byte of every code point of the Basic Multilingual Plane (0 = none), and the
// UTF-8 of every CP437 byte; built once, read only.
struct Tables {
  std::array<unsigned char, 0x10000> toCp437{};
  std::array<std::string, 256> toUtf8;
};

const Tables& tables() {
  static const Tables t = [] {
    Tables m;
    for (int b = 1; b < 256; ++b) {
      char32_t c = platform::kCp437ToUnicode[static_cast<std::size_t>(b)];
      if (b < 128 && b >= 32) c = static_cast<char32_t>(b);
      if (b == '\t' || b == '\r' || b == '\n') c = static_cast<char32_t>(b);
      if (c < 0x10000 && m.toCp437[c] == 0) m.toCp437[c] = static_cast<unsigned char>(b);
      appendUtf8(m.toUtf8[static_cast<std::size_t>(b)], c);
    }
    // Plain ASCII always maps to itself (the PC glyphs of 1..31 come second).
    for (int b = 32; b < 128; ++b)
      m.toCp437[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
    return m;
  }();
  return t;
}

}  // namespace

bool isValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t before = i;
    char32_t c = nextCodePoint(s, i);
    if (c == 0xFFFD && !(i - before == 3 && s.substr(before, 3) == "\xEF\xBF\xBD")) return false;
  }
  return true;
}

void composeMarks(std::string& utf8) {
  bool anyMark = false;
  for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
    auto b = static_cast<unsigned char>(utf8[i]);
    if (b == 0xCC || b == 0xCD || (b == 0xEF && static_cast<unsigned char>(utf8[i + 1]) == 0xB8)) {
      anyMark = true;
      break;
    }
  }
  if (!anyMark) return;
  std::string out;
  out.reserve(utf8.size());
  char32_t pending = 0;  // the last letter, not yet written
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = nextCodePoint(utf8, i);
    if (pending != 0 && platform::isCombiningMark(c)) {
      char32_t both = platform::composeWithMark(pending, c);
      if (both != 0) {
        pending = both;
        continue;
      }
    }
    if (pending != 0) appendUtf8(out, pending);
    pending = 0;
    if (platform::isCombiningMark(c)) {
      appendUtf8(out, c);
    } else {
      pending = c;
    }
  }
  if (pending != 0) appendUtf8(out, pending);
  utf8.swap(out);
}

std::string toCp437Nearest(std::string_view utf8, bool& exact) {
  return platform::utf8ToCp437Nearest(utf8, &exact, true);
}

std::string toCp437Marked(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    char32_t c = nextCodePoint(utf8, i);
    unsigned char direct = c < 0x10000 ? tables().toCp437[c] : 0;
    if (direct != 0) {
      out.push_back(static_cast<char>(direct));
    } else {
      char mark[16];
      std::snprintf(mark, sizeof mark, "<U+%04X>", static_cast<unsigned>(c));
      out += mark;
    }
  }
  return out;
}

void appendCp437AsUtf8(std::string& out, std::string_view cp437, bool marks) {
  const Tables& t = tables();
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    auto b = static_cast<unsigned char>(cp437[i]);
    if (b >= 32 && b < 127) {
      if (marks && b == '<' && cp437.substr(i, 3) == "<U+") {
        std::size_t close = cp437.find('>', i + 3);
        std::size_t digits = close == std::string_view::npos ? 0 : close - i - 3;
        if (digits >= 4 && digits <= 6 &&
            cp437.substr(i + 3, digits).find_first_not_of("0123456789ABCDEF") ==
                std::string_view::npos) {
          char32_t c = static_cast<char32_t>(
              std::stoul(std::string(cp437.substr(i + 3, digits)), nullptr, 16));
          if (c > 0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) {
            appendUtf8(out, c);
            i = close;
            continue;
          }
        }
      }
      out.push_back(static_cast<char>(b));
    } else if (b == 0) {
      out.push_back(' ');
    } else {
      out += t.toUtf8[b];
    }
  }
}

}  // namespace gedcom
