// help_viewer_test.cpp — the paged help window: its geometry from the page's line count,
// colours, title, the 19-line pages, '+' and '$' lines, and texts shown as they stand.
#include <string>

#include "gq_test.h"
#include "help/help.h"
#include "platform/cp437.h"

namespace {

std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// "{K} title" and the lines L01, L02, … Ln.
std::string numberedText(const std::string& title, int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) {
    out += (i < 10 ? "L0" : "L") + std::to_string(i) + "\r\n";
  }
  return "{K} " + title + "\r\n" + out;
}

const std::string kPrompt = "Drücken Sie jetzt <RETURN> oder die linke Maustaste!";

class HelpViewerTest : public gqtest::GqTest {
 protected:
  // Shows "K" with the script as queued; true when it waited for more input. Windows left
  // open by an earlier run that waited are closed first.
  bool show() {
    for (int h = 1; h <= tb::kMaxWindows; ++h) tb::WinEntfernen(h);
    help::buildHelpIndex();
    return gqtest::runProgram([] { help::showHelp("K"); }) == -1;
  }
  // The window's frame spans rows top..bottom at columns 1..78.
  void expectWindow(int top, int bottom) {
    const tb::FrameChars& f = tb::frameStyle(tb::kDefaultFrame);
    EXPECT_EQ(tb::ScrLesen(1, top).ch, f.topLeft);
    EXPECT_EQ(tb::ScrLesen(78, top).ch, f.topRight);
    EXPECT_EQ(tb::ScrLesen(1, bottom).ch, f.bottomLeft);
    EXPECT_EQ(tb::ScrLesen(78, bottom).ch, f.bottomRight);
    EXPECT_NE(tb::ScrLesen(1, top - 1).ch, f.left);
    EXPECT_NE(tb::ScrLesen(1, bottom + 1).ch, f.left);
  }
  // n cells from column x of row y, as UTF-8.
  static std::string cells(int x, int y, int n) {
    std::string bytes;
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>(tb::ScrLesen(x + i, y).ch));
    return platform::cp437ToUtf8(bytes);
  }
  static std::string interior(int y) { return cells(2, y, 20); }
};

TEST_F(HelpViewerTest, FiveLinesOpenAnEightRowWindowAtRow8) {
  writeFile("HELP", numberedText(gqtest::cp("   Fünf Zeilen"), 1, 5) + "$\r\n{NACH} x\r\n");
  ASSERT_TRUE(show());
  expectWindow(8, 15);
  EXPECT_NE(screenRow(8).find(" Fünf Zeilen "), std::string::npos);  // leading blanks dropped
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(interior(8 + i).substr(0, 3), "L0" + std::to_string(i));
  EXPECT_EQ(cells(18, 14, static_cast<int>(gqtest::cp(kPrompt).size())), kPrompt);
  EXPECT_EQ(attrAt(1, 8), 0x47);
  EXPECT_EQ(attrAt(40, 15), 0x47);
  EXPECT_EQ(attrAt(2, 9), 0x17);
  EXPECT_EQ(attrAt(77, 14), 0x17);
}

TEST_F(HelpViewerTest, ThirtyLinesShow19ThenTheRemaining11) {
  writeFile("HELP", numberedText("Lang", 1, 30) + "$\r\n");
  ASSERT_TRUE(show());
  expectWindow(1, 22);
  EXPECT_EQ(interior(2).substr(0, 3), "L01");
  EXPECT_EQ(interior(20).substr(0, 3), "L19");
  EXPECT_TRUE(screenRow(21).find("Drücken Sie jetzt") != std::string::npos);

  term.key(tb::kKeyEnter);  // the second page: 11 lines, 14 rows from row 5
  ASSERT_TRUE(show());
  expectWindow(5, 18);
  EXPECT_EQ(interior(6).substr(0, 3), "L20");
  EXPECT_EQ(interior(16).substr(0, 3), "L30");
  EXPECT_TRUE(screenRow(17).find("Drücken Sie jetzt") != std::string::npos);
  EXPECT_NE(screenRow(5).find(" Lang "), std::string::npos);

  term.keys({tb::kKeyEnter, tb::kKeyEnter});
  EXPECT_FALSE(show());  // two pages, then done
  EXPECT_TRUE(term.scriptDone());
  EXPECT_FALSE(screenContains("L30"));
}

