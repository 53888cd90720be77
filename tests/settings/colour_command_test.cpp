// colour_command_test.cpp — command 113 in the whole program: the colour bar, clicks on the
// edges and insides of the windows, the background, the bar, Esc and the right button; the
// basic colours; the keyboard pointer without a mouse; the saved file and the restart file.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "fixture_db.h"
#include "gq_test.h"
#include "platform/state_registry.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {

using gqtest::cp;
using gqtest::FixturePerson;
using gqtest::GqTest;

class ColourCommandTest : public GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    setenv("GQ", "XPBR", 1);
    std::vector<FixturePerson> p(6);
    p[0] = {"Karl Schmidt", "", "03.05.1900", "Berlin", "", "", "", '1', 2, 3, {4}, {}, {}, {5, 6}};
    p[1] = {"Friedrich Schmidt", "", "", "", "", "", "", '1', 0, 0, {3}, {}, {}, {1}};
    p[2] = {"Martha Weber", "", "", "", "", "", "", 'W', 0, 0, {2}, {}, {}, {1}};
    p[3] = {"Anna Müller", "", "", "", "", "", "", 'W', 0, 0, {1}, {}, {}, {5, 6}};
    p[4] = {"Hans Schmidt", "", "14.02.1926", "", "", "", "", '1', 1, 4};
    p[5] = {"Paul Schmidt", "", "01.03.1928", "", "", "", "", '1', 1, 4};
    gqtest::writeDatabase(p);
    writeFile("NAMEN", cp("1 Hans\r\n1 Karl\r\n\x1A"));
    writeFile("HELP", cp("{    FARBEN}Farben einstellen\r\nWie man Farben wählt.\r\n$\r\n"
                         "{GRUNDFARBEN}Grundfarben\r\nDie Farben vom Anfang.\r\n$\r\n"
                         "{FARBEN SICHERN}Sichern\r\nDie Farben bleiben.\r\n$\r\n"));
  }
  void TearDown() override {
    unsetenv("GQ");
    GqTest::TearDown();
  }
  // Starts the program; -1 while it waits for more input, else its exit code.
  int start(const char* person = "1") {
    const char* args[] = {"gq", "x", person};
    platform::resetAllState();
    int returned = -2;
    int rc = gqtest::runProgram(
        [&] { returned = shell::startUp(3, const_cast<char**>(args), &term); });
    return rc == -2 ? returned : rc;
  }
  // The menu entry "    FARBEN", then the answer to "Farb-Grundeinstellung?".
  void colourCommand(int downs) {
    term.key(tb::kKeyF10);
    for (int i = 0; i < 12; ++i) term.key(tb::kKeyDown);
    term.key(tb::kKeyEnter);
    for (int i = 0; i < downs; ++i) term.key(tb::kKeyDown);
    term.key(tb::kKeyEnter);
  }
  void choose(int foreground, int background) {
    term.click(12 + 2 * foreground, 24).click(58 + 2 * background, 24);
  }
  static const settings::Settings& now() { return settings::settings(); }
  // The line of a key in the saved configuration file.
  std::string savedLine(const std::string& key) {
    std::string file = readFile("GQCONFIG");
    std::size_t at = file.find(key);
    return at == std::string::npos ? "" : file.substr(at, file.find('\n', at) - at);
  }
};

TEST_F(ColourCommandTest, ColourBarShowsTheChoices) {
  colourCommand(1);  // nein: choose colours
  EXPECT_EQ(start(), -1);
  EXPECT_EQ(screenAt(0, 24, 11), "Vordergrund");
  EXPECT_EQ(screenAt(46, 24, 11), "Hintergrund");
  EXPECT_EQ(attrAt(0, 24), 0x20);  // the colour starts as black on green
  EXPECT_EQ(screenAt(12, 24, 32), "████████████████████████████████");
  for (int i = 0; i < 16; ++i) EXPECT_EQ(attrAt(13 + 2 * i, 24), i + 16 * 2) << i;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(attrAt(58 + 2 * i, 24), i) << i;
  EXPECT_EQ(attrAt(44, 24), 0x71);
  EXPECT_EQ(attrAt(74, 24), 0x71);
}

