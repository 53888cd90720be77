// search_fuzz.cpp — the search input: a typed text taken apart into its patterns (with and
// without the similar-sound question), matched against persons whose records come from the
// input too, and the search command itself over a small database of them. Afterwards every
// pattern is ended within its size and upper case, matching reads no byte outside a record,
// the command stops at the first person that matches and changes nothing in the file.
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "fuzz_support.h"
#include "search/search.h"

namespace {

using gqfuzz::expect;

template <std::size_t N>
void expectEnded(const char (&text)[N], const char* what) {
  expect(std::memchr(text, 0, N) != nullptr, std::string(what) + " has no terminator");
}

void expectPatterns(const search::SearchPatterns& p) {
  expectEnded(p.name, "the name pattern");
  expectEnded(p.date, "the date pattern");
  expectEnded(p.place, "the place pattern");
  expectEnded(p.soundCode, "the sound code");
  for (const char* text : {p.name, p.place}) {
    for (const char* c = text; *c != 0; ++c) {
      auto u = static_cast<unsigned char>(*c);
      expect(search::upperSearch(u) == u, "a pattern holds a lower-case letter");
    }
  }
  for (const char* c = p.soundCode; *c != 0; ++c) {
    expect(std::strchr("BCDGJLMQRX0123456789", *c) != nullptr, "the sound code holds a letter");
  }
}

// Up to four persons, each a heap copy of exactly 582 bytes so that a read past one is seen.
std::vector<std::vector<char>> personsOf(gqfuzz::Input& in) {
  std::vector<std::vector<char>> persons;
  while (!in.empty() && persons.size() < 4) {
    std::string bytes = in.take(db::kRecordSize);
    bytes.resize(db::kRecordSize, '\0');
    persons.emplace_back(bytes.begin(), bytes.end());
  }
  return persons;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gqfuzz::Input in(data, size);
  const std::uint8_t flags = in.byte();
  std::string typed = in.until('\0');
  if (typed.size() > 80) typed.resize(80);
  std::vector<std::vector<char>> persons = personsOf(in);

  for (bool sound : {false, true}) {
    search::SearchPatterns p = search::parseSearchInput(typed, sound);
    expectPatterns(p);
    expect(p.soundMode == (sound && search::asksForSound(typed) ? 1 : 0), "the sound mode");
    for (const auto& person : persons) {
      db::PersonRecord r;
      std::memcpy(&r, person.data(), sizeof r);
      (void)search::personMatches(p, *reinterpret_cast<const db::PersonRecord*>(person.data()));
      expect(std::memcmp(&r, person.data(), sizeof r) == 0, "matching changed the record");
    }
  }

  // The command on a database of these persons, the text typed as a user would type it.
  std::string keys;
  for (char c : typed) {
    if (static_cast<unsigned char>(c) >= 32) keys.push_back(c);
  }
  if (keys.size() > 60 || persons.empty()) return 0;
  gqfuzz::Session session;
  std::string gq(14, '\0');
  std::memcpy(gq.data() + 7, "0008", 4);
  for (const auto& person : persons) gq.append(person.data(), person.size());
  gqfuzz::Session::put("GQ", gq);
  expect(session.run([] { (void)db::openDatabase(); }) == gqfuzz::Outcome::returned,
         "the database did not open");
  const bool sound = (flags & 1) != 0;
  for (char c : keys) session.term.key(static_cast<unsigned char>(c));
  session.term.key(13);
  if (search::asksForSound(keys)) {
    if (!sound) session.term.key(tb::kKeyDown);  // " ■ nein"
    session.term.key(13);
  }
  session.term.keys({13, 13});  // the message when nothing is found
  db::database().currentPerson = 1;
  db::readCurrent();
  expect(session.run([] { search::searchPersons(true); }) == gqfuzz::Outcome::returned,
         "the search did not end");
  const int found = db::database().currentPerson;
  const search::SearchPatterns& p = search::searchState().patterns;
  expectPatterns(p);
  for (int n = 1; n < db::database().nextFree; ++n) {
    db::PersonRecord r;
    std::memcpy(&r, persons[static_cast<std::size_t>(n - 1)].data(), sizeof r);
    bool matches = search::personMatches(p, r);
    if (search::searchState().position == 1) {
      expect(!matches, "the search said nothing was found, but a person matches");
    } else if (n < found) {
      expect(!matches, "the search passed over a person that matches");
    } else if (n == found) {
      expect(matches, "the search stopped at a person that does not match");
    }
  }
  db::closeDatabase();
  expect(gqfuzz::Session::get("GQ") == gq, "the search changed the file");
  return 0;
}
