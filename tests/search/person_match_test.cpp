// person_match_test.cpp — the patterns read from a typed search text, and the test of single
// records against them (name wildcards, dates, places, sound codes).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "db/person_record.h"
#include "gq_test.h"
#include "search/search.h"

namespace {

using gqtest::cp;

struct ParseCase {
  const char* input;  // UTF-8
  bool sound;
  const char* name;  // UTF-8
  const char* date;
  const char* place;
  int soundMode;
  const char* soundCode;
};

const ParseCase kParse[] = {
    {"MAIER / 12.03.1890 / BERLIN", false, "MAIER", "12.03.1890", "BERLIN", 0, ""},
    {"/ / BERLIN", false, "", "", "BERLIN", 0, ""},
    {"MAIER / BERLIN", false, "MAIER", "", "", 0, ""},
    {"maier / 12.03 / berlin", true, "MAIER", "12.03", "BERLIN", 0, ""},
    {"/ ??.??.1890", false, "", "??.??.1890", "", 0, ""},
    {"m* schmidt", false, "M* SCHMIDT", "", "", 0, ""},
    {"* SCHM?DT", false, "* SCHM?DT", "", "", 0, ""},
    {"Maier/12.03", false, "MAIER", "", "", 0, ""},
    {"/ 12.03.18901234 / X", false, "", "12.03.18901", "X", 0, ""},
    {"MAIER / BERLIN / POTSDAM", false, "MAIER", "", "POTSDAM", 0, ""},
    {"/ 12.03 /BERLIN", false, "", "12.03", "BERLIN", 0, ""},
    {"/ 12.03 /", false, "", "12.03", "", 0, ""},
    {"/ öhringen", false, "", "", "", 0, ""},
    {"/ / Öhringen Süd / X", false, "", "", "ÖHRINGEN SÜD", 0, ""},
    {"/ / ABCDEFGHIJKLMNOPQRSTUVWXYZ", false, "", "", "ABCDEFGHIJKLMNOPQRSTUVWXY", 0, ""},
    {"Schmidt", false, "SCHMIDT", "", "", 0, ""},
    {"müller", false, "MÜLLER", "", "", 0, ""},
    {"Schmidt", true, "", "", "", 1, "CMD"},
    {"Aue", true, "", "", "", 1, ""},
    {"Anna Maria Katharina Elisabeth Mueller-Luedenscheid", false,
     "ANNA MARIA KATHARINA ELISABETH MUEL", "", "", 0, ""},
};

TEST(ParseSearchInput, PatternsOfATypedText) {
  for (const ParseCase& c : kParse) {
    search::SearchPatterns p = search::parseSearchInput(cp(c.input), c.sound);
    EXPECT_EQ(std::string(p.name), cp(c.name)) << c.input;
    EXPECT_EQ(std::string(p.date), c.date) << c.input;
    EXPECT_EQ(std::string(p.place), cp(c.place)) << c.input;
    EXPECT_EQ(p.soundMode, c.soundMode) << c.input;
    EXPECT_EQ(std::string(p.soundCode), c.soundCode) << c.input;
  }
}

TEST(ParseSearchInput, OnlyPlainTextsAskForSound) {
  EXPECT_TRUE(search::asksForSound("Schmidt"));
  EXPECT_TRUE(search::asksForSound(""));
  EXPECT_FALSE(search::asksForSound("Schm?dt"));
  EXPECT_FALSE(search::asksForSound("M* Schmidt"));
  EXPECT_FALSE(search::asksForSound("/ 1890"));
}

TEST(UpperSearch, GermanLettersToo) {
  std::string lower = cp("aäöüéz"), upper = cp("AÄÖÜÉZ"), kept = cp("ßÄ1 ");
  for (std::size_t i = 0; i < lower.size(); ++i) {
    EXPECT_EQ(search::upperSearch(static_cast<unsigned char>(lower[i])),
              static_cast<unsigned char>(upper[i]));
  }
  for (char c : kept) {
    EXPECT_EQ(search::upperSearch(static_cast<unsigned char>(c)), static_cast<unsigned char>(c));
  }
}

struct MatchCase {
  const char* input;  // UTF-8 search text
  bool sound;
  const char* name;   // UTF-8 NAME of the record
  const char* born;   // GEBDAT
  const char* place;  // ORTGEB
  bool matches;
};

const MatchCase kMatch[] = {
    // the name: substring, '?', '*', and a NAME that ends before the pattern
    {"mai", false, "Hans Maier", "", "", true},
    {"mai", false, "Hans Meier", "", "", false},
    {"MAX SCHMIDT", false, "Max", "", "", true},
    {"MAX SCHMIDT", false, "Max Schulz", "", "", false},
    {"?ANS", false, "Hans Maier", "", "", true},
    {"?ANS", false, "Johannes Maier", "", "", false},
    {"M* SCHMIDT", false, "Maria Schmidt", "", "", true},
    {"M* SCHMIDT", false, "Anna Schmidt", "", "", false},
    {"* SCHM?DT", false, "Anna Schmidtke", "", "", true},
    {"* SCHM?DT", false, "Anna Schmied", "", "", false},
    {"* müller", false, "Jürgen Müller", "", "", true},
    {"müller", false, "Jürgen Müller", "", "", true},
    {"* SCHMIDT", false, "", "", "", false},
    // dates: '?' takes any character, '*' ends the pattern, the date must begin with it
    {"/ ??.03", false, "Hans", "12.03.1890", "", true},
    {"/ 12.03.18*", false, "Hans", "12.03.1890", "", true},
    {"/ 12.04", false, "Hans", "12.03.1890", "", false},
    {"/ 1890", false, "Hans", "12.03.1890", "", false},
    // places: upper case, '?' and '*' as for dates
    {"/ / BERL?N", false, "Hans", "", "Berlin", true},
    {"/ / ber*lin", false, "Hans", "", "Bern", true},
    {"/ / berlin", false, "Hans", "", "Neuberlin", false},
    {"/ / köln", false, "Hans", "", "Köln", true},
    // all three at once
    {"HANS / 12.03 / BERLIN", false, "Hans", "12.03.1890", "Berlin", true},
    {"HANS / 12.03 / BERLIN", false, "Hans", "12.03.1890", "Bonn", false},
    // sound codes
    {"Schmitt", true, "Schmied", "", "", true},
    {"Schmitt", true, "Karl Schulze", "", "", false},
    {"Aue", true, "Otto", "", "", true},
    {"Aue", true, "", "", "", false},
    // nothing asked for: every record
    {"", false, "", "", "", true},
};

TEST(PersonMatches, OneRecordAgainstThePatterns) {
  for (const MatchCase& c : kMatch) {
    db::PersonRecord r{};
    std::strcpy(r.NAME, cp(c.name).c_str());
    std::strcpy(r.GEBDAT, c.born);
    std::strcpy(r.ORTGEB, cp(c.place).c_str());
    db::PersonRecord before = r;
    search::SearchPatterns p = search::parseSearchInput(cp(c.input), c.sound);
    EXPECT_EQ(search::personMatches(p, r), c.matches) << c.input << " / " << c.name;
    EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0) << "record changed: " << c.input;
  }
}

