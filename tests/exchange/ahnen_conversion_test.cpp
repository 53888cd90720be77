// ahnen_conversion_test.cpp — "AHNEN.DBF" into an exchange file: dBASE tables built byte by
// byte here from the layout of "Ahnen Version 6.0" (header, 42 field descriptors, records of
// 917 bytes), the exchange file compared byte by byte with lines built from the column table;
// the dates, the name, the sort check, the header length of other tools, the refusals, a
// table shorter than its header says, a read-only source and failed reads.
#include "exchange/ahnen_conversion.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "ahnen_support.h"
#include "exchange/exchange.h"
#include "exchange_support.h"
#include "gq_test.h"
#include "output/output.h"
#include "platform/files.h"
#include "shell/dialogs/dialogs.h"

namespace {

using gqtest::cp;
using namespace ahnentest;

// The 28 columns of an exchange line: name, birth date, birth place, death date, death
// place, ..., religion (8), profession (9), sources (14), marriages (16..21).
std::vector<std::string> columns(const std::string& name) {
  std::vector<std::string> c(28);
  c[0] = name;
  return c;
}

// The help keywords the conversion asked for.
std::vector<std::string> helpShown;

class AhnenConversionTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    helpShown.clear();
    ui::services().showHelp = [](std::string_view k) { helpShown.emplace_back(k); };
  }
  void TearDown() override {
    ui::services().showHelp = nullptr;
    GqTest::TearDown();
  }
  // Runs the conversion; the name prompt is answered by typing name (after clearing
  // "AHNEN.DBF") or by Enter alone, the keys after it answer what follows.
  int convert(const std::string& name = "", std::initializer_list<int> after = {}) {
    if (!name.empty()) {
      for (int i = 0; i < 9; ++i) term.key(tb::kKeyBackspace);
      term.type(name);
    }
    term.key(tb::kKeyEnter);
    term.keys(after);
    return gqtest::runProgram([] { exchange::convertAhnen(); });
  }
  // Runs the conversion up to a message box, which must show text; then starts with a
  // fresh Toolbox, the box and its status box gone.
  void expectMessage(const std::string& text, const std::string& name = "",
                     const std::string& also = "") {
    EXPECT_EQ(convert(name), -1);  // waits at the message
    EXPECT_TRUE(screenContains(text)) << screenText();
    EXPECT_TRUE(screenContains(also)) << screenText();
    tb::ToolboxStop();
    tb::ToolboxReset();
    ui::statusSchliessen();
    ASSERT_TRUE(tb::ToolboxStart(&term));
  }
};

TEST_F(AhnenConversionTest, ThreeRecordsBecomeThreeLinesAndTheImportFile) {
  Table t;
  t.records.push_back(person("Meier", "Johann Georg")
                          .date(kGebdat, "03", "07", "1851")
                          .at(kOrtgeb, "Bräunlingen")
                          .at(kRelig, "rk")
                          .at(kBeruf, "Schuhmachermeister")
                          .date(kHeirat1, "12", "11", "1875")
                          .at(kHeiort1, "Donaueschingen St. Johann")
                          .date(kHeirat2, "01", "02", "1890")
                          .at(kHeiort2, "Hüfingen")
                          .date(kHeirat3, "  ", "  ", "1901")
                          .at(kHeiort3, "Villingen-Schwenningen Münster")
                          .date(kStedat, "24", "12", "1910")
                          .at(kOrtste, "Bräunlingen")
                          .at(kQuelle, "KB Bräunlingen 1851")
                          .bytes);
  t.records.push_back(person("Müller", "Anna Maria Josefa").bytes);  // no dates at all
  t.records.push_back(person("Schönleber-Großkopf-Übelhöring", "Karoline Friederike")
                          .date(kGebdat, "  ", "07", "1851")
                          .date(kStedat, "05", "  ", "18  ")
                          .bytes);
  writeFile("AHNEN.DBF", tableBytes(t));
  EXPECT_EQ(convert(), -2);

  std::vector<std::string> meier = columns("Meier, Johann Georg");
  meier[1] = "03.07.1851";
  meier[2] = "Bräunlingen";
  meier[3] = "24.12.1910";
  meier[4] = "Bräunlingen";
  meier[8] = "rk";
  meier[9] = "Schuhmachermeister";
  meier[14] = "KB Bräunlingen 1851";
  meier[16] = "12.11.1875";
  meier[17] = "01.02.1890";
  meier[18] = "??.??.1901";
  meier[19] = "Donaueschingen St. Johann";
  meier[20] = "Hüfingen";
  meier[21] = "Villingen-Schwenningen Münster";
  std::vector<std::string> mueller = columns("Müller, Anna Maria Josefa");
  // A surname of 30 characters leaves 3 of the first names.
  std::vector<std::string> long30 = columns("Schönleber-Großkopf-Übelhöring, Kar");
  long30[1] = "??.07.1851";
  long30[3] = "05.??.18??";
  EXPECT_EQ(readFile("AHNEN.IMP"),
            extest::line(meier) + extest::line(mueller) + extest::line(long30));
  EXPECT_EQ(exchange::importFileName(), "AHNEN.IMP");
  EXPECT_TRUE(helpShown.empty());
  EXPECT_EQ(readFile("AHNEN.DBF"), tableBytes(t));  // the source is only read
}

