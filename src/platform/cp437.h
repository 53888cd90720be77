// cp437.h — the program's code page: every text inside GQ is code page 437 bytes.
// Source files are UTF-8; the literal suffix _cp turns a UTF-8 literal into CP437
// bytes at compile time. Conversion to UTF-8 happens only at the terminal and at
// UTF-8 edges (test output, tools).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Unicode code point of each CP437 byte (0x00..0x1F are the PC glyphs).
extern const std::array<char32_t, 256> kCp437ToUnicode;

namespace detail {
constexpr char32_t kCp437Table[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020,
    0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B,
    0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036,
    0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041,
    0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C,
    0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062,
    0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D,
    0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078,
    0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1,
    0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551,
    0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568,
    0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588,
    0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5,
    0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1,
    0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F,
    0x00B2, 0x25A0, 0x00A0};

// CP437 byte for a code point; '?' for one the code page does not have.
constexpr unsigned char encodeChar(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  for (int i = 127; i < 256; ++i) {
    if (kCp437Table[i] == c) return static_cast<unsigned char>(i);
  }
  for (int i = 1; i < 32; ++i) {
    if (kCp437Table[i] == c) return static_cast<unsigned char>(i);
  }
  return '?';
}

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

template <std::size_t N>
struct EncodedLiteral {
  char bytes[N]{};
};

template <std::size_t N>
constexpr EncodedLiteral<N> encodeLiteral(const char (&s)[N]) {
  EncodedLiteral<N> out{};
  std::size_t o = 0;
  for (std::size_t i = 0; i + 1 < N && s[i] != 0;) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    char32_t c = b;
    int extra = 0;
    if (b >= 0xF0) {
      c = b & 0x07;
      extra = 3;
    } else if (b >= 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else if (b >= 0xC0) {
      c = b & 0x1F;
      extra = 1;
    }
    ++i;
    for (int k = 0; k < extra && i < N; ++k, ++i) {
      c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    out.bytes[o++] = static_cast<char>(encodeChar(c));
  }
  out.bytes[o] = 0;
  return out;
}

template <Utf8Literal S>
inline constexpr auto kEncoded = encodeLiteral(S.text);
}  // namespace detail

// UTF-8 text → CP437 bytes (characters the code page lacks become '?').
std::string utf8ToCp437(std::string_view utf8);
// CP437 bytes → UTF-8 text. With glyphs, bytes 1..31 become the PC glyphs, else they stay.
std::string cp437ToUtf8(std::string_view cp437, bool glyphs = false);
// The CP437 byte for a Unicode code point, or 0 when the code page has none.
unsigned char cp437FromCodePoint(char32_t c);
// The code point of the UTF-8 at s[i] (i moves past it); U+FFFD for a broken, overlong or
// surrogate sequence (i moves one byte).
char32_t nextCodePoint(std::string_view s, std::size_t& i);
// Appends the UTF-8 of c.
void appendUtf8(std::string& out, char32_t c);

// Characters the code page lacks, in text that comes from outside (typed keys, the command
// line, GEDCOM files), nearest_letters.cpp: a combining accent after a letter is put together
// with it, and a character without a byte gets the nearest letters the code page has.
bool isCombiningMark(char32_t c);
// The letter that c followed by the combining mark makes (e + U+0301 → é); 0 when none.
char32_t composeWithMark(char32_t c, char32_t mark);
// The nearest letters of c as UTF-8 of characters the code page has ("ő" → "ö", "Ж" →
// "Sch", "€" → "E"; "" for a mark or an invisible character); nullptr when it has none.
const char* nearestLetters(char32_t c);
// A typed character as CP437: itself when the code page has it, else its nearest letters,
// else those of the letter it is made from; empty when there are none. Never a control byte.
std::string nearestCp437(char32_t c);
// UTF-8 text as CP437: marks put together with their letters, each character the code page
// lacks as its nearest letters, '?' where there are none, control characters left out.
// exact (when given) is set to false when anything had to change. With spellGreek, Greek
// letters go by their Latin spelling even where the code page has them (α, Σ), so that a
// Greek name reads alike throughout.
std::string utf8ToCp437Nearest(std::string_view utf8, bool* exact = nullptr, bool spellGreek = false);

}  // namespace platform

// "Straße"_cp: a zero-terminated CP437 copy of the literal, made at compile time.
template <platform::detail::Utf8Literal S>
constexpr const char* operator""_cp() {
  return platform::detail::kEncoded<S>.bytes;
}
