// special_printer_test.cpp — command 102: the table of the user-defined codes on the screen,
// changing a byte (Esc and bad values leave it), the test page through GQ_LPT1 into a file,
// a printer that is not ready, and the saved lines of "GQCONFIG.".
#include <cstdlib>
#include <string>

#include "gq_test.h"
#include "help/help.h"
#include "settings/settings.h"
#include "settings/special_printer/special_printer.h"
#include "shell/shell.h"

namespace {

using gqtest::cp;
using gqtest::GqTest;

class SpecialPrinterTest : public GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    writeFile("HELP", cp("{STEUERUNG}Steuerung\r\nBuchstabe der Steuerung.\r\n$\r\n"
                         "{BYTENUMMER}Byte\r\nZiffer des Bytes.\r\n$\r\n"
                         "{INSTINP}Wert\r\nEine Zahl.\r\n$\r\n"));
    help::buildHelpIndex();
  }
  void TearDown() override {
    unsetenv("GQ_LPT1");
    GqTest::TearDown();
  }
  // Runs the setup; -2 when it ended, -1 while it still waits.
  int setup() { return gqtest::runProgram([] { settings::setupSpecialPrinter(); }); }
  void code(int control, std::initializer_list<int> bytes) {
    int i = 0;
    for (int b : bytes) settings::settings().printerCodes[control][i++] = static_cast<std::uint8_t>(b);
  }
  void endWithoutSaving() { term.key('Z').keys({tb::kKeyDown, tb::kKeyEnter}); }
};

TEST_F(SpecialPrinterTest, TableOfTheCodes) {
  code(3, {27, 103});
  EXPECT_EQ(setup(), -1);
  EXPECT_TRUE(screenContains("Aktuelle Einstellung für Sonderdrucker"));
  EXPECT_EQ(screenAt(6, 6, 63), "     Steuerung        1.Byte 2.Byte 3.Byte 4.Byte 5.Byte 6.Byte");
  EXPECT_EQ(screenAt(6, 7, 63), "  " + std::string(61, '='));
  EXPECT_EQ(screenAt(6, 8, 64),
            "  A) Normale Zeilen :     0      0      0      0      0      0  ");
  EXPECT_EQ(screenAt(6, 11, 64),
            "  D) 17 Zeichen/Inch:    27    103      0      0      0      0  ");
  EXPECT_EQ(screenAt(6, 13, 22), "  F) Normal-Druck   : ");
  EXPECT_EQ(screenAt(6, 15, 46), "  Welche Steuerung (A - F) wollen Sie ändern? ");
  EXPECT_EQ(screenAt(6, 16, 52), "  Mit dem Buchstaben H (oder F1) erhalten Sie Hilfe.");
  EXPECT_EQ(screenAt(6, 17, 47), "  Mit T können Sie einen Testausdruck bekommen.");
  EXPECT_EQ(screenAt(6, 18, 33), "  Mit Z beenden Sie die Eingaben.");
  EXPECT_EQ(attrAt(8, 15), 112);
  EXPECT_EQ(attrAt(53, 15), 112);
  EXPECT_EQ(attrAt(54, 15), 48);
  EXPECT_EQ(attrAt(7, 15), 48);
  EXPECT_EQ(attrAt(5, 5), 23);  // the frame

  term.key('d');  // a small letter chooses as well
  EXPECT_EQ(setup(), -1);
  EXPECT_EQ(screenAt(6, 15, 42), "  Welches Byte (1 - 6) wollen Sie ändern? ");
  EXPECT_EQ(attrAt(8, 11), 112);  // the line of D
  EXPECT_EQ(attrAt(25, 11), 112);
  EXPECT_EQ(attrAt(26, 11), 48);
  EXPECT_FALSE(screenContains("Testausdruck"));
}

TEST_F(SpecialPrinterTest, ChangingAByteAndSavingWritesItsLine) {
  term.keys({'C', '2'}).type("80").key(tb::kKeyEnter);
  term.key('Z').key(tb::kKeyEnter);  // save: ja
  EXPECT_EQ(setup(), -2);
  EXPECT_EQ(settings::settings().printerCodes[2][1], 80);
  std::string file = readFile("GQCONFIG");
  EXPECT_NE(file.find("\n10CPI: 0 80 0 0 0 0\n"), std::string::npos) << file;
}

