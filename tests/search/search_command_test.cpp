// search_command_test.cpp — the search commands on a small database built byte by byte:
// which persons S) and W) find in turn, the questions they ask, the progress line, the
// not-found message and cancelling.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "db/db.h"
#include "gq_test.h"
#include "search/search.h"

namespace {

using gqtest::cp;
using gqtest::runProgram;

// Offsets of the fields in a 582-byte record.
constexpr int kName = 0, kGebdat = 56, kOrtgeb = 74, kStedat = 99, kOrtste = 117;
constexpr int kGeheir = 172, kHeiort2 = 236, kHeiort3 = 267;

using Fields = std::vector<std::pair<int, std::string>>;

std::string record(const Fields& fields) {
  std::string r(582, '\0');
  for (const auto& [offset, utf8] : fields) {
    std::string text = cp(utf8);
    r.replace(static_cast<std::size_t>(offset), text.size(), text);
  }
  return r;
}

const char* const kNames[] = {"",
                              "Vova Schmidt",
                              "Anna Schmied",
                              "Karl Schulze",
                              "Maria Schmidt",
                              "Max Schmidt",
                              "Anna Schmidtke",
                              "Hans Maier",
                              "Eva Mayer",
                              "Mailin Bauer",
                              ""};

std::string fixtureDatabase() {
  std::string file(
      "221226\0"
      "0008\0"
      "\x02\x00",
      14);
  const Fields persons[] = {
      {{kName, kNames[1]}, {kGebdat, "12.03.1890"}, {kOrtgeb, "Berlin"}},
      {{kName, kNames[2]}, {kGebdat, "01.05.1901"}, {kOrtgeb, "Hamburg"}},
      {{kName, kNames[3]}, {kGebdat, "03.04.1850"}, {kStedat, "02.02.1890"}, {kOrtste, "Köln"}},
      {{kName, kNames[4]}, {kGebdat, "15.08.1920"}, {kOrtste, "berlin"}},
      {{kName, kNames[5]}, {kGebdat, "01.01.1900"}, {kStedat, "12.03.1950"}},
      {{kName, kNames[6]}, {kOrtgeb, "Neuberlin"}},
      {{kName, kNames[7]},
       {kGebdat, "20.10.1865"},
       {kGeheir + 11, "12.03.1890"},
       {kHeiort2, "Berlin"}},
      {{kName, kNames[8]}, {kGebdat, "05.05.1891"}, {kHeiort3, "Berlin-Mitte"}},
      {{kName, kNames[9]}, {kGebdat, "??.??.1891"}, {kGeheir + 22, "01.06.1890"}},
      {},  // an empty record
  };
  for (const Fields& p : persons) file += record(p);
  return file;
}

constexpr int kNein = 0, kJa = 1, kNoQuestion = -1;
constexpr int kStartPerson = 3;

class SearchCommand : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    writeFile("GQ", fixtureDatabase());
    ASSERT_TRUE(db::openDatabase());
    ASSERT_EQ(db::database().nextFree, 11);
    db::database().currentPerson = kStartPerson;
    db::readCurrent();
  }

  // The keys for the search text and the answer to the similar-sound question.
  void typeSearch(const char* input, int sound) {
    term.type(input).key(tb::kKeyEnter);
    if (sound == kJa) term.key(tb::kKeyEnter);  // "ja" is preselected
    if (sound == kNein) term.keys({tb::kKeyDown, tb::kKeyEnter});
  }

  static int command(bool newSearch) {
    return runProgram([newSearch] { search::searchPersons(newSearch); });
  }

  static std::string currentName() { return db::database().current.NAME; }

  // Presses W until the search reports nothing more; the persons found in turn.
  std::vector<int> allMatches(const char* input, int sound) {
    typeSearch(input, sound);
    term.key(tb::kKeyEnter);  // closes the not-found message at the end
    std::vector<int> found;
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(command(false), -2);
      if (search::searchState().position == 1) break;
      found.push_back(db::database().currentPerson);
      EXPECT_EQ(search::searchState().position, found.back() + 1);
      EXPECT_EQ(currentName(), cp(kNames[found.back()]));
    }
    EXPECT_TRUE(term.scriptDone());
    return found;
  }
};

struct FindCase {
  const char* input;
  int sound;
  std::vector<int> found;
};

TEST_F(SearchCommand, FindsThePersonsInTurn) {
  const FindCase cases[] = {
      {"mai", kNein, {7, 9}},
      {"Schmitt", kJa, {1, 2, 4, 5, 6}},
      {"M* SCHMIDT", kNoQuestion, {4, 5}},
      {"* SCHM?DT", kNoQuestion, {1, 4, 5, 6}},
      {"/ ??.??.1890", kNoQuestion, {1, 3, 7, 9}},
      {"/ 12.03", kNoQuestion, {1, 5, 7}},
      {"/ / BERLIN", kNoQuestion, {1, 4, 7, 8}},
      {"MAIER / 12.03.1890 / BERLIN", kNoQuestion, {7}},
      {"schmidt / berlin", kNoQuestion, {1, 4, 5, 6}},
      {"Aue", kJa, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"", kNein, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"Quax", kNein, {}},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.input);
    db::database().currentPerson = kStartPerson;
    db::readCurrent();
    EXPECT_EQ(allMatches(c.input, c.sound), c.found);
    // Nothing more: the last person found (or the start person) stays, read back from the file.
    int stays = c.found.empty() ? kStartPerson : c.found.back();
    EXPECT_EQ(db::database().currentPerson, stays);
    EXPECT_EQ(currentName(), cp(kNames[stays]));
  }
}

