// exchange_fuzz.cpp — the exchange file ("IMPORTnn.IMP"): every line read as the import reads
// it, then the browser over the file with keys from the input, taking a line over into the
// current person. Afterwards a refused line left the record exactly as it was; an accepted
// one changed no link and no sex, and ended every text within its field; a line written for
// the record reads back to the same line (unless its name is one word with a comma); and
// the import changed nothing in "GQ" but the texts of the current person.
#include <cstring>
#include <string>

#include "damaged_db.h"
#include "db/db.h"
#include "exchange/exchange.h"
#include "fuzz_support.h"
#include "help/help.h"
#include "shell/view/view.h"

namespace {

using gqfuzz::expect;
using gqfuzz::Session;

constexpr int kBrowserKeys[] = {tb::kKeyDown, tb::kKeyUp,  tb::kKeyPgDn,  tb::kKeyPgUp,
                                tb::kKeyHome, tb::kKeyEnd, tb::kKeyF1,    'M',
                                'h',          'Z',         tb::kKeyEnter, tb::kKeyEsc};

// A record with links and a sex, which no line may change.
db::PersonRecord linkedRecord() {
  db::PersonRecord r{};
  std::strcpy(r.NAME, "Hans Meier");
  r.GESCHLECHT = '1';
  r.VATER = 5;
  r.MUTTER = 6;
  r.PARTNR[0] = 2;
  r.KINDER[0] = 3;
  r.KINDER[1] = 4;
  return r;
}

bool sameLinks(const db::PersonRecord& a, const db::PersonRecord& b, bool sex = true) {
  return (!sex || a.GESCHLECHT == b.GESCHLECHT) && a.VATER == b.VATER && a.MUTTER == b.MUTTER &&
         std::memcmp(a.PARTNR, b.PARTNR, sizeof a.PARTNR) == 0 &&
         std::memcmp(a.KINDER, b.KINDER, sizeof a.KINDER) == 0;
}

void expectTextsEnded(const db::PersonRecord& r) {
  const char* bytes = reinterpret_cast<const char*>(&r);
  for (const gqtest::TextField& f : gqtest::textFields()) {
    expect(std::memchr(bytes + f.offset, 0, static_cast<std::size_t>(f.size)) != nullptr,
           "a text of an imported line fills its field without a terminator");
  }
}

// The record that a written line gives when it is read into r.
db::PersonRecord readBack(const db::PersonRecord& r, const std::string& line) {
  Session::put("LINE.IMP", line + "\r\n");
  help::FileReader reader;
  expect(reader.open("LINE.IMP") == 0, "the written line does not open");
  db::PersonRecord back = r;
  expect(exchange::parseImportLine(reader, back) == exchange::LineCheck::accepted,
         "a written line is refused");
  return back;
}

// Reads the lines of the file named as the import reads them, checking each.
void readEveryLine(const std::string& name) {
  help::FileReader reader;
  expect(reader.open(name) == 0, "the file does not open");
  for (int lines = 0; !reader.atEnd() && lines < 200; ++lines) {
    const db::PersonRecord before = linkedRecord();
    db::PersonRecord r = before;
    exchange::LineCheck check = exchange::parseImportLine(reader, r);
    if (check != exchange::LineCheck::accepted) {
      expect(std::memcmp(&r, &before, sizeof r) == 0, "a refused line changed the record");
      if (check == exchange::LineCheck::noLineEnd) break;
      continue;
    }
    expect(sameLinks(r, before), "an imported line changed a link or the sex");
    expectTextsEnded(r);
    // The line written for the record reads back to a record that is written as the same line
    // again, once the writer has put its harmless forms in (a CR or LF of a damaged field
    // becomes a blank, which the reader then trims). A NAME of one word is written as it
    // stands; with a comma in it, it reads as a foreign "surname,first names", so it is left
    // out here.
    const std::string_view stored(r.NAME, strnlen(r.NAME, sizeof r.NAME));
    if (stored.find(',') != std::string_view::npos &&
        db::splitName(stored, db::NameForm::surnameFirst).empty()) {
      continue;
    }
    const std::string first =
        exchange::formatImportLine(readBack(r, exchange::formatImportLine(r)));
    const std::string second = exchange::formatImportLine(readBack(r, first));
    if (second != first) {
      std::size_t at = 0;
      while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
      gqfuzz::fail("a written line reads back differently from column " + std::to_string(at) +
                   ":\n  " + first.substr(at > 20 ? at - 20 : 0, 60) + "\n  " +
                   second.substr(at > 20 ? at - 20 : 0, 60));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gqfuzz::Input in(data, size);
  const int count = in.byte() % 24;
  std::vector<int> keys;
  for (int i = 0; i < count; ++i) {
    keys.push_back(kBrowserKeys[in.byte() % (sizeof kBrowserKeys / sizeof(int))]);
  }
  const std::string file = in.rest();

  Session session;
  Session::put("IMPORT00.IMP", file);
  readEveryLine("IMPORT00.IMP");

  // The browser, from person 1 of a sound family.
  const std::string before = gqtest::soundFamily();
  Session::put("GQ", before);
  expect(session.run([] {
    (void)db::openDatabase();
    db::readCurrent();
  }) == gqfuzz::Outcome::returned,
         "the database does not open");
  view::hooks().sexFromName = [](char*) { return '1'; };
  expect(session.run([] { (void)view::createMainWindows(); }) == gqfuzz::Outcome::returned,
         "the main screen does not open");
  exchange::setImportFileName("IMPORT00.IMP");
  for (int k : keys) session.term.key(k);
  session.term.keys({tb::kKeyEnter, tb::kKeyEnter, tb::kKeyEnter, tb::kKeyEnter});
  const db::PersonRecord current = db::database().current;
  (void)session.run([] { exchange::importPerson(); });
  // The sex comes from the new first name; the links stay.
  expect(sameLinks(db::database().current, current, false), "the import changed a link");
  db::closeDatabase();
  const std::string after = Session::get("GQ");
  expect(after.size() == before.size(), "the import changed the size of GQ");
  expect(after.substr(0, 14) == before.substr(0, 14), "the import changed the header");
  expect(after.substr(14 + 582) == before.substr(14 + 582), "the import changed another person");
  std::string first = after.substr(14, 582), was = before.substr(14, 582);
  db::PersonRecord a, b;
  std::memcpy(&a, first.data(), sizeof a);
  std::memcpy(&b, was.data(), sizeof b);
  expect(sameLinks(a, b, false), "the import changed a link in the file");
  return 0;
}
