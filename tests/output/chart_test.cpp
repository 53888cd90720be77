// chart_test.cpp — the family chart and the print queue: the canvas of a family with
// grandparents, parents (the father married twice), a person with two partners and children
// with children, compared as text; the connector column, the name split, many grandchildren,
// the chart written into a file with its table, and commands 103 and 101.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../reports/report_support.h"
#include "output/lists.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "settings/settings.h"

namespace {

using gqtest::cp;
using gqtest::FixturePerson;
using gqtest::runProgram;
using reporttest::expectGolden;

constexpr int kEnter = 13, kDown = tb::kKeyDown;

FixturePerson someone(const std::string& name, char sex, int vater = 0, int mutter = 0) {
  FixturePerson p;
  p.name = name;
  p.sex = sex;
  p.vater = vater;
  p.mutter = mutter;
  return p;
}

// 1 Hans Stamm, son of 2 Karl Stamm and 3 Maria Berg. Karl married 6 Erna Erst first (slot 1)
// and Maria second (slot 2). Karl's parents 4 and 5; Maria's father 7, her mother unknown.
// Hans married 8 Eva Klein and 9 Lina Gross; children 10 and 11 with Eva, 12 with Lina;
// grandchildren 13 and 14 through Otto (10), 15 through Paul (12).
std::vector<FixturePerson> family() {
  std::vector<FixturePerson> p(15);
  p[0] = someone("Hans Stamm", '1', 2, 3);
  p[0].gebdat = "05.05.1896";
  p[0].partners = {8, 9};
  p[0].marriageDates = {"10.10.1920", "11.11.1930"};
  p[0].children = {10, 11, 12};
  p[1] = someone("Karl Stamm", '1', 4, 5);
  p[1].partners = {6, 3};
  p[1].marriageDates = {"01.01.1890", "02.02.1895"};
  p[1].children = {1};
  p[2] = someone("Maria Berg", 'W', 7, 0);
  p[2].partners = {2};
  p[2].marriageDates = {"02.02.1895"};
  p[2].children = {1};
  p[3] = someone("Georg Stamm", '1');
  p[3].partners = {5};
  p[3].marriageDates = {"03.03.1860"};
  p[3].children = {2};
  p[4] = someone("Anna Alt", 'W');
  p[4].partners = {4};
  p[4].marriageDates = {"03.03.1860"};
  p[4].children = {2};
  p[5] = someone("Erna Erst", 'W');
  p[5].partners = {2};
  p[5].marriageDates = {"01.01.1890"};
  p[6] = someone("Peter Berg", '1');
  p[6].children = {3};
  p[7] = someone("Eva Klein", 'W');
  p[7].partners = {1};
  p[7].children = {10, 11};
  p[8] = someone("Lina Gross", 'W');
  p[8].partners = {1};
  p[8].children = {12};
  p[9] = someone("Otto Stamm", '1', 1, 8);
  p[9].children = {13, 14};
  p[9].gebdat = "01.01.1921";
  p[10] = someone("Emma Stamm", 'W', 1, 8);
  p[10].gebdat = "02.02.1922";
  p[11] = someone("Paul Stamm", '1', 1, 9);
  p[11].children = {15};
  p[12] = someone("Enkel Eins", '1', 10);
  p[13] = someone("Enkel Zwei", 'W', 10);
  p[14] = someone("Enkel Drei", '1', 12);
  return p;
}

// The canvas as readable text: every row (UTF-8) ended by "|".
std::string canvasText(const output::ChartCanvas& canvas) {
  std::string out;
  for (int r = 0; r < canvas.rows(); ++r) out += platform::cp437ToUtf8(canvas.row(r)) + "|\n";
  return out;
}

// Row r of the canvas from column c, as long as the expected UTF-8 text.
std::string cellsAt(const output::ChartCanvas& canvas, int r, int c, const std::string& expected) {
  std::string bytes = cp(expected);
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    out.push_back(canvas.at(r, c + static_cast<int>(i)));
  return platform::cp437ToUtf8(out);
}

class ChartTest : public reporttest::ReportTest {
 protected:
  output::ChartDrawing draw(int person) {
    output::ListPersons persons;
    return output::drawChartCanvas(person, persons);
  }
};

TEST_F(ChartTest, FamilyCanvasAsText) {
  openFamily(family());
  output::ChartDrawing d = draw(1);
  expectGolden("chart_family_canvas", canvasText(d.canvas));
  const output::ChartCanvas& c = d.canvas;
  EXPECT_EQ(cellsAt(c, 0, 0, "Grosseltern"), "Grosseltern");
  EXPECT_EQ(cellsAt(c, 9, 23, "Karl Stamm"), "Karl Stamm");
  EXPECT_EQ(cellsAt(c, 10, 23, "═════════════════════"), "═════════════════════");
  // The parents' marriage comes from the slot of Karl that holds Maria, not from slot 1.
  EXPECT_EQ(cellsAt(c, 23, 23, "Heirat: 02.02.1895"), "Heirat: 02.02.1895");
  EXPECT_EQ(cellsAt(c, 9, 0, "Heirat: 03.03.1860"), "Heirat: 03.03.1860");
  // Maria's mother is unknown: her father's marriage row carries no date, her mother a placeholder.
  EXPECT_EQ(cellsAt(c, 38, 0, "Heirat:           "), "Heirat:           ");
  EXPECT_EQ(cellsAt(c, 44, 0, "______________?"), "______________?");
  EXPECT_EQ(cellsAt(c, 45, 0, "______________?══════"), "______________?══════");
  // Partners at rows 19 and 38 (38 / 2), their marriages two rows below.
  EXPECT_EQ(cellsAt(c, 21, 46, "Heirat: 10.10.1920"), "Heirat: 10.10.1920");
  EXPECT_EQ(cellsAt(c, 40, 46, "Heirat: 11.11.1930"), "Heirat: 11.11.1930");
  // Children at rows 8, 24 and 40 (g = 16, h = 8); a line above Paul, whose mother is another.
  EXPECT_EQ(cellsAt(c, 8, 68, ">Otto Stamm"), ">Otto Stamm");
  EXPECT_EQ(cellsAt(c, 24, 68, ">Emma Stamm"), ">Emma Stamm");
  EXPECT_EQ(cellsAt(c, 40, 68, ">Paul Stamm"), ">Paul Stamm");
  EXPECT_EQ(c.at(23, 68), ' ');
  EXPECT_EQ(cp(cellsAt(c, 39, 68, "─")), std::string(1, '\xC4'));
  EXPECT_EQ(c.row(39).substr(68), std::string(53, '\xC4'));
  EXPECT_EQ(cellsAt(c, 9, 90, "╗>Enkel Eins"), "╗>Enkel Eins");
  EXPECT_EQ(cellsAt(c, 10, 90, "║>Enkel Zwei"), "║>Enkel Zwei");
  EXPECT_EQ(cellsAt(c, 41, 90, "╗>Enkel Drei"), "╗>Enkel Drei");
  // The connector column 67 from row 8 to row 40.
  std::string column;
  for (int r = 7; r <= 41; ++r) column.push_back(c.at(r, 67));
  EXPECT_EQ(platform::cp437ToUtf8(column), " ╔║║╣║║║║║║║║╣║║║╠║║║║║║║║║║║║║║╣╚ ");
  EXPECT_EQ(d.persons, (std::vector<std::int16_t>{2, 4, 5, 3, 7, 1, 8, 9, 10, 13, 14, 11, 12, 15}));
}

TEST_F(ChartTest, OnePartnerWithoutChildren) {
  std::vector<FixturePerson> p = {someone("Karl Solo", '1'), someone("Eva Solo", 'W')};
  p[0].partners = {2};
  p[1].partners = {1};
  openFamily(p);
  output::ChartDrawing d = draw(1);
  const output::ChartCanvas& c = d.canvas;
  EXPECT_EQ(cellsAt(c, 38, 46, "Eva Solo"), "Eva Solo");
  EXPECT_EQ(cellsAt(c, 40, 46, "Heirat:"), "Heirat:");
  std::string column;
  for (int r = 10; r <= 40; ++r) column.push_back(c.at(r, 67));
  EXPECT_EQ(
      platform::cp437ToUtf8(column), " ╗" + [] {
        std::string s;
        for (int i = 12; i <= 38; ++i) s += "║";
        return s;
      }() + "╝ ");
  // No parents: placeholders for both and for the four grandparents.
  for (int r : {3, 9, 15, 32, 38, 44})
    EXPECT_EQ(cellsAt(c, r, r == 9 || r == 38 ? 23 : 0, "______________?"), "______________?") << r;
}

TEST_F(ChartTest, LongNameIsSplitAtABlank) {
  openFamily({someone("Johann Friedrich Wilhelm Meier", '1'),
              someone("Maximilianfriedrichsohn Graf", '1')});
  output::ChartDrawing d = draw(1);
  EXPECT_EQ(d.canvas.row(10).substr(46), "Johann Friedrich");
  EXPECT_EQ(platform::cp437ToUtf8(d.canvas.row(11).substr(46, 21)), "Wilhelm Meier════════");
  // Without a blank in the first 21 characters the second line goes on from the first.
  output::ChartDrawing e = draw(2);
  EXPECT_EQ(e.canvas.row(10).substr(46), "");
  EXPECT_EQ(platform::cp437ToUtf8(e.canvas.row(11).substr(46, 21)), "Maximilianfriedrichs═");
}

TEST_F(ChartTest, GrandchildrenBelowRow59AreKept) {
  // Five children (g = 10, h = 5): the fifth at row 45 with sixteen children reaches row 61.
  std::vector<FixturePerson> p = {someone("Karl Viel", '1')};
  for (int c = 2; c <= 6; ++c) {
    p[0].children.push_back(c);
    p.push_back(someone("Kind" + std::to_string(c) + " Viel", '1', 1));
  }
  for (int g = 7; g <= 22; ++g) {
    p[5].children.push_back(g);
    p.push_back(someone("Enkel" + std::to_string(g) + " Viel", '1', 6));
  }
  openFamily(p);
  output::ChartDrawing d = draw(1);
  EXPECT_EQ(d.canvas.rows(), 62);
  EXPECT_EQ(cellsAt(d.canvas, 61, 90, "║>Enkel22 Viel"), "║>Enkel22 Viel");
  EXPECT_EQ(d.persons.size(), 1u + 5u + 16u);
}

TEST_F(ChartTest, EveryPersonOfABigChartIsInItsTable) {
  // Sixteen children with sixteen children each: 273 persons, far more than one sheet holds.
  std::vector<FixturePerson> p = {someone("Karl Sippe", '1')};
  for (int c = 0; c < 16; ++c) {
    const int child = 2 + c;
    p[0].children.push_back(child);
    p.push_back(someone("Kind" + std::to_string(child) + " Sippe", '1', 1));
  }
  for (int c = 0; c < 16; ++c) {
    for (int g = 0; g < 16; ++g) {
      const int grandchild = static_cast<int>(p.size()) + 1;
      p[static_cast<std::size_t>(1 + c)].children.push_back(grandchild);
      p.push_back(someone("Enkel" + std::to_string(grandchild) + " Sippe", '1', 2 + c));
    }
  }
  openFamily(p);
  openReportFile();
  output::ListPersons persons;
  output::ChartOptions options;
  options.fields.add(326);
  output::writeChart(1, persons, options);
  ASSERT_TRUE(output::closeOutputFile());
  std::string text = readable(readFile("bericht.txt"));
  EXPECT_NE(text.find("Verwandtschafts-Umgebung von: Karl Sippe  Blatt 1 von 2"),
            std::string::npos);
  EXPECT_NE(text.find("<FF>Verwandtschafts-Umgebung von: Karl Sippe  Blatt 2 von 2"),
            std::string::npos);
  for (int n : {1, 17, 18, 273}) {
    EXPECT_NE(text.find("│ " +
                        std::string(n < 10    ? 3
                                    : n < 100 ? 2
                                              : 1,
                                    ' ') +
                        std::to_string(n) + " │"),
              std::string::npos)
        << n;
  }
  // 273 entries: 7 pages of the table, the last ended by the bottom rule and a form feed.
  EXPECT_NE(text.find("Seite   7|"), std::string::npos);
  EXPECT_EQ(text.find("Seite   8|"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 12), "─┘|\n<FF>");
}

TEST_F(ChartTest, ChartWithItsTableInAFile) {
  openFamily(family());
  openReportFile();
  output::ListPersons persons;
  output::ChartOptions options;
  options.kekule = 1;
  options.fields.add(303);
  options.fields.add(307);
  output::writeChart(1, persons, options);
  ASSERT_TRUE(output::closeOutputFile());
  std::string bytes = readFile("bericht.txt");
  expectGolden("chart_family_file", readable(bytes));
  std::vector<std::string> l = lines(bytes);
  EXPECT_EQ(l[0], "Verwandtschafts-Umgebung von: Hans Stamm, geb. 05.05.1896 (Kekulé-Nr. 1) ");
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(l[3],
            "Grosseltern            Eltern                 Person + Partner       Kinder           "
            "      Enkel");
  // The table, sorted by "surname, first names" and the date of birth: Alt before Berg …
  std::string text = readable(bytes);
  std::size_t alt = text.find("│ Alt, Anna"), berg = text.find("│ Berg, Maria"),
              otto = text.find("│ Stamm, Otto");
  std::size_t emma = text.find("│ Stamm, Emma");
  EXPECT_LT(alt, berg);
  EXPECT_LT(emma, otto);
  EXPECT_NE(text.find("Liste sortiert nach Nachnamen und Geburtstag        Seite   1"),
            std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 6), "|\n<FF>");
}

