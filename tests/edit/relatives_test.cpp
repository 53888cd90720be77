// relatives_test.cpp — moving to and creating relatives: the creation dialog, the new record
// and every record linked to it (origin, the other parent, the partner's children), byte for
// byte; Abbruch, the full lists, the 32000-person limit, and moving by child or person number.
#include <cstring>
#include <string>
#include <vector>

#include "edit/edit.h"
#include "edit_support.h"

namespace {

using edittest::person;
using gqtest::FixturePerson;

class RelativesTest : public edittest::EditTest {
 protected:
  // The typed part of a new person: only the name, Esc through the rest.
  void newPerson(const char* name) { fields({nullptr, name, nullptr, nullptr}); }
  void childOf(int slot) {
    edit::relativesState().childIndex = slot;
    edit::goToRelative('K');
  }
  FixturePerson dated(const std::string& name, char sex, int vater, int mutter,
                      const std::string& gebdat) {
    FixturePerson p = person(name, sex, vater, mutter);
    p.gebdat = gebdat;
    return p;
  }
  // Hans with three children who have no mother yet.
  std::vector<FixturePerson> hansAndThreeChildren() {
    return {person("Hans Meier", '1', 0, 0, {}, {2, 3, 4}),
            dated("Kurt Meier", '1', 1, 0, "01.01.1950"), dated("Lisa Meier", 'W', 1, 0, "01.01.1952"),
            dated("Paul Meier", '1', 1, 0, "01.01.1955")};
  }
};

TEST_F(RelativesTest, ExistingFatherBecomesTheCurrentPerson) {
  open({person("Karl Meier", '1', 2), person("Otto Meier", '1', 0, 0, {}, {1})});
  run([] { edit::goToRelative('V'); });
  EXPECT_EQ(db::database().currentPerson, 2);
  expectUnchanged();
}

TEST_F(RelativesTest, CreationDialogStartsOnAbbruch) {
  open({person("Karl Meier", '1')});
  EXPECT_EQ(gqtest::runProgram([] { edit::goToRelative('V'); }), -1);
  EXPECT_TRUE(screenContains("Die Daten der Person gibt es noch nicht!"));
  EXPECT_EQ(screenAt(11, 8, 49), " ■ Die Daten für den Vater sollen angelegt werden");
  EXPECT_EQ(screenAt(11, 9, 15), " ■ Importieren ");
  EXPECT_EQ(screenAt(11, 10, 10), " ■ Hilfe  ");
  EXPECT_EQ(screenAt(11, 11, 12), " ■ Abbruch  ");
  EXPECT_NE(attrAt(12, 11), attrAt(12, 8));  // the highlight is on Abbruch
  EXPECT_EQ(attrAt(12, 10), attrAt(12, 8));
  expectUnchanged();  // nothing is written before the choice
}

TEST_F(RelativesTest, AbbruchCreatesNothing) {
  open({person("Hans Meier", '1')});
  const db::PersonRecord read = db::database().current;
  for (char kind : {'V', 'M', 'A', 'B', 'C', 'K'}) {
    SCOPED_TRACE(kind);
    term.key(tb::kKeyEnter);  // the preselected " ■ Abbruch"
    run([kind] {
      edit::relativesState().childIndex = 0;
      edit::goToRelative(kind);
    });
    EXPECT_EQ(db::database().currentPerson, 1);
    EXPECT_EQ(db::database().nextFree, 2);
    EXPECT_EQ(std::memcmp(&db::database().current, &read, sizeof read), 0);
    expectUnchanged();
  }
}

TEST_F(RelativesTest, FatherCreatedForAPersonWithoutFather) {
  open({person("Karl Meier", '1')});
  createIt();
  newPerson("Otto Meier");
  run([] { edit::goToRelative('V'); });
  EXPECT_EQ(db::database().currentPerson, 2);
  EXPECT_EQ(db::database().nextFree, 3);
  expectRecords({person("Karl Meier", '1', 2), person("Otto Meier", '1', 0, 0, {}, {1})});
}

TEST_F(RelativesTest, NewMotherAndTheKnownFatherBecomePartners) {
  open({person("Karl Meier", '1', 2), person("Otto Meier", '1', 0, 0, {}, {1})});
  createIt();
  newPerson("Anna Meier");
  fields({"01021920", "Berlin"});  // the marriage with Otto
  term.key(tb::kKeyEnter);         // " ■ ja": all children are hers
  run([] { edit::goToRelative('M'); });
  FixturePerson otto = person("Otto Meier", '1', 0, 0, {3}, {1});
  otto.marriageDates = {"01.02.1920"};
  otto.marriagePlaces = {"Berlin"};
  FixturePerson anna = person("Anna Meier", 'W', 0, 0, {2}, {1});
  anna.marriageDates = otto.marriageDates;
  anna.marriagePlaces = otto.marriagePlaces;
  expectRecords({person("Karl Meier", '1', 2, 3), otto, anna});
}

TEST_F(RelativesTest, NewPartnerOfAParentIsAskedAboutTheChildren) {
  open(hansAndThreeChildren());
  createIt();
  newPerson("Eva Meier");
  fields({nullptr});  // no marriage date
  EXPECT_EQ(gqtest::runProgram([] { edit::goToRelative('A'); }), -1);
  EXPECT_TRUE(screenContains("Gehören alle Kinder zu dieser Person?"));
  EXPECT_EQ(screenAt(11, 8, 6), " ■ ja ");
  EXPECT_NE(attrAt(12, 8), attrAt(12, 9));  // " ■ ja" preselected
}

TEST_F(RelativesTest, NewPartnerBecomesTheMotherOfAllChildren) {
  open(hansAndThreeChildren());
  createIt();
  newPerson("Eva Meier");
  fields({nullptr});
  term.key(tb::kKeyEnter);  // " ■ ja"
  run([] { edit::goToRelative('A'); });
  std::vector<FixturePerson> want = hansAndThreeChildren();
  want[0].partners = {5};
  for (int i = 1; i <= 3; ++i) want[static_cast<std::size_t>(i)].mutter = 5;
  want.push_back(person("Eva Meier", 'W', 0, 0, {1}, {2, 3, 4}));
  expectRecords(want);
  EXPECT_EQ(db::database().currentPerson, 5);
  EXPECT_EQ(db::database().nextFree, 6);
}

TEST_F(RelativesTest, ChildMarkedAsNotBelongingLosesTheNewMother) {
  open(hansAndThreeChildren());
  createIt();
  newPerson("Eva Meier");
  fields({nullptr});
  term.keys({tb::kKeyDown, tb::kKeyEnter});  // " ■ nein"
  term.key(tb::kKeyEnter);                   // the message about the marking
  term.move(20, 16).click(20, 16);           // Lisa's line
  term.key(tb::kKeyEnter);                   // ends the marking
  run([] { edit::goToRelative('A'); });
  EXPECT_EQ(screenAt(1, 24, 52), "Hier können Sie die Verbindung zum 2. Kind löschen! ");
  std::vector<FixturePerson> want = hansAndThreeChildren();
  want[0].partners = {5};
  want[1].mutter = 5;
  want[3].mutter = 5;
  want.push_back(person("Eva Meier", 'W', 0, 0, {1}, {2, 0, 4}));
  expectRecords(want);
  // The next redraw closes the gap in her list.
  view::personZeigen();
  want[4].children = {2, 4};
  expectRecords(want);
}

TEST_F(RelativesTest, MarkingOnTheSecondChildrenPageRemovesTheChildShownThere) {
  // Ten children, the window on its second page: the first line shows child 3.
  std::vector<FixturePerson> persons = {
      person("Hans Meier", '1', 0, 0, {}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11})};
  for (int n = 2; n <= 11; ++n) {
    persons.push_back(dated("Kind" + std::to_string(n) + " Meier", '1', 1, 0,
                            "01.01.19" + std::to_string(50 + n)));
  }
  open(persons);
  view::viewState().childrenPage = 2;
  view::personZeigen();
  ASSERT_EQ(screenAt(2, 15, 14), "03:Kind4 Meier");
  createIt();
  newPerson("Eva Meier");
  fields({nullptr});
  term.keys({tb::kKeyDown, tb::kKeyEnter, tb::kKeyEnter});  // " ■ nein", the message
  term.move(20, 15).click(20, 15).key(tb::kKeyEnter);
  run([] { edit::goToRelative('A'); });
  EXPECT_EQ(screenAt(1, 24, 52), "Hier können Sie die Verbindung zum 3. Kind löschen! ");
  std::vector<FixturePerson> want = persons;
  want[0].partners = {12};
  for (int n = 2; n <= 11; ++n) want[static_cast<std::size_t>(n - 1)].mutter = n == 4 ? 0 : 12;
  want.push_back(person("Eva Meier", 'W', 0, 0, {1}, {2, 3, 0, 5, 6, 7, 8, 9, 10, 11}));
  expectRecords(want);
}

