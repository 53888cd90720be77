// book_test.cpp — the genealogy book on a family file built byte by byte: the whole book of a
// family (a line of ancestors whose grandparents' parents are shared by a cousin marriage,
// children, grandchildren who married each other, an extra-information file, a name of one
// word) written through the command into a file and compared in full with a golden text, the
// index's pages checked against the page marks; the charts and their page marks; a long
// extra-information file; the stop by a key; every cancel of the opening questions; the walk
// of the page index on damaged links; the help texts written into the output; the estimate.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "fixture_db.h"
#include "help/help.h"
#include "output/lists.h"
#include "output/output.h"
#include "report_support.h"
#include "reports/book_index.h"
#include "reports/person_blocks.h"
#include "reports/reports.h"

namespace {

using gqtest::indexEntry;
using gqtest::pageNumberAfter;

using gqtest::cp;
using gqtest::FixturePerson;
using gqtest::runProgram;
using reporttest::expectGolden;

constexpr int kEnter = tb::kKeyEnter, kDown = tb::kKeyDown, kEsc = tb::kKeyEsc;

FixturePerson someone(const std::string& name, char sex, const std::string& born, int vater = 0,
                      int mutter = 0) {
  return gqtest::fixture::person(name, sex, vater, mutter, {}, {}, born);
}

void marry(std::vector<FixturePerson>& f, int a, int b, const std::string& date = "") {
  f[static_cast<std::size_t>(a - 1)].partners.push_back(b);
  f[static_cast<std::size_t>(b - 1)].partners.push_back(a);
  f[static_cast<std::size_t>(a - 1)].marriageDates.push_back(date);
  f[static_cast<std::size_t>(b - 1)].marriageDates.push_back(date);
}

void children(std::vector<FixturePerson>& f, int parent, std::vector<int> kids) {
  f[static_cast<std::size_t>(parent - 1)].children = std::move(kids);
}

// 1 Paul Berg, the book's person: his parents 2 Hans Berg and 3 Grete Lang are cousins, both
// grandchildren of 8 Wilhelm Berg and 9 Maria Kunz (through 4 Otto Berg and 7 Anna Berg).
// Paul and 12 Ilse Wendt have 10 Klaus and 11 Sabine; Klaus and 16 Eva Sommer have 13 Jan,
// Sabine and 17 Tom Weber have 14 Lena and 18 Fritz (a name of one word); the cousins Jan and
// Lena have 15 Mia, a descendant of Paul along two lines.
std::vector<FixturePerson> family() {
  std::vector<FixturePerson> f = {
      someone("Paul Berg", '1', "03.04.1950", 2, 3),
      someone("Hans Berg", '1', "01.02.1920", 4, 5),
      someone("Grete Lang", 'W', "11.11.1922", 6, 7),
      someone("Otto Berg", '1', "05.05.1890", 8, 9),
      someone("Emma Roth", 'W', "??.??.1895"),
      someone("Karl Lang", '1', "07.07.1893"),
      someone("Anna Berg", 'W', "08.08.1896", 8, 9),
      someone("Wilhelm Berg", '1', "01.01.1860"),
      someone("Maria Kunz", 'W', ""),
      someone("Klaus Berg", '1', "10.10.1976", 1, 12),
      someone("Sabine Berg", 'W', "12.12.1978", 1, 12),
      someone("Ilse Wendt", 'W', "02.02.1952"),
      someone("Jan Berg", '1', "01.03.2000", 10, 16),
      someone("Lena Weber", 'W', "04.05.2001", 17, 11),
      someone("Mia Berg", 'W', "06.07.2025", 13, 14),
      someone("Eva Sommer", 'W', "09.09.1977"),
      someone("Tom Weber", '1', "03.03.1975"),
      someone("Fritz", '1', "", 17, 11),
  };
  f[2].heiname = "Berg";
  f[6].heiname = "Lang";
  f[0].beruf = "Lehrer";
  f[0].ortgeb = "Hof";
  marry(f, 1, 12, "12.06.1975");
  marry(f, 2, 3, "01.05.1948");
  marry(f, 4, 5);
  marry(f, 6, 7);
  marry(f, 8, 9, "03.03.1888");
  marry(f, 10, 16);
  marry(f, 11, 17);
  marry(f, 13, 14, "24.12.2024");
  children(f, 1, {10, 11});
  children(f, 12, {10, 11});
  children(f, 2, {1});
  children(f, 3, {1});
  children(f, 4, {2});
  children(f, 5, {2});
  children(f, 6, {3});
  children(f, 7, {3});
  children(f, 8, {4, 7});
  children(f, 9, {4, 7});
  children(f, 10, {13});
  children(f, 16, {13});
  children(f, 11, {14, 18});
  children(f, 17, {14, 18});
  children(f, 13, {15});
  children(f, 14, {15});
  return f;
}

// A help file with the two introductions (an empty line in the first is left out).
const char* const kHelp =
    "{BUCHEINFUEHRUNG1}          Einf\x81hrung\r\n"
    " Die Vorfahren tragen Kekul\x82-Nummern: Vater 2n, Mutter 2n+1.\r\n"
    "\r\n"
    " \r\n"
    " Das Verzeichnis nennt die Seiten.\r\n"
    "$\r\n"
    "{BUCHEINFUEHRUNG2}          Lesehilfe\r\n"
    " Jedes Kapitel endet mit einer Fehlliste.\r\n"
    "$\r\n";

// The lines of Hans Berg's extra-information file, as an editor on DOS leaves them.
const char* const kHansExtra =
    "     Daten zu Hans Berg, geb. am 01.02.1920\r\n"
    "\r\n"
    "erstellt am 5.3.95\r\n"
    "\r\n"
    "Soldat 1940 bis 1945, danach Landwirt in Gr\x81nhain.\r\n";

// Where the page marks stand and what the index says, read from the lines of a book.
struct BookLayout {
  std::vector<std::pair<std::size_t, int>> marks;  // line, number
  std::map<std::string, int> indexPage;            // "surname, first names" → page
  std::vector<std::string> indexOrder;
  std::map<std::string, int> chapterPage;  // the first mark of each chapter, by person
  std::map<std::string, int> chapters;     // how many chapters each person has
};

// "Paul Berg" → "Berg, Paul"; a name of one word stays as it is.
std::string surnameFirst(const std::string& name) {
  std::size_t blank = name.rfind(' ');
  if (blank == std::string::npos) return name;
  return name.substr(blank + 1) + ", " + name.substr(0, blank);
}

// The person of a missing-data form's first line, without its Kekulé number; empty if the
// line is none.
std::string formPerson(const std::string& line) {
  const std::string prefix = "      Fehlliste für ";
  if (line.rfind(prefix, 0) != 0) return "";
  std::string name = line.substr(prefix.size());
  std::size_t kekule = name.rfind(" (Kekulé-Nr. ");
  if (kekule != std::string::npos && name.back() == ')') name.resize(kekule);
  return name;
}

BookLayout layoutOf(const std::vector<std::string>& lines) {
  BookLayout b;
  bool boundary = false;  // a chapter begins at the next page mark
  std::vector<int> starts;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    std::string name;
    int page = 0;
    if ((page = pageNumberAfter(l, "    Seite")) >= 0) {
      b.marks.emplace_back(i, page);
      if (boundary) starts.push_back(page);
      boundary = false;
    } else if (!(name = formPerson(l)).empty()) {
      name = surnameFirst(name);
      ++b.chapters[name];
      if (!starts.empty()) b.chapterPage[name] = starts.back();
      starts.clear();
      boundary = true;
    } else if (l == "sortiert nach Kekulé-Nummern (siehe Seite 1)." ||
               l.find("Nachfahren von: ") != std::string::npos) {
      boundary = true;
    } else if (indexEntry(l, name, page)) {
      b.indexPage[name] = page;
      b.indexOrder.push_back(name);
    }
  }
  return b;
}