TEST_F(ColourCommandTest, ClicksOnEdgesAndInsidesColourTheWindowsAtOnce) {
  colourCommand(1);
  choose(7, 4);        // WEISS on ROT: 0x47
  term.click(1, 7);    // left edge of the person window: frame and title
  choose(14, 1);       // GELB on BLAU: 0x1E
  term.click(30, 2);   // inside the father window
  choose(15, 0);       // 0x0F
  term.click(40, 1);   // top edge of the mother window
  choose(0, 7);        // 0x70
  term.click(10, 16);  // inside the children window
  choose(10, 5);       // 0x5A
  term.click(20, 14);  // the row that partners and children share: both frames
  EXPECT_EQ(start(), -1);
  EXPECT_EQ(now().hauptfenster.frame, 0x47);
  EXPECT_EQ(now().hauptfenster.interior, 0x1E);
  EXPECT_EQ(now().vaterfenster.interior, 0x1E);
  EXPECT_EQ(now().vaterfenster.frame, 0x20);
  EXPECT_EQ(now().mutterfenster.frame, 0x0F);
  EXPECT_EQ(now().kinderfenster.interior, 0x70);
  EXPECT_EQ(now().kinderfenster.frame, 0x5A);
  EXPECT_EQ(now().partnerfenster.frame, 0x5A);
  EXPECT_EQ(now().partnerfenster.interior, 0x1E);
  // The screen shows it already: frames, the person's texts, the children's lines.
  EXPECT_EQ(attrAt(1, 6), 0x47);
  EXPECT_EQ(attrAt(18, 5), 0x47);  // "Person Nummer" in the frame colour
  EXPECT_EQ(attrAt(2, 6), 0x1E);   // "Anr." inside
  EXPECT_EQ(attrAt(20, 6), 112);   // the fields keep their own colour
  EXPECT_EQ(attrAt(40, 1), 0x0F);
  EXPECT_EQ(attrAt(78, 2), 0x0F);
  EXPECT_EQ(attrAt(5, 15), 0x70);
  EXPECT_EQ(attrAt(0, 24), 0x5A);  // the bar is back, in the chosen colour
  EXPECT_EQ(attrAt(13, 24), 0x50);
  // The pointer is an X in the chosen colour.
  EXPECT_EQ(term.frame().cells[14][20].ch, 'X');
  EXPECT_EQ(term.frame().cells[14][20].attr, 0x5A);
}

TEST_F(ColourCommandTest, BackgroundBarAndMenuRowLeaveTheWindowsAlone) {
  colourCommand(1);
  choose(12, 1);      // HELLROT on BLAU
  term.click(79, 4);  // the background
  term.click(0, 0);   // the menu bar: nothing
  EXPECT_EQ(start(), -1);
  EXPECT_EQ(now().desk, 0x1C);
  EXPECT_EQ(tb::ScrLesen(0, 12).ch, 219);
  EXPECT_EQ(attrAt(0, 12), 0x1C);
  EXPECT_EQ(attrAt(79, 4), 0x1C);
  EXPECT_EQ(attrAt(1, 5), 0x20);  // the windows as they were
  EXPECT_EQ(now().hauptfenster.frame, 0x20);
  EXPECT_EQ(screenAt(1, 0, 10), "FUNKTIONEN");
}

TEST_F(ColourCommandTest, EscSavesAndRestartsAtTheSamePerson) {
  colourCommand(1);
  choose(7, 4);
  term.click(40, 5).click(79, 20);  // person window frame, background
  term.key(tb::kKeyEsc);
  term.key(tb::kKeyEnter);  // "Wollen Sie die Einstellungen sichern?" ja
  EXPECT_EQ(start("4"), 1);
  EXPECT_EQ(savedLine("HAUPTFENSTER: "), "HAUPTFENSTER: TITEL WEISS AUF ROT INHALT GELB AUF BLAU");
  EXPECT_EQ(savedLine("DESK: "), "DESK: WEISS AUF ROT");
  EXPECT_EQ(readFile("EDITGQ.BAT"), "GQ FARBEN 4");
  EXPECT_TRUE(term.stopped);

  // The restarted program reads the colours back, the background included.
  term.key('E');
  EXPECT_EQ(start("4"), 0);
  EXPECT_EQ(now().hauptfenster.frame, 0x47);
  EXPECT_EQ(now().desk, 0x47);
}

