// list_scan_test.cpp — the pieces the lists' speed rests on, checked against plain reference
// code: the name parts against db::splitName, the sort of the kept keys against a stable sort
// with a byte-wise comparison; and the printer controls and sheets of lists and charts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "../reports/report_support.h"
#include "db/db.h"
#include "output/lists.h"
#include "output/output.h"
#include "platform/cp437.h"

namespace {

using gqtest::FixturePerson;

TEST(ListNames, PartsAreThoseOfSplitName) {
  std::vector<std::string> names = {"",
                                    " ",
                                    "Otto",
                                    "Otto ",
                                    " Otto",
                                    "Karl Meier",
                                    "Karl  Meier",
                                    "Anna Maria Schulz",
                                    "Anna Maria Schulz   ",
                                    "a b",
                                    "x ",
                                    "  Karl Meier",
                                    std::string(34, 'x'),
                                    "Johann Friedrich Wilhelm Meier"};
  std::mt19937 random(7);
  const char alphabet[] = "ab \x8E\x99";
  for (int n = 0; n < 2000; ++n) {
    std::string name;
    for (int i = static_cast<int>(random() % 36); i > 0; --i)
      name.push_back(alphabet[random() % 5]);
    names.push_back(name);
  }
  for (const std::string& name : names) {
    output::NameParts parts = output::namePartsOf(name);
    EXPECT_EQ(parts.surname, db::splitName(name, db::NameForm::surname)) << '"' << name << '"';
    EXPECT_EQ(parts.firstNames, db::splitName(name, db::NameForm::firstNames))
        << '"' << name << '"';
  }
}

class ScanTest : public reporttest::ReportTest {};

// Keys with long shared beginnings, keys that are beginnings of others, equal keys and bytes
// above 127, sorted both ways and compared with a stable sort that compares bytes.
TEST_F(ScanTest, SortAgreesWithAByteWiseStableSort) {
  std::mt19937 random(11);
  const std::vector<std::string> stems = {"",
                                          "M",
                                          "Meier",
                                          "Meier, Karl",
                                          "Meier, Karl Friedrich ",
                                          "\x9A"
                                          "ber",
                                          "Schneiderhan",
                                          "Schneiderhans"};
  std::vector<FixturePerson> persons(3000);
  for (FixturePerson& p : persons) p.name = "x";
  openFamily(persons);
  std::vector<std::string> keys(3000);
  for (std::string& k : keys) {
    k = stems[random() % stems.size()];
    for (int i = static_cast<int>(random() % 4); i > 0; --i)
      k.push_back(static_cast<char>("aZ\x81 ,9"[random() % 6]));
  }
  for (bool descending : {false, true}) {
    output::PersonScan scan = output::PersonScan::everyone(
        [&](const db::PersonRecord&, int person, output::ScanItem& item) {
          item.key = keys[static_cast<std::size_t>(person - 1)];
        });
    ASSERT_EQ(scan.size(), 3000u);
    const long comparisons = scan.sort(descending);
    EXPECT_EQ(comparisons, 3000L * 12);  // n × ⌈log2 n⌉
    std::vector<int> expected(3000);
    for (int i = 0; i < 3000; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
      const std::string& ka = keys[static_cast<std::size_t>(a - 1)];
      const std::string& kb = keys[static_cast<std::size_t>(b - 1)];
      int c = ka.compare(kb);  // char_traits<char> compares as unsigned bytes
      return descending ? c > 0 : c < 0;
    });
    for (std::size_t i = 0; i < 3000; ++i) {
      ASSERT_EQ(scan.person(i), expected[i])
          << "position " << i << (descending ? " descending" : "") << " ["
          << keys[static_cast<std::size_t>(scan.person(i) - 1)] << "] ["
          << keys[static_cast<std::size_t>(expected[i] - 1)] << "]";
    }
  }
}

