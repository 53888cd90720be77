// relationship_test.cpp — the relationship between two persons on family files built byte by
// byte: a table of pairs and the steps written for them (every kind of rule, shortened chains,
// cousins through either grandparent, in-laws), the whole report as text, the chain limit of
// 1024 entries, person numbers above 30000, links outside the file, and command 405.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kin/kin.h"
#include "kin_support.h"

namespace {

using gqtest::runProgram;
using kintest::expectGolden;
using kintest::FixturePerson;
using kintest::person;

// Paul Alt (7) between his father's and his mother's families, his wife's and his sister's.
std::vector<FixturePerson> family() {
  return {
      person("Karl Alt", '1', 0, 0, {2}, {3, 4}, "01.01.1880"),                // 1 father's father
      person("Erna Alt", 'W', 0, 0, {1}, {3, 4}, "02.02.1882"),                // 2 father's mother
      person("Hans Alt", '1', 1, 2, {5, 6}, {7, 8, 9, 12, 15}, "03.03.1910"),  // 3 father
      person("Otto Alt", '1', 1, 2, {10}, {11}),                               // 4 father's brother
      person("Maria Alt", 'W', 13, 14, {3}, {7, 8, 12}),                       // 5 mother
      person("Rosa Neu", 'W', 0, 0, {3}, {9, 15}),                // 6 father's 2nd wife
      person("Paul Alt", '1', 3, 5, {16}, {17}, "07.07.1940"),    // 7
      person("Lisa Alt", 'W', 3, 5, {18}, {}, "08.08.1942"),      // 8 sister
      person("Tim Alt", '1', 3, 6),                               // 9 half brother
      person("Ida Alt", 'W', 0, 0, {4}, {11}),                    // 10 uncle's wife
      person("Eva Alt", 'W', 4, 10, {}, {}, "11.11.1941"),        // 11 cousin
      person("Kim Alt", 0, 3, 5),                                 // 12 sex unknown
      person("Emil Berg", '1', 0, 0, {14}, {5, 22}),              // 13 mother's father
      person("Frieda Berg", 'W', 0, 0, {13}, {5}, "14.04.1885"),  // 14 mother's mother
      person("Ute Neu", 'W', 0, 6),                               // 15 Rosa's daughter
      person("Anna Alt", 'W', 19, 0, {7}, {17, 20}),              // 16 wife
      person("Max Alt", '1', 7, 16, {}, {21, 25}),                // 17 son
      person("Jan Roth", '1', 0, 0, {8}),                         // 18 sister's husband
      person("Fritz Kern", '1', 0, 0, {}, {16}),                  // 19 wife's father
      person("Lea Kern", 'W', 0, 16),                             // 20 wife's daughter
      person("Finn Alt", '1', 17),                                // 21 grandson
      person("Gerd Berg", '1', 13, 0, {}, {23}),                  // 22 mother's half brother
      person("Bert Berg", '1', 22),                               // 23 his son
      person("Otto Fremd", '1'),                                  // 24 nobody's kin
      person("Maximilian Friedrich Hohenstein", '1', 17, 0, {}, {}, "25.05.1990"),  // 25
  };
}

class Relationship : public kintest::KinTest {
 protected:
  // "dessen Vater", "deren Schwägerin" …: the steps of the chain written from from to to.
  std::vector<std::string> steps(int from, int to) {
    kin::KinshipPath path;
    if (kin::findRelationship(from, to, path) != kin::RelationshipStatus::found) return {"<none>"};
    kin::Persons persons;
    std::vector<std::string> out;
    for (int i = 1; i <= path.n; ++i) {
      std::string who = persons.record(path.person[i - 1]).GESCHLECHT == 'W' ? "deren " : "dessen ";
      out.push_back(who + platform::cp437ToUtf8(kin::termOf(path.code[i])));
    }
    return out;
  }
  std::string reportOf(int from, int to) {
    openReportFile();
    EXPECT_EQ(kin::writeRelationship(from, to), kin::RelationshipStatus::found);
    output::finishOutput();
    return readFile("bericht.txt");
  }
};

struct Case {
  int from, to;
  std::vector<std::string> steps;
  const char* what;
};

TEST_F(Relationship, TheStepsWrittenForEachKindOfRule) {
  openFamily(family());
  const Case cases[] = {
      {7, 3, {"dessen Vater"}, "a link of its own"},
      {8, 3, {"deren Vater"}, "seen from a woman"},
      {7, 17, {"dessen Kind"}, "a child"},
      {7, 1, {"dessen Großvater(v)"}, "fixed: father and father"},
      {7, 14, {"dessen Großmutter(m)"}, "shortened: father, his wife, her mother"},
      {7, 6, {"dessen Stiefmutter"}, "parent or step: the father's wife who is not the mother"},
      {9, 6, {"dessen Mutter"}, "parent or step: the father's wife who is the mother"},
      {7, 21, {"dessen Enkel"}, "by sex: child and child"},
      {16, 21, {"deren Enkel"}, "by sex: shortened through her own son"},
      {19, 7, {"dessen Schwiegersohn"}, "by sex: child and partner"},
      {7, 20, {"dessen Stiefkind"}, "child or step: the wife's daughter from before"},
      {6, 7, {"deren Stiefkind"}, "child or step: the husband's son"},
      {7, 8, {"dessen Schwester"}, "sibling kind: both parents in common"},
      {8, 7, {"deren Bruder"}, "sibling kind, seen from the sister"},
      {7, 9, {"dessen Halbbruder"}, "sibling kind: the father in common"},
      {7,
       15,
       {"dessen Stiefschwest."},
       "sibling kind: listed as the father's child, no parent in common"},
      {7, 12, {"dessen Vater", "dessen Kind"}, "sibling of unknown sex: no rule applies"},
      {7, 4, {"dessen Onkel"}, "the father's brother"},
      {7, 11, {"dessen Cousine"}, "cousin through the father's mother"},
      {11, 7, {"deren Cousin"}, "and back"},
      {7, 23, {"dessen Cousin"}, "cousin through the mother's father"},
      {7, 18, {"dessen Schwager"}, "the sister's husband"},
      {8, 16, {"deren Schwägerin"}, "the brother's wife: child and partner first, then the mother"},
      {7, 19, {"dessen Schw.-Vater"}, "the wife's father"},
      {23,
       11,
       {"dessen Tante", "deren Schw.-Mutter", "deren Enkelin"},
       "condensed as far as the rules go: the aunt's mother-in-law's granddaughter"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(steps(c.from, c.to), c.steps) << c.what << " (" << c.from << " → " << c.to << ")";
  }
}

TEST_F(Relationship, NoConnectionAndTheSamePerson) {
  openFamily(family());
  kin::KinshipPath path;
  EXPECT_EQ(kin::findRelationship(7, 24, path), kin::RelationshipStatus::noConnection);
  EXPECT_EQ(kin::findRelationship(24, 7, path), kin::RelationshipStatus::noConnection);
  EXPECT_EQ(kin::findRelationship(7, 7, path), kin::RelationshipStatus::samePerson);
  openReportFile();
  EXPECT_EQ(kin::writeRelationship(7, 24), kin::RelationshipStatus::noConnection);
  output::finishOutput();
  EXPECT_EQ(readFile("bericht.txt"), "\f");  // nothing written
}

TEST_F(Relationship, TheWholeReportWithTheMaternalNote) {
  openFamily(family());
  std::string bytes = reportOf(7, 14);
  expectGolden("relationship_grandmother", readable(bytes));
  std::vector<std::string> l = lines(bytes);
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[0], std::string(22, ' ') + "Verwandtschafts-Beziehungen");
  EXPECT_EQ(l[1], std::string(72, '='));
  EXPECT_EQ(l[2], "\tPaul Alt und Frieda Berg");
  EXPECT_EQ(l[3], "\tsind folgendermaßen miteinander verwandt:");
  EXPECT_EQ(l[4], "Ausgangsperson       : Paul Alt (7), geb. 07.07.1940");
  EXPECT_EQ(l[5], "dessen Großmutter(m) : Frieda Berg (14), geb. 14.04.1885");
  EXPECT_EQ(l[6], "");
  EXPECT_EQ(l[7], "");
  EXPECT_EQ(l[8], "(m) = mütterlicherseits");
}

TEST_F(Relationship, ALongNamePutsTheBirthDateOnALineOfItsOwn) {
  openFamily(family());
  // Lisa's mother, whose great-grandson the rules reach before the sister's grandson.
  std::vector<std::string> l = lines(reportOf(8, 25));
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[4], "Ausgangsperson       : Lisa Alt (8), geb. 08.08.1942");
  EXPECT_EQ(l[5], "deren  Mutter        : Maria Alt (5), geb. ");
  EXPECT_EQ(l[6], "deren  Urenkel       : Maximilian Friedrich Hohenstein (25), ");
  EXPECT_EQ(l[7], "\t\t\t\t\t\t\tgeb. 25.05.1990");
  EXPECT_EQ(l[8], "");
  EXPECT_EQ(l[9], "");  // no grandparent term, no note
}