TEST_F(ColourCommandTest, ADueBackupWaitsForTheNextEndAndTheRestartHappens) {
  // Eleven counted runs: the next real end offers the backup.
  std::string file = readFile("GQ");
  file.replace(7, 5, std::string("11,08", 5));
  writeFile("GQ", file);
  colourCommand(1);
  choose(7, 4);
  term.click(40, 5);
  term.key(tb::kKeyEsc);
  term.key(tb::kKeyEnter);  // save: ja
  EXPECT_EQ(start("4"), 1);  // no question in between
  EXPECT_FALSE(screenContains("Datensicherung"));
  EXPECT_EQ(readFile("EDITGQ.BAT"), "GQ FARBEN 4");
  EXPECT_FALSE(fileThere("SAVEBAT.BAT"));
  // The header is up to date (22.12.2026) and keeps the counter; the records are as they were.
  std::string now = readFile("GQ");
  EXPECT_EQ(now.substr(0, 12), std::string("221212\0" "11,08", 12));
  EXPECT_EQ(now.substr(12), file.substr(12));

  // The restarted program offers the backup at its end; ja and the drive A: end it with 2.
  term.key('E');
  term.key(tb::kKeyEnter);  // "Wollen Sie eine Datensicherung durchführen?" ja
  term.key(tb::kKeyEnter);  // "Laufwerk und Pfad der Sicherung:" A:
  EXPECT_EQ(start("4"), 2);
  EXPECT_EQ(readFile("SAVEBAT.BAT").substr(0, 58),
            "@echo Legen Sie bitte eine leere formatierte Diskette ein!");
  EXPECT_EQ(readFile("GQ").substr(7, 5), "00,08");
}

TEST_F(ColourCommandTest, RightButtonEndsTooAndDecliningKeepsTheFile) {
  writeFile("GQCONFIG", "EDITOR: vi\n");
  writeFile("EDITGQ.BAT", "alt");
  colourCommand(1);
  choose(7, 4);
  term.click(40, 5);
  term.rightClick(40, 12);
  term.keys({tb::kKeyDown, tb::kKeyEnter});  // nein
  EXPECT_EQ(start(), 1);
  EXPECT_EQ(readFile("GQCONFIG"), "EDITOR: vi\n");
  EXPECT_EQ(readFile("EDITGQ.BAT"), "GQ FARBEN 1");
}

TEST_F(ColourCommandTest, BasicColoursComeBackAtOnceWithoutARestart) {
  writeFile("GQCONFIG", "HAUPTFENSTER: TITEL WEISS AUF ROT INHALT GELB AUF BLAU\nDESK: ROT AUF ROT\n");
  colourCommand(0);         // ja
  term.key(tb::kKeyEnter);  // save: ja
  EXPECT_EQ(start(), -1);   // back in the main loop
  EXPECT_EQ(attrAt(1, 6), 0x20);
  EXPECT_EQ(attrAt(0, 12), 3);
  EXPECT_EQ(savedLine("HAUPTFENSTER: "), "HAUPTFENSTER: TITEL SCHWARZ AUF GRUEN INHALT GELB AUF BLAU");
  EXPECT_EQ(savedLine("DESK: "), "DESK: KOBALT AUF SCHWARZ");
  EXPECT_FALSE(fileThere("EDITGQ.BAT"));
}

TEST_F(ColourCommandTest, CancelChangesNothing) {
  colourCommand(3);  // Abbruch
  EXPECT_EQ(start(), -1);
  EXPECT_FALSE(fileThere("GQCONFIG"));
  EXPECT_FALSE(fileThere("EDITGQ.BAT"));
  EXPECT_EQ(screenAt(1, 24, 10), std::string(10, ' '));
}

TEST_F(ColourCommandTest, F1ShowsBothHelpTexts) {
  colourCommand(1);
  term.key(tb::kKeyF1);
  EXPECT_EQ(start(), -1);
  EXPECT_TRUE(screenContains("Wie man Farben wählt."));
  colourCommand(1);
  term.key(tb::kKeyF1).key(tb::kKeyEnter);
  EXPECT_EQ(start(), -1);
  EXPECT_TRUE(screenContains("Die Farben vom Anfang."));
  colourCommand(1);
  term.key(tb::kKeyF1).key(tb::kKeyEnter).key(tb::kKeyEnter);
  EXPECT_EQ(start(), -1);
  EXPECT_EQ(screenAt(0, 24, 11), "Vordergrund");  // back to choosing
}