TEST_F(HelpViewerTest, APlusLineEndsThePageAndADollarLineTheText) {
  writeFile("HELP", crlf({"{K} Seiten", "erste", "+ wird nicht gezeigt", "zweite", "dritte", "$",
                          "danach", "{X} y"}));
  ASSERT_TRUE(show());
  expectWindow(10, 13);  // one line: 4 rows at row 10
  EXPECT_EQ(interior(11).substr(0, 5), "erste");
  EXPECT_FALSE(screenContains("wird nicht"));

  term.key(tb::kKeyEnter);
  ASSERT_TRUE(show());
  expectWindow(9, 13);  // two lines: 5 rows at row 9
  EXPECT_EQ(interior(10).substr(0, 6), "zweite");
  EXPECT_EQ(interior(11).substr(0, 6), "dritte");

  term.keys({tb::kKeyEnter, tb::kKeyEnter});
  EXPECT_FALSE(show());
  EXPECT_TRUE(term.scriptDone());
}

TEST_F(HelpViewerTest, AFullPageBeforeAMarkerLeavesNoEmptyPage) {
  // 19 lines, '+', 2 lines, '$': two pages; 19 lines then '$': one page.
  writeFile("HELP", numberedText("A", 1, 19) + "+\r\nL20\r\nL21\r\n$\r\n");
  term.key(tb::kKeyEnter);
  ASSERT_TRUE(show());
  expectWindow(9, 13);
  EXPECT_EQ(interior(10).substr(0, 3), "L20");

  writeFile("HELP", numberedText("B", 1, 19) + "$\r\n");
  term.key(tb::kKeyEnter);
  EXPECT_FALSE(show());
  EXPECT_TRUE(term.scriptDone());
}

TEST_F(HelpViewerTest, ATextEndsAtTheEndOfTheFileWithoutDollar) {
  writeFile("HELP", numberedText("Ende", 1, 2));
  term.key(tb::kKeyEnter);
  EXPECT_FALSE(show());
  EXPECT_TRUE(term.scriptDone());
}

TEST_F(HelpViewerTest, LinesAreWrittenAsTheyStand) {
  // CP437 umlauts and box characters, and a '%' that must not be taken as a format.
  writeFile("HELP", std::string("{K} T\r\nGr\x81\xE1" "e 100% \xC4\xC4\r\n$\r\n"));
  ASSERT_TRUE(show());
  EXPECT_EQ(cells(2, 11, 13), "Grüße 100% ──");
}

TEST_F(HelpViewerTest, OnlyTheTitleLineHoldsTheTitle) {
  writeFile("HELP", "{K} " + std::string(100, 'T') + "\r\nx\r\n$\r\n");
  ASSERT_TRUE(show());
  EXPECT_EQ(cells(2, 10, 76), std::string(76, 'T'));  // as much as the frame has room for
  EXPECT_EQ(interior(11).substr(0, 2), "x ");
}

TEST_F(HelpViewerTest, LinesEndedByLfAloneAreShownLikeCrLfLines) {
  // A HELP edited on Linux: the page has its five lines, each on a row of its own.
  std::string lf = "{K} Titel\n";
  for (int i = 1; i <= 5; ++i) lf += "L0" + std::to_string(i) + "\n";
  writeFile("HELP", lf + "$\n{NACH} x\n");
  ASSERT_TRUE(show());
  expectWindow(8, 15);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(interior(8 + i), "L0" + std::to_string(i) + std::string(17, ' ')) << i;
}

}  // namespace