TEST_F(AhnenConversionTest, RecordsOutOfSurnameOrderAreWrittenAndTheHelpExplains) {
  Table t;
  t.records = {person("Schulz", "Otto").bytes, person("Meier", "Karl").bytes,
               person("Zander", "Eva").bytes};
  writeFile("AHNEN.DBF", tableBytes(t));
  EXPECT_EQ(convert(), -2);
  EXPECT_EQ(readFile("AHNEN.IMP"), extest::line(columns("Schulz, Otto")) +
                                       extest::line(columns("Meier, Karl")) +
                                       extest::line(columns("Zander, Eva")));
  EXPECT_EQ(helpShown, std::vector<std::string>{"KEIN_SORT_IN_DATENBANK"});

  // An umlaut sorts above "z", byte by byte: Müller after Mayer is in order, Mzyk after
  // Müller is not.
  helpShown.clear();
  t.records = {person("Mayer", "A").bytes, person("Müller", "B").bytes};
  writeFile("AHNEN.DBF", tableBytes(t));
  EXPECT_EQ(convert("", {tb::kKeyEnter}), -2);  // "AHNEN.IMP existiert schon, ...": ja
  EXPECT_TRUE(helpShown.empty());
  t.records.push_back(person("Mzyk", "C").bytes);
  writeFile("AHNEN.DBF", tableBytes(t));
  EXPECT_EQ(convert("", {tb::kKeyEnter}), -2);
  EXPECT_EQ(helpShown, std::vector<std::string>{"KEIN_SORT_IN_DATENBANK"});
}

TEST_F(AhnenConversionTest, RecordsStartAtTheStoredHeaderLength) {
  // Other dBASE tools end the header with 0x0D 0x00 (or leave more room).
  for (const std::string& end :
       {std::string("\x0D\x00", 2), std::string("\x0D") + std::string(263, '\0')}) {
    Table t;
    t.terminator = end;
    t.headerLength = 32 + 42 * 32 + static_cast<int>(end.size());
    t.records = {person("Meier", "Karl").date(kGebdat, "01", "02", "1903").bytes,
                 person("Otto", "Eva").bytes};
    writeFile("AHNEN.DBF", tableBytes(t));
    // An import file of the round before is replaced: ja.
    EXPECT_EQ(fileThere("AHNEN.IMP") ? convert("", {tb::kKeyEnter}) : convert(), -2);
    std::vector<std::string> karl = columns("Meier, Karl");
    karl[1] = "01.02.1903";
    EXPECT_EQ(readFile("AHNEN.IMP"), extest::line(karl) + extest::line(columns("Otto, Eva")))
        << end.size();
  }
}

TEST_F(AhnenConversionTest, TablesOfAnotherLayoutAreRefusedAndNothingIsWritten) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  Table good;
  good.records = {person("Meier", "Karl").bytes};
  Table otherName = good;
  otherName.names[11] = "GEBURTSORT";
  Table shortName = good;
  shortName.names[32] = "STJAHRE";
  Table fewFields = good;
  fewFields.names.resize(30);
  fewFields.headerLength = 32 + 30 * 32 + 1;
  Table longerRecords = good;
  longerRecords.recordLength = 918;
  Table shortHeader = good;
  shortHeader.headerLength = 32 + 41 * 32 + 1;
  const Case cases[] = {
      {"empty", ""},
      {"shorter than the header", tableBytes(good).substr(0, 31)},
      {"the header only", tableBytes(good).substr(0, 32)},
      {"cut inside descriptor 33", tableBytes(good).substr(0, 32 + 32 * 32 + 5)},
      {"descriptor 12 other", tableBytes(otherName)},
      {"descriptor 33 longer", tableBytes(shortName)},
      {"30 fields", tableBytes(fewFields)},
      {"record length 918", tableBytes(longerRecords)},
      {"header length too small", tableBytes(shortHeader)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("AHNEN.DBF", c.bytes);
    expectMessage("Die Datei ist nicht lesbar!");
    EXPECT_FALSE(fileThere("AHNEN.IMP"));
    EXPECT_EQ(exchange::importFileName(), "");
  }
}

