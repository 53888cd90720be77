// field_entry_test.cpp — a person entered field by field on the main screen: the prompts on
// the status line, Esc in the name fields and in the data fields, and the marriage date and
// place that go into the partner's record too. Every record is checked byte for byte.
#include <string>
#include <vector>

#include "edit/edit.h"
#include "edit/first_names.h"
#include "edit_support.h"
#include "platform/cp437.h"

namespace {

using edittest::offx::HEIORT2;
using edittest::offx::ORTSTE;
using edittest::offx::PLZGEB;
using edittest::offx::PLZSTE;
using edittest::person;
using edittest::withText;
using gqtest::FixturePerson;
namespace off = gqtest::off;

class FieldEntryTest : public edittest::EditTest {};

// What row 24 shows from column 2: the prompt, cut at the edge of the screen.
std::string visible(const std::string& utf8) {
  std::string bytes = gqtest::cp(utf8);
  bytes.resize(78, ' ');
  return platform::cp437ToUtf8(bytes, true);
}

TEST_F(FieldEntryTest, PromptsOnTheStatusLineWhileTheFieldIsEditedInPlace) {
  struct Case {
    int entry;
    bool escHint;
    const char* prompt;
    int x, y;  // the field's first cell
  };
  const Case cases[] = {
      {0, false, "Geben Sie bitte die Anrede der Person ein!", 6, 6},
      {1, false, "Geben Sie bitte den Vor- und Geburtsnamen ein!", 17, 6},
      {3, true, "Geben Sie bitte das Geburtsdatum (TT.MM.JJJ) ein! Felder mit ESC überspringen!", 6, 7},
      {7, true, "Geben Sie bitte das Sterbedatum (falls existent TT.MM.JJJ) ein! Felder mit ESC überspringen!", 6, 8},
      {10, true, "Geben Sie bitte die Religion ein! Felder mit ESC überspringen!", 58, 8},
      {14, true, "Geben Sie bitte Ort der 1. Hochzeit ein! Felder mit ESC überspringen!", 52, 11},
  };
  open({person("Hans Meier", '1')});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // With no key queued the editor waits on the field: the prompt is on the screen.
    EXPECT_EQ(gqtest::runProgram([&] { edit::enterField(c.entry, c.escHint); }), -1);
    EXPECT_EQ(screenAt(0, 24, 2), "  ");
    EXPECT_EQ(statusRow(), visible(c.prompt));
    EXPECT_EQ(attrAt(0, 24), 0x71);
    EXPECT_EQ(attrAt(79, 24), 0x71);
    EXPECT_EQ(attrAt(c.x, c.y), 23);  // the field being edited
  }
}

TEST_F(FieldEntryTest, NewPersonIsTypedFieldByField) {
  open({FixturePerson{}});  // the empty person of a new database
  fields({"Dr.", "Hans Meier  ", "Schulz", "01021900", "12345", "Berlin", "Bäcker", "03041970",
          "54321", "Hamburg", "ev."});
  run([] { edit::enterNewPerson(false); });
  FixturePerson p = person("Hans Meier", '1');  // trailing blanks removed, sex from the name
  p.anrede = "Dr.";
  p.heiname = "Schulz";
  p.gebdat = "01.02.1900";
  p.ortgeb = "Berlin";
  p.beruf = "Bäcker";
  p.stedat = "03.04.1970";
  std::string r = gqtest::recordBytes(p);
  r = withText(r, PLZGEB, 7, "12345");
  r = withText(r, PLZSTE, 7, "54321");
  r = withText(r, ORTSTE, 25, "Hamburg");
  r = withText(r, off::RELIG, 10, "ev.");
  expectRecords(std::vector<std::string>{r});
  // The status line is blank again afterwards.
  EXPECT_EQ(screenRow(24), std::string(80, ' '));
  EXPECT_EQ(attrAt(40, 24), 0x71);
}

TEST_F(FieldEntryTest, EscOnNameGoesOnToTheMarriedName) {
  open({FixturePerson{}});
  fields({nullptr, nullptr});  // ANREDE, NAME skipped: HEINAME is asked next
  EXPECT_EQ(gqtest::runProgram([] { edit::enterNewPerson(false); }), -1);
  EXPECT_EQ(statusRow(), visible("Geben Sie bitte den aktuellen Nachnamen ein!"));

  fields({nullptr, nullptr, "Schulz", nullptr});
  run([] { edit::enterNewPerson(false); });
  FixturePerson p;
  p.heiname = "Schulz";
  expectRecords({p});
}