TEST_F(ScanTest, PersonsLeftOutAndTheHeadOfTheKey) {
  openFamily({FixturePerson{"Anna Alt"}, FixturePerson{"Bernd Bau"}, FixturePerson{"Carl Cix"}});
  output::PersonScan scan = output::PersonScan::everyone(
      [](const db::PersonRecord& r, int person, output::ScanItem& item) {
        item.key = std::string(r.NAME) + "|" + std::to_string(person);
        item.head = 4;
        item.text = "line " + std::to_string(person);
        item.keep = person != 2;
      });
  ASSERT_EQ(scan.size(), 2u);
  EXPECT_EQ(scan.head(1), "Carl");
  EXPECT_EQ(scan.text(1), "line 3");
  EXPECT_EQ(scan.persons(), (std::vector<std::int16_t>{1, 3}));
}

// ---- printer controls and sheets
// -------------------------------------------------------------------

class PrinterTest : public reporttest::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    setenv("GQ_LPT1", (dir + "/lpt1.out").c_str(), 1);
  }
  static void openPrinter(int type) {
    output::OutputRequest request;
    request.target = output::kPrinter;
    request.sendControls = true;
    request.printerType = type;
    ASSERT_EQ(output::openOutputTo(request), '0');
  }
};

TEST_F(PrinterTest, RulesGoOutWithNarrowLineSpacing) {
  openFamily({FixturePerson{"Anna Alt"}, FixturePerson{"Bernd Bau"}});
  openPrinter(output::kEpson);
  output::ListJob job;
  job.mode = output::kUnsortedList;
  job.fields.add(326);
  job.rules = true;
  (void)output::writeList(job, output::scanForList(job));
  ASSERT_TRUE(output::closeOutputFile());
  const std::string narrow(
      "\x1b"
      "A\0\x1b"
      "2",
      5),
      normal(
          "\x1b"
          "A\x08\x1b"
          "2",
          5);
  auto rule = [&](const char* text) { return narrow + gqtest::cp(text) + normal + "\r\n"; };
  std::string expected =
      "\x1bP"
      "\r\n                 Liste sortiert nach Nr.        Seite   1\r\n\r\n  P-Nr\r\n" +
      rule("┌──────┐") + "\xB3    1 \xB3\r\n" + rule("├──────┤") + "\xB3    2 \xB3\r\n" +
      rule("├──────┤") + rule("└──────┘") + "\f";
  EXPECT_EQ(readFile("lpt1.out"), expected);
}

std::vector<FixturePerson> familyOf(int children) {
  std::vector<FixturePerson> p = {FixturePerson{"Karl Viel"}};
  p[0].sex = '1';
  for (int c = 0; c < children; ++c) {
    p[0].children.push_back(2 + c);
    FixturePerson child{"Kind" + std::to_string(c) + " Viel"};
    child.vater = 1;
    p.push_back(child);
  }
  return p;
}

TEST_F(PrinterTest, ChartTitleAndSheets) {
  // 17 persons: more than the Kyocera's sheet holds (16), not more than the others' (20).
  openFamily(familyOf(16));
  for (int type : {output::kKyocera1200, output::kCanonBubblejet300}) {
    openPrinter(type);
    output::ListPersons persons;
    output::ChartOptions options;
    options.kekule = 6;
    options.fields.add(303);
    output::writeChart(1, persons, options);
    ASSERT_TRUE(output::closeOutputFile());
  }
  std::string bytes = readFile("lpt1.out");
  const std::string title =
      "\x0fVerwandtschafts-Umgebung von: \x1b"
      "EKarl Viel\x1b"
      "F\x0f" +
      gqtest::cp(" (Kekulé-Nr. 6) ");
  std::size_t kyocera = bytes.find("\x12" + title);
  ASSERT_EQ(kyocera, 0u) << bytes.substr(0, 80);
  EXPECT_EQ(bytes.compare(kyocera + 1 + title.size(), 15, "  Blatt 1 von 2"), 0);
  std::size_t second = bytes.find("\f" + title + "  Blatt 2 von 2");
  EXPECT_NE(second, std::string::npos);
  std::size_t canon = bytes.find("\x12\r\n\r\n" + title);  // two line feeds before the title
  ASSERT_NE(canon, std::string::npos);
  EXPECT_EQ(bytes.compare(canon + 5 + title.size(), 4, "\r\n\r\n"), 0);  // one sheet: no "Blatt"
  EXPECT_EQ(bytes.find("Blatt", canon), std::string::npos);
}

}  // namespace
