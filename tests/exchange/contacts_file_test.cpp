// contacts_file_test.cpp — the research-contacts file on a database built byte by byte: the
// lines compared byte by byte with lines put together here column by column (a long religion,
// a missing or partly unknown death date, persons without a complete date of birth left out,
// a long surname cut), the command with its prompts, the program's own files refused, an
// existing file replaced only after "ja", and a failed write reported with the old file kept.
#include "exchange/contacts_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/db.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "output/output.h"
#include "platform/files.h"

namespace {

using gqtest::FixturePerson;
using gqtest::runProgram;

constexpr int kPlzGeb = 67;

void put(std::string& file, int n, int offset, int size, const std::string& utf8) {
  std::string text = gqtest::cp(utf8);
  std::size_t at = 14 + static_cast<std::size_t>(n - 1) * 582 + static_cast<std::size_t>(offset);
  for (int i = 0; i < size; ++i) {
    file[at + static_cast<std::size_t>(i)] =
        i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : '\0';
  }
}

struct Contact {
  std::string name, born, died, postcode, place, religion;
};

// Persons 1 .. 10; the last is listed like every other.
const std::vector<Contact>& contacts() {
  static const std::vector<Contact> list = {
      {"Vudo Dediv Ozirer", "12.05.1850", "", "95028", "Hof", "ev"},  // 1: no death
      {"Anna Maria Schwarzenbergerin", "03.04.1870", "05.06.1940", "91052", "Erlangen",
       "evangelis"},
      {"Karl Ohnetag", "??.05.1850", "", "", "Hof", "rk"},              // 3: left out
      {"Leer Geburt", "", "01.01.1900", "", "", ""},                    // 4: left out
      {"Jahr Unbekannt", "12.05.18??", "", "", "", ""},                 // 5: left out
      {"Tod Ohnetag", "01.01.1850", "??.??.1920", "", "Bamberg", "k"},  // 6: 1920
      {"Tod Ohnejahr", "02.02.1860", "12.05.19??", "8600", "Bamberger Land am Main",
       ""},                                                                  // 7: + 50
      {"Einzelname", "03.03.1700", "04.04.1760", "", "", "ev"},              // 8: no surname
      {"Erika Blank", " 1.05.1850", "", "", "", ""},                         // 9: a blank digit
      {"Letzte Person", "31.12.1999", "01.01.2000", "12345", "Ende", "ev"},  // 10
  };
  return list;
}

std::string contactsFile() {
  std::vector<FixturePerson> persons;
  for (const Contact& c : contacts()) {
    FixturePerson p;
    p.name = c.name;
    p.sex = '1';
    p.gebdat = c.born;
    p.stedat = c.died;
    p.ortgeb = c.place;
    persons.push_back(p);
  }
  std::string file = gqtest::databaseBytes(persons);
  for (std::size_t i = 0; i < contacts().size(); ++i) {
    put(file, static_cast<int>(i) + 1, kPlzGeb, 7, contacts()[i].postcode);
    put(file, static_cast<int>(i) + 1, gqtest::off::RELIG, 10, contacts()[i].religion);
  }
  return file;
}

std::string padded(const std::string& text, std::size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// A line put together column by column: society and number, surname, first names, religion,
// postcode, place, the years.
std::string line(const std::string& surname, const std::string& firstNames,
                 const std::string& religion, const std::string& postcode, const std::string& place,
                 const std::string& years) {
  std::string rel =
      religion.size() < 2 ? std::string(2 - religion.size(), ' ') + religion : religion;
  return "GK 123 " + padded(surname, 15) + padded(firstNames, 17) + rel + "D  " +
         padded(postcode, 6) + padded(place, 24) + "BRDG " + years + "\r\n";
}

std::string expectedFile() {
  return line("Ozirer", "Vudo Dediv", "ev", "95028", "Hof", "18501900") +
         line("Schwarzenberger", "Anna Maria", "evangelis", "91052", "Erlangen", "18701940") +
         line("Ohnetag", "Tod", " k", "", "Bamberg", "18501920") +
         line("Ohnejahr", "Tod", "", "8600", "Bamberger Land am Main", "18601910") +
         line("", "", "ev", "", "", "17001760") + line("Blank", "Erika", "", "", "", "18501900") +
         line("Person", "Letzte", "ev", "12345", "Ende", "19992000");
}

class ContactsFile : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    writeFile("GQ", contactsFile());
    ASSERT_EQ(runProgram([] { db::openDatabase(); }), -2);
    db::database().currentPerson = 3;
    db::readCurrent();
  }
  // The command with the preset name, the society "GK" and the number 123, and "Datei erstellt!".
  void scriptWholeCommand() {
    term.key(13);
    term.key(13);
    term.type("123").key(13);
    term.key(13);
  }
};