TEST_F(ColourCommandTest, ExtraPanelTakesTheMainColours) {
  term.key(tb::kKeyF2);  // the extra panel
  colourCommand(1);
  choose(14, 4);
  term.click(1, 21);   // the panel's lower left corner
  choose(11, 0);
  term.click(40, 18);  // inside the panel
  EXPECT_EQ(start(), -1);
  EXPECT_EQ(now().hauptfenster.frame, 0x4E);
  EXPECT_EQ(now().hauptfenster.interior, 0x0B);
  EXPECT_EQ(now().kinderfenster.frame, 0x20);  // the children are not shown
  EXPECT_TRUE(screenContains("Taufdatum"));
  EXPECT_EQ(attrAt(1, 21), 0x4E);
  EXPECT_EQ(attrAt(1, 7), 0x4E);  // the person window has the same pair
  EXPECT_EQ(attrAt(2, 19), 0x0B);
}

TEST_F(ColourCommandTest, HiddenWindowsAreBackground) {
  colourCommand(1);  // at Hans: parents, no partner, no children
  choose(14, 1);
  term.click(20, 12);  // where a partner window would be
  EXPECT_EQ(start("5"), -1);
  EXPECT_EQ(now().partnerfenster.frame, 0x20);
  EXPECT_EQ(now().partnerfenster.interior, 0x1E);
  EXPECT_EQ(now().desk, 0x1E);
}

TEST_F(ColourCommandTest, WithoutAMouseTheKeyboardPointerClicks) {
  term.mouse = false;
  term.key(tb::kKeyEnter);  // "Keine Maus vorhanden!"
  colourCommand(1);
  for (int i = 0; i < 20; ++i) term.key(tb::kKeyDown);  // from row 4 to the bar
  term.key(tb::kKeyEnter);                              // column 40: GELB
  for (int i = 0; i < 19; ++i) term.key(tb::kKeyUp);    // row 5: the person window's frame
  term.key(tb::kKeyEnter);
  EXPECT_EQ(start(), -1);
  EXPECT_EQ(now().hauptfenster.frame, 0x2E);
  EXPECT_EQ(attrAt(1, 6), 0x2E);
  EXPECT_EQ(tb::ScrLesen(40, 5).ch, 'X');  // the keyboard pointer
  EXPECT_EQ(screenAt(0, 24, 11), "Vordergrund");
  EXPECT_EQ(attrAt(0, 24), 0x2E);

  term.mouse = false;
  term.key(tb::kKeyEnter);
  colourCommand(1);
  for (int i = 0; i < 20; ++i) term.key(tb::kKeyDown);
  term.key(tb::kKeyEnter);
  term.key(tb::kKeyEsc).key(tb::kKeyEnter);  // leave, save
  EXPECT_EQ(start(), 1);
  EXPECT_EQ(readFile("EDITGQ.BAT"), "GQ FARBEN 1");
}

TEST_F(ColourCommandTest, NoRestartFileMeansNoRestart) {
  ASSERT_EQ(mkdir("EDITGQ.BAT", 0755), 0);  // the restart file cannot be written
  colourCommand(1);
  term.key(tb::kKeyEsc);
  term.key(tb::kKeyEnter);  // save: ja
  EXPECT_EQ(start(), -1);
  EXPECT_TRUE(screenContains("Platte / Diskette voll!"));
  term.key(tb::kKeyEnter);
  colourCommand(1);
  term.key(tb::kKeyEsc).key(tb::kKeyEnter).key(tb::kKeyEnter);
  EXPECT_EQ(start(), -1);  // the main loop goes on
  EXPECT_TRUE(screenContains("Person Nummer 1"));
  EXPECT_EQ(screenAt(29, 24, 10), "6 Personen");
  EXPECT_FALSE(fileThere("EDITGQ.BAT"));
}

}  // namespace
