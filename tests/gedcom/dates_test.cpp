// dates_test.cpp — the date table both ways: each GEDCOM form into the stored TT.MM.JJJJ
// (and whether that says exactly the same), each stored text back into its GEDCOM form, the
// other calendars, and the German wording the extra-information file uses.
#include <gtest/gtest.h>

#include <string>

#include "exchange/gedcom/internal.h"

namespace {

struct FromCase {
  const char* gedcom;
  const char* text;
  bool exact;
};

TEST(GedcomDates, BecomeTheStoredTextAsNearAsItAllows) {
  const FromCase cases[] = {
      {"12 MAR 1901", "12.03.1901", true},
      {"2 Oct 1822", "02.10.1822", true},  // months in any case
      {"MAR 1901", "??.03.1901", true},
      {"1901", "??.??.1901", true},
      {"14", "??.??.0014", true},
      {"12 MAR 1550", "12.03.1550", true},  // taken as written, as the program counts
      {"17 November 2007", "17.11.2007", true},
      {"1 MAI 1900", "01.05.1900", true},
      {"12.3.1901", "12.03.1901", true},
      {"ABT 1901", "??.??.1901", false},
      {"abt. MAR 1901", "??.03.1901", false},
      {"CAL 1895", "??.??.1895", false},
      {"EST 1 JAN 1800", "01.01.1800", false},
      {"BEF 1828", "??.??.1828", false},
      {"AFT 12 MAR 1901", "12.03.1901", false},
      {"BET 1900 AND 1905", "??.??.190?", false},
      {"BET 1 MAR 1901 AND 20 MAR 1901", "??.03.1901", false},
      {"BET 1899 AND 1901", "??.??.1???", false},
      {"FROM 1975 TO 1995", "??.??.19??", false},
      {"from 1900 to 1905", "??.??.190?", false},
      {"FROM 1950", "??.??.1950", false},
      {"TO 1960", "??.??.1960", false},
      {"INT 1900 (about nineteen hundred)", "??.??.1900", false},
      {"INT MAR 1901 (  .03.1901)", "  .03.1901", true},  // the program's own text comes back
      {"INT 1901 (12.??.1901)", "12.??.1901", true},
      {"1901 (12.??.1901)", "12.??.1901", true},  // as another program writes it back
      {"(??.??.190?)", "??.??.190?", true},
      {"(12.03.190 )", "12.03.190 ", true},
      {"(unknown)", "", false},
      {"11 FEB 1731/32", "11.02.1732", false},
      {"@#DJULIAN@ 11 FEB 1731/32", "22.02.1732", false},  // converted after the reform
      {"@#DJULIAN@ 12 MAY 1500", "12.05.1500", false},     // Julian days before it
      {"JULIAN 19 AUG 14", "19.08.0014", false},
      {"@#DHEBREW@ 29 TMZ 4865", "13.07.1105", false},
      {"@#DHEBREW@ 1 TSH 5784", "16.09.2023", false},
      {"@#DHEBREW@ NSN 5784", "??.??.2024", false},
      {"@#DFRENCH R@ 11 FRIM 13", "02.12.1804", false},
      {"@#DFRENCH R@ 18 BRUM 8", "09.11.1799", false},
      {"@#DJULIAN@ 15 MAR 44 BC", "", false},
      {"44 B.C.", "", false},
      {"sometime", "", false},
      {"", "", false},
      {"32 JAN 1900", "", false},
  };
  for (const FromCase& c : cases) {
    gedcom::DateText d = gedcom::dateFromGedcom(c.gedcom);
    EXPECT_EQ(d.text, c.text) << c.gedcom;
    EXPECT_EQ(d.exact, c.exact) << c.gedcom;
  }
}

struct ToCase {
  const char* text;
  const char* gedcom;
};

TEST(GedcomDates, TheStoredTextBecomesItsNearestGedcomForm) {
  const ToCase cases[] = {
      {"12.03.1901", "12 MAR 1901"},
      {"01.03.1901", "1 MAR 1901"},
      {"??.03.1901", "MAR 1901"},
      {"??.??.1901", "1901"},
      {"??.??.0014", "14"},
      {"  .03.1901", "INT MAR 1901 (  .03.1901)"},
      {"12.??.1901", "INT 1901 (12.??.1901)"},
      {"1?.03.1901", "INT MAR 1901 (1?.03.1901)"},
      {"??.??.190?", "(??.??.190?)"},
      {"12.03.190 ", "(12.03.190 )"},
      {"??.??.????",
       "(??.??.???"
       "?)"},  // (split: "??)" would read as a trigraph)
      {"31.13.1901", "(31.13.1901)"},
      {"12.03.19", "(12.03.19)"},
      {"", ""},
      {"          ", ""},
  };
  for (const ToCase& c : cases) {
    EXPECT_EQ(gedcom::dateToGedcom(c.text), c.gedcom) << c.text;
    char out[16];
    std::size_t n = gedcom::plainGedcomDate(c.text, out);
    if (n > 0) {
      EXPECT_EQ(std::string(out, n), c.gedcom) << c.text;
    }
    // And back: every stored text comes back as itself.
    if (c.text[0] != 0 && c.text[0] != ' ') {
      gedcom::DateText d = gedcom::dateFromGedcom(gedcom::dateToGedcom(c.text));
      EXPECT_EQ(d.text, c.text);
      EXPECT_TRUE(d.exact) << c.text;
    }
  }
}

TEST(GedcomDates, ReadInGerman) {
  const std::pair<const char*, const char*> cases[] = {
      {"12 MAR 1901", "12. März 1901"},
      {"ABT 1890", "etwa 1890"},
      {"BEF MAR 1901", "vor März 1901"},
      {"BET 1900 AND 1905", "zwischen 1900 und 1905"},
      {"FROM 1945 TO 1985", "von 1945 bis 1985"},
      {"FROM 1990", "seit 1990"},
      {"INT 1700 (about seventeen hundred)", "1700 (about seventeen hundred)"},
      {"(vor dem Krieg)", "vor dem Krieg"},
      {"@#DJULIAN@ 11 FEB 1731/32", "11. Februar 1731/32 (julianisch)"},
      {"@#DHEBREW@ 1 TSH 5784", "1. Tischri 5784 (jüdischer Kalender)"},
      {"@#DFRENCH R@ 11 FRIM 13", "11. Frimaire 13 (französischer Revolutionskalender)"},
      {"44 BC", "44 v. Chr."},
      {"irgendwann", "irgendwann"},
      // Numbers that are no month: the text as it stands (no month name looked up for them).
      {"23-555-1234", "23-555-1234"},
      {"BET 1.99.1900 AND 1905", "BET 1.99.1900 AND 1905"},
      {"FROM 1900-0-12 TO 1905", "FROM 1900-0-12 TO 1905"},
  };
  for (const auto& [gedcom, german] : cases)
    EXPECT_EQ(gedcom::dateInGerman(gedcom), german) << gedcom;
}

}  // namespace
