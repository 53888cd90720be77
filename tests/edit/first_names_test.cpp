// first_names_test.cpp — the first-name dictionary: loading "NAMEN", the lookup with its
// capital first letter and 11-character names, the questions about an unknown name, and
// learning it into the file in sorted place with the final 0x1A.
#include <cstring>
#include <string>

#include "edit/first_names.h"
#include "gq_test.h"
#include "platform/files.h"

namespace {

// The shipped layout: men, women, names of both sexes; CR LF lines, 0x1A at the end.
const std::string kNamen =
    "1 Hans\r\n1 Karl\r\n1 Peter\r\nW Anna\r\nW Maria\r\nW \x8E" "nne\r\nN Kim\r\n\x1A";

class FirstNamesTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    writeFile("NAMEN", kNamen);
    edit::loadFirstNames();
  }
  // Looks up a NAME field with the queued answers; the code, or 0 when it waited for more.
  char lookUp(const char* text) {
    std::memset(name, 0, sizeof name);
    std::memcpy(name, text, std::strlen(text));
    char code = 0;
    if (gqtest::runProgram([&] { code = edit::sexFromFirstName(name); }) != -2) return 0;
    return code;
  }
  // Answers to the three questions, by the keys of the choice dialogs.
  void isFemale() { term.keys({tb::kKeyDown, tb::kKeyEnter}); }
  void isMale() { term.keys({tb::kKeyDown, tb::kKeyDown, tb::kKeyEnter}); }
  void keep(bool yes) { yes ? term.key(tb::kKeyEnter) : term.keys({tb::kKeyDown, tb::kKeyEnter}); }
  void bothSexes(bool yes) {
    yes ? term.keys({tb::kKeyUp, tb::kKeyUp, tb::kKeyEnter}) : term.keys({tb::kKeyUp, tb::kKeyEnter});
  }
  char name[35];
};

TEST_F(FirstNamesTest, LoadingKeepsFileOrderAndCutsNamesTo11) {
  writeFile("NAMEN", "1 Hans\r\n\r\nW\r\n1 Maximilianus\r\nW Eva\r\n\x1A");
  edit::loadFirstNames();
  const auto& t = edit::firstNames();
  ASSERT_EQ(t.count, 3);  // the empty line, "W" and the 0x1A are not names
  EXPECT_EQ(t.table[0].code, '1');
  EXPECT_STREQ(t.table[0].name, "Hans");
  EXPECT_STREQ(t.table[1].name, "Maximilianu");
  EXPECT_EQ(t.table[2].code, 'W');
  EXPECT_STREQ(t.table[2].name, "Eva");
}

TEST_F(FirstNamesTest, KnownNamesGiveTheirCode) {
  struct Case {
    const char* name;
    char code;
    const char* after;  // NAME afterwards
  };
  const Case cases[] = {
      {"Hans Meier", '1', "Hans Meier"},
      {"hans Meier", '1', "Hans Meier"},  // the first letter becomes a capital
      {"maria", 'W', "Maria"},            // no blank: the whole NAME is the first name
      {"Kim Lee", 'N', "Kim Lee"},
      {"\x8Enne Ott", 'W', "\x8Enne Ott"},  // CP437 bytes match exactly
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lookUp(c.name), c.code) << c.name;
    EXPECT_STREQ(name, c.after);
    EXPECT_TRUE(term.scriptDone());
  }
}

TEST_F(FirstNamesTest, AFullNameFieldWithoutTerminatorIsReadTo35Characters) {
  std::memset(name, 'x', sizeof name);
  std::memcpy(name, "Karl", 4);
  name[4] = ' ';
  EXPECT_EQ(edit::sexFromFirstName(name), '1');
}

TEST_F(FirstNamesTest, OtherCaseAndLongNamesAreUnknown) {
  writeFile("NAMEN", "1 Maximilianus\r\nW Anna\r\n\x1A");
  edit::loadFirstNames();
  for (const char* n : {"ANNA Ott", "Maximilianus Ott"}) {
    EXPECT_EQ(lookUp(n), 0) << n;  // asks
    EXPECT_TRUE(screenContains("Den Vornamen von " + std::string(n) + " kenne ich noch nicht!"));
    for (int h = 1; h <= tb::kMaxWindows; ++h) tb::WinEntfernen(h);
  }
  EXPECT_EQ(lookUp("Maximilianu"), '1');
}

TEST_F(FirstNamesTest, ANameNotKeptLeavesTheFileAsItWas) {
  isFemale();
  keep(false);
  EXPECT_EQ(lookUp("Zoe Ott"), 'W');
  isMale();
  keep(false);
  EXPECT_EQ(lookUp("Zoran Ott"), '1');
  EXPECT_EQ(readFile("NAMEN"), kNamen);
  EXPECT_FALSE(fileThere("NAMNEU.$"));
  EXPECT_TRUE(term.scriptDone());
}

TEST_F(FirstNamesTest, ALearnedNameGoesInSortedPlaceWithinItsCode) {
  isMale();
  keep(true);
  bothSexes(false);
  EXPECT_EQ(lookUp("Jan Ott"), '1');
  isFemale();
  keep(true);
  bothSexes(false);
  EXPECT_EQ(lookUp("berta Ott"), 'W');
  EXPECT_EQ(readFile("NAMEN"),
            "1 Hans\r\n1 Jan\r\n1 Karl\r\n1 Peter\r\nW Anna\r\nW Berta\r\nW Maria\r\nW \x8E"
            "nne\r\nN Kim\r\n\x1A");
  EXPECT_FALSE(fileThere("NAMNEU.$"));
  EXPECT_EQ(edit::firstNames().count, 9);
  EXPECT_EQ(lookUp("Jan"), '1');  // no question any more
  EXPECT_EQ(lookUp("Berta"), 'W');
  EXPECT_TRUE(term.scriptDone());
}

