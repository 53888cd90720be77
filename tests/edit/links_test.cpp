// links_test.cpp — link maintenance (Z): every path of its dialogs on small families built
// byte by byte, with the bytes of every record involved afterwards: deleting (lists packed,
// the data of a dissolved marriage cleared in both records), assigning a parent, a partner or
// a child, replacing a link (the old counterpart loses its back-link), the confirmations for
// unusual links, full lists refused before anything is written, and Abbruch at every step.
#include <string>
#include <vector>

#include "edit/edit.h"
#include "edit_support.h"

namespace {

using edittest::person;
using edittest::withText;
using gqtest::FixturePerson;
using gqtest::recordBytes;

constexpr int kDivorce1 = 549;

class LinksTest : public edittest::EditTest {
 protected:
  // ---- the answers, queued before the command runs ----------------------------------------
  void deleting() { choose(1, 0); }  // "Wollen Sie eine Zuordnung löschen?" starts on nein
  void assigning() { choose(1, 1); }
  void number(const char* n) { term.type(n).key(tb::kKeyEnter); }
  // "Wer soll dieser Nummer entsprechen?": 0 Mutter, 1 Vater, 2..4 Partner 1..3, 5 Kind.
  void as(int option) { choose(0, option); }
  void yes() { choose(2, 0); }  // the confirmations start on Hilfe
  void no() { choose(2, 1); }
  void message() { term.key(tb::kKeyEnter); }

  void runLinks() {
    run([] { edit::maintainLinks(); });
  }
  // Runs the command until its script ends, at a dialog or message that is then on screen;
  // the command is gone afterwards, so a later step needs again() and the whole script.
  void runUntil(const std::string& text) {
    EXPECT_EQ(gqtest::runProgram([] { edit::maintainLinks(); }), -1);
    EXPECT_TRUE(screenContains(text)) << screenText();
  }
  // A fresh program on the same family, for the next run of a test.
  void again(const std::vector<FixturePerson>& persons, int current = 1) {
    TearDown();
    term = tb::HeadlessTerminal{};
    SetUp();
    open(persons, current);
  }

  // Opens a database given as bytes, as open() does with persons.
  void openBytes(const std::string& file) {
    tb::MausInit();
    writeFile("GQ", file);
    before = file;
    ASSERT_TRUE(db::openDatabase());
    db::database().currentPerson = 1;
    db::readCurrent();
    view::hooks().sexFromName = &edittest::sexByFirstName;
    ASSERT_TRUE(view::createMainWindows());
    view::personZeigen();
  }