TEST_F(Relationship, BothNotesAfterAChainThroughBothSides) {
  openFamily(family());
  // Finn's paternal grandfather Paul, and Paul's maternal grandmother.
  std::vector<std::string> l = lines(reportOf(21, 14));
  ASSERT_EQ(l.size(), 11u);
  EXPECT_EQ(l[5], "dessen Großvater(v)  : Paul Alt (7), geb. 07.07.1940");
  EXPECT_EQ(l[6], "dessen Großmutter(m) : Frieda Berg (14), geb. 14.04.1885");
  EXPECT_EQ(l[l.size() - 2], "(m) = mütterlicherseits");
  EXPECT_EQ(l[l.size() - 1], "(v) = väterlicherseits");
}

TEST_F(Relationship, ShortenPathTakesTheLastPersonLinkedDirectly) {
  openFamily(family());
  kin::Persons persons;
  // Paul, his father, the father's wife Maria, her mother: Maria is Paul's mother.
  kin::KinshipPath path;
  const int chain[][2] = {{7, 0}, {3, kin::kVater}, {5, kin::kPartner}, {14, kin::kMutter}};
  for (int i = 0; i < 4; ++i) {
    path.person[i] = static_cast<std::int16_t>(chain[i][0]);
    path.code[i] = static_cast<std::int16_t>(chain[i][1]);
  }
  path.n = 3;
  kin::shortenPath(persons, path);
  ASSERT_EQ(path.n, 2);
  EXPECT_EQ(path.person[1], 5);
  EXPECT_EQ(path.code[1], kin::kMutter);
  EXPECT_EQ(path.person[2], 14);
  EXPECT_EQ(path.code[2], kin::kMutter);

  // Lisa, her father Hans, his father Karl, Karl's wife Erna, their son Otto, his daughter Eva:
  // Hans is linked to his mother Erna, so Karl goes; Erna's next link on is Otto himself.
  const int longer[][2] = {{8, 0},          {3, kin::kVater}, {1, kin::kVater}, {2, kin::kPartner},
                           {4, kin::kKind}, {11, kin::kKind}};
  for (int i = 0; i < 6; ++i) {
    path.person[i] = static_cast<std::int16_t>(longer[i][0]);
    path.code[i] = static_cast<std::int16_t>(longer[i][1]);
  }
  path.n = 5;
  kin::shortenPath(persons, path);
  ASSERT_EQ(path.n, 4);
  const int expected[][2] = {
      {8, 0}, {3, kin::kVater}, {2, kin::kMutter}, {4, kin::kKind}, {11, kin::kKind}};
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(path.person[i], expected[i][0]) << i;
    EXPECT_EQ(path.code[i], expected[i][1]) << i;
  }
}

