// unknown_name_title_test.cpp — the question about an unknown first name fits the top line
// of its dialog: a NAME too long for "Den Vornamen von %s kenne ich noch nicht!" is named by
// its first name alone, so that the question is not cut off in the middle.
#include <cstring>
#include <string>

#include "edit/first_names.h"
#include "gq_test.h"

namespace {

class UnknownNameTitleTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    writeFile("NAMEN", "1 Hans\r\nW Anna\r\n\x1A");
    edit::loadFirstNames();
  }
  // The screen while the first question waits.
  std::string askedFor(const char* text) {
    std::memset(name, 0, sizeof name);
    std::memcpy(name, text, std::strlen(text));
    EXPECT_EQ(gqtest::runProgram([&] { edit::sexFromFirstName(name); }), -1);
    return screenText();
  }
  char name[35];
};

TEST_F(UnknownNameTitleTest, ALongNameIsAskedForByItsFirstName) {
  // 22 characters still fit with the whole NAME.
  EXPECT_NE(askedFor("Ottilie Schmidt-Bergma").find(
                "Den Vornamen von Ottilie Schmidt-Bergma kenne ich noch nicht!"),
            std::string::npos);
  std::string screen = askedFor("Ottilie Maria Katharina Schulze");  // 31 characters
  EXPECT_NE(screen.find(" Den Vornamen von Ottilie kenne ich noch nicht! "), std::string::npos)
      << screen;
}

}  // namespace
