// print_marks_test.cpp — the print marks on the right frame of the person view belong to the
// person shown: a '*' of a queued partner does not stay on a row that the next person's
// partners do not use.
#include <gtest/gtest.h>

#include <vector>

#include "db/db.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "output/output.h"
#include "shell/shell.h"
#include "shell/view/view.h"

namespace {

using gqtest::FixturePerson;

class PrintMarksTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    // Person 1 has the partners 2, 3 and 4; person 5 has partner 6 only.
    std::vector<FixturePerson> p(6);
    p[0] = {"Karl Schmidt", "", "", "", "", "", "", '1', 0, 0, {2, 3, 4}};
    p[1] = {"Anna Erste", "", "", "", "", "", "", 'W', 0, 0, {1}};
    p[2] = {"Berta Zweite", "", "", "", "", "", "", 'W', 0, 0, {1}};
    p[3] = {"Clara Dritte", "", "", "", "", "", "", 'W', 0, 0, {1}};
    p[4] = {"Otto Meier", "", "", "", "", "", "", '1', 0, 0, {6}};
    p[5] = {"Eva Meier", "", "", "", "", "", "", 'W', 0, 0, {5}};
    gqtest::writeDatabase(p);
    ASSERT_TRUE(db::openDatabase());
    tb::MausInit();
    shell::shellState().mouse = true;
    shell::bildschirmEinrichten();
  }
  void show(int person) {
    db::database().currentPerson = person;
    view::personZeigen();
  }
};

TEST_F(PrintMarksTest, AQueuedPartnersMarkGoesWithThePerson) {
  output::addToPrintQueue(3);
  output::addToPrintQueue(4);
  show(1);
  ASSERT_EQ(tb::ScrLesen(78, 12).ch, '*');
  ASSERT_EQ(tb::ScrLesen(78, 13).ch, '*');
  show(5);  // one partner: the rows of the second and third stay plain frame
  EXPECT_EQ(screenAt(78, 11, 1), "│");
  EXPECT_EQ(screenAt(78, 12, 1), "│");
  EXPECT_EQ(screenAt(78, 13, 1), "│");
  EXPECT_EQ(tb::ScrLesen(78, 12).attr, tb::ScrLesen(78, 11).attr);
}

}  // namespace