TEST_F(Relationship, TheFirstChainFoundBeforeItIsShortened) {
  openFamily(family());
  kin::Persons persons;
  kin::KinshipPath path;
  ASSERT_EQ(kin::findPath(persons, 7, 14, path), kin::SearchResult::found);
  ASSERT_EQ(path.n, 3);
  const int expected[][2] = {{7, 0}, {3, kin::kVater}, {5, kin::kPartner}, {14, kin::kMutter}};
  for (int i = 0; i <= 3; ++i) {
    EXPECT_EQ(path.person[i], expected[i][0]) << i;
    EXPECT_EQ(path.code[i], expected[i][1]) << i;
  }
}

// Person k's father is k + 1 (a line of 1100 generations).
std::vector<FixturePerson> line(int persons) {
  std::vector<FixturePerson> p;
  for (int k = 1; k <= persons; ++k) {
    p.push_back(person("Ahn" + std::to_string(k) + " Linie", '1', k < persons ? k + 1 : 0, 0, {},
                       k > 1 ? std::vector<int>{k - 1} : std::vector<int>{}));
  }
  return p;
}

TEST_F(Relationship, AChainOf1023StepsIsFoundOneLongerIsAbandoned) {
  openFamily(line(1100));
  kin::Persons persons;
  kin::KinshipPath path;
  ASSERT_EQ(kin::findPath(persons, 1, 1024, path), kin::SearchResult::found);
  EXPECT_EQ(path.n, 1023);
  EXPECT_EQ(path.person[1023], 1024);
  EXPECT_EQ(kin::findPath(persons, 1, 1025, path), kin::SearchResult::tooLong);
  EXPECT_EQ(path.n, 0);
  EXPECT_EQ(kin::findRelationship(1025, 1, path), kin::RelationshipStatus::tooLong);
  // Condensed, the 1023 fathers become 510 grandfathers and a great-grandfather: no rule joins
  // two grandfathers.
  ASSERT_EQ(kin::findRelationship(1, 1024, path), kin::RelationshipStatus::found);
  EXPECT_EQ(path.n, 511);
  EXPECT_EQ(path.code[1], kin::kGrossvaterV);
  EXPECT_EQ(path.code[511], kin::kUrgrossvater);
}

