// nearest_letters_test.cpp — the one table of nearest letters: text from the command line
// and typed keys get the same letters the GEDCOM import gives (€ → E, ő → ö, Ж → Sch), marks
// are put together with their letters, and nothing becomes a control byte.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace {

std::string cp(const char* utf8) { return platform::utf8ToCp437(utf8); }

TEST(NearestLetters, TextFromOutsideAsCp437) {
  struct Case {
    const char* utf8;
    const char* cp437;  // as UTF-8 of the CP437 result
    bool exact;
  };
  const Case cases[] = {
      {"Müller Straße", "Müller Straße", true},
      {"Erdős Ferenc", "Erdös Ferenc", false},
      {"Søren Ørsted", "Sören Örsted", false},
      {"Łukasz Wąs", "Lukasz Was", false},
      {"Жуков", "Schukow", false},
      {"20 € „netto“ – 3…", "20 E \"netto\" - 3...", false},
      {"Ｋａｒｌ", "Karl", false},
      {"e\xCC\x81t\xC3\xA9", "été", true},  // e and a combining acute
      {"x\xCC\x81", "x", false},            // a mark that fits no letter is left out
      {"Ελένη", "Eleni", false},
      {"α", "α", true},  // a Greek letter the code page has stays (GEDCOM spells it out)
      {"Tab\tEnde", "TabEnde", false},
      {"田中", "??", false},
      {"\xFF", "?", false},  // a broken byte
  };
  for (const Case& c : cases) {
    bool exact = true;
    EXPECT_EQ(platform::utf8ToCp437Nearest(c.utf8, &exact), cp(c.cp437)) << c.utf8;
    EXPECT_EQ(exact, c.exact) << c.utf8;
  }
  EXPECT_EQ(platform::utf8ToCp437Nearest("α", nullptr, true), "a");
}

TEST(NearestLetters, TypedKeysUseTheSameTable) {
  for (char32_t c : {U'ő', U'€', U'Ж', U'ø', U'ẞ', U'Œ'}) {
    std::string utf8;
    EXPECT_NE(platform::nearestLetters(c), nullptr);
    std::string typed = platform::nearestCp437(c);
    EXPECT_EQ(typed, platform::utf8ToCp437(platform::nearestLetters(c)));
  }
  EXPECT_EQ(platform::nearestCp437(U'ǘ'), cp("ü"));  // a letter made of ü and an accent
  EXPECT_EQ(platform::nearestCp437(U'漢'), "");
  EXPECT_EQ(platform::composeWithMark(U'e', 0x0301), U'é');
  EXPECT_EQ(platform::composeWithMark(U'x', 0x0301), 0u);
  // No character ever becomes a control byte (the glyphs of bytes 1..31 but § and ¶).
  for (char32_t c = 0x80; c < 0x3000; ++c) {
    for (char b : platform::nearestCp437(c)) {
      auto u = static_cast<unsigned char>(b);
      EXPECT_TRUE(u >= 0x20 || u == 0x14 || u == 0x15) << std::hex << static_cast<unsigned>(c);
    }
  }
}

}  // namespace