  static FixturePerson married(FixturePerson p, std::vector<std::string> dates,
                               std::vector<std::string> places) {
    p.marriageDates = std::move(dates);
    p.marriagePlaces = std::move(places);
    return p;
  }
  static std::string withDivorce(const FixturePerson& p, int slot, const std::string& date) {
    return withText(recordBytes(p), kDivorce1 + 11 * slot, 11, date);
  }
};

// ---- Abbruch and the number prompt ----------------------------------------------------------

TEST_F(LinksTest, AbbruchAndEscChangeNothing) {
  const std::vector<FixturePerson> family = {person("Hans Meier", '1', 2),
                                             person("Otto Meier", '1', 0, 0, {}, {1}),
                                             person("Anna Meier", 'W')};
  open(family);
  choose(1, 3);  // " ■ Abbruch" at the first question
  runLinks();
  expectUnchanged();

  again(family);
  deleting();
  term.key(tb::kKeyEsc);  // at the number
  runLinks();
  expectUnchanged();

  again(family);
  assigning();
  number("3");
  as(7);  // " ■ Abbruch"
  runLinks();
  expectUnchanged();
  EXPECT_EQ(db::database().currentPerson, 1);
}

TEST_F(LinksTest, NumbersThatDoNotExistAndTheOwnNumber) {
  const std::vector<FixturePerson> family = {person("Hans Meier", '1'), person("Anna Meier", 'W')};
  open(family);
  deleting();
  number("3");  // N itself
  runUntil("Die Nummer gibt es nicht!");

  again(family);
  deleting();
  for (const char* n : {"3", "0", "-1", "x"}) {
    number(n);
    message();
  }
  term.key(tb::kKeyEsc);
  runLinks();
  expectUnchanged();

  again(family);
  assigning();
  number("1");
  runUntil("Man kann sich nicht sich selbst zuordnen!");

  again(family);
  assigning();
  number("1");
  message();
  term.key(tb::kKeyEsc);  // asked again
  runLinks();
  expectUnchanged();

  again(family);
  deleting();
  number("1");  // deleting with the own number is accepted and changes nothing
  runLinks();
  expectUnchanged();
}

TEST_F(LinksTest, TheQuestionsOnTheScreen) {
  open({person("Hans Meier", '1'), person("Anna Meier", 'W')});
  runUntil("Wollen Sie eine Zuordnung löschen?");
  EXPECT_NE(attrAt(12, 9), attrAt(12, 8));  // " ■ nein" is preselected

  again({person("Hans Meier", '1'), person("Anna Meier", 'W')});
  deleting();
  runUntil("Welche Personalnummer soll gelöscht werden?");

  again({person("Hans Meier", '1'), person("Anna Meier", 'W')});
  assigning();
  runUntil("Welche Personalnummer soll neu zugeordnet werden?");

  again({person("Hans Meier", '1'), person("Anna Meier", 'W')});
  assigning();
  number("2");
  runUntil("Wer soll dieser Nummer entsprechen?");
  for (const char* option : {" ■ der Mutter", " ■ dem Vater", " ■ Partner 1", " ■ Partner 2",
                             " ■ Partner 3", " ■ einem Kind", " ■ Hilfe", " ■ Abbruch"}) {
    EXPECT_TRUE(screenContains(option)) << option;
  }
}

// ---- deleting ----------------------------------------------------------------------------------

TEST_F(LinksTest, DeletingAPartnerPacksBothListsAndClearsTheMarriage) {
  // Hans has Anna (married 1920 in Ulm, divorced 1925) and Eva; Anna has Hans and Otto.
  FixturePerson hans = married(person("Hans Meier", '1', 0, 0, {2, 3}),
                               {"01.05.1920", "02.06.1930"}, {"Ulm", "Bonn"});
  FixturePerson anna = married(person("Anna Meier", 'W', 0, 0, {1, 4}),
                               {"01.05.1920", "03.03.1927"}, {"Ulm", "Köln"});
  FixturePerson eva = married(person("Eva Meier", 'W', 0, 0, {1}), {"02.06.1930"}, {"Bonn"});
  FixturePerson otto = married(person("Otto Lang", '1', 0, 0, {2}), {"03.03.1927"}, {"Köln"});
  std::string file = gqtest::databaseBytes({hans, anna, eva, otto});
  file.replace(14 + kDivorce1, 11, std::string("01.01.1925") + '\0');  // Hans's first divorce
  file.replace(14 + 582 + kDivorce1, 11, std::string("01.01.1925") + '\0');
  file.replace(14 + 582 + kDivorce1 + 11, 11, std::string("09.09.1939") + '\0');  // Anna's second
  openBytes(file);
  deleting();
  number("2");
  runLinks();

  FixturePerson hansAfter = married(person("Hans Meier", '1', 0, 0, {3}), {"02.06.1930"}, {"Bonn"});
  FixturePerson annaAfter = married(person("Anna Meier", 'W', 0, 0, {4}), {"03.03.1927"}, {"Köln"});
  expectRecords({recordBytes(hansAfter), withDivorce(annaAfter, 0, "09.09.1939"), recordBytes(eva),
                 recordBytes(otto)});
}

TEST_F(LinksTest, DeletingAChildPacksTheChildListAndClearsTheParent) {
  open({person("Hans Meier", '1', 0, 0, {}, {2, 3, 4}), person("Kurt Meier", '1', 1),
        person("Lisa Meier", 'W', 1), person("Paul Meier", '1', 1)});
  deleting();
  number("3");
  runLinks();
  expectRecords({person("Hans Meier", '1', 0, 0, {}, {2, 4}), person("Kurt Meier", '1', 1),
                 person("Lisa Meier", 'W'), person("Paul Meier", '1', 1)});
}

TEST_F(LinksTest, DeletingTheFatherFromTheChild) {
  open({person("Kurt Meier", '1', 3, 2), person("Anna Meier", 'W', 0, 0, {3}, {4, 1}),
        person("Hans Meier", '1', 0, 0, {2}, {4, 1}), person("Lisa Meier", 'W', 3, 2)});
  deleting();
  number("3");
  runLinks();
  expectRecords({person("Kurt Meier", '1', 0, 2), person("Anna Meier", 'W', 0, 0, {3}, {4, 1}),
                 person("Hans Meier", '1', 0, 0, {2}, {4}), person("Lisa Meier", 'W', 3, 2)});
  EXPECT_EQ(db::database().current.VATER, 0);  // the current record is read again
}

TEST_F(LinksTest, DeletingAPersonWhoIsNotLinkedChangesNoByte) {
  open({person("Hans Meier", '1', 0, 0, {2}), person("Anna Meier", 'W', 0, 0, {1}),
        person("Otto Lang", '1')});
  deleting();
  number("3");
  runLinks();
  expectUnchanged();
}

// ---- assigning a parent
// --------------------------------------------------------------------------

TEST_F(LinksTest, MotherAssigned) {
  open({person("Kurt Meier", '1'), person("Anna Meier", 'W', 0, 0, {}, {3}),
        person("Lisa Meier", 'W', 0, 2)});
  assigning();
  number("2");
  as(0);
  runLinks();
  expectRecords({person("Kurt Meier", '1', 0, 2), person("Anna Meier", 'W', 0, 0, {}, {3, 1}),
                 person("Lisa Meier", 'W', 0, 2)});
  EXPECT_EQ(db::database().current.MUTTER, 2);
}

TEST_F(LinksTest, WomanAsFatherIsAskedAbout) {
  const std::vector<FixturePerson> family = {person("Kurt Meier", '1'), person("Anna Meier", 'W')};
  open(family);
  assigning();
  number("2");
  as(1);
  runUntil("Soll Anna Meier wirklich der Vater sein?");

  again(family);
  assigning();
  number("2");
  as(1);
  no();
  runLinks();
  expectUnchanged();

  again(family);
  assigning();
  number("2");
  as(1);
  yes();
  runLinks();
  expectRecords({person("Kurt Meier", '1', 2), person("Anna Meier", 'W', 0, 0, {}, {1})});
}

TEST_F(LinksTest, ManAsMotherIsAskedAbout) {
  const std::vector<FixturePerson> family = {person("Kurt Meier", '1'), person("Otto Meier", '1')};
  open(family);
  assigning();
  number("2");
  as(0);
  runUntil("Soll Otto Meier wirklich die Mutter sein?");

  again(family);
  assigning();
  number("2");
  as(0);
  choose(2, 3);  // Abbruch
  runLinks();
  expectUnchanged();
}

TEST_F(LinksTest, ReplacingTheFatherTakesTheChildFromTheOldOne) {
  const std::vector<FixturePerson> family = {
      person("Kurt Meier", '1', 2), person("Otto Meier", '1', 0, 0, {}, {4, 1, 5}),
      person("Hans Lang", '1'), person("Eva Meier", 'W', 2), person("Paul Meier", '1', 2)};
  open(family);
  assigning();
  number("3");
  as(1);
  runUntil("Achtung! Es ist bereits eine Person eingetragen!");

  again(family);
  assigning();
  number("3");
  as(1);
  message();
  runUntil("Wollen Sie wirklich die neue Zuordnung wirksam werden lassen?");

  again(family);
  assigning();
  number("3");
  as(1);
  message();
  no();
  runLinks();
  expectUnchanged();

  again(family);
  assigning();
  number("3");
  as(1);
  message();
  yes();
  runLinks();
  expectRecords({person("Kurt Meier", '1', 3), person("Otto Meier", '1', 0, 0, {}, {4, 5}),
                 person("Hans Lang", '1', 0, 0, {}, {1}), person("Eva Meier", 'W', 2),
                 person("Paul Meier", '1', 2)});
}

TEST_F(LinksTest, ReplacingALinkBeyondTheFileWritesNothingThere) {
  open({person("Kurt Meier", '1', 99), person("Hans Lang", '1')});
  assigning();
  number("2");
  as(1);
  message();
  yes();
  runLinks();
  expectRecords({person("Kurt Meier", '1', 2), person("Hans Lang", '1', 0, 0, {}, {1})});
}

TEST_F(LinksTest, TheSameLinkAgainIsToldAndChangesNothing) {
  open({person("Kurt Meier", '1', 2), person("Otto Meier", '1', 0, 0, {}, {1})});
  assigning();
  number("2");
  as(1);
  runUntil("die Sie angeben, ist bereits genau so eingetragen!");
  again({person("Kurt Meier", '1', 2), person("Otto Meier", '1', 0, 0, {}, {1})});
  assigning();
  number("2");
  as(1);
  message();
  runLinks();
  expectUnchanged();
}

TEST_F(LinksTest, AParentWithSixteenChildrenIsRefusedBeforeAnythingIsWritten) {
  std::vector<FixturePerson> family = {person("Kurt Meier", '1', 2), person("Otto Meier", '1'),
                                       person("Hans Lang", '1')};
  for (int i = 0; i < 16; ++i) {
    family[2].children.push_back(4 + i);
    family.push_back(person("Kind" + std::to_string(i) + " Lang", '1', 3));
  }
  family[1].children = {1};
  open(family);
  assigning();
  number("3");
  as(1);
  runUntil("Die Person Nummer 3 hat bereits 16 Kinder!");
  again(family);
  assigning();
  number("3");
  as(1);
  message();
  runLinks();
  expectUnchanged();
}

// ---- assigning a partner
// -------------------------------------------------------------------------

TEST_F(LinksTest, PartnerAssignedInBothRecords) {
  open({person("Hans Meier", '1'), person("Anna Lang", 'W', 0, 0, {3}),
        person("Otto Lang", '1', 0, 0, {2})});
  assigning();
  number("2");
  as(2);
  runLinks();
  expectRecords({person("Hans Meier", '1', 0, 0, {2}), person("Anna Lang", 'W', 0, 0, {3, 1}),
                 person("Otto Lang", '1', 0, 0, {2})});
}

TEST_F(LinksTest, PartnerThreeOfAnEmptyListGoesFirst) {
  open({person("Hans Meier", '1'), person("Anna Lang", 'W')});
  assigning();
  number("2");
  as(4);
  runLinks();
  expectRecords({person("Hans Meier", '1', 0, 0, {2}), person("Anna Lang", 'W', 0, 0, {1})});
}

TEST_F(LinksTest, ReplacingAPartnerDissolvesTheOldMarriageInBothRecords) {
  FixturePerson hans = married(person("Hans Meier", '1', 0, 0, {2}), {"01.05.1920"}, {"Ulm"});
  FixturePerson anna = married(person("Anna Meier", 'W', 0, 0, {1}), {"01.05.1920"}, {"Ulm"});
  FixturePerson eva = person("Eva Lang", 'W');
  open({hans, anna, eva});
  assigning();
  number("3");
  as(2);
  message();
  yes();  // replace Anna
  runLinks();
  expectRecords({person("Hans Meier", '1', 0, 0, {3}), person("Anna Meier", 'W'),
                 person("Eva Lang", 'W', 0, 0, {1})});
}

TEST_F(LinksTest, PartnersOfTheSameSexAreAskedAbout) {
  const std::vector<FixturePerson> family = {person("Hans Meier", '1'), person("Otto Lang", '1')};
  open(family);
  assigning();
  number("2");
  as(2);
  runUntil("Soll Otto Lang wirklich der Partner sein?");
  again(family);
  assigning();
  number("2");
  as(2);
  no();
  runLinks();
  expectUnchanged();
  again(family);
  assigning();
  number("2");
  as(2);
  yes();
  runLinks();
  expectRecords({person("Hans Meier", '1', 0, 0, {2}), person("Otto Lang", '1', 0, 0, {1})});
}

TEST_F(LinksTest, APartnerListWithoutRoomOrTheSamePartnerTwiceIsRefused) {
  const std::vector<FixturePerson> full = {
      person("Hans Meier", '1'), person("Anna Lang", 'W', 0, 0, {3, 4, 5}),
      person("Otto Lang", '1', 0, 0, {2}), person("Karl Lang", '1', 0, 0, {2}),
      person("Paul Lang", '1', 0, 0, {2})};
  open(full);
  assigning();
  number("2");
  as(2);
  runUntil("Die Person Nummer 2 hat bereits 3 Partner!");
  again(full);
  assigning();
  number("2");
  as(2);
  message();
  runLinks();
  expectUnchanged();

  const std::vector<FixturePerson> twice = {person("Hans Meier", '1', 0, 0, {2}),
                                            person("Anna Lang", 'W', 0, 0, {1})};
  again(twice);
  assigning();
  number("2");
  as(3);  // Partner 2, while she is partner 1
  runUntil("Die Person Nummer 2 ist bereits als Partner 1 eingetragen!");
  again(twice);
  assigning();
  number("2");
  as(3);
  message();
  runLinks();
  expectUnchanged();
}

// ---- assigning a child
// ----------------------------------------------------------------------------

TEST_F(LinksTest, ChildAssignedToAFatherAndToAMother) {
  open({person("Hans Meier", '1', 0, 0, {}, {3}), person("Kurt Meier", '1'),
        person("Lisa Meier", 'W', 1)});
  assigning();
  number("2");
  as(5);
  runLinks();
  expectRecords({person("Hans Meier", '1', 0, 0, {}, {3, 2}), person("Kurt Meier", '1', 1),
                 person("Lisa Meier", 'W', 1)});

  again({person("Anna Meier", 'W'), person("Kurt Meier", '1', 3),
         person("Otto Meier", '1', 0, 0, {}, {2})});
  assigning();
  number("2");
  as(5);
  runLinks();
  expectRecords({person("Anna Meier", 'W', 0, 0, {}, {2}), person("Kurt Meier", '1', 3, 1),
                 person("Otto Meier", '1', 0, 0, {}, {2})});
}

TEST_F(LinksTest, AChildAlreadyEnteredIsTold) {
  const std::vector<FixturePerson> family = {person("Hans Meier", '1', 0, 0, {}, {2, 3}),
                                             person("Kurt Meier", '1', 1),
                                             person("Lisa Meier", 'W', 1)};
  open(family);
  assigning();
  number("3");
  as(5);
  runUntil("Das Kind ist ja schon eingetragen!");
  again(family);
  assigning();
  number("3");
  as(5);
  message();
  runLinks();
  expectUnchanged();
}

TEST_F(LinksTest, AChildWithAnotherFatherIsAskedAboutAndTakenFromHim) {
  const std::vector<FixturePerson> family = {
      person("Hans Meier", '1'), person("Kurt Meier", '1', 3),
      person("Otto Lang", '1', 0, 0, {}, {4, 2}), person("Lisa Lang", 'W', 3)};
  open(family);
  assigning();
  number("2");
  as(5);
  runUntil("Achtung! Es ist bereits eine Person eingetragen!");

  again(family);
  assigning();
  number("2");
  as(5);
  message();
  choose(2, 3);  // Abbruch
  runLinks();
  expectUnchanged();

  again(family);
  assigning();
  number("2");
  as(5);
  message();
  yes();
  runLinks();
  expectRecords({person("Hans Meier", '1', 0, 0, {}, {2}), person("Kurt Meier", '1', 1),
                 person("Otto Lang", '1', 0, 0, {}, {4}), person("Lisa Lang", 'W', 3)});
}

TEST_F(LinksTest, SixteenChildrenOfTheCurrentPersonAreRefused) {
  std::vector<FixturePerson> family = {person("Hans Meier", '1'), person("Kurt Lang", '1')};
  for (int i = 0; i < 16; ++i) {
    family[0].children.push_back(3 + i);
    family.push_back(person("Kind" + std::to_string(i) + " Meier", '1', 1));
  }
  open(family);
  assigning();
  number("2");
  as(5);
  runUntil("Sorry, nur max. 16 Kinder können erfaßt werden!");
  again(family);
  assigning();
  number("2");
  as(5);
  message();
  runLinks();
  expectUnchanged();
}

// ---- links that contradict the ones there ---------------------------------------------------

// One's own father or mother cannot become one's child, nor one's child one's parent: the
// cycle would make a person an ancestor of itself.
TEST_F(LinksTest, AParentAsChildOrAChildAsParentIsRefused) {
  struct Case {
    std::vector<FixturePerson> family;
    int option;  // 1 dem Vater, 5 einem Kind
    const char* message;
  };
  const Case cases[] = {
      {{person("Hans Meier", '1', 2), person("Otto Meier", '1', 0, 0, {}, {1})}, 5,
       "Die Person Nummer 2 ist bereits als Vater eingetragen!"},
      {{person("Hans Meier", '1', 0, 2), person("Eva Meier", 'W', 0, 0, {}, {1})}, 5,
       "Die Person Nummer 2 ist bereits als Mutter eingetragen!"},
      {{person("Hans Meier", '1', 0, 0, {}, {2}), person("Kurt Meier", '1', 1)}, 1,
       "Die Person Nummer 2 ist bereits als Kind eingetragen!"},
      {{person("Hans Meier", '1', 0, 0, {}, {2}), person("Kurt Meier", '1', 1)}, 0,
       "Die Person Nummer 2 ist bereits als Kind eingetragen!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    again(c.family);
    assigning();
    number("2");
    as(c.option);
    runUntil(c.message);
    again(c.family);
    assigning();
    number("2");
    as(c.option);
    message();
    runLinks();
    expectUnchanged();
  }
}

}  // namespace