class BookTest : public reporttest::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    writeFile("HELP", kHelp);
    help::buildHelpIndex();
  }

  void openBook(const std::vector<FixturePerson>& persons) {
    if (db::databaseOpen()) db::closeDatabase();
    openFamily(persons, 1);
    reports::setKekuleBase(5);
  }

  // The command into "Ausgabe.txt": the author typed over the preset name, " ■ In eine Datei",
  // no control characters, the preset name, the plans answered by plans (1 ja, 0 nein).
  void answerForAFile(int plans) {
    term.type("Ilse Berg").key(kEnter);
    term.keys({kDown, kEnter, kEnter, kEnter});
    if (plans == 0) term.key(kDown);
    term.key(kEnter);
  }

  static int runCommand() {
    return runProgram([] { reports::writeBookCommand(output::ChartServices{}); });
  }

  // Everything the book leaves as it was.
  void expectRestored() {
    EXPECT_FALSE(output::outputOpen());
    EXPECT_FALSE(output::bookMode());
    EXPECT_EQ(reports::kekuleBase(), 5);
    EXPECT_EQ(db::database().currentPerson, 1);
    EXPECT_EQ(std::string(db::database().current.NAME), "Paul Berg");
  }
};

TEST_F(BookTest, BookOfAFamilyIntoAFile) {
  openBook(family());
  writeFile("PRS00002.dat", kHansExtra);
  answerForAFile(0);
  EXPECT_EQ(runCommand(), -2);
  EXPECT_TRUE(term.scriptDone());
  expectRestored();
  const std::string bytes = readFile("Ausgabe.txt");
  expectGolden("book_family_file", readable(bytes));

  const std::vector<std::string> l = lines(bytes);
  const BookLayout b = layoutOf(l);
  // The page marks count from 1 without a gap.
  ASSERT_FALSE(b.marks.empty());
  for (std::size_t i = 0; i < b.marks.size(); ++i) {
    EXPECT_EQ(b.marks[i].second, static_cast<int>(i) + 1);
  }
  // One chapter for each of the 9 ancestors (Wilhelm and Maria at their higher numbers only)
  // and each of the 6 descendants (Mia, the child of two grandchildren, once).
  EXPECT_EQ(b.chapters.size(), 15u);
  for (const auto& [name, count] : b.chapters) EXPECT_EQ(count, 1) << name;
  // The index has every chapter's person once, sorted by surname, with the page mark at which
  // the chapter begins.
  EXPECT_EQ(b.indexPage.size(), 15u);
  EXPECT_EQ(b.indexOrder.size(), 15u);
  // Fritz has no surname: he comes first, named as he is stored.
  EXPECT_EQ(b.indexOrder.front(), "Fritz");
  EXPECT_TRUE(
      std::is_sorted(b.indexOrder.begin() + 1, b.indexOrder.end(),
                     [](const std::string& x, const std::string& y) { return cp(x) < cp(y); }));
  for (const auto& [name, page] : b.chapterPage) {
    ASSERT_TRUE(b.indexPage.count(name)) << name;
    EXPECT_EQ(b.indexPage.at(name), page) << name;
  }
  EXPECT_EQ(b.chapterPage.size(), 15u);
  // The book's person is in the index once, with his chapter among the ancestors.
  EXPECT_EQ(std::count(b.indexOrder.begin(), b.indexOrder.end(), "Berg, Paul"), 1);
}