TEST_F(RelativesTest, ChildOfAWomanWithTwoPartnersAsksWhoseItIs) {
  open({person("Maria Meier", 'W', 0, 0, {2, 3}), person("Hans Meier", '1', 0, 0, {1}),
        person("Otto Lang", '1', 0, 0, {1})});
  createIt();
  EXPECT_EQ(gqtest::runProgram([this] { childOf(0); }), -1);
  EXPECT_TRUE(screenContains("Wem soll das Kind zugeordnet werden?"));
  const char* const options[] = {" ■ Partner 1", " ■ Partner 2", " ■ keinem Partner", " ■ Hilfe"};
  for (int i = 0; i < 4; ++i) {
    std::string o = options[i];
    EXPECT_EQ(screenAt(11, 8 + i, 18), o + std::string(18 - (o.size() - 2), ' ')) << i;
  }
  EXPECT_NE(attrAt(12, 8), attrAt(12, 9));  // Partner 1 preselected
}

TEST_F(RelativesTest, ChildAssignedToAPartnerOrToNone) {
  struct Case {
    int option;  // 0-based in "Wem soll das Kind zugeordnet werden?"
    int vater;   // of the new child
  };
  for (Case c : {Case{2, 0}, Case{1, 3}, Case{0, 2}}) {
    SCOPED_TRACE(c.option);
    open({person("Maria Meier", 'W', 0, 0, {2, 3}), person("Hans Meier", '1', 0, 0, {1}),
          person("Otto Lang", '1', 0, 0, {1})});
    createIt();
    choose(0, c.option);
    newPerson("Emil Meier");
    run([this] { childOf(0); });
    std::vector<FixturePerson> want = {person("Maria Meier", 'W', 0, 0, {2, 3}, {4}),
                                       person("Hans Meier", '1', 0, 0, {1}),
                                       person("Otto Lang", '1', 0, 0, {1}),
                                       person("Emil Meier", '1', c.vater, 1)};
    if (c.vater != 0) want[static_cast<std::size_t>(c.vater - 1)].children = {4};
    expectRecords(want);
  }
}

