// lists_test.cpp — the tabular lists on small databases built byte by byte: the field texts,
// an unsorted and a sorted list written to a file and compared in full, the surname list, the
// assignment list, paging on paper and on the screen, the range bounds, the sort, and the
// field selection screen under the headless terminal.
#include "output/lists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../reports/report_support.h"
#include "output/output.h"
#include "platform/cp437.h"

namespace {

using gqtest::cp;
using gqtest::FixturePerson;
using gqtest::runProgram;
using reporttest::expectGolden;

constexpr int kEnter = 13, kEsc = 27, kDown = tb::kKeyDown;

FixturePerson named(const std::string& name, const std::string& born = "",
                    const std::string& job = "") {
  FixturePerson p;
  p.name = name;
  p.gebdat = born;
  p.beruf = job;
  p.sex = '1';
  return p;
}

// A printed list line (UTF-8): each text in its column of the given width, between bars.
std::string paperRow(const std::vector<std::pair<std::string, int>>& cells) {
  std::string line = "\xB3";
  for (const auto& [text, width] : cells) {
    std::string t = cp(text);
    line += " " + t + std::string(static_cast<std::size_t>(width) - 1 - t.size(), ' ') + "\xB3";
  }
  return platform::cp437ToUtf8(line);
}

output::FieldSet fields(std::initializer_list<int> ids) {
  output::FieldSet set;
  for (int id : ids) EXPECT_TRUE(set.add(id)) << id;
  return set;
}

class ListTest : public reporttest::ReportTest {
 protected:
  enum class Order { numbers, ascending, descending };
  // Writes the job into "bericht.txt" without dialogs and returns the file's bytes.
  std::string listToFile(const output::ListJob& job, Order order = Order::numbers) {
    openReportFile(output::kNarrow);
    output::PersonScan scan = output::scanForList(job);
    if (order != Order::numbers) scan.sort(order == Order::descending);
    EXPECT_EQ(output::writeList(job, scan), output::ListEnd::complete);
    EXPECT_TRUE(output::closeOutputFile());
    return readFile("bericht.txt");
  }
  static std::vector<std::int16_t> sortedBy(const output::FieldSet& set, bool descending = false) {
    return output::sortedIndex(
        [&](const db::PersonRecord& r, int person, output::ScanItem& item) {
          output::fieldSortKey(set, r, person, item);
        },
        descending);
  }
};

// ---- field texts
// ---------------------------------------------------------------------------------

TEST_F(ListTest, FieldTextsOfARecord) {
  FixturePerson p = named("Johann Georg Müller", "07.03.1899", "Bäcker");
  p.stedat = "01.05.19";  // shorter than a date: the year-first text stops at the field's end
  openFamily({p});
  output::ListPersons persons;
  const db::PersonRecord& r = persons.get(1);
  struct Case {
    int id;
    std::string text;
  };
  const Case cases[] = {
      {302, "Johann Georg Müller"},
      {303, "Müller, Johann Georg"},
      {304, "Bäcker"},
      {305, "1899.03.07"},
      {307, "07.03.1899"},
      {312, "19"},
      {313, "01.05.19"},
      {326, "   1"},
      {407, "Müller"},
  };
  for (const Case& c : cases) EXPECT_EQ(output::fieldText(c.id, r, 1), cp(c.text)) << c.id;
  EXPECT_EQ(output::fieldKeyText(326, r, 12), "12 ");
  EXPECT_EQ(output::fieldText(999, r, 1), "");
  EXPECT_EQ(output::fieldWidth(999), 0);
  EXPECT_EQ(output::fieldWidth(319), 11);  // shown as 10 on the selection screen
  EXPECT_EQ(output::fieldWidth(324), 31);  // shown as 26
  // Bytes left behind a date's terminator are not part of it.
  char date[11] = {'0', '1', '.', '0', '5', 0, '1', '9', '0', '1', 0};
  EXPECT_EQ(output::yearFirstDate(date), "");
  char whole[11] = "01.05.1901";
  EXPECT_EQ(output::yearFirstDate(whole), "1901.05.01");
}

TEST_F(ListTest, ANameWithoutTerminatorIsCutTo34) {
  gqtest::writeDatabase({named("Karl Meier")});
  std::string file = readFile("GQ");
  std::string longName(35, 'x');
  longName[10] = ' ';
  file.replace(14, 35, longName);  // no terminator within the 35 bytes of NAME
  file[14 + 35] = 'Q';             // HEINAME follows at once
  writeFile("GQ", file);
  ASSERT_EQ(runProgram([] { db::openDatabase(); }), -2);
  output::ListPersons persons;
  bool tooLong = false;
  EXPECT_EQ(output::listName(persons.get(1), &tooLong), longName.substr(0, 34));
  EXPECT_TRUE(tooLong);
  EXPECT_EQ(output::fieldText(407, persons.get(1), 1), std::string(23, 'x'));
}

TEST_F(ListTest, FieldSetAndRules) {
  output::FieldSet set = fields({302, 305, 326});
  EXPECT_EQ(set.letters(), "ADY");
  EXPECT_EQ(set.total, 54);
  set.remove(305);
  EXPECT_EQ(set.letters(), "AY");
  EXPECT_EQ(set.total, 42);
  EXPECT_FALSE(set.add(998));
  const std::int16_t stored[] = {303, 999, 307, 0, 304};
  EXPECT_EQ(output::FieldSet::fromIds(stored, 5).letters(), "BF");

  output::ColumnLayout layout = output::fieldLayout(fields({302, 326}));
  EXPECT_EQ(layout.offsets, (std::vector<int>{0, 37, 44}));
  EXPECT_EQ(
      platform::cp437ToUtf8(output::ruleText(layout, output::RuleKind::top)),
      "┌" + std::string() +
          [] {
            std::string s;
            for (int i = 0; i < 36; ++i) s += "─";
            return s;
          }() +
          "┬──────┐");
  EXPECT_EQ(platform::cp437ToUtf8(
                output::ruleText(output::fieldLayout(fields({326})), output::RuleKind::bottom)),
            "└──────┘");
  output::ColumnLayout assignment = output::assignmentLayout();
  ASSERT_EQ(assignment.offsets.size(), 18u);
  EXPECT_EQ(assignment.offsets[11], 77);
  EXPECT_EQ(assignment.offsets[17], 137);
}

// ---- the range bounds
// ----------------------------------------------------------------------------

TEST_F(ListTest, RangeBounds) {
  output::ListRange all;
  for (const char* text : {"", "Otto", "\x8Ermel, Anna", "zz",
                           "\x9A"
                           "ber"})
    EXPECT_TRUE(all.admits(text)) << text;
  output::ListRange r;
  r.set = true;
  r.lower = "00000";
  r.upper = "zzzzz";
  EXPECT_FALSE(r.admits(""));        // the end of a text lies below any byte
  EXPECT_FALSE(r.admits("\x8Erm"));  // Ä lies above z
  EXPECT_TRUE(r.admits("Meier, Karl"));
  r.lower = "Me";
  r.upper = "Mz";
  EXPECT_TRUE(r.admits("Meier"));
  EXPECT_TRUE(r.admits("Mz"));
  EXPECT_TRUE(r.admits("Mzzz"));  // only the first two bytes are compared with "Mz"
  EXPECT_FALSE(r.admits("M"));
  EXPECT_FALSE(r.admits("Na"));
  r.lower = "A";
  r.upper = "\x9A";  // Ü
  EXPECT_TRUE(r.admits("\x8Ermel, Anna"));
  EXPECT_TRUE(
      r.admits("\x9A"
               "ber, Karl"));
}

// ---- sorting
// ---------------------------------------------------------------------------------------

TEST_F(ListTest, SortedIndexByKeyAndDirection) {
  openFamily({named("Karl Meier", "03.05.1901"), named("Karl Meier", "01.12.1950"),
              named("Anna Zander"), named("Otto"), named("Eva \xC3\x84rmel"),
              named("Paul Albers", "01.01.1800")});
  EXPECT_EQ(sortedBy(fields({303, 307})), (std::vector<std::int16_t>{4, 6, 2, 1, 3, 5}));
  EXPECT_EQ(sortedBy(fields({303, 307}), true), (std::vector<std::int16_t>{5, 3, 1, 2, 6, 4}));
  // Year first: by year, month and day; persons without a date first.
  EXPECT_EQ(sortedBy(fields({305})), (std::vector<std::int16_t>{3, 4, 5, 6, 1, 2}));
  // The number as a text: "10 " before "9 ".
  std::vector<FixturePerson> ten;
  for (int i = 1; i <= 10; ++i) ten.push_back(named("P" + std::to_string(i) + " X"));
  gqtest::writeDatabase(ten);
  ASSERT_EQ(runProgram([] { db::openDatabase(); }), -2);
  EXPECT_EQ(sortedBy(fields({326})), (std::vector<std::int16_t>{1, 10, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// ---- lists written to a file
// -----------------------------------------------------------------------

std::vector<FixturePerson> smallFamily() {
  std::vector<FixturePerson> p = {named("Karl Meier", "03.05.1901", "Schmied"),
                                  named("Anna Maria Schulz", "24.12.1899", "Näherin"),
                                  named("Otto"), named("Ülrich \xC3\x96rtel", "01.01.1870"),
                                  named("Eva Meier", "", "Bäuerin")};
  p[0].ortgeb = "Kassel";
  return p;
}

TEST_F(ListTest, UnsortedListOfThreeFieldsInAFile) {
  openFamily(smallFamily());
  output::ListJob job;
  job.mode = output::kUnsortedList;
  job.fields = fields({302, 304, 326});
  std::string bytes = listToFile(job);
  expectGolden("list_unsorted_three_fields", readable(bytes));
  std::vector<std::string> l = lines(bytes);
  ASSERT_EQ(l.size(), 12u);
  EXPECT_EQ(l[1], "                 Liste sortiert nach Vornamen und Beruf        Seite   1");
  EXPECT_EQ(l[4].substr(0, 3), "┌");
  EXPECT_EQ(l[5], paperRow({{"Karl Meier", 36}, {"Schmied", 21}, {"   1", 6}}));
  EXPECT_EQ(l[7], paperRow({{"Otto", 36}, {"", 21}, {"   3", 6}}));
  EXPECT_EQ(l[10].substr(0, 3), "└");
  EXPECT_EQ(l[11], "\f");  // the form feed that ends the list (no line end after it)
}

TEST_F(ListTest, SortedListByBirthDateDescendingWithRules) {
  openFamily(smallFamily());
  output::ListJob job;
  job.fields = fields({305, 303, 306});
  job.mode = job.fields.ids[0];
  job.rules = true;
  std::string bytes = listToFile(job, Order::descending);
  expectGolden("list_sorted_birth_descending_rules", readable(bytes));
  std::vector<std::string> l = lines(bytes);
  EXPECT_EQ(l[1],
            "                 Liste sortiert nach Geburtsdatum und Nachnamen        Seite   1");
  // Without a range every person is listed. The key is the date followed by the name, so a
  // person without a date of birth sorts by the name alone, and Otto (no date, no surname) last.
  EXPECT_EQ(l[5], paperRow({{"", 12}, {"Meier, Eva", 36}, {"", 26}}));
  EXPECT_EQ(l[6].substr(0, 3), "├");
  EXPECT_EQ(l[7], paperRow({{"1901.05.03", 12}, {"Meier, Karl", 36}, {"Kassel", 26}}));
  EXPECT_EQ(l[9], paperRow({{"1899.12.24", 12}, {"Schulz, Anna Maria", 36}, {"", 26}}));
  EXPECT_EQ(l[11], paperRow({{"1870.01.01", 12}, {"Örtel, Ülrich", 36}, {"", 26}}));
  EXPECT_EQ(l[13], paperRow({{"", 12}, {"", 36}, {"", 26}}));
  EXPECT_EQ(l[14].substr(0, 3), "├");
  EXPECT_EQ(l[15].substr(0, 3), "└");
}

TEST_F(ListTest, SortedListWithARangeLeavesOutsideNamesOut) {
  openFamily(smallFamily());
  output::ListJob job;
  job.fields = fields({303});
  job.mode = 303;
  job.range.set = true;
  job.range.lower = "M";
  job.range.upper = "Sz";
  std::vector<std::string> l = lines(listToFile(job, Order::ascending));
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[5], paperRow({{"Meier, Eva", 36}}));
  EXPECT_EQ(l[6], paperRow({{"Meier, Karl", 36}}));
  EXPECT_EQ(l[7], paperRow({{"Schulz, Anna Maria", 36}}));
}

TEST_F(ListTest, AnEmptyRecordIsInTheNumberedListsOnly) {
  openFamily({named("Karl Meier"), FixturePerson{}, named("Otto")});
  output::ListJob job;
  job.fields = fields({303, 326});
  job.mode = 303;
  std::string sorted = readable(listToFile(job, Order::ascending));
  EXPECT_EQ(sorted.find("│    2 │"), std::string::npos) << sorted;
  EXPECT_NE(sorted.find("│    3 │"), std::string::npos) << sorted;  // Otto, without a surname
  job.mode = output::kUnsortedList;
  std::string numbered = readable(listToFile(job));
  EXPECT_NE(numbered.find("│    2 │"), std::string::npos) << numbered;
}

TEST_F(ListTest, SurnameListHasEverySurnameOnce) {
  openFamily({named("Vova Meier"), named("Eva Meier"), named("Karl Albers"), named("Anna Meier"),
              named("Paul Zander"), named("Otto"), named("Lene \xC3\x84rmel")});
  output::ListJob job;
  job.mode = output::kSurnameList;
  job.fields = fields({407});
  std::string bytes = listToFile(job, Order::ascending);
  expectGolden("list_surnames", readable(bytes));
  std::vector<std::string> l = lines(bytes);
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[0], " Liste der Nachnamen        Seite   1");
  EXPECT_EQ(l[2], "Nachname");
  EXPECT_EQ(l[4], paperRow({{"Albers", 36}}));
  EXPECT_EQ(l[5], paperRow({{"Meier", 36}}));
  EXPECT_EQ(l[6], paperRow({{"Zander", 36}}));
  EXPECT_EQ(l[7], paperRow({{"Ärmel", 36}}));  // above z, and still listed
}

TEST_F(ListTest, SurnameRunAcrossAPageEndGivesOneHeader) {
  std::vector<FixturePerson> p;
  for (int i = 0; i < 39; ++i)
    p.push_back(named("Karl A" + std::string(1, static_cast<char>('a' + i / 26)) +
                      std::string(1, static_cast<char>('a' + i % 26))));
  for (int i = 0; i < 5; ++i) p.push_back(named("Hans Zimmer"));
  p.push_back(named("Karl Zorn"));
  openFamily(p);
  output::ListJob job;
  job.mode = output::kSurnameList;
  job.fields = fields({407});
  std::string text = readable(listToFile(job, Order::ascending));
  std::size_t feeds = 0;
  for (std::size_t at = text.find("<FF>"); at != std::string::npos; at = text.find("<FF>", at + 1))
    ++feeds;
  EXPECT_EQ(feeds, 2u);  // page 2 and the end
  EXPECT_NE(text.find(paperRow({{"Zimmer", 36}}) + "|\n└"), std::string::npos)
      << text;  // the 40th entry
  EXPECT_NE(text.find("<FF> Liste der Nachnamen        Seite   2|\n|\nNachname|\n┌"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("┐|\n" + paperRow({{"Zorn", 36}}) + "|\n└"), std::string::npos) << text;
}

TEST_F(ListTest, PrintedListOf85EntriesHasThreePages) {
  std::vector<FixturePerson> p;
  for (int i = 1; i <= 85; ++i) p.push_back(named("Person" + std::to_string(i) + " Lang"));
  openFamily(p);
  output::ListJob job;
  job.mode = output::kUnsortedList;
  job.fields = fields({326});
  std::string text = readable(listToFile(job));
  std::vector<std::string> pages;
  for (std::size_t start = 0, at; start <= text.size(); start = at + 4) {
    at = text.find("<FF>", start);
    if (at == std::string::npos) at = text.size();
    pages.push_back(text.substr(start, at - start));
    if (at == text.size()) break;
  }
  ASSERT_EQ(pages.size(), 4u);  // three pages and the empty rest after the last form feed
  EXPECT_EQ(pages[3], "");
  const int expected[] = {40, 40, 5};
  for (int k = 0; k < 3; ++k) {
    const std::string& page = pages[static_cast<std::size_t>(k)];
    EXPECT_NE(page.find("Seite   " + std::to_string(k + 1) + "|"), std::string::npos) << page;
    EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), expected[k] + 6) << page;
    EXPECT_NE(page.find("┌──────┐"), std::string::npos);
    EXPECT_NE(page.find("└──────┘|\n"), std::string::npos);
  }
  EXPECT_NE(pages[2].find("│   85 │"), std::string::npos);
}

TEST_F(ListTest, AssignmentListOnPaper) {
  std::vector<FixturePerson> p(14);
  for (int i = 0; i < 14; ++i)
    p[static_cast<std::size_t>(i)] = named("Kind" + std::to_string(i + 1) + " Berg");
  p[0].name = "Karl Berg";
  p[1].name = "Eva Berg";
  p[0].partners = {2};
  p[1].partners = {1};
  p[0].marriageDates = {"12.05.1900"};
  p[1].marriageDates = {"12.05.1900"};
  for (int c = 3; c <= 14; ++c) {
    p[0].children.push_back(c);
    p[1].children.push_back(c);
    p[static_cast<std::size_t>(c - 1)].vater = 1;
    p[static_cast<std::size_t>(c - 1)].mutter = 2;
  }
  openFamily(p);
  output::ListJob job;
  job.mode = output::kAssignmentList;
  std::string bytes = listToFile(job);
  expectGolden("list_assignment", readable(bytes));
  std::vector<std::string> l = lines(bytes);
  EXPECT_EQ(l[0], "\f");
  EXPECT_EQ(l[2], "                  Seite 1");
  EXPECT_EQ(l[7],
            "│    1 │      │      │    3 │    4 │    5 │    6 │    7 │    8 │    9 │   10 │ "
            "12.05.1900 │    2 │"
            "            │      │            │      │");
  EXPECT_EQ(l[9],
            "│    3 │    1 │    2 │      │      │      │      │      │      │      │      │        "
            "    │      │"
            "            │      │            │      │");
}

TEST_F(ListTest, AssignmentNumbersOfFiveDigitsKeepTheirColumns) {
  output::ListJob job;
  job.mode = output::kAssignmentList;
  // A database of 12345 persons, built once in memory: only the last record is looked at.
  std::vector<FixturePerson> p(12345, named("Karl Zahl"));
  p[12344].vater = 12000;
  openFamily(p);
  std::vector<std::string> l = lines(listToFile(job));
  EXPECT_NE(std::find(l.begin(), l.end(),
                      "│12345 │12000 │      │      │      │      │      │      │      │      │     "
                      " │            │      │"
                      "            │      │            │      │"),
            l.end());
}

// ---- on the screen
// ---------------------------------------------------------------------------------

TEST_F(ListTest, ScreenPagesHold18Entries) {
  std::vector<FixturePerson> p;
  for (int i = 1; i <= 20; ++i) p.push_back(named("Name" + std::to_string(i) + " Stamm"));
  openFamily(p);
  output::setOutputTarget(output::kScreen);
  ASSERT_EQ(output::openOutput(""), '0');
  output::ListJob job;
  job.mode = output::kUnsortedList;
  job.fields = fields({302, 326});
  output::PersonScan scan = output::scanForList(job);
  output::ListEnd end = output::ListEnd::complete;
  EXPECT_EQ(runProgram([&] { end = output::writeList(job, scan); }), -1);  // the first pause
  EXPECT_TRUE(screenContains("Druecken Sie bitte eine Taste (ESC / rechte Maustaste = Abbruch)!"))
      << screenText();
  const std::string header = "         Vorname und Nachname          P-Nr";
  EXPECT_EQ(screenRow(2), "│" + header + std::string(78 - header.size(), ' ') + "│");
  EXPECT_EQ(screenRow(3), "│" + std::string(78, ' ') + "│");
  EXPECT_EQ(screenAt(1, 4, 41), "Name1 Stamm" + std::string(26, ' ') + "   1");
  EXPECT_EQ(screenAt(1, 21, 41), "Name18 Stamm" + std::string(25, ' ') + "  18");
  EXPECT_FALSE(screenContains("Name19"));
  term.key(kEsc);
  EXPECT_EQ(runProgram([&] { end = output::writeList(job, scan); }), -2);
  EXPECT_EQ(end, output::ListEnd::cancelled);
  output::closeOutputWindow();
}

TEST_F(ListTest, ScreenListAfterAPrintedListShowsNoLeftovers) {
  std::vector<FixturePerson> p = {named("Karlheinz Friedrich Langername", "", "Schornsteinfeger"),
                                  named("Eva Kurz")};
  openFamily(p);
  output::ListJob printed;
  printed.mode = output::kUnsortedList;
  printed.fields = fields({302, 304});
  listToFile(printed);
  output::setOutputTarget(output::kScreen);
  ASSERT_EQ(output::openOutput(""), '0');
  output::ListJob job;
  job.mode = output::kUnsortedList;
  job.fields = fields({326});
  EXPECT_EQ(runProgram([&] { (void)output::writeList(job, output::scanForList(job)); }),
            -1);  // at the pause
  EXPECT_EQ(screenRow(4), "│   1" + std::string(74, ' ') + "│");
  EXPECT_EQ(screenRow(5), "│   2" + std::string(74, ' ') + "│");
}

TEST_F(ListTest, AssignmentLineOnTheScreenShowsNineChildrenAndAPlus) {
  std::vector<FixturePerson> p(13);
  for (int i = 0; i < 13; ++i)
    p[static_cast<std::size_t>(i)] = named("K" + std::to_string(i + 1) + " X");
  for (int c = 2; c <= 13; ++c) p[0].children.push_back(c);
  p[0].partners = {13};
  openFamily(p);
  output::setOutputTarget(output::kScreen);
  ASSERT_EQ(output::openOutput(""), '0');
  output::ListJob job;
  job.mode = output::kAssignmentList;
  EXPECT_EQ(runProgram([&] { (void)output::writeList(job, output::scanForList(job)); }), -1);
  const std::string header =
      " Nr.  Vat.  Mut.  K1   K2   K3   K4   K5   K6   K7   K8   K9    P1   P2   P3";
  EXPECT_EQ(screenAt(1, 2, static_cast<int>(header.size())), header);
  EXPECT_EQ(screenAt(1, 4, 77), "   1: " + std::string(10, ' ') +
                                    "   2    3    4    5    6    7    8    9   10 " + "+" +
                                    "  13 " + std::string(10, ' '));
}

// ---- the field selection screen
// --------------------------------------------------------------------

class FieldSelection : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    tb::MausInit();
  }
  // The cells of the selection window's row y from column 6 on, as long as text.
  static std::string windowText(int y, const std::string& text) {
    int chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80 ? 1 : 0;
    return screenAt(6, y, chars);
  }
  int select(output::FieldSet& set, int maximum) {
    int result = -1;
    EXPECT_EQ(runProgram([&] { result = output::selectListFields(set, maximum); }), -2);
    return result;
  }
};