TEST(PersonMatches, AFullThirtyFiveByteNameWithoutTerminator) {
  db::PersonRecord r{};
  std::memset(r.NAME, 'A', sizeof r.NAME);
  r.HEINAME[0] = 'Z';  // the bytes behind NAME must not count as part of it
  search::SearchPatterns p = search::parseSearchInput("AZ", false);
  EXPECT_FALSE(search::personMatches(p, r));
  p = search::parseSearchInput("AAAA", false);
  EXPECT_TRUE(search::personMatches(p, r));
}

// The sound-alike test against its definition: the whole name's sound code holds the typed
// text's. Names and texts from a few letters, so that hits, near misses (the right codes in
// the wrong order, a repeat that collapses, a vowel between two equal codes) and misses all
// come up; a name of 35 bytes without its terminator among them.
TEST(PersonMatches, SoundAlikeAsTheWholeSoundCodeSays) {
  std::mt19937 random(7);
  const std::string letters = "aemnrstkcz ";
  auto word = [&](std::size_t most) {
    std::string w(std::uniform_int_distribution<std::size_t>(1, most)(random), ' ');
    for (char& c : w) c = letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
    return w;
  };
  int hits = 0, misses = 0;
  for (int i = 0; i < 20000; ++i) {
    db::PersonRecord r{};
    std::string name = word(i % 50 == 0 ? 40 : 14);
    std::memcpy(r.NAME, name.data(), std::min(name.size(), sizeof r.NAME));
    std::string typed = word(4);
    typed.erase(0, typed.find_first_not_of(' '));
    if (typed.empty()) continue;
    const search::SearchPatterns p = search::parseSearchInput(typed, true);
    ASSERT_EQ(p.soundMode, 1);
    const std::string code = search::compactName(std::string_view(r.NAME, sizeof r.NAME));
    const bool expected =
        r.NAME[0] != 0 && code.find(search::compactName(typed)) != std::string::npos;
    EXPECT_EQ(search::personMatches(p, r), expected) << "\"" << typed << "\" in \"" << name << '"';
    (expected ? hits : misses) += 1;
  }
  EXPECT_GT(hits, 1000);
  EXPECT_GT(misses, 1000);
}

}  // namespace