TEST_F(AhnenConversionTest, ATableShorterThanItsCountStopsAtTheLastWholeRecordAndSaysSo) {
  Table t;
  t.records = {person("Albers", "Jan").bytes, person("Bode", "Eva").bytes,
               person("Claus", "Tim").bytes};
  std::string whole = tableBytes(t);
  struct Case {
    const char* what;
    std::string bytes;
    std::string expected;
    std::string message;
  };
  Table announced = t;
  announced.count = 5;
  Table huge = t;
  huge.count = 65536 + 3;  // a count beyond 16 bits
  std::string lines2 = extest::line(columns("Albers, Jan")) + extest::line(columns("Bode, Eva"));
  std::string lines3 = lines2 + extest::line(columns("Claus, Tim"));
  const Case cases[] = {
      {"count 5, three records", tableBytes(announced), lines3,
       "Die Datei nennt 5 Personen, enthält aber nur 3 vollständig."},
      {"the last record cut", whole.substr(0, whole.size() - 400), lines2,
       "Die Datei nennt 3 Personen, enthält aber nur 2 vollständig."},
      {"without the end mark", whole.substr(0, whole.size() - 1), lines3, ""},
      {"no record at all", whole.substr(0, 32 + 42 * 32 + 1 + 100), "",
       "Die Datei nennt 3 Personen, enthält aber nur 0 vollständig."},
      {"count above 65535", tableBytes(huge), lines3,
       "Die Datei nennt 65539 Personen, enthält aber nur 3 vollständig."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::removeFile("AHNEN.IMP");
    writeFile("AHNEN.DBF", c.bytes);
    if (!c.message.empty()) {
      expectMessage(c.message, "", "Nur diese");
    } else {
      EXPECT_EQ(convert(), -2);
    }
    EXPECT_EQ(readFile("AHNEN.IMP"), c.expected);
    EXPECT_EQ(exchange::importFileName(), "AHNEN.IMP");
  }
}

TEST_F(AhnenConversionTest, TwoHundredRecordsOfTheHeaderAreConverted) {
  Table t;
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    std::string surname = "Name" +
                          std::string(i < 10    ? "00"
                                      : i < 100 ? "0"
                                                : "") +
                          std::to_string(i);
    t.records.push_back(person(surname, "Vorname").bytes);
    expected += extest::line(columns(surname + ", Vorname"));
  }
  std::string bytes = tableBytes(t);
  ASSERT_EQ(static_cast<unsigned char>(bytes[4]), 200);
  ASSERT_EQ(bytes[5], 0);
  writeFile("AHNEN.DBF", bytes);
  EXPECT_EQ(convert(), -2);
  EXPECT_EQ(readFile("AHNEN.IMP"), expected);
}

TEST_F(AhnenConversionTest, TheNamePromptAsksAgainWithoutAFullStop) {
  Table t;
  t.records = {person("Meier", "Karl").bytes};
  writeFile("AHNEN", tableBytes(t));
  writeFile("AHNEN.DBF", tableBytes(t));
  for (int i = 0; i < 4; ++i) term.key(tb::kKeyBackspace);  // "AHNEN"
  term.key(tb::kKeyEnter);
  term.key(tb::kKeyEsc);  // the prompt again, with AHNEN.DBF: Esc takes it too
  EXPECT_EQ(gqtest::runProgram([] { exchange::convertAhnen(); }), -2);
  EXPECT_EQ(readFile("AHNEN.IMP"), extest::line(columns("Meier, Karl")));
  EXPECT_FALSE(fileThere("AHNEN.IMP.IMP"));
}

TEST_F(AhnenConversionTest, AMissingSourceIsNamed) {
  expectMessage("Die Datei 'FAMILIE.DBF' kann nicht eröffnet werden!", "FAMILIE.DBF");
  EXPECT_FALSE(fileThere("FAMILIE.IMP"));
}

TEST_F(AhnenConversionTest, AnotherBaseNameAndCaseGiveTheirImportFile) {
  Table t;
  t.records = {person("Meier", "Karl").bytes};
  writeFile("familie.dbf", tableBytes(t));
  EXPECT_EQ(convert("FAMILIE.DBF"), -2);
  EXPECT_EQ(readFile("FAMILIE.IMP"), extest::line(columns("Meier, Karl")));
  EXPECT_EQ(exchange::importFileName(), "FAMILIE.IMP");
}

TEST_F(AhnenConversionTest, AnExistingImportFileIsReplacedOnlyAfterJa) {
  Table t;
  t.records = {person("Meier", "Karl").bytes};
  writeFile("AHNEN.DBF", tableBytes(t));
  writeFile("AHNEN.IMP", "alte Datei\r\n");
  // "AHNEN.IMP existiert schon, soll die Datei gelöscht werden?": nein
  EXPECT_EQ(convert("", {tb::kKeyDown, tb::kKeyEnter}), -2);
  EXPECT_EQ(readFile("AHNEN.IMP"), "alte Datei\r\n");
  EXPECT_EQ(exchange::importFileName(), "");

  EXPECT_EQ(convert("", {tb::kKeyEnter}), -2);  // ja
  EXPECT_EQ(readFile("AHNEN.IMP"), extest::line(columns("Meier, Karl")));
}

