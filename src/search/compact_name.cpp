// compact_name.cpp — the sound code of a name: letters that sound alike share one code,
// vowels, blanks and punctuation vanish, and repeated codes collapse into one.
// Pure text work; no state, no file, no screen.
#include <array>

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

}  // namespace

void compactName(char* text) {
  char* out = text;
  char last = 0;
  for (const char* in = text; *in != 0; ++in) {
    char code = kCodes[static_cast<unsigned char>(*in) & 0x7F];
    if (code == 0 || code == last) continue;
    *out++ = code;
    last = code;
  }
  *out = 0;
}

std::string compactName(std::string_view text) {
  std::string copy(text.substr(0, text.find('\0')));
  compactName(copy.data());
  copy.resize(std::char_traits<char>::length(copy.c_str()));
  return copy;
}

}  // namespace search