TEST_F(Relationship, TheCommandSaysSoAtTheLimitAndGoesOn) {
  openFamily(line(1100));
  kin::setStartPerson(1);
  db::database().currentPerson = 1100;
  EXPECT_EQ(runProgram([] { kin::relationshipCommand(); }), -1);  // the message waits
  EXPECT_TRUE(screenContains("Die Verbindung zwischen den beiden Personen hat mehr"))
      << screenText();
  EXPECT_TRUE(screenContains("als 1023 Schritte und kann nicht ausgegeben werden."))
      << screenText();
  EXPECT_TRUE(screenContains("Die Suche wurde abgebrochen.")) << screenText();
  EXPECT_EQ(kin::startPerson(), 0);

  tb::ToolboxReset();
  ASSERT_TRUE(tb::ToolboxStart(&term));
  kin::setStartPerson(1);
  term.key(13);
  EXPECT_EQ(runProgram([] { kin::relationshipCommand(); }), -2);  // the program goes on
  EXPECT_EQ(kin::startPerson(), 0);
  EXPECT_FALSE(output::outputOpen());
}

TEST_F(Relationship, PersonNumbersAbove30000) {
  std::vector<FixturePerson> p(30000, person("Leer Platz", 0));
  p.push_back(person("Vater Weit", '1', 0, 0, {}, {30002, 30003}));
  p.push_back(person("Sohn Weit", '1', 30001));
  p.push_back(person("Tochter Weit", 'W', 30001));
  openFamily(p);
  EXPECT_EQ(steps(30002, 30003), std::vector<std::string>{"dessen Schwester"});
  EXPECT_EQ(steps(30003, 30001), std::vector<std::string>{"deren Vater"});
}

TEST_F(Relationship, LinksOutsideTheFileAreNoWayAndAskForTheCheck) {
  std::vector<FixturePerson> p = family();
  p[6].children.push_back(999);  // Paul's KINDER name a person the file does not hold
  openFamily(p);
  db::database().badReadNumber = 0;
  EXPECT_EQ(steps(7, 21), std::vector<std::string>{"dessen Enkel"});
  EXPECT_EQ(steps(7, 24), std::vector<std::string>{"<none>"});  // the search tries every link
  EXPECT_EQ(db::database().badReadNumber, 999);
}

TEST_F(Relationship, TheCommandRemembersThenWritesThenForgets) {
  openFamily(family(), 7);
  term.key(13);
  EXPECT_EQ(runProgram([] { kin::relationshipCommand(); }), -2);
  EXPECT_EQ(kin::startPerson(), 7);

  db::database().currentPerson = 11;  // the user walks to the cousin
  db::readCurrent();
  term.key(13);                                                   // " ■ Auf Bildschirm"
  EXPECT_EQ(runProgram([] { kin::relationshipCommand(); }), -1);  // the window waits for a key
  EXPECT_TRUE(screenContains("─ Verwandtschafts-Beziehungen ─")) << screenText();
  EXPECT_TRUE(screenContains("Paul Alt und Eva Alt")) << screenText();
  EXPECT_TRUE(screenContains("│Ausgangsperson       : Paul Alt (7), geb. 07.07.1940"))
      << screenText();
  EXPECT_TRUE(screenContains("│dessen Cousine       : Eva Alt (11), geb. 11.11.1941"))
      << screenText();
  EXPECT_EQ(kin::startPerson(), 0);
  EXPECT_EQ(db::database().currentPerson, 11);
}