TEST_F(RelativesTest, FullListOfARelativeGetsNoBackLinkAndNoOneSidedLink) {
  // The mother already has three partners: the new father is not made her partner.
  open({person("Karl Meier", '1', 0, 2), person("Anna Meier", 'W', 0, 0, {3, 4, 5}, {1}),
        person("Paul Alt", '1', 0, 0, {2}), person("Egon Alt", '1', 0, 0, {2}),
        person("Emil Alt", '1', 0, 0, {2})});
  createIt();
  newPerson("Otto Meier");  // no marriage is asked, no question about the children
  run([] { edit::goToRelative('V'); });
  expectRecords({person("Karl Meier", '1', 6, 2), person("Anna Meier", 'W', 0, 0, {3, 4, 5}, {1}),
                 person("Paul Alt", '1', 0, 0, {2}), person("Egon Alt", '1', 0, 0, {2}),
                 person("Emil Alt", '1', 0, 0, {2}), person("Otto Meier", '1', 0, 0, {}, {1})});
}

TEST_F(RelativesTest, PartnerWithSixteenChildrenGetsNoSeventeenth) {
  std::vector<int> kids;
  for (int n = 3; n <= 18; ++n) kids.push_back(n);
  std::vector<FixturePerson> persons = {person("Hans Meier", '1', 0, 0, {2}),
                                        person("Eva Meier", 'W', 0, 0, {1}, kids)};
  for (int n = 3; n <= 18; ++n) persons.push_back(person("Kind" + std::to_string(n) + " Alt", '1', 0, 2));
  open(persons);
  createIt();
  term.key(tb::kKeyEnter);  // " ■ Partner 1"
  newPerson("Emil Meier");
  run([this] { childOf(0); });
  std::vector<FixturePerson> want = persons;
  want[0].children = {19};
  want.push_back(person("Emil Meier", '1', 1, 0));  // no mother: her list is full
  expectRecords(want);
}

TEST_F(RelativesTest, NewPartnerListsOnlyTheChildrenItBecomesParentOf) {
  // Kurt already has a mother; only Lisa becomes Eva's child.
  open({person("Hans Meier", '1', 0, 0, {}, {2, 3}), person("Kurt Meier", '1', 1, 4),
        person("Lisa Meier", 'W', 1, 0), person("Rosa Alt", 'W', 0, 0, {}, {2})});
  createIt();
  newPerson("Eva Meier");
  fields({nullptr});
  term.key(tb::kKeyEnter);  // " ■ ja"
  run([] { edit::goToRelative('A'); });
  expectRecords({person("Hans Meier", '1', 0, 0, {5}, {2, 3}), person("Kurt Meier", '1', 1, 4),
                 person("Lisa Meier", 'W', 1, 5), person("Rosa Alt", 'W', 0, 0, {}, {2}),
                 person("Eva Meier", 'W', 0, 0, {1}, {3})});
}

