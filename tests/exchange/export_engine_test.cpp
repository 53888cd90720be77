// export_engine_test.cpp — the export as a list of the list engine: the whole file of a
// database of 2000 persons with names drawn at random (shared prefixes, umlauts, one word,
// names of 35 characters without terminator, empty records, equal names and dates) compared
// byte for byte with the file a plain stable sort of the keys gives, line by line from
// formatImportLine; and a range with nobody in it, which gives an empty file.
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../edit/edit_support.h"
#include "db/db.h"
#include "exchange/exchange.h"
#include "output/output.h"

namespace {

using gqtest::FixturePerson;

std::vector<FixturePerson> drawnPersons() {
  std::mt19937 random(11);
  const char* const surnames[] = {"Meier", "Meierhof",  "Mei",    "Ärger", "Öhler",
                                  "Übel",  "von Bülow", "Zander", "Abel",  "Müller"};
  const char* const firstNames[] = {"Karl", "Karl Heinz", "Anna",  "Anna Maria",
                                    "Eva",  "Otto",       "Jürgen"};
  const char* const dates[] = {"",           "01.01.1900", "??.??.1890",
                               "12.05.18??", "03.05.1901", "01.12.1950"};
  std::vector<FixturePerson> p;
  for (int i = 0; i < 2000; ++i) {
    FixturePerson f;
    const unsigned kind = random() % 20;
    if (kind == 0) {
      p.push_back(f);  // an empty record
      continue;
    }
    if (kind == 1) {
      f.name = firstNames[random() % 7];  // one word or a first name alone
    } else if (kind == 2) {
      f.name = std::string(20, 'x') + " " + std::string(14, 'y');  // 35 characters
    } else {
      f.name = std::string(firstNames[random() % 7]) + " " + surnames[random() % 10];
    }
    f.gebdat = dates[random() % 6];
    f.ortgeb = "Ort" + std::to_string(random() % 5);
    f.sex = random() % 2 ? '1' : 'W';
    p.push_back(f);
  }
  return p;
}

class ExportEngine : public edittest::EditTest {
 protected:
  void exportWithoutRange() {
    term.key(tb::kKeyEnter);  // the explanation of the name
    term.key(tb::kKeyEnter);  // "IMPORT00.IMP"
    term.key(tb::kKeyEnter);  // "Ihre Export-Datei wird jetzt ..."
    term.key(tb::kKeyEnter);  // " ■ nein" to a range
    run([] { exchange::exportPersons(); });
  }
};

TEST_F(ExportEngine, TheFileIsThatOfAStableSortOfTheKeys) {
  open(drawnPersons());
  // The reference: every record from the file, its key "surname, first names" + GEBDAT (a
  // name of one word has no surname part), sorted stably byte by byte, empty records left out.
  const int n = db::database().nextFree - 1;
  std::vector<db::PersonRecord> records(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) db::readPerson(i, records[static_cast<std::size_t>(i - 1)]);
  struct Keyed {
    std::string key;
    std::string name;
    int person;
  };
  std::vector<Keyed> keyed;
  for (int i = 1; i <= n; ++i) {
    const db::PersonRecord& r = records[static_cast<std::size_t>(i - 1)];
    if (r.NAME[0] == 0) continue;
    std::string name = db::splitName(std::string_view(r.NAME, strnlen(r.NAME, sizeof r.NAME)),
                                     db::NameForm::surnameFirst);
    keyed.push_back({name + std::string(r.GEBDAT, strnlen(r.GEBDAT, sizeof r.GEBDAT)), name, i});
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::string want;
  for (const Keyed& k : keyed) {
    const db::PersonRecord& r = records[static_cast<std::size_t>(k.person - 1)];
    std::string line = k.name.empty() ? exchange::formatImportLine(r) : [&] {
      std::string l(exchange::kLineLength, ' ');
      exchange::formatImportLine(r, k.name, l.data());
      return l;
    }();
    want += line + "\r\n";
  }
  exportWithoutRange();
  const std::string got = readFile("IMPORT00.IMP");
  EXPECT_EQ(got.size(), want.size());
  EXPECT_TRUE(got == want) << "the export differs from the stable sort of its keys";
  EXPECT_GT(keyed.size(), 1800u);
}

TEST_F(ExportEngine, ARangeWithNobodyGivesAnEmptyFile) {
  open(drawnPersons());
  term.key(tb::kKeyEnter).key(tb::kKeyEnter).key(tb::kKeyEnter);
  term.keys({tb::kKeyUp, tb::kKeyEnter});  // " ■ ja" to a range
  term.type("Q").key(tb::kKeyEnter);
  term.type("Qz").key(tb::kKeyEnter);
  run([] { exchange::exportPersons(); });
  EXPECT_TRUE(fileThere("IMPORT00.IMP"));
  EXPECT_EQ(readFile("IMPORT00.IMP"), "");
}

}  // namespace