TEST_F(FieldSelection, LettersAndClicksToggleFields) {
  output::FieldSet set;
  term.type("a").type("Y").click(45, 3).click(10, 5).key('Y');
  // The screen before the last key: A, Y, B and E chosen, then Y dropped again.
  term.key(kEnter);
  EXPECT_EQ(select(set, 130), '0');
  EXPECT_EQ(set.letters(), "ABE");
  EXPECT_EQ(set.total, 98);
  EXPECT_FALSE(screenContains("Welche Felder"));  // the window is gone
}

TEST_F(FieldSelection, ScreenShowsTheChoiceAndHighlightsIt) {
  output::FieldSet set;
  term.type("B").type("R");
  EXPECT_EQ(runProgram([&] { (void)output::selectListFields(set, 79); }), -1);
  EXPECT_TRUE(screenContains("Welche Felder wollen Sie gedruckt haben?"));
  // The two heading lines have scrolled out of the 18 rows: the fields begin on row 3.
  for (const auto& [y, text] : std::vector<std::pair<int, std::string>>{
           {3, " A: Vornamen und Nachnamen  36   B: Nachnamen, Vornamen     36"},
           {15, " Y: Personalnummern          6 "},
           {16, " ============================================================="},
           {17, " bisher gewählte Felder: BR             "},
           {18, " Gesamtlänge bisher = 47 (max. 79) Zeichen. "},
           {19, " F1: Hilfe,  Escape: Abbruch."},
           {20, " RETURN / ENTER / Maus-Klick-rechts: Ende"}}) {
    EXPECT_EQ(windowText(y, text), text) << y;
  }
  EXPECT_EQ(attrAt(39, 3), 112);  // B
  EXPECT_EQ(attrAt(67, 3), 112);
  EXPECT_NE(attrAt(68, 3), 112);
  EXPECT_EQ(attrAt(39, 11), 112);  // R
  EXPECT_NE(attrAt(7, 3), 112);    // A is not chosen
}