TEST_F(FieldEntryTest, EscOnBirthDateLeavesTheRestEmptyButAsksTheMarriage) {
  // Emma becomes Hans's second partner; after Esc on her birth date the marriage with him is
  // still asked, and lands in his slot 2, which holds her.
  open({person("Hans Meier", '1', 0, 0, {2}), person("Anna Meier", 'W', 0, 0, {1})});
  createIt();
  fields({nullptr, "Emma Schulz", nullptr, nullptr, "05061950", "Köln"});
  run([] { edit::goToRelative('B'); });
  FixturePerson hans = person("Hans Meier", '1', 0, 0, {2, 3});
  hans.marriageDates = {"", "05.06.1950"};
  hans.marriagePlaces = {"", "Köln"};
  FixturePerson emma = person("Emma Schulz", 'W', 0, 0, {1});
  emma.marriageDates = {"05.06.1950"};
  emma.marriagePlaces = {"Köln"};
  expectRecords({hans, person("Anna Meier", 'W', 0, 0, {1}), emma});
}

TEST_F(FieldEntryTest, EscOnTheMarriageDateSkipsItsPlace) {
  // Maria with two partners; Otto holds her in his second slot.
  open({person("Maria Meier", 'W', 0, 0, {2, 3}), person("Hans Meier", '1', 0, 0, {1}),
        person("Otto Lang", '1', 0, 0, {4, 1}), person("Rosa Lang", 'W', 0, 0, {3})});
  fields({nullptr});  // the date of partner 1: the place is not asked
  run([] { edit::enterPartnerMarriage(0); });
  fields({"01011960", "Rom"});
  run([] { edit::enterPartnerMarriage(1); });
  FixturePerson maria = person("Maria Meier", 'W', 0, 0, {2, 3});
  maria.marriageDates = {"", "01.01.1960"};
  maria.marriagePlaces = {"", "Rom"};
  FixturePerson otto = person("Otto Lang", '1', 0, 0, {4, 1});
  otto.marriageDates = {"", "01.01.1960"};
  otto.marriagePlaces = {"", "Rom"};
  expectRecords({maria, person("Hans Meier", '1', 0, 0, {1}), otto,
                 person("Rosa Lang", 'W', 0, 0, {3})});
  std::string file = readFile("GQ");
  EXPECT_EQ(gqtest::textAt(file, 3, HEIORT2, 31), "Rom");
}

}  // namespace

namespace {

// The sex from the real dictionary: an unknown first name is asked about.
char sexFromDictionary(char* name) { return edit::sexFromFirstName(name); }

TEST_F(FieldEntryTest, LeadingBlanksOfANameAreRemovedAndTheSexIsAskedAsForAnyName) {
  struct Case {
    const char* typed;
    std::vector<int> answers;  // to the questions about an unknown first name
    const char* stored;
    char sex;
  };
  const Case cases[] = {
      {" Hans Meier", {}, "Hans Meier", '1'},
      // Unknown: " ■ Ist dies ein weiblicher Vorname", then " ■ nein" to keeping it.
      {"  Zoe Ott  ", {tb::kKeyDown, tb::kKeyEnter, tb::kKeyDown, tb::kKeyEnter}, "Zoe Ott", 'W'},
      {"   ", {}, "", 0},  // no name: nothing to tell the sex from
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    writeFile("NAMEN", "1 Hans\r\n\x1A");
    edit::loadFirstNames();
    open({person("Karl Alt", '1')});
    view::hooks().sexFromName = &sexFromDictionary;
    term.type(c.typed).key(tb::kKeyEnter);
    for (int k : c.answers) term.key(k);
    int index = -1;
    run([&] { view::linksKlick(17, 6, index); });
    FixturePerson p = person(c.stored, c.sex);
    expectRecords({p});
    EXPECT_EQ(readFile("NAMEN"), "1 Hans\r\n\x1A");
    db::closeDatabase();
  }
}

}  // namespace
