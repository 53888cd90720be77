// list_command_test.cpp — the list commands with their dialogs under the headless terminal:
// a sorted list into a file, the range prompts, a stop by a key, the questions that end the
// command without leaving a file, and lists that start from their own settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../reports/report_support.h"
#include "output/lists.h"
#include "output/output.h"
#include "platform/cp437.h"

namespace {

using gqtest::cp;
using gqtest::FixturePerson;
using gqtest::runProgram;

constexpr int kEnter = 13, kEsc = 27, kDown = tb::kKeyDown;

FixturePerson named(const std::string& name, const std::string& born = "") {
  FixturePerson p;
  p.name = name;
  p.gebdat = born;
  p.sex = 'W';
  return p;
}

std::vector<FixturePerson> people() {
  return {named("Karl Meier", "03.05.1901"),        named("Otto"),
          named("Lene \xC3\x84rmel", "01.02.1850"), named("Anna Zander"),
          named("Paul Albers", "09.09.1909"),       named("Eva Meier", "01.12.1950")};
}

class ListCommand : public reporttest::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    openFamily(people());
  }
  // Runs the command with the scripted answers; true when it ended by itself.
  bool run(int command) {
    return runProgram([&] { output::listCommand(command); }) == -2;
  }
  // "In eine Datei", control characters "nein", the name "Ausgabe.txt".
  void toFile() { term.keys({kDown, kDown, kEnter, kEnter, kEnter}); }
  std::string file() { return readable(readFile("Ausgabe.txt")); }
  static std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
      ++n;
    return n;
  }
};

TEST_F(ListCommand, SortedListIntoAFileListsEveryPersonWithoutARange) {
  toFile();
  term.type("BF").key(kEnter);          // the fields Nachnamen and Geburtstag
  term.keys({kEnter, kEnter, kEnter});  // "aufsteigend", rules "ja", range "nein"
  ASSERT_TRUE(run(408));
  std::string text = file();
  EXPECT_NE(text.find("Liste sortiert nach Nachnamen und Geburtstag        Seite   1"),
            std::string::npos);
  // Otto (no surname) first, Ärmel (above z) last: nobody is left out.
  std::vector<std::string> order = {"│                                    │            │",
                                    "│ Albers, Paul",
                                    "│ Meier, Eva",
                                    "│ Meier, Karl",
                                    "│ Zander, Anna",
                                    "│ Ärmel, Lene"};
  std::size_t at = 0;
  for (const std::string& name : order) {
    std::size_t found = text.find(name, at);
    EXPECT_NE(found, std::string::npos) << name << "\n" << text;
    at = found;
  }
  EXPECT_EQ(count(text, "├"), 6u);  // a rule after every entry
  EXPECT_FALSE(output::outputOpen());
  EXPECT_FALSE(output::sortDescending());
}

TEST_F(ListCommand, RangeQuestionAndPrompts) {
  toFile();
  term.type("B").key(kEnter);
  term.keys({kDown, kEnter});       // "absteigend"
  term.keys({kDown, kEnter});       // rules "nein"
  term.keys({tb::kKeyUp, kEnter});  // a range: "ja"
  term.type("Z").key(kEnter);       // from "Z" …
  term.type("M").key(kEnter);       // … to "M": the first bound is greater
  term.key(kEnter);                 // the message
  term.type("M").key(kEnter);       // from "M"
  term.type("\bMz").key(kEnter);    // to "Mz" (the prompt starts with "M")
  ASSERT_TRUE(run(408));
  std::string text = file();
  EXPECT_LT(text.find("│ Meier, Karl"), text.find("│ Meier, Eva"));  // descending
  EXPECT_EQ(text.find("Zander"), std::string::npos);
  EXPECT_EQ(text.find("Albers"), std::string::npos);
  EXPECT_EQ(text.find("├"), std::string::npos);
  EXPECT_TRUE(output::sortDescending());  // the person view sorts children by it
}

TEST_F(ListCommand, AKeyStopsAListOnPaper) {
  toFile();
  term.type("A").key(kEnter);
  term.key('x');  // pressed while the list is written
  ASSERT_TRUE(run(output::kUnsortedList));
  std::string text = file();
  EXPECT_NE(text.find("│ Karl Meier"), std::string::npos);
  EXPECT_EQ(text.find("│ Otto"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 6), "|\n<FF>");  // the page is ended as usual
  EXPECT_NE(text.find("┘|\n<FF>"), std::string::npos);
}

TEST_F(ListCommand, GivingUpLeavesAnExistingFileAsItWas) {
  writeFile("Ausgabe.txt", "alt");
  // Esc in the field selection.
  term.keys({kDown, kDown, kEnter, kEnter, kEnter, kEnter});  // … and "ja" to replace the file
  term.key(kEsc);
  ASSERT_TRUE(run(408));
  EXPECT_EQ(readFile("Ausgabe.txt"), "alt");
  // Abbruch at the order question.
  term.keys({kDown, kDown, kEnter, kEnter, kEnter, kEnter});
  term.type("A").key(kEnter).keys({kDown, kDown, kDown, kEnter});
  ASSERT_TRUE(run(408));
  EXPECT_EQ(readFile("Ausgabe.txt"), "alt");
  // Abbruch at the rules question.
  term.keys({kDown, kDown, kEnter, kEnter, kEnter, kEnter});
  term.type("A").key(kEnter).keys({kEnter, kDown, kDown, kDown, kEnter});
  ASSERT_TRUE(run(408));
  EXPECT_EQ(readFile("Ausgabe.txt"), "alt");
  EXPECT_FALSE(output::outputOpen());
}

TEST_F(ListCommand, NoFieldChosenGivesAMessageAndNoList) {
  toFile();
  term.key(kEnter);  // the selection ended at once
  EXPECT_FALSE(run(output::kUnsortedList));
  EXPECT_TRUE(screenContains("Sie haben kein Feld gewählt, die Liste entfällt.")) << screenText();
  term.key(kEnter);
  EXPECT_FALSE(fileThere("Ausgabe.txt"));
}

TEST_F(ListCommand, AssignmentListAfterARuledListHasNoRules) {
  toFile();
  term.type("B").key(kEnter).keys({kEnter, kEnter, kEnter});  // ruled
  ASSERT_TRUE(run(408));
  ASSERT_NE(file().find("├"), std::string::npos);
  term.keys({kDown, kDown, kEnter, kEnter, kEnter, kEnter});  // the file again, replaced
  ASSERT_TRUE(run(output::kAssignmentList));
  std::string text = file();
  EXPECT_NE(text.find("Nummer Vater Mutter"), std::string::npos);
  EXPECT_EQ(text.find("├"), std::string::npos);
  EXPECT_EQ(count(text, "|\n│"), 6u);  // six persons
}

TEST_F(ListCommand, SurnameListOnTheScreen) {
  term.key(kEnter);                         // " ■ Auf Bildschirm"
  term.key(kEnter);                         // no range
  EXPECT_FALSE(run(output::kSurnameList));  // waits at the pause
  EXPECT_EQ(screenAt(1, 2, 8), "Nachname");
  EXPECT_EQ(screenAt(1, 4, 6), "Albers");
  EXPECT_EQ(screenAt(1, 5, 5), "Meier");
  EXPECT_EQ(screenAt(1, 6, 6), "Zander");
  EXPECT_EQ(screenAt(1, 7, 5), "Ärmel");
  EXPECT_EQ(screenAt(1, 8, 5), "     ");
  EXPECT_TRUE(screenContains("Druecken Sie bitte eine Taste (ESC / rechte Maustaste = Abbruch)!"));
}

}  // namespace