// The book with the five-generation plans: every chapter opens with its chart, whose page mark
// is the chapter's; the table under a chart names that page; the fields are chosen once.
TEST_F(BookTest, ChartsOpenTheChapters) {
  openBook(family());
  struct Counting : reports::BookFeedback {
    int selections = 0;
    void firstChart(output::FieldSet& fields) override {
      ++selections;
      fields = output::FieldSet{};
      fields.add(output::kSurnameFirstField);
      fields.add(305);
    }
  } feedback;
  reports::BookOptions options;
  options.author = "Paul Berg";
  options.charts = true;
  options.feedback = &feedback;
  openReportFile();
  EXPECT_EQ(reports::writeBook(1, options), reports::BookEnd::complete);
  ASSERT_TRUE(output::closeOutputFile());
  EXPECT_EQ(feedback.selections, 1);
  EXPECT_FALSE(output::bookMode());
  EXPECT_EQ(reports::kekuleBase(), 5);
  const std::vector<std::string> l = lines(readFile("bericht.txt"));
  const BookLayout b = layoutOf(l);
  for (std::size_t i = 0; i < b.marks.size(); ++i) {
    EXPECT_EQ(b.marks[i].second, static_cast<int>(i) + 1);
  }
  EXPECT_EQ(b.chapterPage.size(), 15u);
  for (const auto& [name, page] : b.chapterPage) EXPECT_EQ(b.indexPage.at(name), page) << name;
  // After each chapter's first mark: an empty line, then the chart's title; the table's page
  // header names the same page.
  int charts = 0;
  for (const auto& [line, number] : b.marks) {
    if (line + 2 >= l.size() ||
        l[line + 2].find("Verwandtschafts-Umgebung von: ") == std::string::npos) {
      continue;
    }
    ++charts;
    auto header =
        std::find_if(l.begin() + static_cast<long>(line), l.end(), [](const std::string& s) {
          return s.find("Liste sortiert nach Nachnamen und Geburtsdatum") != std::string::npos;
        });
    ASSERT_NE(header, l.end());
    EXPECT_NE(header->find("Seite   " + std::to_string(number)), std::string::npos) << *header;
    std::string name = l[line + 2].substr(l[line + 2].find(": ") + 2);
    name = name.substr(0, name.find(','));
    name = name.substr(0, name.find(" (Kekul"));
    EXPECT_EQ(b.chapterPage.at(surnameFirst(name)), number) << name;
  }
  EXPECT_EQ(charts, 15);
}

