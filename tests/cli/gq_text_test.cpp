// gq_text_test.cpp — GQ_TEXT=utf8: report files written from the menu become UTF-8 with LF;
// the exchange file, the contacts file and report files with printer controls keep their
// code page 437 bytes, and without the variable every report file stays CP437 with CR LF.
#include <cstdlib>
#include <filesystem>

#include "cli_support.h"
#include "exchange/contacts_file.h"
#include "exchange/exchange.h"
#include "reports/reports.h"
#include "shell/toolbox/toolbox.h"

namespace clitest {
namespace {

constexpr int kEnter = 13;
const int kDown = tb::kKeyDown;

class GqTextTest : public CliTest {
 protected:
  void TearDown() override {
    unsetenv("GQ_TEXT");
    CliTest::TearDown();
  }
  // The descendant list of Otto Stamm into "Ausgabe.txt"; controls: with printer controls.
  std::string descendantFile(bool controls) {
    setCurrent(3);
    if (controls) {
      // file, "ja", the name, the first printer, "breit"
      term.keys({kDown, kDown, kEnter, tb::kKeyUp, kEnter, kEnter, kEnter, kEnter});
    } else {
      term.keys({kDown, kDown, kEnter, kEnter, kEnter});  // file, nein, name
    }
    reports::listDescendants();
    std::string bytes = readFile("Ausgabe.txt");
    std::filesystem::remove(dir + "/Ausgabe.txt");
    return bytes;
  }
};

TEST_F(GqTextTest, ReportFilesOfTheMenuBecomeUtf8WithLf) {
  openFamily();
  std::string cp437 = descendantFile(false);
  ASSERT_NE(cp437.find("\r\n"), std::string::npos);
  EXPECT_NE(cp437.find(gqtest::cp("|  |  | Jörg Weiß (Nr. 8) geb. am 30.09.1950\r\n")),
            std::string::npos)
      << cp437;
  for (const char* value : {"utf8", "UTF-8"}) {
    setenv("GQ_TEXT", value, 1);
    EXPECT_EQ(descendantFile(false), asUtf8Lines(cp437)) << value;
  }
  // With printer controls the file is for the printer: its bytes stay.
  std::string printer = descendantFile(true);
  EXPECT_NE(printer.find(gqtest::cp("Jörg Weiß (Nr. 8) geb. am 30.09.1950\r\n")), std::string::npos)
      << printer;
  EXPECT_TRUE(term.scriptDone());
  setenv("GQ_TEXT", "latin1", 1);
  EXPECT_EQ(descendantFile(false), cp437);
}

TEST_F(GqTextTest, DataFilesNeverChange) {
  openFamily();
  term.keys({kEnter, kEnter, kEnter, kEnter});
  exchange::exportPersons();
  std::string exchangeBefore = readFile("IMPORT00.IMP");
  term.keys({kEnter, kEnter, kEnter, kEnter});
  exchange::writeContactsFile();
  std::string contactsBefore = readFile("KONTAKTE.DAT");
  std::filesystem::remove(dir + "/IMPORT00.IMP");
  std::filesystem::remove(dir + "/KONTAKTE.DAT");
  setenv("GQ_TEXT", "utf8", 1);
  term.keys({kEnter, kEnter, kEnter, kEnter});
  exchange::exportPersons();
  term.keys({kEnter, kEnter, kEnter, kEnter});
  exchange::writeContactsFile();
  EXPECT_EQ(readFile("IMPORT00.IMP"), exchangeBefore);
  EXPECT_NE(exchangeBefore.find(gqtest::cp("Müller")), std::string::npos);
  EXPECT_NE(exchangeBefore.find("\r\n"), std::string::npos);
  EXPECT_EQ(readFile("KONTAKTE.DAT"), contactsBefore);
  EXPECT_NE(contactsBefore.find("\r\n"), std::string::npos);
  EXPECT_EQ(readFile("GQ"), gqtest::databaseBytes(family()));
}

}  // namespace
}  // namespace clitest