TEST_F(SearchCommand, WWithoutASearchAsksForTheText) {
  EXPECT_EQ(command(false), -1);
  EXPECT_TRUE(screenContains("Nach welchem Namen / Datum / Ort wollen Sie suchen?"));
  term.type("Anna").key(tb::kKeyEnter);
  EXPECT_EQ(command(false), -1);
  EXPECT_TRUE(screenContains("Sollen auch aehnlich klingende Personenamen gesucht werden?"));
}

TEST_F(SearchCommand, AfterTheLastMatchWSaysSoAndThenStartsANewSearch) {
  typeSearch("Max", kNein);
  EXPECT_EQ(command(true), -2);
  EXPECT_EQ(db::database().currentPerson, 5);
  term.key(tb::kKeyEnter);  // closes the not-found message
  EXPECT_EQ(command(false), -2);
  EXPECT_TRUE(term.scriptDone());
  EXPECT_EQ(search::searchState().position, 1);
  EXPECT_EQ(db::database().currentPerson, 5);
  // The next W asks again.
  typeSearch("Eva", kNein);
  EXPECT_EQ(command(false), -2);
  EXPECT_EQ(db::database().currentPerson, 8);
}

struct NotFoundCase {
  int sound;
  bool suggestsSound;
};

TEST_F(SearchCommand, TheNotFoundMessageSuggestsASoundSearchUnlessItWasOne) {
  for (NotFoundCase c : {NotFoundCase{kNein, true}, NotFoundCase{kJa, false}}) {
    typeSearch("Quax", c.sound);
    EXPECT_EQ(command(true), -1);  // waits in the message
    EXPECT_TRUE(screenContains("Den Namen / Datum / Ort habe ich nicht (mehr) gefunden!"));
    EXPECT_EQ(screenContains("Vielleicht versuchen Sie es einmal mit Suche auf Ähnlichkeit!"),
              c.suggestsSound);
    tb::ToolboxStop();  // leaves the unanswered message behind
    tb::ToolboxReset();
    ASSERT_TRUE(tb::ToolboxStart(&term));
  }
}

TEST_F(SearchCommand, SStartsAgainFromTheFirstPerson) {
  typeSearch("Schmidt", kNein);
  EXPECT_EQ(command(true), -2);
  EXPECT_EQ(command(false), -2);
  EXPECT_EQ(db::database().currentPerson, 4);
  typeSearch("Schmidt", kNein);
  EXPECT_EQ(command(true), -2);
  EXPECT_EQ(db::database().currentPerson, 1);
}

TEST_F(SearchCommand, ShowsTheProgressInTheStatusRow) {
  typeSearch("Maria", kNein);
  EXPECT_EQ(command(true), -2);
  EXPECT_EQ(screenRow(24).substr(38, 21), "    4. Person gesucht");
}

TEST_F(SearchCommand, TheProgressTakesThePlaceOfThePersonCount) {
  tb::ScrTextAttr(29, 24, "10 Personen", 112);  // as the person view leaves the status line
  typeSearch("Maria", kNein);
  EXPECT_EQ(command(true), -2);
  EXPECT_EQ(screenRow(24).substr(29, 30), "             4. Person gesucht");
  EXPECT_EQ(attrAt(30, 24), 112);
}

TEST_F(SearchCommand, CancellingChangesNothing) {
  const std::vector<int> cancel[] = {
      {tb::kKeyEsc},  // in the prompt
      {'A', tb::kKeyEnter, tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, tb::kKeyEnter},  // Abbruch
  };
  for (const std::vector<int>& keys : cancel) {
    typeSearch("/ / BERLIN", kNoQuestion);
    EXPECT_EQ(command(true), -2);
    EXPECT_EQ(command(false), -2);
    ASSERT_EQ(db::database().currentPerson, 4);
    db::database().currentPerson = kStartPerson;
    db::readCurrent();
    for (int k : keys) term.key(k);
    EXPECT_EQ(command(true), -2);
    EXPECT_TRUE(term.scriptDone());
    EXPECT_EQ(db::database().currentPerson, kStartPerson);
    EXPECT_EQ(currentName(), cp(kNames[kStartPerson]));
    EXPECT_EQ(search::searchState().position, 5);
    EXPECT_STREQ(search::searchState().patterns.place, "BERLIN");
    // W goes on with the old search.
    EXPECT_EQ(command(false), -2);
    EXPECT_EQ(db::database().currentPerson, 7);
  }
}

TEST_F(SearchCommand, APersonBeingCreatedSurvivesAFruitlessSearch) {
  db::DatabaseState& d = db::database();
  d.currentPerson = d.nextFree;  // exists only in memory until its first write
  d.current = db::PersonRecord{};
  std::strcpy(d.current.NAME, "Neue Person");
  typeSearch("Quax", kNein);
  term.key(tb::kKeyEnter);
  EXPECT_EQ(command(true), -2);
  EXPECT_EQ(d.currentPerson, 11);
  EXPECT_EQ(currentName(), "Neue Person");
}

}  // namespace