// An extra-information file of 130 lines fills pages of the mark and 57 lines each, with no
// form feed of the paging in between.
TEST_F(BookTest, LongExtraInformationFileGetsAPageMarkEvery57Lines) {
  openBook({someone("Lina Allein", 'W', "07.08.1900")});
  std::string text;
  for (int i = 1; i <= 130; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
  writeFile("PRS00001.dat", text);
  reports::BookOptions options;
  options.charts = false;
  openReportFile();
  EXPECT_EQ(reports::writeBook(1, options), reports::BookEnd::complete);
  ASSERT_TRUE(output::closeOutputFile());
  const std::vector<std::string> l = lines(readFile("bericht.txt"));
  auto at = [&](const std::string& s) {
    return static_cast<std::size_t>(std::find(l.begin(), l.end(), s) - l.begin());
  };
  const std::size_t first = at("Zeile 1");
  ASSERT_LT(first, l.size());
  for (int page = 0; page < 3; ++page) {
    const std::size_t start = first + static_cast<std::size_t>(page) * (57 + 4);
    // The 57 lines of the page, then (except after the last) a form feed and the next mark.
    for (int i = 0; i < 57 && page * 57 + i < 130; ++i) {
      EXPECT_EQ(l[start + static_cast<std::size_t>(i)],
                "Zeile " + std::to_string(page * 57 + i + 1));
    }
    if (page < 2) {
      EXPECT_EQ(l[start + 57], "\f");
      EXPECT_EQ(l[start + 58], "");
      EXPECT_EQ(l[start + 59], "");
      EXPECT_EQ(l[start + 60].substr(0, 10), "    Seite ");
    }
  }
  const std::size_t last = at("Zeile 130");
  EXPECT_EQ(l[last + 1], "\f");  // the form feed after the file
  // No other form feed among the file's pages than the two before the marks.
  int formFeeds = 0;
  for (std::size_t i = first; i <= last; ++i) {
    formFeeds += static_cast<int>(std::count(l[i].begin(), l[i].end(), '\f'));
  }
  EXPECT_EQ(formFeeds, 2);
}

TEST_F(BookTest, AKeyStopsTheBookAfterTheCurrentChapter) {
  openBook(family());
  answerForAFile(0);
  term.key('x');
  term.key(kEnter);  // the message
  EXPECT_EQ(runCommand(), -2);
  EXPECT_TRUE(term.scriptDone());
  expectRestored();
  const std::vector<std::string> l = lines(readFile("Ausgabe.txt"));
  // The first chapter (the book's person) is whole, nothing after it.
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l.back(), "\f");
  EXPECT_EQ(l[l.size() - 3], "Bemerkungen:");
  EXPECT_EQ(
      std::count_if(l.begin(), l.end(),
                    [](const std::string& s) { return s.rfind("      Fehlliste für", 0) == 0; }),
      1);
  EXPECT_NE(std::find(l.begin(), l.end(), "      Fehlliste für Paul Berg (Kekulé-Nr. 1)"), l.end());
  EXPECT_EQ(std::find(l.begin(), l.end(), "          Verzeichnis der beteiligten Personen"),
            l.end());
}

