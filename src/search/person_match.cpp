// person_match.cpp — the patterns of a typed search text, and the test of one person record
// against them: the name with '?' and '*', the dates and the places with '?'.
// Pure functions on fixed buffers: the record is only read, and matching allocates nothing,
// so a scan over the whole database stays as fast as reading it.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "db/db.h"
#include "search/search.h"

namespace search {

namespace {

constexpr std::array<unsigned char, 256> makeUpper() {
  std::array<unsigned char, 256> up{};
  for (int c = 0; c < 256; ++c) up[c] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) up[c] = static_cast<unsigned char>(c - 'a' + 'A');
  // CP437 lower-case letters with an upper-case form in the code page.
  constexpr unsigned char pairs[][2] = {{0x84, 0x8E},   // ä Ä
                                        {0x94, 0x99},   // ö Ö
                                        {0x81, 0x9A},   // ü Ü
                                        {0x82, 0x90},   // é É
                                        {0x86, 0x8F},   // å Å
                                        {0x87, 0x80},   // ç Ç
                                        {0x91, 0x92},   // æ Æ
                                        {0xA4, 0xA5}};  // ñ Ñ
  for (const auto& p : pairs) up[p[0]] = p[1];
  return up;
}
constexpr std::array<unsigned char, 256> kUpper = makeUpper();

// A letter of the code page: ASCII, the accented letters 0x80..0xA5 and ß.
bool isLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0x9A) ||
         (c >= 0xA0 && c <= 0xA5) || c == 0xE1;
}

// Copies at most max characters of a text (ending at its first 0) into out[max + 1].
void copyText(char* out, std::string_view text, std::size_t max) {
  text = text.substr(0, std::min(text.find('\0'), max));
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = 0;
}

void cutAt(char* text, char c) {
  if (char* p = std::strchr(text, c)) *p = 0;
}

// Position by position from the start: '?' is any one character, '*' skips the rest of the
// pattern word and of the NAME word. A NAME that ends before the pattern counts as a match.
bool agreesFromStart(const char* pattern, const char* name) {
  while (*pattern != 0) {
    if (*name == 0) return true;
    if (*pattern == '*') {
      while (*pattern != 0 && *pattern != ' ') ++pattern;
      while (*name != 0 && *name != ' ') ++name;
      continue;
    }
    if (*pattern != '?' && *pattern != *name) return false;
    ++pattern;
    ++name;
  }
  return true;
}

bool nameMatches(const char* pattern, const char* field) {
  char name[sizeof db::PersonRecord::NAME + 1];
  std::size_t len = strnlen(field, sizeof db::PersonRecord::NAME);
  for (std::size_t i = 0; i < len; ++i) {
    name[i] = static_cast<char>(kUpper[static_cast<unsigned char>(field[i])]);
  }
  name[len] = 0;
  if (len == 0) return false;
  if (std::strstr(name, pattern) != nullptr) return true;
  return agreesFromStart(pattern, name);
}

// A field matches when, with a '?' put wherever the pattern has one, it begins with the pattern
// (the first patternLength characters; a field shorter than that is filled with zeros).
bool beginsWith(const char* pattern, std::size_t patternLength, const char* field, std::size_t size,
                bool upper) {
  std::size_t len = strnlen(field, std::min(size, std::size_t{31}));
  for (std::size_t k = 0; k < patternLength; ++k) {
    if (pattern[k] == '?') continue;
    auto c = k < len ? static_cast<unsigned char>(field[k]) : 0;
    if (upper) c = kUpper[c];
    if (static_cast<unsigned char>(pattern[k]) != c) return false;
  }
  return true;
}

// The length of a date or place pattern up to its first '*'.
std::size_t patternLength(const char* pattern, std::size_t max) {
  std::size_t n = strnlen(pattern, max);
  const void* star = std::memchr(pattern, '*', n);
  return star != nullptr ? static_cast<std::size_t>(static_cast<const char*>(star) - pattern) : n;
}

bool dateMatches(const char* pattern, const db::PersonRecord& r) {
  std::size_t n = patternLength(pattern, kDatePatternMax);
  const char* dates[] = {r.GEBDAT, r.STEDAT, r.GEHEIR[0], r.GEHEIR[1], r.GEHEIR[2]};
  return std::any_of(std::begin(dates), std::end(dates), [&](const char* d) {
    return beginsWith(pattern, n, d, sizeof r.GEBDAT, false);
  });
}

bool placeMatches(const char* pattern, const db::PersonRecord& r) {
  std::size_t n = patternLength(pattern, kPlacePatternMax);
  struct Field {
    const char* text;
    std::size_t size;
  };
  const Field places[] = {{r.ORTGEB, sizeof r.ORTGEB},
                          {r.ORTSTE, sizeof r.ORTSTE},
                          {r.HEIORT1, sizeof r.HEIORT1},
                          {r.HEIORT2, sizeof r.HEIORT2},
                          {r.HEIORT3, sizeof r.HEIORT3}};
  return std::any_of(std::begin(places), std::end(places),
                     [&](const Field& f) { return beginsWith(pattern, n, f.text, f.size, true); });
}

bool soundMatches(const char* soundCode, const char* field) {
  if (field[0] == 0) return false;  // an empty record has no name to sound like
  if (soundCode[0] == 0) return true;
  return soundCodeHolds(field, sizeof db::PersonRecord::NAME, soundCode, std::strlen(soundCode));
}

}  // namespace

unsigned char upperSearch(unsigned char c) { return kUpper[c]; }

bool asksForSound(std::string_view input) {
  input = input.substr(0, input.find('\0'));
  return input.find_first_of("/*?") == std::string_view::npos;
}

SearchPatterns parseSearchInput(std::string_view input, bool sound) {
  input = input.substr(0, input.find('\0'));
  SearchPatterns p;
  std::string text(input);
  if (asksForSound(input) && sound) {
    p.soundMode = 1;
    copyText(p.soundCode, compactName(text), kSoundCodeMax);
    return p;
  }
  for (char& c : text) c = static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
  std::string_view t(text);
  if (asksForSound(input)) {
    copyText(p.name, t, kNamePatternMax);
    return p;
  }
  copyText(p.name, t.substr(0, t.find('/')), kNamePatternMax);
  std::size_t pair = t.find("/ ");
  if (pair != std::string_view::npos) {
    std::string_view rest = t.substr(pair + 2);
    if (!rest.empty() && !isLetter(static_cast<unsigned char>(rest[0]))) {
      copyText(p.date, rest, kDatePatternMax);
    }
    std::size_t slash = rest.find('/');
    if (slash != std::string_view::npos) {
      std::string_view place = rest.substr(slash + 1);
      // The blank behind the '/' is skipped; a place typed right after it keeps its first letter.
      if (!place.empty() && place[0] == ' ') place.remove_prefix(1);
      copyText(p.place, place, kPlacePatternMax);
    }
  }
  cutAt(p.date, '/');
  cutAt(p.place, '/');
  db::trimRight(p.name);
  db::trimRight(p.date);
  db::trimRight(p.place);
  return p;
}

bool personMatches(const SearchPatterns& patterns, const db::PersonRecord& person) {
  if (patterns.soundMode == 1) return soundMatches(patterns.soundCode, person.NAME);
  if (patterns.name[0] != 0 && !nameMatches(patterns.name, person.NAME)) return false;
  if (patterns.date[0] != 0 && !dateMatches(patterns.date, person)) return false;
  if (patterns.place[0] != 0 && !placeMatches(patterns.place, person)) return false;
  return true;
}

}  // namespace search
