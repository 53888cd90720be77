// search_command.cpp — commands 208 "S) NAMEN SUCHEN" and 209 "W) WEITERSUCHEN": ask for the
// search text, walk the persons in number order from the search position, and make the first
// match the current person. Keeps the search state between the commands.
// Persons pass through the current record; when nothing is found the current person comes back.
#include <cstdio>
#include <string>

#include "db/db.h"
#include "platform/cp437.h"
#include "platform/state_registry.h"
#include "search/search.h"
#include "shell/dialogs/dialogs.h"
#include "shell/toolbox/toolbox.h"

namespace search {

namespace {

SearchState gState;
const bool kRegistered = platform::registerReset([] { gState = SearchState{}; });

constexpr int kInputWidth = 60;

// Asks for the search text and, for a text without '/', '*' and '?', whether similar-sounding
// names are wanted. False when the user cancels; then nothing of the search state changes.
bool askPatterns(SearchPatterns& out) {
  ui::eingabePufferLeeren();
  int key = ui::eingabe("Nach welchem Namen / Datum / Ort wollen Sie suchen?"_cp, kInputWidth,
                        "SUCHEN ALLGEMEIN"_cp);
  if (key == tb::kKeyEsc) return false;
  std::string input = ui::eingabeText();
  bool sound = false;
  if (asksForSound(input)) {
    int answer =
        ui::auswahl(ui::jaNein, 1, "Sollen auch aehnlich klingende Personenamen gesucht werden?"_cp,
                    "KOMPAKTSUCHE"_cp);
    if (answer == ui::kCancel) return false;
    sound = answer == 1;
  }
  out = parseSearchInput(input, sound);
  return true;
}

// The progress line in the status row; written for every person, shown by the Toolbox as it can.
void showProgress(int n) {
  char line[32];
  int len = std::snprintf(line, sizeof line, "%5d. Person gesucht", n);
  if (len > 0) tb::ScrText(38, 24, std::string_view(line, static_cast<std::size_t>(len)));
}

void reportNotFound() {
  std::string text = "Den Namen / Datum / Ort habe ich nicht (mehr) gefunden!"_cp;
  if (gState.patterns.soundMode == 0) {
    text += "\nVielleicht versuchen Sie es einmal mit Suche auf Ähnlichkeit!"_cp;
  }
  ui::meldung(text);
}

}  // namespace

const SearchState& searchState() { return gState; }

bool personMatches(const db::PersonRecord& person) {
  return personMatches(gState.patterns, person);
}

void searchPersons(bool newSearch) {
  db::DatabaseState& d = db::database();
  const int remembered = d.currentPerson;
  // A person still being created lives only in this record, so it is kept aside.
  const db::PersonRecord rememberedRecord = d.current;
  if (newSearch || gState.position == 1) {
    SearchPatterns patterns;
    if (!askPatterns(patterns)) return;
    gState.patterns = patterns;
    gState.position = 1;
  }
  // The progress takes the place of the person count on the status line while it runs.
  tb::ScrBereich(1, 24, 77, 1, ' ', 112);
  // The records are read in blocks; each is examined as if read alone.
  constexpr int kBlock = 64;
  db::PersonRecord block[kBlock];
  for (int n = gState.position; n < d.nextFree;) {
    int got = db::readPersons(n, kBlock, block);
    if (got <= 0) break;
    for (int i = 0; i < got; ++i, ++n) {
      bool hit = personMatches(gState.patterns, block[i]);
      if (hit || i == got - 1) showProgress(n);  // the screen shows it now and then anyway
      if (hit) {
        d.current = block[i];
        d.currentPerson = n;
        gState.position = n + 1;
        return;
      }
    }
  }
  reportNotFound();
  gState.position = 1;
  if (remembered == d.nextFree) {
    d.current = rememberedRecord;
  } else {
    db::readPerson(remembered, d.current);
  }
}

}  // namespace search