TEST_F(BookTest, TheStopIsTold) {
  openBook(family());
  answerForAFile(0);
  term.key('x');
  EXPECT_EQ(runCommand(), -1);  // the message waits
  EXPECT_TRUE(screenContains("Ausgabe abgebrochen!")) << screenText();
}

// Every way out of the opening questions: nothing stays open, no file is made or replaced.
struct GivingUp {
  const char* what;
  bool alone;             // the person alone in the database (else a line of 47 pages)
  std::vector<int> keys;  // the question is on the screen before the last one
  const char* question;
};

class BookGivenUp : public BookTest, public ::testing::WithParamInterface<GivingUp> {
 protected:
  // A line of 18 fathers above person 1, who has two children: 19 ancestor entries and 3
  // index entries, 47 pages.
  static std::vector<FixturePerson> longLine() {
    std::vector<FixturePerson> line;
    for (int i = 1; i <= 21; ++i) {
      line.push_back(someone("Mann" + std::to_string(i) + " Alt", '1', ""));
    }
    for (int i = 1; i < 19; ++i) line[static_cast<std::size_t>(i - 1)].vater = i + 1;
    for (int i = 2; i <= 19; ++i) line[static_cast<std::size_t>(i - 1)].children = {i - 1};
    line[0].children = {20, 21};
    line[19].vater = line[20].vater = 1;
    return line;
  }
};

TEST_P(BookGivenUp, LeavesNothingOpenAndNoFile) {
  const GivingUp& c = GetParam();
  openBook(c.alone ? std::vector<FixturePerson>{someone("Lina Allein", 'W', "")} : longLine());
  writeFile("Ausgabe.txt", "alter Inhalt\r\n");
  for (std::size_t i = 0; i + 1 < c.keys.size(); ++i) term.key(c.keys[i]);
  EXPECT_EQ(runCommand(), -1);  // waits at the question
  EXPECT_TRUE(screenContains(c.question)) << screenText();
  output::abandonOutput();
  // The same answers once more, now with the last one.
  for (int k : c.keys) term.key(k);
  EXPECT_EQ(runCommand(), -2);
  EXPECT_TRUE(term.scriptDone());
  EXPECT_FALSE(output::outputOpen());
  EXPECT_FALSE(output::bookMode());
  EXPECT_EQ(reports::kekuleBase(), 5);
  EXPECT_EQ(readFile("Ausgabe.txt"), "alter Inhalt\r\n");
  EXPECT_FALSE(fileThere(".Ausgabe.txt.neu"));
  EXPECT_FALSE(screenContains("Seite 1")) << screenText();
}

INSTANTIATE_TEST_SUITE_P(
    Book, BookGivenUp,
    ::testing::Values(
        GivingUp{"NeinToABookForOnePerson",
                 true,
                 {kEnter},
                 "Wollen Sie wirklich nur für eine Person ein Buch schreiben?"},
        GivingUp{
            "AbbruchOfIt", true, {kDown, kDown, kEnter}, "Wollen Sie wirklich nur für eine Person"},
        GivingUp{"NeinToTheManyPages",
                 false,
                 {kEnter, kDown, kEnter},
                 "Wollen Sie wirklich 50 oder mehr Seiten ausgeben?"},
        GivingUp{"EscAtTheAuthor",
                 false,
                 {kEnter, kEnter, kEsc},
                 "Wer soll als Verfasser dieses Buches eingetragen werden?"},
        GivingUp{"AbbruchOfTheTarget",
                 false,
                 {kEnter, kEnter, kEnter, kDown, kDown, kDown, kEnter},
                 "Wohin sollen die Ergebnisse?"},
        GivingUp{"AbbruchOfTheControlCharacters",
                 false,
                 {kEnter, kEnter, kEnter, kDown, kEnter, kDown, kDown, kEnter},
                 "Sollen Drucker-Kontrollzeichen in der Datei erscheinen?"},
        GivingUp{"NeinToReplacingTheFile",
                 false,
                 {kEnter, kEnter, kEnter, kDown, kEnter, kEnter, kEnter, kDown, kEnter},
                 "Ausgabe.txt existiert schon, soll die Datei gelöscht werden?"},
        GivingUp{"AbbruchOfThePlans",
                 false,
                 {kEnter, kEnter, kEnter, kDown, kEnter, kEnter, kEnter, kEnter, kDown, kDown,
                  kDown, kEnter},
                 "Möchten Sie 5-Generationspläne im Buch haben?"}),
    [](const ::testing::TestParamInfo<GivingUp>& p) { return std::string(p.param.what); });

