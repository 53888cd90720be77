// person_view_test.cpp — the main screen as the user sees it, on small families written
// byte by byte: the golden screen of a family, the children pages and their sort order,
// partner packing, print marks, the status line, hints and clicks.
#include <gtest/gtest.h>

#include <vector>

#include "db/db.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "output/output.h"
#include "platform/files.h"
#include "shell/shell.h"
#include "shell/view/view.h"

namespace {

using gqtest::cp;
using gqtest::FixturePerson;
using gqtest::GqTest;
namespace off = gqtest::off;

class PersonViewTest : public GqTest {
 protected:
  // Opens the database and sets the main screen up as the program does.
  void open(const std::vector<FixturePerson>& persons, int current) {
    gqtest::writeDatabase(persons);
    openFile(current);
  }
  // The same with the "GQ" the test wrote itself.
  void openFile(int current) {
    ASSERT_TRUE(db::openDatabase());
    tb::MausInit();
    shell::shellState().mouse = true;
    shell::bildschirmEinrichten();
    db::database().currentPerson = current;
    view::personZeigen();
  }

  static std::vector<FixturePerson> family() {
    std::vector<FixturePerson> p(8);
    p[0] = {"Karl Schmidt", "", "03.05.1900", "Berlin", "", "Tischler", "Herr", '1', 2, 3, {4, 5},
            {"12.06.1925", "01.02.1935"}, {"Potsdam", "Dresden"}, {6, 7, 8}};
    p[1] = {"Friedrich Schmidt", "", "", "", "", "", "", '1', 0, 0, {3}, {}, {}, {1}};
    p[2] = {"Martha Weber", "Schmidt", "", "", "", "", "", 'W', 0, 0, {2}, {}, {}, {1}};
    p[3] = {"Anna Müller", "Schmidt", "", "", "", "", "", 'W', 0, 0, {1}, {"12.06.1925"}, {"Potsdam"}, {6, 7}};
    p[4] = {"Eva Lang", "", "", "", "", "", "", 'W', 0, 0, {1}, {"01.02.1935"}, {"Dresden"}, {8}};
    p[5] = {"Hans Schmidt", "", "14.02.1926", "Potsdam", "", "", "", '1', 1, 4};
    p[6] = {"Paul Schmidt", "", "??.??.1928", "Potsdam", "", "", "", '1', 1, 4};
    p[7] = {"Grete Schmidt", "", "30.12.1936", "Dresden", "06.01.2001", "", "", 'W', 1, 5};
    return p;
  }