// For the length of a test, the process cannot open files its permissions forbid, even as
// root (which otherwise writes to a read-only file as it likes).
class WithoutOverride {
 public:
  WithoutOverride() {
    if (geteuid() != 0) return;
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2];
    std::memcpy(reduced, saved_, sizeof reduced);
    reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    active_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~WithoutOverride() {
    if (active_) (void)syscall(SYS_capset, &header_, saved_);
  }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

TEST_F(AhnenConversionTest, AReadOnlySourceIsConverted) {
  Table t;
  t.records = {person("Meier", "Karl").bytes};
  writeFile("AHNEN.DBF", tableBytes(t));
  ASSERT_EQ(chmod("AHNEN.DBF", 0444), 0);
  {
    WithoutOverride guard;
    platform::File probe;
    ASSERT_FALSE(probe.open("AHNEN.DBF", platform::OpenMode::ReadWrite));
    EXPECT_EQ(convert(), -2);
  }
  EXPECT_EQ(readFile("AHNEN.IMP"), extest::line(columns("Meier, Karl")));
}

TEST_F(AhnenConversionTest, AFailedReadOrWriteLeavesNoImportFile) {
  Table t;
  for (int i = 0; i < 100; ++i) t.records.push_back(person("Name", "Otto").bytes);
  writeFile("AHNEN.DBF", tableBytes(t));
  // The head is the first read; the second block of records the third.
  platform::ioFaults().failReadAt = platform::ioFaults().reads + 3;
  expectMessage("konnte nicht bis zum Ende gelesen werden!");
  EXPECT_FALSE(fileThere("AHNEN.IMP"));
  EXPECT_EQ(exchange::importFileName(), "");

  platform::resetIoFaults();
  platform::ioFaults().failWriteAt = platform::ioFaults().writes + 1;
  EXPECT_EQ(convert("", {tb::kKeyEnter}), -2);  // the message of the output
  EXPECT_FALSE(fileThere("AHNEN.IMP"));
  EXPECT_EQ(exchange::importFileName(), "");
}

// ---- the pieces --------------------------------------------------------------------------------
TEST(AhnenPieces, Dates) {
  struct Case {
    const char *day, *month, *year, *expected;
  };
  const Case cases[] = {
      {"03", "07", "1851", "03.07.1851"},
      {"  ", "07", "1851", "??.07.1851"},
      {"03", "  ", "1851", "03.??.1851"},
      {"03", "07", "    ", "03.07.????"},
      {"  ", "  ", "    ", ""},
      {"  ", "  ", "1851", "??.??.1851"},
      {"3 ", "7 ", "18  ", "3?.7?.18??"},
      {"??", "07", "18??", "??.07.18??"},
      {"\0\0", "07", "1851", "??.07.1851"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exchange::ahnenDate(std::string_view(c.day, 2), std::string_view(c.month, 2), c.year),
              c.expected)
        << c.day << "|" << c.month << "|" << c.year;
  }
}

TEST(AhnenPieces, Names) {
  struct Case {
    std::string surname, firstNames, expected;
  };
  const std::string s30(30, 's');
  const Case cases[] = {
      {"Meier", "Johann Georg", "Johann Georg Meier"},
      {"Meier", "", "Meier"},    // no leading blank
      {"", "Johann", "Johann"},  // no trailing blank
      {"", "", ""},
      {s30, "Johann Georg", "Joh " + s30},  // 33 - 30 = 3 characters of the first names
      {std::string(20, 'n'), "Johann Georg Friedrich", "Johann Georg " + std::string(20, 'n')},
      {std::string(21, 'n'), "Johann Georg Friedrich", "Johann Georg " + std::string(21, 'n')},
      {std::string(22, 'n'), "Johann Georg Friedrich", "Johann Geor " + std::string(22, 'n')},
      {std::string(26, 'n'), "Johann Georg", "Johann " + std::string(26, 'n')},  // cut at a blank
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exchange::ahnenName(c.surname, c.firstNames), c.expected) << c.surname;
    EXPECT_LE(exchange::ahnenName(c.surname, c.firstNames).size(), 34u);
  }
}

TEST(AhnenPieces, ImportNames) {
  EXPECT_EQ(exchange::ahnenImportName("AHNEN.DBF"), "AHNEN.IMP");
  EXPECT_EQ(exchange::ahnenImportName("ahnen.dbf"), "ahnen.IMP");
  EXPECT_EQ(exchange::ahnenImportName("A.B.DBF"), "A.B.IMP");
  EXPECT_EQ(exchange::ahnenImportName("AHNEN."), "AHNEN.IMP");
}

}  // namespace