TEST_F(ContactsFile, LinesOfEveryPersonWithABirthDate) {
  output::OutputRequest request;
  request.fileName = "kontakte.txt";
  request.sendWidth = false;
  ASSERT_EQ(output::openOutputTo(request), '0');
  exchange::writeContactLines("GK", "123");
  ASSERT_TRUE(output::closeOutputFile());
  std::string bytes = readFile("kontakte.txt");
  EXPECT_EQ(bytes, gqtest::cp(expectedFile()));
  // With a religion of two characters a line has 87 characters before its line end.
  EXPECT_EQ(bytes.find("\r\n"), 87u);
  EXPECT_EQ(db::database().currentPerson, 3);
  EXPECT_EQ(std::string(db::database().current.NAME), "Karl Ohnetag");
}

TEST_F(ContactsFile, SocietyAndNumberFillTheirColumns) {
  db::PersonRecord r{};
  std::snprintf(r.NAME, sizeof r.NAME, "Hans Roth");
  std::snprintf(r.GEBDAT, sizeof r.GEBDAT, "01.01.1900");
  std::string text;
  ASSERT_TRUE(exchange::contactLine(r, "G", "", text));
  EXPECT_EQ(text.substr(0, 7), "G      ");
  ASSERT_TRUE(exchange::contactLine(r, "GKXY", "12345", text));  // cut to 3 and 4
  EXPECT_EQ(text.substr(0, 14), "GKX1234Roth   ");
  std::snprintf(r.GEBDAT, sizeof r.GEBDAT, "01.01.19 0");
  EXPECT_FALSE(exchange::contactLine(r, "GK", "1", text));
}

TEST_F(ContactsFile, CommandWritesTheFile) {
  scriptWholeCommand();
  EXPECT_EQ(runProgram([] { exchange::writeContactsFile(); }), -2);
  EXPECT_TRUE(term.scriptDone());
  EXPECT_EQ(readFile("KONTAKTE.DAT"), gqtest::cp(expectedFile()));
  EXPECT_FALSE(output::outputOpen());
  EXPECT_EQ(db::database().currentPerson, 3);
}

TEST_F(ContactsFile, MessageAfterTheFileIsWritten) {
  term.keys({13, 13});
  term.type("123").key(13);
  EXPECT_EQ(runProgram([] { exchange::writeContactsFile(); }), -1);
  EXPECT_TRUE(screenContains("Datei erstellt!")) << screenText();
}

TEST_F(ContactsFile, EscAtTheNameEndsAndEscAtTheOthersKeepsTheText) {
  term.key(tb::kKeyEsc);
  EXPECT_EQ(runProgram([] { exchange::writeContactsFile(); }), -2);
  EXPECT_FALSE(fileThere("KONTAKTE.DAT"));

  // Esc at the society and the number prompts: "GK" and the empty number stand.
  term.keys({13, tb::kKeyEsc, tb::kKeyEsc, 13});
  EXPECT_EQ(runProgram([] { exchange::writeContactsFile(); }), -2);
  std::string bytes = readFile("KONTAKTE.DAT");
  EXPECT_EQ(bytes.substr(0, 13), "GK     Ozirer");
}

TEST_F(ContactsFile, ProgramFilesAreRefused) {
  std::string database = readFile("GQ");
  // "gq", the message, then "namen." and its message, then Esc.
  term.type("gq").key(13).key(13);
  term.type("namen.").key(13).key(13);
  term.key(tb::kKeyEsc);
  EXPECT_EQ(runProgram([] { exchange::writeContactsFile(); }), -2);
  EXPECT_TRUE(term.scriptDone());
  EXPECT_EQ(readFile("GQ"), database);

  term.type("gq").key(13);
  EXPECT_EQ(runProgram([] { exchange::writeContactsFile(); }), -1);
  EXPECT_TRUE(screenContains("ist eine Datei von GQ selbst")) << screenText();
}

TEST_F(ContactsFile, ExistingFileIsReplacedOnlyAfterJa) {
  writeFile("KONTAKTE.DAT", "alte Daten");
  term.key(13);
  term.keys({tb::kKeyDown, 13});  // "nein"
  EXPECT_EQ(runProgram([] { exchange::writeContactsFile(); }), -2);
  EXPECT_TRUE(term.scriptDone());
  EXPECT_EQ(readFile("KONTAKTE.DAT"), "alte Daten");

  term.key(13);
  term.key(13);  // "ja"
  term.keys({13});
  term.type("123").key(13);
  term.key(13);  // "Datei erstellt!"
  EXPECT_EQ(runProgram([] { exchange::writeContactsFile(); }), -2);
  EXPECT_TRUE(term.scriptDone());
  EXPECT_EQ(readFile("KONTAKTE.DAT"), gqtest::cp(expectedFile()));
}

TEST_F(ContactsFile, FailedWriteIsReportedAndTheOldFileStays) {
  writeFile("KONTAKTE.DAT", "alte Daten");
  term.keys({13, 13, 13});  // the name, "ja", the society
  term.type("123").key(13);
  platform::ioFaults().writes = 0;
  platform::ioFaults().failWriteAt = 1;
  EXPECT_EQ(runProgram([] { exchange::writeContactsFile(); }), -1);  // the message waits
  EXPECT_TRUE(screenContains("Platte / Diskette voll!")) << screenText();
  EXPECT_FALSE(screenContains("Datei erstellt!"));
  platform::resetIoFaults();
  EXPECT_EQ(readFile("KONTAKTE.DAT"), "alte Daten");
}

}  // namespace