  static std::vector<FixturePerson> parentWithChildren(int n) {
    std::vector<FixturePerson> p(1 + n);
    p[0].name = "Otto Vielkind";
    p[0].sex = '1';
    for (int i = 1; i <= n; ++i) {
      p[0].children.push_back(i + 1);
      p[i].name = "Kind" + std::to_string(i) + " Vielkind";
      p[i].gebdat = (i < 10 ? "0" : "") + std::to_string(i) + ".01.1900";
      p[i].vater = 1;
    }
    return p;
  }
};

TEST_F(PersonViewTest, GoldenScreenOfAFamily) {
  open(family(), 1);
  gqtest::expectGoldenScreen("person_view_family");
  EXPECT_EQ(attrAt(17, 6), 112);   // the NAME field at rest
  EXPECT_EQ(attrAt(18, 5), 0x20);  // frame texts in the main colour
  EXPECT_EQ(attrAt(50, 0), 23);    // the date in the menu bar row
}

TEST_F(PersonViewTest, PersonWithoutRelativesShowsOnlyThePersonWindow) {
  std::vector<FixturePerson> p(1);
  p[0].name = "Ida Allein";
  open(p, 1);
  EXPECT_EQ(screenAt(1, 1, 3), "███");   // no father window
  EXPECT_EQ(screenAt(1, 11, 3), "███");  // no partner window
  EXPECT_EQ(screenAt(1, 15, 3), "███");  // no children window
  EXPECT_NE(screenRow(6).find("Ida Allein"), std::string::npos);
}

TEST_F(PersonViewTest, TwelveChildrenShowTwoPagesAndTheSecondPageShiftsTheIds) {
  open(parentWithChildren(12), 1);
  EXPECT_EQ(screenAt(2, 15, 20), "01:Kind1 Vielkind   ");
  EXPECT_EQ(screenAt(2, 22, 20), "08:Kind8 Vielkind   ");
  EXPECT_EQ(screenAt(25, 23, 21), "Mehr Kinder vorhanden");
  int child = -1;
  EXPECT_EQ(view::linksKlick(30, 23, child), 0);  // the page switch redraws
  EXPECT_EQ(screenAt(2, 15, 20), "05:Kind5 Vielkind   ");
  EXPECT_EQ(screenAt(2, 22, 20), "12:Kind12 Vielkind  ");
  EXPECT_EQ(view::linksKlick(30, 17, child), 218);  // the line showing child 7
  EXPECT_EQ(child, 6);
}

TEST_F(PersonViewTest, ChildrenAreSortedByBirthAndTheirSlotsRewritten) {
  std::vector<FixturePerson> p(4);
  p[0] = {"Vater Test", "", "", "", "", "", "", '1', 0, 0, {}, {}, {}, {2, 3, 4}};
  p[1] = {"Anton Test", "", "03.05.1900", "", "", "", "", '1', 1};
  p[2] = {"Berta Test", "", "??.??.1899", "", "", "", "", 'W', 1};
  p[3] = {"Clara Test", "", "", "", "", "", "", 'W', 1};
  open(p, 1);
  std::string file = readFile("GQ");
  EXPECT_EQ(gqtest::numberAt(file, 1, off::KINDER), 4);
  EXPECT_EQ(gqtest::numberAt(file, 1, off::KINDER + 2), 3);
  EXPECT_EQ(gqtest::numberAt(file, 1, off::KINDER + 4), 2);
  EXPECT_EQ(screenAt(2, 15, 13), "01:Clara Test");
  EXPECT_EQ(screenAt(2, 17, 13), "03:Anton Test");
  // Drawn again, nothing changes, so nothing is written.
  std::string before = readFile("GQ");
  platform::ioFaults().failWriteAt = platform::ioFaults().writes + 1;
  view::personZeigen();
  EXPECT_EQ(readFile("GQ"), before);
}

TEST_F(PersonViewTest, SecondPartnerMovesUpWhenTheFirstSlotIsEmpty) {
  std::vector<FixturePerson> p(3);
  p[0] = {"Karl Zwei", "", "", "", "", "", "", '1', 0, 0, {0, 3}, {"", "05.05.1950"},
          {"", "Köln"}};
  p[1] = {"Alte Erste"};
  p[2] = {"Neue Zweite", "", "", "", "", "", "", 'W', 0, 0, {0, 1}, {"", "05.05.1950"}, {"", "Köln"}};
  open(p, 1);
  std::string file = readFile("GQ");
  EXPECT_EQ(gqtest::numberAt(file, 1, off::PARTNR), 3);
  EXPECT_EQ(gqtest::numberAt(file, 1, off::PARTNR + 2), 0);
  EXPECT_EQ(gqtest::textAt(file, 1, off::GEHEIR, 11), "05.05.1950");
  EXPECT_EQ(gqtest::textAt(file, 1, off::HEIORT1, 31), "Köln");
  EXPECT_EQ(gqtest::textAt(file, 1, off::GEHEIR + 11, 11), "");
  EXPECT_EQ(screenAt(2, 11, 11), "Neue Zweite");
  EXPECT_EQ(screenAt(40, 11, 10), "05.05.1950");
}

TEST_F(PersonViewTest, PrintMarkAndStatusLineCounts) {
  std::vector<FixturePerson> p(4);
  for (auto& q : p) q.name = "Jemand Da";
  output::addToPrintQueue(1);
  open(p, 1);
  EXPECT_EQ(tb::ScrLesen(78, 6).ch, '*');
  EXPECT_EQ(tb::ScrLesen(78, 6).attr, 64);
  EXPECT_EQ(screenAt(29, 24, 40), "4 Personen, 1 vorgemerkter Druckauftrag ");
  output::addToPrintQueue(2);
  view::personZeigen();
  EXPECT_EQ(screenAt(29, 24, 39), "4 Personen, 2 vorgemerkte Druckaufträge");
  db::database().currentPerson = 3;
  view::personZeigen();
  EXPECT_EQ(screenAt(78, 6, 1), "║");
}

TEST_F(PersonViewTest, HoverHintsFollowThePointer) {
  open(family(), 1);
  view::mausHinweis(30, 7);
  EXPECT_EQ(screenAt(1, 24, 57), "Hier kann man den Geburtsort mit linkem Mausklick ändern.");
  EXPECT_EQ(attrAt(1, 24), 113);
  view::mausHinweis(30, 20);
  EXPECT_EQ(screenAt(0, 24, 75),
            "F10: Kopfmenü, rechte Maustaste: selektive Hilfe, 8 Personen erfasst       ");
  view::viewState().keyboardPointer = true;
  view::mausHinweis(45, 8);
  EXPECT_EQ(screenAt(1, 24, 50), "Hier kann man den Sterbeort mit Taste <──┘ ändern.");
}

TEST_F(PersonViewTest, ClicksOnRelativesGiveTheirCommandIds) {
  open(family(), 1);
  struct Case {
    int x, y, id, child;
  };
  const Case cases[] = {{10, 2, 201, -1}, {60, 2, 202, -1}, {5, 11, 203, -1}, {5, 12, 204, -1},
                        {5, 15, 212, 0},  {5, 17, 214, 2},  {30, 9, 109, -1}, {4, 9, 114, -1}};
  for (const Case& c : cases) {
    int child = -1;
    EXPECT_EQ(view::linksKlick(c.x, c.y, child), c.id) << c.x << "," << c.y;
    EXPECT_EQ(child, c.child) << c.x << "," << c.y;
  }
}

TEST_F(PersonViewTest, ClickBetweenTwoFieldsEditsNothing) {
  open(family(), 1);
  std::string before = readFile("GQ");
  int child = -1;
  EXPECT_EQ(view::linksKlick(16, 6, child), 0);  // between ANREDE and NAME
  EXPECT_EQ(view::linksKlick(53, 6, child), 0);  // on the label " verh. "
  EXPECT_EQ(readFile("GQ"), before);
  EXPECT_FALSE(db::database().editsMade);
}

TEST_F(PersonViewTest, ClickOnAFieldEditsItInPlaceAndWritesAtOnce) {
  open(family(), 1);
  term.type("Köpenick").key(13);
  int child = -1;
  EXPECT_EQ(view::linksKlick(27, 7, child), 0);
  std::string file = readFile("GQ");
  EXPECT_EQ(gqtest::textAt(file, 1, off::ORTGEB, 25), "Köpenick");
  EXPECT_TRUE(db::database().editsMade);
}

TEST_F(PersonViewTest, MarriagePlaceEditReachesThePartner) {
  open(family(), 1);
  term.type("Spandau").key(13);
  int child = -1;
  view::linksKlick(52, 11, child);
  std::string file = readFile("GQ");
  EXPECT_EQ(gqtest::textAt(file, 1, off::HEIORT1, 31), "Spandau");
  EXPECT_EQ(gqtest::textAt(file, 4, off::HEIORT1, 31), "Spandau");  // Anna's slot holding Karl
}

TEST_F(PersonViewTest, NameEditLosesTrailingBlanksAndAsksTheSexOfANeutralName) {
  open(family(), 1);
  view::hooks().sexFromName = [](char*) { return 'N'; };
  // End, then two blanks after the name, Enter; then " ■ als weiblicher Vorname".
  term.key(tb::kKeyEnd).key(13).key(tb::kKeyDown).key(13);
  int child = -1;
  view::linksKlick(17, 6, child);
  std::string file = readFile("GQ");
  EXPECT_EQ(gqtest::textAt(file, 1, off::NAME, 35), "Karl Schmidt");
  EXPECT_EQ(file[14 + off::GESCHLECHT], 'W');
}

TEST_F(PersonViewTest, ExtraPanelShowsTheExtraFields) {
  open(family(), 1);
  view::extraUmschalten();
  view::personZeigen();
  EXPECT_NE(screenRow(14).find("Extra-Daten"), std::string::npos);
  EXPECT_NE(screenRow(15).find("Wohnort"), std::string::npos);
  EXPECT_NE(screenRow(19).find("Bemerkungen"), std::string::npos);
  view::extraUmschalten();
  view::personZeigen();
  EXPECT_EQ(screenRow(14).find("Extra-Daten"), std::string::npos);
}

TEST_F(PersonViewTest, ParentsNamesBeginAtTheFirstCellInsideTheirWindows) {
  open(family(), 1);
  EXPECT_EQ(screenAt(1, 2, 19), "│Friedrich Schmidt ");
  EXPECT_EQ(screenAt(40, 2, 14), "│Martha Weber ");
  EXPECT_EQ(screenAt(2, 11, 12), "Anna Müller ");  // as the partners' names
}

TEST_F(PersonViewTest, TheRedrawBlanksTheWholeHoverHint) {
  open(family(), 1);
  // The longest hint runs to the last column; the hint without a field begins in column 0.
  view::mausHinweis(6, 8);
  EXPECT_NE(screenAt(78, 24, 2), "  ");
  view::personZeigen();
  EXPECT_EQ(screenAt(78, 24, 2), "  ");
  view::mausHinweis(30, 20);
  EXPECT_EQ(screenAt(0, 24, 1), "F");
  view::personZeigen();
  EXPECT_EQ(screenAt(0, 24, 1), " ");
  EXPECT_EQ(screenRow(24), std::string(29, ' ') + "8 Personen" + std::string(41, ' '));
}

TEST_F(PersonViewTest, FullLengthValuesOfTheExtraPanelAreShownWhole) {
  std::vector<FixturePerson> p(1);
  p[0].name = "Karl Schmidt";
  gqtest::writeDatabase(p);
  std::string file = readFile("GQ");
  auto put = [&](int offset, int size, const std::string& utf8) {
    std::string t = cp(utf8);
    ASSERT_LT(static_cast<int>(t.size()), size);
    file.replace(static_cast<std::size_t>(14 + offset), t.size(), t);
  };
  const std::string spezial(69, 'x');
  put(361, 7, "D-8031");                    // PLZWOHN
  put(443, 11, "02.01.1900");               // TAUFDT
  put(454, 25, "Neustadt an der Weinstr.");  // TAUFORT, 24 characters
  put(549, 11, "03.04.1930");               // DIVORCE1
  put(560, 11, "04.05.1940");
  put(571, 11, "05.06.1950");
  put(479, 70, spezial);                    // SPEZIAL
  writeFile("GQ", file);
  openFile(1);
  view::extraUmschalten();
  view::personZeigen();
  EXPECT_EQ(screenAt(2, 15, 19), "PLZ D-8031 Wohnort ");
  EXPECT_EQ(screenAt(2, 17, 55), "Taufdatum   02.01.1900 Taufort Neustadt an der Weinstr.");
  EXPECT_EQ(screenAt(2, 18, 70),
            "1.Scheidung 03.04.1930 2. Scheidung 04.05.1940 3. Scheidung 05.06.1950");
  EXPECT_EQ(screenAt(6, 20, 69), spezial);
  // Every field's area, x2 - x1 wide, is marked as a field; the labels keep their places.
  EXPECT_EQ(attrAt(11, 15), 112);
  EXPECT_EQ(attrAt(23, 17), 112);
  EXPECT_EQ(screenAt(13, 15, 7), "Wohnort");
  EXPECT_EQ(screenAt(25, 17, 7), "Taufort");
  // While a field is edited its whole value stays in view.
  EXPECT_EQ(gqtest::runProgram([] {
              int child = -1;
              view::linksKlick(14, 17, child);
            }),
            -1);
  EXPECT_EQ(screenAt(14, 17, 10), "02.01.1900");
}

// A line of women, each the mother of the one before: person n has the Kekulé number
// 2^n - 1 relative to person 1.
std::vector<FixturePerson> lineOfMothers(int n) {
  std::vector<FixturePerson> p(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    FixturePerson& f = p[static_cast<std::size_t>(i - 1)];
    f.name = "Frau" + std::to_string(i) + " Ahn";
    f.sex = 'W';
    if (i < n) f.mutter = i + 1;
    if (i > 1) f.children = {i - 1};
  }
  return p;
}

TEST_F(PersonViewTest, KekuleNumbersBeyond31BitsAreNoneAndTitlesStayInTheirWindows) {
  open(lineOfMothers(33), 30);
  // Person 30 has 2^30 - 1; her mother 31 has 2147483647, the largest number there is.
  EXPECT_EQ(screenAt(18, 5, 36), "Person Nummer 30 (Kekulé 1073741823)");
  EXPECT_EQ(screenAt(40, 1, 39), "┌───Nr. 31: Mutter (Kekulé 2147483647)┐");
  EXPECT_EQ(screenAt(79, 1, 1), "█");
  db::database().currentPerson = 31;
  view::personZeigen();
  EXPECT_EQ(screenAt(18, 5, 36), "Person Nummer 31 (Kekulé 2147483647)");
  // 2^32 - 1 does not fit: the mother's title has no number, and no piece of the longer
  // title stays on the frame or beside it.
  EXPECT_EQ(screenAt(40, 1, 40), "┌────────────Nr. 32: Mutter───────────┐█");
  db::database().currentPerson = 32;
  view::personZeigen();
  EXPECT_EQ(screenAt(18, 5, 31), "Person Nummer 32 ══════════════");
  EXPECT_EQ(screenRow(1).find("-"), std::string::npos);
}

}  // namespace