TEST_F(SpecialPrinterTest, EscAndBadValuesLeaveTheByte) {
  code(2, {27, 5});
  term.keys({'C', '2'});
  term.type("256").key(tb::kKeyEnter);  // out of range: asked again
  term.type("x").key(tb::kKeyEnter);    // no number: asked again
  EXPECT_EQ(setup(), -1);
  EXPECT_TRUE(screenContains("Wie soll der neue Inhalt sein (0 - 255)?"));
  EXPECT_EQ(settings::settings().printerCodes[2][1], 5);

  term.keys({'C', '2'}).key(tb::kKeyEsc);  // Esc: the byte stays
  EXPECT_EQ(setup(), -1);
  EXPECT_EQ(settings::settings().printerCodes[2][1], 5);
  EXPECT_EQ(screenAt(6, 15, 46), "  Welche Steuerung (A - F) wollen Sie ändern? ");

  term.keys({'C', '2'}).type("256").key(tb::kKeyEnter).type("200").key(tb::kKeyEnter);
  endWithoutSaving();
  EXPECT_EQ(setup(), -2);
  EXPECT_EQ(settings::settings().printerCodes[2][1], 200);
  EXPECT_FALSE(fileThere("GQCONFIG"));
}

TEST_F(SpecialPrinterTest, OtherKeysAreIgnoredAndHelpDependsOnTheStep) {
  term.keys({tb::kKeyEsc, 'G', '3', 'H'});
  EXPECT_EQ(setup(), -1);
  EXPECT_TRUE(screenContains("Buchstabe der Steuerung."));
  term.keys({'A', tb::kKeyF1});
  EXPECT_EQ(setup(), -1);
  EXPECT_TRUE(screenContains("Ziffer des Bytes."));
}

TEST_F(SpecialPrinterTest, TestPageThroughGqLpt1) {
  std::string printer = dir + "/drucker.prn";
  setenv("GQ_LPT1", printer.c_str(), 1);
  code(0, {27, 64});
  code(1, {15, 0, 0, 0, 0, 0});
  code(2, {27, 80});
  code(3, {27, 103, 0, 0, 0, 0});
  code(4, {27, 69});
  code(5, {27, 70});
  term.key('T');
  endWithoutSaving();
  EXPECT_EQ(setup(), -2);
  const std::string a = "\x1b@", b = std::string("\x0f\0\0\0\0\0", 6), c = "\x1bP", d = "\x1bg",
                    e = "\x1b" "E", f = "\x1b" "F";
  std::string expected = a + c + f + "Diese Zeile wird normal gedruckt mit 10 Zeichen pro Inch!\r\n" +
                         a + c + e + "Diese Zeile ist fett mit 10 Zeichen pro Inch.\r\n" +
                         a + d + f + "Diese Zeile ist nicht fett mit 17 Zeichen pro Inch.\r\n" +
                         b + d + f + std::string(51, '-') + "\r\n" +
                         a + d + f + "Zwischen dieser und der vorhergehenden Zeile muss eine Linie sein.";
  EXPECT_EQ(readFile("drucker.prn"), expected);
}

TEST_F(SpecialPrinterTest, CommandOneHundredTwoOpensTheTable) {
  EXPECT_EQ(gqtest::runProgram([] { shell::befehlAusfuehren(102); }), -1);
  EXPECT_TRUE(screenContains("Aktuelle Einstellung für Sonderdrucker"));
}

TEST_F(SpecialPrinterTest, PrinterNotReady) {
  setenv("GQ_LPT1", (dir + "/kein/ordner/drucker.prn").c_str(), 1);
  term.key('T');
  EXPECT_EQ(setup(), -1);
  EXPECT_TRUE(screenContains("Der Drucker ist nicht bereit!"));
  term.key('T').key(tb::kKeyEnter);  // after the message the setup goes on
  endWithoutSaving();
  EXPECT_EQ(setup(), -2);
}

}  // namespace
