// import_browser_fuzz.cpp — the browser of command 118 over an exchange file, driven by keys
// and clicks from the input: paging, Home and End, the letter search with any key, help,
// clicks in the list, Enter, Esc, the summary and the question. The first byte gives the
// number of inputs, each input takes one or three bytes, the rest is the file. Afterwards:
// - the browser ended by itself (a budget of keys after the input's own);
// - "GQ" differs at most in the current person, and there only as one line of the file read
//   over it would make it (the 28 fields of that line, links and number kept), with the sex
//   found for its new first name;
// - when the person was not changed the screen is as it was before the browser, and the
//   person window is active again.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "damaged_db.h"
#include "db/db.h"
#include "exchange/exchange.h"
#include "fuzz_support.h"
#include "help/help.h"
#include "shell/view/view.h"

namespace {

using gqfuzz::expect;
using gqfuzz::Session;

constexpr int kKeys[] = {tb::kKeyDown, tb::kKeyUp,  tb::kKeyPgDn,  tb::kKeyPgUp,
                         tb::kKeyHome, tb::kKeyEnd, tb::kKeyF1,    tb::kKeyEnter,
                         tb::kKeyEsc,  tb::kKeyLeft, tb::kKeyRight, tb::kKeyBackspace};
constexpr int kSpecial = sizeof kKeys / sizeof kKeys[0];

std::vector<tb::Cell> screen() {
  std::vector<tb::Cell> cells;
  for (int y = 0; y < tb::kRows; ++y) {
    for (int x = 0; x < tb::kCols; ++x) cells.push_back(tb::ScrLesen(x, y));
  }
  return cells;
}

// The first name decides: A..M a woman, N both (asked), the rest a man.
char sexOf(char* name) {
  const char c = name[0];
  if (c >= 'A' && c <= 'M') return 'W';
  if (c == 'N') return 'N';
  return '1';
}

// The places a taken line may begin at: every multiple of the first line's length (the
// browser's steps) and every line start (the letter search).
std::vector<std::int64_t> lineStarts(const std::string& file) {
  std::size_t first = file.find('\n');
  const std::int64_t length = first == std::string::npos ? static_cast<std::int64_t>(file.size())
                                                          : static_cast<std::int64_t>(first) + 1;
  std::vector<std::int64_t> starts;
  for (std::int64_t at = 0; at < static_cast<std::int64_t>(file.size()) && starts.size() < 3000;
       at += std::max<std::int64_t>(length, 1)) {
    starts.push_back(at);
  }
  for (std::size_t at = file.find('\n'); at != std::string::npos && starts.size() < 6000;
       at = file.find('\n', at + 1)) {
    starts.push_back(static_cast<std::int64_t>(at) + 1);
  }
  return starts;
}

// Whether the record `after` is `before` with one line of the file read over it (the sex aside).
bool isOneLineOf(const std::string& file, const db::PersonRecord& before,
                 const db::PersonRecord& after) {
  help::FileReader reader;
  if (reader.open("IMPORT00.IMP") != 0) return false;
  for (std::int64_t at : lineStarts(file)) {
    reader.seek(static_cast<std::uint32_t>(at));
    db::PersonRecord r = before;
    if (exchange::parseImportLine(reader, r) != exchange::LineCheck::accepted) continue;
    r.GESCHLECHT = after.GESCHLECHT;
    if (std::memcmp(&r, &after, sizeof r) == 0) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gqfuzz::Input in(data, size);
  const int count = in.byte() % 48;
  std::vector<std::uint8_t> inputs;
  for (int i = 0; i < count && !in.empty(); ++i) {
    std::uint8_t b = in.byte();
    inputs.push_back(b);
    if (b >= 0xF8) {  // a click: its column and row follow
      inputs.push_back(in.byte());
      inputs.push_back(in.byte());
    }
  }
  const std::string file = in.rest();

  Session session;
  Session::put("IMPORT00.IMP", file);
  const std::string before = gqtest::soundFamily();
  Session::put("GQ", before);
  expect(session.run([] {
    tb::MausInit();
    (void)db::openDatabase();
    db::readCurrent();
  }) == gqfuzz::Outcome::returned,
         "the database does not open");
  view::hooks().sexFromName = &sexOf;
  expect(session.run([] {
    (void)view::createMainWindows();
    view::personZeigen();
  }) == gqfuzz::Outcome::returned,
         "the main screen does not open");
  exchange::setImportFileName("IMPORT00.IMP");

  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::uint8_t b = inputs[i];
    if (b < kSpecial) {
      session.term.key(kKeys[b]);
    } else if (b >= 0xF8) {
      const int x = i + 1 < inputs.size() ? inputs[i + 1] % tb::kCols : 0;
      const int y = i + 2 < inputs.size() ? inputs[i + 2] % tb::kRows : 0;
      i += 2;
      if (b & 1) {
        session.term.rightClick(x, y);
      } else {
        session.term.click(x, y);
      }
    } else {
      session.term.key(b);  // a letter for the search, or a key the browser does not know
    }
  }
  // Then the user gives up: Esc for the browser, "nein" to a question, Enter to messages.
  for (int i = 0; i < 6; ++i) session.term.keys({tb::kKeyEsc, tb::kKeyEnter});

  const db::PersonRecord current = db::database().current;
  const std::vector<tb::Cell> shown = screen();
  session.term.idleLimit = 5;
  const gqfuzz::Outcome how = session.run([] { exchange::importPerson(); });
  expect(how == gqfuzz::Outcome::returned, "the browser did not end");

  const db::PersonRecord taken = db::database().current;
  const bool changed = std::memcmp(&taken, &current, sizeof taken) != 0;
  if (std::getenv("GQ_FUZZ_SHOW") != nullptr) std::fprintf(stderr, changed ? "taken\n" : "kept\n");
  if (changed) {
    expect(isOneLineOf(file, current, taken), "the person is not one line of the file");
    char name[sizeof taken.NAME];
    std::memcpy(name, taken.NAME, sizeof name);
    const char sex = sexOf(name);
    expect(taken.GESCHLECHT == sex || (sex == 'N' && (taken.GESCHLECHT == 'W' ||
                                                      taken.GESCHLECHT == '1')),
           "the sex is not the one of the new first name");
  } else {
    expect(screen() == shown, "the browser did not give the screen back");
    expect(tb::WinAktiv() == view::viewState().person,
           "the browser did not give the person window back");
  }
  db::closeDatabase();
  const std::string after = Session::get("GQ");
  expect(after.size() == before.size(), "the import changed the size of GQ");
  expect(after.compare(0, 14, before, 0, 14) == 0, "the import changed the header");
  expect(after.compare(14 + 582, std::string::npos, before, 14 + 582, std::string::npos) == 0,
         "the import changed another person");
  expect(std::memcmp(after.data() + 14, &taken, 582) == 0,
         "the record in the file is not the current person");
  return 0;
}