TEST_F(RelativesTest, PartnerOfAPersonOfUnknownSexIsStillLinkedBothWays) {
  open({person("Kim Meier", 0, 0, 0, {}, {2}), person("Lisa Meier", 'W', 0, 1)});
  view::hooks().sexFromName = nullptr;  // no dictionary: the new person's sex stays open
  createIt();
  newPerson("Sam Alt");
  fields({nullptr});  // the marriage date
  term.key(tb::kKeyEnter);
  run([] { edit::goToRelative('A'); });
  expectRecords({person("Kim Meier", 0, 0, 0, {3}, {2}), person("Lisa Meier", 'W', 0, 1),
                 person("Sam Alt", 0, 0, 0, {1})});
}

TEST_F(RelativesTest, NothingIsCreatedAbove32000Persons) {
  open({person("Hans Meier", '1')});
  db::database().nextFree = 32001;
  EXPECT_EQ(gqtest::runProgram([] { edit::goToRelative('V'); }), -1);
  EXPECT_TRUE(screenContains("Die Datenbank ist voll: mehr als 32000 Personen"));
  EXPECT_TRUE(screenContains("können nicht erfaßt werden!"));
  db::readCurrent();
  term.key(tb::kKeyEnter);
  run([] { edit::goToRelative('M'); });
  EXPECT_EQ(db::database().currentPerson, 1);
  EXPECT_EQ(db::database().nextFree, 32001);
  EXPECT_EQ(db::database().current.MUTTER, 0);
  expectUnchanged();
}

// ---- by number ------------------------------------------------------------------------------

class GoToNumberTest : public RelativesTest {
 protected:
  void SetUp() override {
    RelativesTest::SetUp();
    open(hansAndThreeChildren());
  }
};

TEST_F(GoToNumberTest, ChildByNumberGoesToThatChild) {
  term.type("3").key(tb::kKeyEnter);
  run([] { edit::goToChildByNumber(); });
  EXPECT_EQ(db::database().currentPerson, 4);
  expectUnchanged();
}

TEST_F(GoToNumberTest, ChildNumberBeyondTheChildrenOffersANewChild) {
  term.type("4").key(tb::kKeyEnter);
  EXPECT_EQ(gqtest::runProgram([] { edit::goToChildByNumber(); }), -1);
  EXPECT_TRUE(screenContains("Die Daten der Person gibt es noch nicht!"));
  EXPECT_EQ(screenAt(11, 8, 48), " ■ Die Daten für das Kind sollen angelegt werden");
  EXPECT_EQ(db::database().current.KINDER[3], 5);  // the fourth slot, in memory only
  expectUnchanged();
}

TEST_F(GoToNumberTest, ChildNumberAbove16IsRefused) {
  term.type("17").key(tb::kKeyEnter);
  EXPECT_EQ(gqtest::runProgram([] { edit::goToChildByNumber(); }), -1);
  EXPECT_TRUE(screenContains("Sorry, nur max. 16 Kinder können erfaßt werden!"));
}

TEST_F(GoToNumberTest, ChildNumberAbove16AsksAgain) {
  // The message, then the prompt again with the last entry: Backspace twice and 2.
  term.type("17").key(tb::kKeyEnter).key(tb::kKeyEnter);
  term.keys({tb::kKeyEnd, tb::kKeyBackspace, tb::kKeyBackspace}).type("2").key(tb::kKeyEnter);
  run([] { edit::goToChildByNumber(); });
  EXPECT_EQ(db::database().currentPerson, 3);
}

TEST_F(GoToNumberTest, TheNextFreeNumberIsRefused) {
  term.type("5").key(tb::kKeyEnter);
  EXPECT_EQ(gqtest::runProgram([] { edit::goToNumber(); }), -1);
  EXPECT_TRUE(screenContains("Die Nummer gibt es nicht! Neuer Versuch?"));
  EXPECT_EQ(db::database().currentPerson, 1);
}

TEST_F(GoToNumberTest, NumberAskedAgainAfterJaAndNotAfterNein) {
  const std::vector<int> ja = {tb::kKeyEnter}, nein = {tb::kKeyDown, tb::kKeyEnter};
  struct Case {
    const char* typed;
    std::vector<int> answer;  // to "Die Nummer gibt es nicht! Neuer Versuch?"
    const char* again;        // typed at the second prompt
    int current;
  };
  const Case cases[] = {
      {"4", {}, nullptr, 4},  // a number of the file: no question
      {"5", ja, "2", 2},      {"5", nein, nullptr, 1}, {"0", nein, nullptr, 1},
      {"x", nein, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    db::database().currentPerson = 1;
    term.type(c.typed).key(tb::kKeyEnter);
    for (int k : c.answer) term.key(k);
    if (c.again != nullptr) term.type(c.again).key(tb::kKeyEnter);
    run([] { edit::goToNumber(); });
    EXPECT_EQ(db::database().currentPerson, c.current);
  }
}

}  // namespace