// On the printer the person view shows each chapter's person while it is printed; the book
// sends the printer's controls and the current person is the book's person again afterwards.
TEST_F(BookTest, OnThePrinterThePersonViewFollowsTheChapters) {
  setenv("GQ_LPT1", (dir + "/lpt1.out").c_str(), 1);
  openBook(family());
  static std::vector<int> shown;
  shown.clear();
  output::ChartServices services;
  services.showPerson = [] { shown.push_back(db::database().currentPerson); };
  term.key(kEnter);                     // the author as preset
  term.keys({kEnter, kEnter, kEnter});  // " ■ Auf Drucker", Canon Bubblejet 300, "breit"
  term.keys({kDown, kEnter});           // no plans
  EXPECT_EQ(runProgram([&services] { reports::writeBookCommand(services); }), -2);
  EXPECT_TRUE(term.scriptDone());
  expectRestored();
  const std::vector<int> chapters = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15, 11, 14, 18};
  EXPECT_EQ(shown, chapters);
  const std::string bytes = readFile("lpt1.out");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], '\x12');  // 10 characters per inch, before the title page
  EXPECT_NE(bytes.find("\x1b\x41\x08\x1b\x32"), std::string::npos);  // normal lines
  EXPECT_NE(bytes.find("Verzeichnis der beteiligten Personen"), std::string::npos);
}

// Damaged links (a man who is the father and the son of his son) end neither the book nor the
// program: the lists say what they leave out, and every person has one chapter.
TEST_F(BookTest, DamagedLinksAreToldAndTheBookGoesOn) {
  std::vector<FixturePerson> loop = {someone("Anton Kreis", '1', "", 2),
                                     someone("Bernd Kreis", '1', "", 1)};
  loop[0].children = {2};
  loop[1].children = {1};
  openBook(loop);
  static std::vector<std::string> told;
  told.clear();
  ui::services().console = [](std::string_view text) {
    told.push_back(platform::cp437ToUtf8(text));
  };
  reports::BookOptions options;
  options.charts = false;
  openReportFile();
  const reports::BookEnd end = reports::writeBook(1, options);
  ui::services().console = nullptr;
  EXPECT_EQ(end, reports::BookEnd::complete);
  ASSERT_TRUE(output::closeOutputFile());
  std::string all;
  for (const std::string& t : told) all += t + "\n---\n";
  EXPECT_NE(all.find("ist unter den eigenen Vorfahren eingetragen"), std::string::npos) << all;
  EXPECT_NE(all.find("ist unter den eigenen Nachfahren eingetragen"), std::string::npos) << all;
  const BookLayout b = layoutOf(lines(readFile("bericht.txt")));
  EXPECT_EQ(b.chapters, (std::map<std::string, int>{{"Kreis, Anton", 1}, {"Kreis, Bernd", 1}}));
  EXPECT_EQ(b.indexPage.size(), 2u);
}

// A person among his own ancestors or descendants makes the book look like a book of one
// person; the command says why before it asks whether that is wanted, as the lists do.
TEST_F(BookTest, APersonAmongHisOwnAncestorsIsToldBeforeTheQuestions) {
  struct Case {
    std::vector<FixturePerson> persons;
    bool ancestors, descendants;
    int answer;  // to the first question: " ■ nein" to a book of one person, Esc at the author
  };
  std::vector<Case> cases;
  // His own father and child.
  cases.push_back({{someone("Anton Kreis", '1', "", 1)}, true, true, kEnter});
  cases[0].persons[0].children = {1};
  // His son lists him as a child.
  cases.push_back({{someone("Anton Kreis", '1', ""), someone("Bernd Kreis", '1', "", 1)},
                   false, true, kEsc});
  cases[1].persons[0].children = {2};
  cases[1].persons[1].children = {1};
  for (const Case& c : cases) {
    openBook(c.persons);
    static std::vector<std::string> told;
    told.clear();
    ui::services().console = [](std::string_view text) {
      told.push_back(platform::cp437ToUtf8(text));
    };
    term.key(c.answer);
    EXPECT_EQ(runCommand(), -2);
    ui::services().console = nullptr;
    std::string all;
    for (const std::string& t : told) all += t + "\n---\n";
    EXPECT_EQ(all.find("Anton Kreis (Nr. 1)") != std::string::npos, true) << all;
    EXPECT_EQ(all.find("ist unter den eigenen Vorfahren eingetragen") != std::string::npos,
              c.ancestors)
        << all;
    EXPECT_EQ(all.find("ist unter den eigenen Nachfahren eingetragen") != std::string::npos,
              c.descendants)
        << all;
    EXPECT_NE(all.find("DATENBANK CHECK"), std::string::npos) << all;
    EXPECT_FALSE(fileThere("Ausgabe.txt"));
    EXPECT_FALSE(output::outputOpen());
  }
}