TEST_F(Relationship, TheCommandsMessages) {
  openFamily(family(), 7);
  term.key(13);
  EXPECT_EQ(runProgram([] { kin::relationshipCommand(); }), -2);
  EXPECT_EQ(kin::startPerson(), 7);

  // The first call's message, seen before its key.
  kin::setStartPerson(0);
  EXPECT_EQ(runProgram([] { kin::relationshipCommand(); }), -1);
  EXPECT_TRUE(screenContains("Zu Paul Alt können Sie jetzt die Verbindung")) << screenText();
  EXPECT_TRUE(screenContains("Sie nochmals die Funktion 'Verbindung'!")) << screenText();

  // The second call on the same person.
  tb::ToolboxReset();
  ASSERT_TRUE(tb::ToolboxStart(&term));
  EXPECT_EQ(kin::startPerson(), 7);
  EXPECT_EQ(runProgram([] { kin::relationshipCommand(); }), -1);
  EXPECT_TRUE(screenContains("Na klar, daß eine Person mit sich selbst verwandt ist!"))
      << screenText();
  EXPECT_EQ(kin::startPerson(), 0);

  // No connection.
  kin::setStartPerson(24);
  EXPECT_EQ(runProgram([] { kin::relationshipCommand(); }), -1);
  EXPECT_TRUE(screenContains("Da gibt es keine Verbindung!!!!")) << screenText();
  EXPECT_EQ(kin::startPerson(), 0);
  EXPECT_FALSE(output::outputOpen());
}

TEST_F(Relationship, CancelledOutputForgetsTheStartAndTheBookKeepsItsOutput) {
  openFamily(family(), 8);
  kin::setStartPerson(7);
  term.keys({tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, 13});  // " ■ Abbruch"
  EXPECT_EQ(runProgram([] { kin::relationshipCommand(); }), -2);
  EXPECT_EQ(kin::startPerson(), 0);
  EXPECT_FALSE(output::outputOpen());

  // In the book: no dialog, no form feed, the output stays open.
  openReportFile();
  output::setBookMode(true);
  kin::setStartPerson(7);
  kin::relationshipCommand();
  EXPECT_TRUE(output::outputOpen());
  EXPECT_EQ(kin::startPerson(), 0);
  output::setBookMode(false);
  ASSERT_TRUE(output::closeOutputFile());
  std::vector<std::string> l = lines(readFile("bericht.txt"));
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[5], "dessen Schwester     : Lisa Alt (8), geb. 08.08.1942");
  EXPECT_EQ(readFile("bericht.txt").find('\f'), std::string::npos);
}

TEST(KinshipTables, TermsRulesAndHeadings) {
  EXPECT_EQ(kin::kinshipRules().size(), 68u);
  EXPECT_EQ(platform::cp437ToUtf8(kin::paddedTerm(kin::kGrossvaterV)), "Großvater(v) ");
  EXPECT_EQ(kin::paddedTerm(kin::kStiefschwester), "Stiefschwest.");
  EXPECT_EQ(kin::paddedTerm(kin::kVater), "Vater        ");
  EXPECT_EQ(kin::termOf(0), "");
  EXPECT_EQ(kin::termOf(40), "");
  // Rule 52: mother and daughter-in-law; rule 68, the last: mother-in-law and child.
  const kin::KinshipRule& r52 = kin::kinshipRules()[51];
  EXPECT_EQ(r52.first, kin::kMutter);
  EXPECT_EQ(r52.second, kin::kSchwTochter);
  EXPECT_EQ(r52.resultA, kin::kSchwaegerin);
  const kin::KinshipRule& r68 = kin::kinshipRules()[67];
  EXPECT_EQ(r68.kind, kin::RuleKind::bySex);
  EXPECT_EQ(r68.resultB, kin::kSchwaegerin);
  EXPECT_EQ(platform::cp437ToUtf8(kin::groupHeading(kin::kCousins)), "Cousins und Cousinen");
}

}  // namespace
