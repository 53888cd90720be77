// convert_command_test.cpp — "    KONVERTIEREN" (command 117) from the menu in the whole
// program: the choice " ■ Ahnen Version 6.0" converts AHNEN.DBF, and the new exchange file
// is at once the import file of "I)  IMPORTIEREN".
#include <string>
#include <vector>

#include "../exchange/ahnen_support.h"
#include "exchange/exchange.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "platform/state_registry.h"
#include "shell/shell.h"

namespace {

using gqtest::cp;
using gqtest::FixturePerson;
using gqtest::GqTest;

class ConvertCommandTest : public GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    setenv("GQ", "XPBR", 1);
    std::vector<FixturePerson> p(1);
    p[0] = {"Karl Schmidt", "", "03.05.1900", "", "", "", "", '1'};
    gqtest::writeDatabase(p);
    writeFile("NAMEN", cp("1 Karl\r\n\x1A"));
    writeFile("HELP", cp("{CONVERT-AUSWAHL}Woher\r\nVon welchem Programm.\r\n$\r\n"));
  }
  void TearDown() override {
    unsetenv("GQ");
    GqTest::TearDown();
  }
  int start() {
    const char* args[] = {"gq", "x", "1"};
    platform::resetAllState();
    int returned = -2;
    int rc =
        gqtest::runProgram([&] { returned = shell::startUp(3, const_cast<char**>(args), &term); });
    return rc == -2 ? returned : rc;
  }
  // The menu item "    KONVERTIEREN" of FUNKTIONEN, found by its command id.
  void convertCommand() {
    term.key(tb::kKeyF10);
    for (int i = 1; shell::kMenuFunktionen[i].id != 117; ++i) term.key(tb::kKeyDown);
    term.key(tb::kKeyEnter);
  }
};

TEST_F(ConvertCommandTest, AhnenChoiceConvertsAndTheFileBecomesTheImportFile) {
  ahnentest::Table t;
  t.records = {
      ahnentest::person("Meier", "Johann Georg").date(ahnentest::kGebdat, "03", "07", "1851").bytes,
      ahnentest::person("Schulz", "Anna").bytes};
  writeFile("AHNEN.DBF", ahnentest::tableBytes(t));
  convertCommand();
  EXPECT_EQ(start(), -1);
  EXPECT_TRUE(screenContains("Von welchem Programm wurde die Datei erzeugt?"));
  EXPECT_TRUE(screenContains("■ GEDCOM-Datei"));

  convertCommand();
  term.key(tb::kKeyEnter);  // " ■ Ahnen Version 6.0", preselected
  EXPECT_EQ(start(), -1);
  EXPECT_TRUE(screenContains("Geben Sie bitte den Namen der Datei von 'AHNEN' ein:"));
  EXPECT_TRUE(screenContains("AHNEN.DBF"));

  convertCommand();
  term.key(tb::kKeyEnter);  // Ahnen
  term.key(tb::kKeyEnter);  // AHNEN.DBF
  term.key('I');            // "I)  IMPORTIEREN": the browser over the new file
  EXPECT_EQ(start(), -1);
  std::string lines = readFile("AHNEN.IMP");
  ASSERT_EQ(lines.size(), 2u * 597u);
  EXPECT_EQ(lines.substr(0, 22), cp("│ Meier, Johann Georg "));
  EXPECT_EQ(exchange::importFileName(), "AHNEN.IMP");
  EXPECT_TRUE(screenContains("Meier, Johann Georg"));
  EXPECT_TRUE(screenContains("Schulz, Anna"));
}

}  // namespace
