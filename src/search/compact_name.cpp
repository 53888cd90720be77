// compact_name.cpp — the sound code of a name: letters that sound alike share one code,
// vowels, blanks and punctuation vanish, and repeated codes collapse into one.
// Pure text work; no state, no file, no screen.
#include <array>
#include <cstdint>
#include <cstring>

#include "search/search.h"

namespace search {

namespace {

// The code of each 7-bit character; 0 means the character is dropped.
constexpr std::array<char, 128> makeCodes() {
  std::array<char, 128> codes{};
  struct Group {
    const char* letters;
    char code;
  };
  constexpr Group groups[] = {{"BFPV", 'B'}, {"CKSZ", 'C'}, {"DT", 'D'}, {"G", 'G'}, {"J", 'J'},
                              {"L", 'L'},    {"MN", 'M'},   {"Q", 'Q'},  {"R", 'R'}, {"X", 'X'}};
  for (const Group& g : groups) {
    for (const char* p = g.letters; *p != 0; ++p) {
      codes[static_cast<unsigned char>(*p)] = g.code;
      codes[static_cast<unsigned char>(*p - 'A' + 'a')] = g.code;
    }
  }
  for (char d = '0'; d <= '9'; ++d) codes[static_cast<unsigned char>(d)] = d;
  return codes;
}
constexpr std::array<char, 128> kCodes = makeCodes();

// One bit for each code a character has (none for a dropped one): a name whose bits do not
// hold all those of the wanted code cannot hold the code, which one quick pass shows.
constexpr std::array<std::uint32_t, 128> makeBits() {
  std::array<std::uint32_t, 128> bits{};
  const char* const order = "BCDGJLMQRX0123456789";
  for (int c = 0; c < 128; ++c) {
    for (int k = 0; order[k] != 0; ++k) {
      if (kCodes[static_cast<std::size_t>(c)] == order[k]) bits[static_cast<std::size_t>(c)] = 1u << k;
    }
  }
  return bits;
}
constexpr std::array<std::uint32_t, 128> kBits = makeBits();

}  // namespace

std::size_t compactInto(const char* text, std::size_t max, char* out) {
  std::size_t n = 0;
  char last = 0;
  // Without branches on the letters: a full scan codes every name in the file.
  for (std::size_t i = 0; i < max && text[i] != 0; ++i) {
    char code = kCodes[static_cast<unsigned char>(text[i]) & 0x7F];
    out[n] = code;
    n += static_cast<std::size_t>(code != 0 && code != last);
    last = code != 0 ? code : last;
  }
  out[n] = 0;
  return n;
}

bool soundCodeHolds(const char* text, std::size_t max, const char* code, std::size_t m) {
  std::uint32_t need = 0, have = 0;
  for (std::size_t k = 0; k < m; ++k) need |= kBits[static_cast<unsigned char>(code[k]) & 0x7F];
  for (std::size_t i = 0; i < max && text[i] != 0; ++i) {
    have |= kBits[static_cast<unsigned char>(text[i]) & 0x7F];
  }
  if ((have & need) != need) return false;
  char made[256];
  std::size_t n = 0;
  char last = 0;
  const char tail = code[m - 1];
  for (std::size_t i = 0; i < max && text[i] != 0 && n < sizeof made; ++i) {
    const char c = kCodes[static_cast<unsigned char>(text[i]) & 0x7F];
    const bool fresh = c != 0 && c != last;
    made[n] = c;
    n += static_cast<std::size_t>(fresh);
    last = c != 0 ? c : last;
    // Only where the last code just written ends the wanted one can it stand complete.
    if (fresh && c == tail && n >= m && std::memcmp(made + n - m, code, m) == 0) return true;
  }
  return false;
}

void compactName(char* text) { compactInto(text, static_cast<std::size_t>(-1), text); }

std::string compactName(std::string_view text) {
  std::string copy(text.substr(0, text.find('\0')));
  compactName(copy.data());
  copy.resize(std::char_traits<char>::length(copy.c_str()));
  return copy;
}

}  // namespace search
