// stats_commands_test.cpp — the statistics, birth-search, missing-data and contacts commands
// reached through the dispatcher by their command ids: each opens its first dialog, and the
// searches move the current person.
#include <string>
#include <vector>

#include "db/db.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "shell/shell.h"

namespace {

using gqtest::FixturePerson;
using gqtest::runProgram;

class StatsCommands : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    std::vector<FixturePerson> p(3);
    p[0].name = "Mitte Geboren";
    p[0].gebdat = "01.01.1900";
    p[1].name = "Frueh Geboren";
    p[1].gebdat = "01.01.1800";
    p[2].name = "Spaet Geboren";
    p[2].gebdat = "01.01.2000";
    for (FixturePerson& f : p) f.sex = '1';
    gqtest::writeDatabase(p);
    ASSERT_TRUE(db::openDatabase());
    db::database().currentPerson = 1;
    db::readCurrent();
  }
};

TEST_F(StatsCommands, SearchesMoveTheCurrentPerson) {
  shell::befehlAusfuehren(403);
  EXPECT_EQ(db::database().currentPerson, 2);
  shell::befehlAusfuehren(404);
  EXPECT_EQ(db::database().currentPerson, 3);
}

TEST_F(StatsCommands, ReportsOpenTheirFirstDialog) {
  struct Case {
    int command;
    const char* question;
  };
  for (const Case& c : {Case{402, "Wohin sollen die Ergebnisse?"},
                        Case{412, "Wie wollen Sie die Fehlliste haben?"},
                        Case{108, "Wie soll die Datei mit den Daten für Forscherkontakte heißen?"}}) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(runProgram([&] { shell::befehlAusfuehren(c.command); }), -1);
    EXPECT_TRUE(screenContains(c.question)) << screenText();
  }
}

}  // namespace
