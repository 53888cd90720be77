// window_test.cpp — windows keep and give back the cells beneath them, also when they are
// hidden out of order; the window limit; writing with line ends, tabs and scrolling.
#include <gtest/gtest.h>

#include "gq_test.h"
#include "shell/toolbox/toolbox.h"

namespace {

using gqtest::GqTest;

class WindowTest : public GqTest {
 protected:
  void fillPattern() {
    for (int y = 0; y < tb::kRows; ++y) {
      for (int x = 0; x < tb::kCols; ++x) {
        tb::ScrZeichen(x, y, static_cast<std::uint8_t>('a' + (x + y) % 26), static_cast<std::uint8_t>(x % 16));
      }
    }
  }
  std::string snapshot() {
    std::string s;
    for (int y = 0; y < tb::kRows; ++y) {
      for (int x = 0; x < tb::kCols; ++x) {
        s.push_back(static_cast<char>(tb::ScrLesen(x, y).ch));
        s.push_back(static_cast<char>(tb::ScrLesen(x, y).attr));
      }
    }
    return s;
  }
};

TEST_F(WindowTest, RemovingAWindowGivesBackEveryCellBeneath) {
  fillPattern();
  std::string before = snapshot();
  tb::WindowHandle w = tb::WinErzeugen(10, 5, 30, 8);
  ASSERT_NE(w, tb::kNoWindow);
  tb::WinFarben(w, 0x1F, 0x1E, 0x17);
  tb::WinTitel(w, "Titel", 1);
  ASSERT_EQ(tb::WinAktivieren(w), 1);
  EXPECT_EQ(screenAt(10, 5, 30), "┌────────── Titel ───────────┐");
  EXPECT_EQ(attrAt(10, 5), 0x1F);
  EXPECT_EQ(attrAt(23, 5), 0x1E);  // the title
  EXPECT_EQ(attrAt(11, 6), 0x17);  // the interior
  tb::WinPrintf("Hallo %d", 42);
  EXPECT_EQ(screenAt(11, 6, 8), "Hallo 42");
  tb::WinEntfernen(w);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(WindowTest, HidingALowerWindowKeepsTheUpperOneAndRestoresTheRest) {
  fillPattern();
  std::string before = snapshot();
  tb::WindowHandle a = tb::WinErzeugen(5, 5, 20, 10);
  tb::WindowHandle b = tb::WinErzeugen(15, 8, 20, 10);
  tb::WinAktivieren(a);
  tb::WinText(0, 0, "AAAA");
  tb::WinText(12, 4, "A-unter-B");  // lies under b once b is shown
  tb::WinAktivieren(b);
  tb::WinText(0, 0, "BBBB");
  std::string bRow = screenAt(15, 9, 20);

  tb::WinVerbergen(a);
  EXPECT_EQ(screenAt(15, 9, 20), bRow);                    // b untouched
  EXPECT_EQ(screenAt(6, 6, 4), "mnop");  // a's place: the pattern
  EXPECT_EQ(tb::WinAktiv(), b);

  tb::WinAktivieren(a);  // a comes back on top of b, with its own text
  EXPECT_EQ(screenAt(6, 6, 4), "AAAA");
  EXPECT_EQ(screenAt(18, 10, 6), "A-unte");  // cut at the frame
  tb::WinAktivieren(b);  // and b on top again, with its text
  EXPECT_EQ(screenAt(15, 9, 20), bRow);

  tb::WinEntfernen(a);
  tb::WinEntfernen(b);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(WindowTest, AtMostFifteenWindowsAndNoneOffTheScreen) {
  EXPECT_EQ(tb::WinErzeugen(70, 0, 11, 3), tb::kNoWindow);
  EXPECT_EQ(tb::WinErzeugen(0, 23, 10, 3), tb::kNoWindow);
  for (int i = 0; i < tb::kMaxWindows; ++i) EXPECT_NE(tb::WinErzeugen(0, 0, 5, 5), tb::kNoWindow);
  EXPECT_EQ(tb::WinErzeugen(0, 0, 5, 5), tb::kNoWindow);
}

TEST_F(WindowTest, WritingFollowsLineEndsAndTabsAndScrollsAtTheBottom) {
  tb::WindowHandle w = tb::WinErzeugen(0, 0, 22, 4);  // interior 20 × 2
  tb::WinAktivieren(w);
  tb::WinSchreiben("eins\tzwei\ndrei");
  EXPECT_EQ(screenAt(1, 1, 20), "eins    zwei        ");
  EXPECT_EQ(screenAt(1, 2, 20), "drei                ");
  tb::WinSchreiben("\nvier");
  EXPECT_EQ(screenAt(1, 1, 20), "drei                ");
  EXPECT_EQ(screenAt(1, 2, 20), "vier                ");
  tb::WinZeileEinfuegen(0);
  EXPECT_EQ(screenAt(1, 1, 4), "    ");
  EXPECT_EQ(screenAt(1, 2, 4), "drei");
  tb::WinZeileLoeschen(0);
  EXPECT_EQ(screenAt(1, 1, 4), "drei");
}

TEST_F(WindowTest, MousePointerIsDrawnOnlyInTheShownFrame) {
  tb::MausInit();
  tb::ScrZeichen(3, 3, 'x', 0x07);
  tb::MausZeigen();
  tb::MausForm(0, 0x04B2);
  term.move(3, 3).key('q');
  tb::ToolboxEvent e;
  tb::EvtHolen(e);
  EXPECT_EQ(e.kind, tb::kEvtMoved);
  tb::ScrAktualisieren();
  EXPECT_EQ(term.frame().cells[3][3].ch, 0xB2);
  EXPECT_EQ(term.frame().cells[3][3].attr, 0x04);
  EXPECT_EQ(tb::ScrLesen(3, 3).ch, 'x');
}

}  // namespace