TEST_F(BookTest, EstimateOfThePages) {
  openBook({someone("Lina Allein", 'W', "")});
  reports::BookSize alone = reports::estimateBook(1);
  EXPECT_EQ(alone.ancestorEntries, 1);
  EXPECT_EQ(alone.indexEntries, 1);
  EXPECT_EQ(alone.pages, 7);
  openBook(family());
  reports::BookSize paul = reports::estimateBook(1);
  EXPECT_EQ(paul.ancestorEntries, 11);  // Wilhelm and Maria twice
  EXPECT_EQ(paul.indexEntries, 7);      // Paul and six descendants, Mia once
  EXPECT_EQ(paul.pages, 39);
}

// The walk of the page index keeps its path in a list: a line of 5000 generations ends at the
// 4000 entries without recursion, a cycle of KINDER links ends, a person comes once.
TEST_F(BookTest, IndexWalkIsBoundedAndTakesEveryPersonOnce) {
  std::vector<FixturePerson> line;
  for (int i = 1; i <= 5000; ++i) {
    line.push_back(someone("Kind" + std::to_string(i) + " Lang", '1', ""));
    if (i < 5000) line.back().children = {i + 1};
  }
  openBook(line);
  {
    reports::PersonBlocks persons;
    reports::BookIndex index;
    index.addDescendants(persons, 1);
    EXPECT_EQ(index.size(), reports::kMaxBookIndexEntries);
    EXPECT_EQ(index[3999].person, 4000);
  }
  // 1 → 2 → 3 → 1 (damaged), and 2 has 3 in two slots.
  std::vector<FixturePerson> loop = {someone("A Kreis", '1', ""), someone("B Kreis", '1', ""),
                                     someone("C Kreis", '1', "")};
  loop[0].children = {2};
  loop[1].children = {3, 3};
  loop[2].children = {1};
  openBook(loop);
  reports::PersonBlocks persons;
  reports::BookIndex index;
  index.addDescendants(persons, 1);
  ASSERT_EQ(index.size(), 3);
  EXPECT_EQ(index[0].person, 1);
  EXPECT_EQ(index[1].person, 2);
  EXPECT_EQ(index[2].person, 3);
  // The root comes again, without a page, even when it is in the index already.
  index.addDescendants(persons, 1);
  ASSERT_EQ(index.size(), 4);
  EXPECT_EQ(index[3].person, 1);
  EXPECT_EQ(index[3].page, 0);
}

TEST_F(BookTest, HelpTextIntoTheOutput) {
  writeFile("HELP",
            "{EINS}    Titel mit Blanks\r\n"
            "erste Zeile\r\n"
            "\r\n"
            "+\r\n"
            "nach dem Seitenende\n"
            "\n"
            "$\r\n"
            "nicht mehr\r\n"
            "{ZWEI} x\r\n$\r\n");
  help::buildHelpIndex();
  openReportFile();
  EXPECT_TRUE(reports::writeHelpToOutput("EINS"));
  // A keyword the file does not have: the viewer's message, nothing written.
  EXPECT_EQ(runProgram([] { EXPECT_FALSE(reports::writeHelpToOutput("DREI")); }), -1);
  EXPECT_TRUE(screenContains("Keine Eintragungen zum Stichwort 'DREI' gefunden!")) << screenText();
  ASSERT_TRUE(output::closeOutputFile());
  EXPECT_EQ(readFile("bericht.txt"),
            "    Titel mit Blanks\r\nerste Zeile\r\n\fnach dem Seitenende\r\n");
}

}  // namespace