// ---- the print queue and command 101 ------------------------------------------------------------

TEST_F(ChartTest, QueueKeepsEachPersonOnceAndHoldsFifty) {
  openFamily(family());
  output::queueChart();
  output::queueChart();
  EXPECT_EQ(output::printQueue(), (std::vector<int>{1}));
  for (int n = 2; n <= 50; ++n) output::addToPrintQueue(n);
  EXPECT_EQ(output::printQueueSize(), 50);
  db::database().currentPerson = 51;
  EXPECT_EQ(runProgram([] { output::queueChart(); }), -1);
  EXPECT_TRUE(screenContains("Maximale Anzahl vorzumerkender Druckaufträge erreicht!"))
      << screenText();
  EXPECT_EQ(output::printQueueSize(), 50);
}

TEST_F(ChartTest, TwoQueuedPersonsGiveTwoChartsInOneFile) {
  openFamily(family());
  const std::int16_t stored[] = {303, 307, 0};
  std::copy(std::begin(stored), std::end(stored), settings::settings().chartFields);
  output::addToPrintQueue(10);
  output::addToPrintQueue(1);
  // "In eine Datei", control characters "nein", the name "Ausgabe.txt", the fields as stored.
  term.keys({kDown, kEnter, kEnter, kEnter, kEnter});
  static int saved = 0;
  saved = 0;
  output::ChartServices services;
  services.saveSettings = [] { ++saved; };
  EXPECT_EQ(runProgram([&] { output::printCharts(services); }), -2);
  std::string text = readable(readFile("Ausgabe.txt"));
  std::size_t first = text.find("Verwandtschafts-Umgebung von: Otto Stamm");
  std::size_t second = text.find("Verwandtschafts-Umgebung von: Hans Stamm");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  std::size_t feeds = 0;
  for (std::size_t at = text.find("<FF>"); at != std::string::npos; at = text.find("<FF>", at + 1))
    ++feeds;
  EXPECT_EQ(feeds, 2u);  // each chart's table ends with one
  EXPECT_EQ(text.find("<FF>", first), text.rfind("<FF>", second));
  EXPECT_EQ(output::printQueueSize(), 0);
  EXPECT_EQ(db::database().currentPerson, 1);  // the last chart's person
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(helpAsked(), (std::vector<std::string>{"DRUCKFELD_AUSWAHL"}));
  EXPECT_FALSE(output::outputOpen());
}

TEST_F(ChartTest, ChangedTableFieldsAreStoredAndSaved) {
  openFamily(family());
  settings::settings().chartFields[0] = 303;
  term.keys({kDown, kEnter, kEnter, kEnter}).type("F").key(kEnter);
  static int saved = 0;
  saved = 0;
  output::ChartServices services;
  services.saveSettings = [] { ++saved; };
  EXPECT_EQ(runProgram([&] { output::printCharts(services); }), -2);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(settings::settings().chartFields[0], 303);
  EXPECT_EQ(settings::settings().chartFields[1], 307);
  EXPECT_EQ(settings::settings().chartFields[2], 0);
  EXPECT_NE(readable(readFile("Ausgabe.txt")).find("Liste sortiert nach Nachnamen und Geburtstag"),
            std::string::npos);
}

TEST_F(ChartTest, CancelledTargetKeepsTheQueue) {
  openFamily(family());
  output::addToPrintQueue(1);
  term.keys({kDown, kDown, kDown, kEnter});  // " ■ Abbruch"
  EXPECT_EQ(runProgram([] { output::printCharts({}); }), -2);
  EXPECT_EQ(output::printQueueSize(), 1);
  EXPECT_FALSE(fileThere("Ausgabe.txt"));
}

}  // namespace