TEST_F(FieldSelection, TooWideASetIsRefused) {
  output::FieldSet set;
  term.type("ABF");  // 36 + 36 + 12 = 84: more than the screen's 79 + 1
  EXPECT_EQ(runProgram([&] { (void)output::selectListFields(set, 79); }), -1);
  EXPECT_TRUE(screenContains("Das gibt eine zu große Gesamtlänge!")) << screenText();
  EXPECT_EQ(set.letters(), "AB");
}

TEST_F(FieldSelection, AfterTheRefusalASmallerFieldFits) {
  output::FieldSet set;
  term.type("ABF").key(kEnter).type("Y").key(kEnter);  // 36 + 36 + 6 = 78
  EXPECT_EQ(select(set, 79), '0');
  EXPECT_EQ(set.letters(), "ABY");
  output::FieldSet wide;
  term.type("ABF").key(kEnter);  // 84 fits the printer's 130
  EXPECT_EQ(select(wide, 130), '0');
  EXPECT_EQ(wide.letters(), "ABF");
}

TEST_F(FieldSelection, EscapeKeepsTheSetAndF1ShowsHelp) {
  output::FieldSet set = fields({303});
  term.type("C").key(tb::kKeyF1).key(kEsc);
  EXPECT_EQ(select(set, 999), 9);
  EXPECT_EQ(set.letters(), "B");
  EXPECT_EQ(helpAsked(), (std::vector<std::string>{"DRUCKFELD_AUSWAHL"}));
}

}  // namespace
