// date_gap_view_test.cpp — a stored date of the ten days dropped in October 1582 on the main
// screen: a redraw shows no weekday and no message; the message comes once, when such a date
// is typed into a field.
#include <gtest/gtest.h>

#include <vector>

#include "db/db.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "shell/shell.h"
#include "shell/view/view.h"

namespace {

using gqtest::FixturePerson;
using gqtest::GqTest;

class DateGapViewTest : public GqTest {
 protected:
  // Opens the database and sets the main screen up as the program does, without drawing.
  void open(const std::vector<FixturePerson>& persons) {
    gqtest::writeDatabase(persons);
    ASSERT_TRUE(db::openDatabase());
    tb::MausInit();
    shell::shellState().mouse = true;
    shell::bildschirmEinrichten();
    db::database().currentPerson = 1;
  }
  static std::vector<FixturePerson> gapPerson() {
    std::vector<FixturePerson> p(1);
    p[0].name = "Jakob Fugger";
    p[0].sex = '1';
    p[0].gebdat = "10.10.1582";
    p[0].stedat = "05.10.1582";
    return p;
  }
};

TEST_F(DateGapViewTest, RedrawShowsNoWeekdayAndNoMessage) {
  open(gapPerson());
  for (int redraw = 0; redraw < 3; ++redraw) {
    EXPECT_EQ(gqtest::runProgram([] { view::personZeigen(); }), -2) << "a redraw waited for a key";
  }
  EXPECT_FALSE(screenContains("Dieses Datum existiert nicht!"));
  EXPECT_EQ(screenAt(2, 7, 14), "*   10.10.1582");
  EXPECT_EQ(screenAt(2, 8, 14), "+   05.10.1582");
}

TEST_F(DateGapViewTest, TypingSuchADateTellsItOnce) {
  std::vector<FixturePerson> p = gapPerson();
  p[0].gebdat = "04.10.1582";
  open(p);
  EXPECT_EQ(gqtest::runProgram([] { view::personZeigen(); }), -2);
  EXPECT_EQ(screenAt(2, 7, 14), "*Do 04.10.1582");
  term.type("12101582").key(tb::kKeyEnter);  // the birth date, typed anew
  term.key(tb::kKeyEnter);                   // closes the one message
  int child = -1;
  EXPECT_EQ(gqtest::runProgram([&] { view::linksKlick(6, 7, child); }), -2);
  EXPECT_TRUE(term.scriptDone());
  EXPECT_EQ(gqtest::runProgram([] { view::personZeigen(); }), -2);
  EXPECT_EQ(screenAt(2, 7, 14), "*   12.10.1582");
  EXPECT_EQ(gqtest::textAt(readFile("GQ"), 1, gqtest::off::GEBDAT, 11), "12.10.1582");
}

}  // namespace
