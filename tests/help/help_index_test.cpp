// help_index_test.cpp — the keyword index of "HELP": offsets, the first of two equal
// keywords, cut keywords, the limit of 200 entries, the tip count and the messages.
#include <string>

#include "gq_test.h"
#include "help/help.h"

namespace {

// Lines of a help file, each ended by CR LF.
std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::string textOf(const std::string& keyword, const std::string& title) {
  return crlf({"{" + keyword + "} " + title, "Zeile", "$"});
}

class HelpIndexTest : public gqtest::GqTest {};

TEST_F(HelpIndexTest, EntriesHoldKeywordAndTheOffsetAfterTheBrace) {
  // "{A}" stands at offset 0, "{INFO001}" at offset 12
  writeFile("HELP", "{A} T\r\n$\r\nxy{INFO001} Tip\r\n$\r\n{ LEER } x\r\n$\r\n{INFOTEXT}\r\n$\r\n");
  help::buildHelpIndex();
  const auto& s = help::helpState();
  ASSERT_EQ(s.entryCount, 4);
  EXPECT_STREQ(s.index[0].keyword, "A");
  EXPECT_EQ(s.index[0].textOffset, 3u);
  EXPECT_STREQ(s.index[1].keyword, "INFO001");
  EXPECT_EQ(s.index[1].textOffset, 21u);
  EXPECT_STREQ(s.index[2].keyword, " LEER ");  // blanks belong to the keyword
  EXPECT_EQ(help::tipCount(), 2);             // every keyword beginning with "INFO"
  EXPECT_EQ(help::findHelpEntry("LEER"), nullptr);
  EXPECT_EQ(help::findHelpEntry(" LEER "), &s.index[2]);
  EXPECT_EQ(help::findHelpEntry("a"), nullptr);  // case matters
  EXPECT_FALSE(help::fileReader().isOpen());  // the index closes the file it read
}

TEST_F(HelpIndexTest, TheFirstOfTwoEqualKeywordsWins) {
  writeFile("HELP", textOf("DOPPELT", "Erster Text") + textOf("DOPPELT", "Zweiter Text"));
  help::buildHelpIndex();
  EXPECT_EQ(gqtest::runProgram([] { help::showHelp("DOPPELT"); }), -1);
  EXPECT_TRUE(screenContains(" Erster Text "));
  EXPECT_FALSE(screenContains("Zweiter"));
}

TEST_F(HelpIndexTest, AKeywordOver24CharactersIsCut) {
  writeFile("HELP", textOf("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Lang"));
  help::buildHelpIndex();
  EXPECT_STREQ(help::helpState().index[0].keyword, "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(help::helpState().index[0].textOffset, 28u);
  EXPECT_NE(help::findHelpEntry("ABCDEFGHIJKLMNOPQRSTUVWX"), nullptr);
  EXPECT_EQ(help::findHelpEntry("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), nullptr);
}

TEST_F(HelpIndexTest, AKeywordCutOffByTheEndOfTheFileIsDropped) {
  writeFile("HELP", textOf("GUT", "x") + "{KAPUTT");
  help::buildHelpIndex();
  EXPECT_EQ(help::helpState().entryCount, 1);
}

std::string manyTexts(int n) {
  std::string help;
  for (int i = 1; i <= n; ++i) help += textOf("K" + std::to_string(i), "Text " + std::to_string(i));
  return help;
}

TEST_F(HelpIndexTest, MoreThan200KeywordsGiveTheMessageAndKeepTheFirst200) {
  writeFile("HELP", manyTexts(201));
  EXPECT_EQ(gqtest::runProgram([] { help::buildHelpIndex(); }), -1);  // waits on the message
  EXPECT_TRUE(screenContains("Zuviele Hilfsinformationen!"));
  EXPECT_EQ(help::helpState().entryCount, 200);

  term.key(tb::kKeyEnter);
  EXPECT_EQ(gqtest::runProgram([] { help::buildHelpIndex(); }), -2);
  EXPECT_NE(help::findHelpEntry("K200"), nullptr);
  EXPECT_EQ(help::findHelpEntry("K201"), nullptr);
}

TEST_F(HelpIndexTest, Exactly200KeywordsFitWithoutAMessage) {
  writeFile("HELP", manyTexts(200));
  EXPECT_EQ(gqtest::runProgram([] { help::buildHelpIndex(); }), -2);
  EXPECT_EQ(help::helpState().entryCount, 200);
}

TEST_F(HelpIndexTest, AMissingHelpFileIsReportedAtStartAndAtEveryRequest) {
  term.key(tb::kKeyEnter);
  help::buildHelpIndex();
  EXPECT_FALSE(screenContains("Hilfsdatei"));  // the box is gone after the key
  EXPECT_EQ(help::tipCount(), 0);
  EXPECT_EQ(gqtest::runProgram([] { help::buildHelpIndex(); }), -1);
  EXPECT_TRUE(screenContains("Die Hilfsdatei 'HELP' wurde nicht gefunden!"));

  for (int h = 1; h <= tb::kMaxWindows; ++h) tb::WinEntfernen(h);
  EXPECT_FALSE(screenContains("Hilfsdatei"));
  EXPECT_EQ(gqtest::runProgram([] { help::showHelp("NAME"); }), -1);
  EXPECT_TRUE(screenContains("Die Hilfsdatei 'HELP' wurde nicht gefunden!"));
}

TEST_F(HelpIndexTest, AnUnknownKeywordIsNamedInTheMessage) {
  writeFile("HELP", textOf("NAME", "Name"));
  help::buildHelpIndex();
  EXPECT_EQ(gqtest::runProgram([] { help::showHelp("GIBTSNICHT"); }), -1);
  EXPECT_TRUE(screenContains("Keine Eintragungen zum Stichwort 'GIBTSNICHT' gefunden!"));
  EXPECT_FALSE(help::fileReader().isOpen());
}

}  // namespace
