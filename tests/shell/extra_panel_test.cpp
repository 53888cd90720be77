// extra_panel_test.cpp — the extra panel over the children: it hides the whole children
// window, also the rows of a long list below it, its top line is one unbroken rule with the
// "Extra-Daten" caption, and a right click in it explains its fields, not the children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/db.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "shell/dialogs/dialogs.h"
#include "shell/shell.h"
#include "shell/view/view.h"

namespace {

using gqtest::FixturePerson;

class ExtraPanelTest : public gqtest::GqTest {
 protected:
  // Person 1 has ten children (2..11); person 12 has none and no partner.
  void SetUp() override {
    GqTest::SetUp();
    std::vector<FixturePerson> p(12);
    p[0].name = "Otto Vielkind";
    p[0].sex = '1';
    for (int i = 1; i <= 10; ++i) {
      p[0].children.push_back(i + 1);
      p[static_cast<std::size_t>(i)].name = "Kind" + std::to_string(i) + " Vielkind";
      p[static_cast<std::size_t>(i)].vater = 1;
    }
    p[11].name = "Ida Allein";
    gqtest::writeDatabase(p);
    ASSERT_TRUE(db::openDatabase());
    tb::MausInit();
    shell::shellState().mouse = true;
    shell::bildschirmEinrichten();
    show(1);
  }
  void show(int person) {
    db::database().currentPerson = person;
    view::personZeigen();
  }
  static std::string background(int length) {
    std::string s;
    for (int i = 0; i < length; ++i) s += "█";
    return s;
  }
};

TEST_F(ExtraPanelTest, ThePanelHidesEveryRowOfALongChildrenList) {
  ASSERT_EQ(screenAt(25, 23, 21), "Mehr Kinder vorhanden");
  view::extraUmschalten();
  view::personZeigen();
  EXPECT_EQ(screenAt(1, 21, 1), "└");  // the panel's bottom frame
  EXPECT_EQ(screenAt(1, 22, 78), background(78));
  EXPECT_EQ(screenAt(1, 23, 78), background(78));

  show(12);  // another person, still with the panel: nothing of the first one's children
  EXPECT_EQ(screenText().find("Kind"), std::string::npos);
  EXPECT_EQ(screenAt(1, 22, 78), background(78));
  EXPECT_EQ(screenAt(1, 23, 78), background(78));

  show(1);  // the panel closed: the children window comes back whole
  view::extraUmschalten();
  view::personZeigen();
  EXPECT_EQ(screenAt(2, 15, 20), "01:Kind1 Vielkind   ");
  EXPECT_EQ(screenAt(25, 23, 21), "Mehr Kinder vorhanden");
}

TEST_F(ExtraPanelTest, TheTopLineOfThePanelHasNoGap) {
  view::extraUmschalten();
  view::personZeigen();
  std::string rule;
  for (int i = 0; i < 21; ++i) rule += "─";
  std::string tail;
  for (int i = 0; i < 29; ++i) tail += "─";
  EXPECT_EQ(screenAt(2, 14, 76), "──" + rule + " Extra-Daten " + rule.substr(0, 11 * 3) + tail);
}

std::vector<std::string> gHelpShown;

TEST_F(ExtraPanelTest, ARightClickInThePanelExplainsItsFields) {
  gHelpShown.clear();
  ui::services().showHelp = [](std::string_view k) { gHelpShown.emplace_back(k); };
  view::rechtsKlick(30, 15);  // without the panel: the children
  view::extraUmschalten();
  view::personZeigen();
  view::rechtsKlick(30, 15);  // Wohnort
  view::rechtsKlick(30, 16);  // Telefon
  view::rechtsKlick(64, 18);  // the third divorce
  view::rechtsKlick(30, 20);  // the remarks
  view::rechtsKlick(8, 19);   // the label "Bemerkungen": the panel itself
  view::rechtsKlick(30, 6);   // the person window as always
  ui::services().showHelp = nullptr;
  EXPECT_EQ(gHelpShown, (std::vector<std::string>{"KINDER", "WOHNORT", "TELEFON", "DIVORCE3",
                                                   "SPEZIAL", "EXTRA", "NAME"}));
}

}  // namespace
