// child_digits_test.cpp — typed child numbers in the running program: a digit that went
// nowhere (the extra panel is open, or the mouse or the menu did something else after it)
// is not added to the next child number the user types.
#include <gtest/gtest.h>

#include <vector>

#include "db/db.h"
#include "edit/edit.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "platform/state_registry.h"
#include "shell/shell.h"

namespace {

using gqtest::cp;
using gqtest::FixturePerson;

class ChildDigitsTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    setenv("GQ", "XPBR", 1);
    // Person 1 has the children 2, 3 and 4, born in this order.
    std::vector<FixturePerson> p(4);
    p[0] = {"Hans Meier", "", "", "", "", "", "", '1', 0, 0, {}, {}, {}, {2, 3, 4}};
    p[1] = {"Karl Meier", "", "01.01.1900", "", "", "", "", '1', 1, 0};
    p[2] = {"Anna Meier", "", "01.01.1901", "", "", "", "", 'W', 1, 0};
    p[3] = {"Otto Meier", "", "01.01.1902", "", "", "", "", '1', 1, 0};
    gqtest::writeDatabase(p);
    writeFile("NAMEN", cp("1 Hans\r\n1 Karl\r\n1 Otto\r\nW Anna\r\n\x1A"));
    writeFile("HELP", cp("{E)  ENDE}Ende\r\nDas Ende.\r\n$\r\n"));
  }
  void TearDown() override {
    unsetenv("GQ");
    GqTest::TearDown();
  }
  // Runs the program on the script until it waits; the person it then shows.
  int personAfterScript() {
    const char* args[] = {"gq"};
    platform::resetAllState();
    EXPECT_EQ(gqtest::runProgram([&] { shell::startUp(1, const_cast<char**>(args), &term); }), -1);
    return db::database().currentPerson;
  }
};

TEST_F(ChildDigitsTest, DigitsTypedWhileTheExtraPanelIsOpenAreForgotten) {
  term.key(tb::kKeyF2).key('5').key('3');  // with the panel, a child number does nothing
  term.click(3, 9);                        // "F2) EXTR": the panel closes
  term.key('2');
  EXPECT_EQ(personAfterScript(), 3) << screenText();  // the second child
}

TEST_F(ChildDigitsTest, APendingTensDigitEndsWithAClickOrAMenuCommand) {
  term.key('1').click(40, 4).key('2');  // a click on the background, like Enter
  EXPECT_EQ(personAfterScript(), 3);

  term.key('1').key(tb::kKeyF10);  // the menu: K) KEKULÉ, its message closed
  for (int i = 0; i < 10; ++i) term.key(tb::kKeyDown);
  term.key(tb::kKeyEnter).key(tb::kKeyEnter).key('2');
  EXPECT_EQ(personAfterScript(), 3);
}

}  // namespace