TEST_F(FirstNamesTest, ANameOfBothSexesIsStoredWithNAndStillGivesTheChosenSex) {
  isFemale();
  keep(true);
  bothSexes(true);
  EXPECT_EQ(lookUp("Alex Ott"), 'W');
  EXPECT_EQ(readFile("NAMEN"),
            "1 Hans\r\n1 Karl\r\n1 Peter\r\nW Anna\r\nW Maria\r\nW \x8E"
            "nne\r\nN Alex\r\nN Kim\r\n\x1A");
  EXPECT_EQ(lookUp("Alex"), 'N');
}

TEST_F(FirstNamesTest, ANameAfterEveryLineOfItsCodeFollowsItsLastLine) {
  isMale();
  keep(true);
  bothSexes(false);
  EXPECT_EQ(lookUp("Xaver"), '1');
  isFemale();
  keep(true);
  bothSexes(false);
  EXPECT_EQ(lookUp("\x99" "lsa"), 'W');  // "Ölsa": CP437 0x99 sorts after the "Änne" line
  EXPECT_EQ(readFile("NAMEN"),
            "1 Hans\r\n1 Karl\r\n1 Peter\r\n1 Xaver\r\nW Anna\r\nW Maria\r\nW \x8E"
            "nne\r\nW \x99lsa\r\nN Kim\r\n\x1A");
}

TEST_F(FirstNamesTest, ANameOfACodeWithoutLinesGoesToTheEnd) {
  const std::string namen = "W Anna\r\n1 Hans\r\n\x1A";
  writeFile("NAMEN", namen);
  edit::loadFirstNames();
  isMale();
  keep(true);
  bothSexes(true);
  EXPECT_EQ(lookUp("Kai"), '1');
  EXPECT_EQ(readFile("NAMEN"), "W Anna\r\n1 Hans\r\nN Kai\r\n\x1A");
}

TEST_F(FirstNamesTest, ALastLineWithoutLineEndIsKept) {
  writeFile("NAMEN", "1 Hans\r\nW Zoe");
  edit::loadFirstNames();
  EXPECT_EQ(edit::firstNames().count, 2);
  isFemale();
  keep(true);
  bothSexes(false);
  EXPECT_EQ(lookUp("Anna"), 'W');
  EXPECT_EQ(readFile("NAMEN"), "1 Hans\r\nW Anna\r\nW Zoe\r\n\x1A");
}

TEST_F(FirstNamesTest, WithoutADictionaryNothingIsLearned) {
  ASSERT_TRUE(platform::removeFile("NAMEN"));
  edit::loadFirstNames();
  EXPECT_EQ(edit::firstNames().count, 0);
  isMale();
  keep(true);
  bothSexes(false);
  EXPECT_EQ(lookUp("Hans"), '1');
  EXPECT_FALSE(fileThere("NAMEN"));
  EXPECT_FALSE(fileThere("NAMNEU.$"));
}

TEST_F(FirstNamesTest, AnEmptyNameIsNotAskedAbout) {
  EXPECT_EQ(lookUp(""), '1');
  EXPECT_EQ(lookUp(" Meier"), '1');
  EXPECT_EQ(readFile("NAMEN"), kNamen);
}

TEST_F(FirstNamesTest, TheTableHoldsTheFirst500Lines) {
  std::string namen;
  for (int i = 0; i < 520; ++i) namen += "W Name" + std::to_string(1000 + i) + "\r\n";
  writeFile("NAMEN", namen + "\x1A");
  edit::loadFirstNames();
  EXPECT_EQ(edit::firstNames().count, 500);
  EXPECT_STREQ(edit::firstNames().table[499].name, "Name1499");
  EXPECT_EQ(lookUp("Name1499"), 'W');
  EXPECT_EQ(lookUp("Name1500"), 0);  // not in the table: asked about
}

TEST_F(FirstNamesTest, LearningKeepsEveryByteOfTheFileAnd0xFFIsALetter) {
  // 0xFF (a blank of the code page) inside names and first in lines; many lines after it.
  std::string namen = "1 Hans\r\n1 Pe\xFFter\r\n\xFF" "1 Karl\r\nW Anna\r\n\xFF\xFF\r\n";
  for (int i = 0; i < 430; ++i) namen += "W Name" + std::to_string(1000 + i) + "\r\n";
  namen += "W Zoe\r\n\x1A";
  writeFile("NAMEN", namen);
  edit::loadFirstNames();
  EXPECT_EQ(lookUp("Zoe Ott"), 'W');  // loaded: the names after a 0xFF are not lost
  EXPECT_EQ(lookUp("Pe\xFFter"), '1');
  EXPECT_TRUE(term.scriptDone());
  isFemale();
  keep(true);
  bothSexes(false);
  EXPECT_EQ(lookUp("Berta Ott"), 'W');
  std::string want = namen;
  want.insert(want.find("W Name1000"), "W Berta\r\n");
  EXPECT_EQ(readFile("NAMEN"), want);
}

TEST_F(FirstNamesTest, ADictionaryWithLfLineEndsIsReadAndKeepsItsLineEnds) {
  writeFile("NAMEN", "1 Hans\nW Anna\nW Zoe\n\x1A");
  edit::loadFirstNames();
  ASSERT_EQ(edit::firstNames().count, 3);
  EXPECT_STREQ(edit::firstNames().table[2].name, "Zoe");
  isFemale();
  keep(true);
  bothSexes(false);
  EXPECT_EQ(lookUp("Berta"), 'W');
  EXPECT_EQ(readFile("NAMEN"), "1 Hans\nW Anna\nW Berta\nW Zoe\n\x1A");
}

}  // namespace
