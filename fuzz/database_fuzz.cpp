// database_fuzz.cpp — the database file "GQ" with its header and links: the whole start of
// the program on the file, then a short session of a scripted user (chosen by the first
// byte: looking, walking the family, the reports, the search, creating relatives, deleting a
// link, or keys taken from the input), ended with E or by the script running out (as a kill
// would end it). Afterwards, on the bytes of the file alone:
// - the file is the header and whole records, and no record was lost;
// - links that were sound before are sound now;
// - no record changed that the session had no business to change: none when only looking,
//   walking, listing or searching; the family of the person a relative was created for, or
//   the two persons whose link was deleted; what the database check repairs when a link
//   outside the file made it run; person 1 and its partners when its name was empty (the
//   start asks it, with the marriages);
// - an upgrade of an older format kept the old file whole under its backup name;
// - a file the start refused is byte for byte as it was.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "db/upkeep/upkeep.h"
#include "fuzz_support.h"
#include "platform/cp437.h"

namespace {

using gqfuzz::expect;
using gqfuzz::Session;

constexpr int kEnter = tb::kKeyEnter, kEsc = tb::kKeyEsc, kUp = tb::kKeyUp;

enum class Kind { looking, creating, unlinking, free };
struct Script {
  const char* name;
  Kind kind;
  std::vector<int> keys;  // before the end: E and a few keys for the backup question
};

// clang-format off
const std::vector<Script>& scripts() {
  static const std::vector<Script> all = {
      {"looking", Kind::looking, {}},
      {"walking", Kind::looking,
       {'+', '+', '+', '-', 'V', kEnter, 'M', kEnter, 'A', kEnter, 'B', kEnter, 'C', kEnter, '1',
        kEnter, '2', kEnter, '1', '6', kEnter, '-', '-', '-', '-'}},
      {"lists", Kind::looking,
       {tb::kKeyF8, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, tb::kKeyF9, kEnter,
        kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, 'K', kEnter, '+', tb::kKeyF8, kEnter,
        kEnter, kEnter, kEnter}},
      {"search", Kind::looking,
       {'S', 'M', 'E', 'I', 'E', 'R', kEnter, kEnter, kEnter, 'W', kEnter, 'W', kEnter, 'S',
        '*', ' ', '/', ' ', '?', '?', '.', '0', kEnter, kEnter, kEnter}},
      {"creating", Kind::creating,
       {'V', kUp, kUp, kUp, kEnter, kEsc, 'O', 't', 't', 'o', ' ', 'M', 'e', 'i', 'e', 'r',
        kEnter, kEsc, '0', '1', '0', '1', '1', '9', '0', '0', kEnter, kEsc, kEnter, kEnter}},
      {"unlinking", Kind::unlinking, {'Z', kEnter, '2', kEnter, kEnter, kEnter}},
  };
  return all;
}

// The keys of the free script: whatever a user might press on any screen.
constexpr int kKeyAlphabet[] = {
    'E', '+', '-', 'V', 'M', 'A', 'B', 'C', '0', '1', '2', '3', '9', 'S', 'W', 'N',
    'Z', 'K', 'T', 'F', 'a', 'x', ' ', '.', '?', '*', '/', kEnter, kEsc, kUp,
    tb::kKeyDown, tb::kKeyLeft, tb::kKeyRight, tb::kKeyTab, tb::kKeyBackspace, tb::kKeyDel,
    tb::kKeyF8, tb::kKeyF9, tb::kKeyF2, tb::kKeyF1, tb::kKeyHome, tb::kKeyEnd};
// clang-format on

// A help file with the texts the start shows, and the first names of the seeds.
void putSideFiles() {
  Session::put("HELP", platform::utf8ToCp437("{   ANFANG}Willkommen\r\nNeu.\r\n$\r\n"
                                             "{NÄCHSTE PERSON}Weiter\r\nWeiter.\r\n$\r\n"));
  Session::put("NAMEN",
               "1 Hans\r\n1 Karl\r\n1 Otto\r\n1 Paul\r\nW Anna\r\nW Eva\r\n"
               "W Maria\r\nN Kim\r\n\x1A");
}

int versionOf(const std::string& file) {
  if (file.size() < 14) return -1;
  char text[6] = {};
  std::memcpy(text, file.data() + 7, 5);
  int first = 0, second = 0;
  int n = std::sscanf(text, "%d,%d", &first, &second);
  return n < 1 ? -1 : n == 2 ? second : first;
}

// One pass of the person view over a record: a partner moves up into an empty slot before
// it, with the data of that marriage.
void packedByView(db::PersonRecord& r) {
  for (int i = 1; i < 3; ++i) {
    if (r.PARTNR[i - 1] != 0 || r.PARTNR[i] == 0) continue;
    r.PARTNR[i - 1] = r.PARTNR[i];
    r.PARTNR[i] = 0;
    std::memcpy(r.GEHEIR[i - 1], r.GEHEIR[i], 11);
    std::memset(r.GEHEIR[i], 0, 11);
    std::memcpy(db::marriagePlace(r, i - 1), db::marriagePlace(r, i), 31);
    std::memset(db::marriagePlace(r, i), 0, 31);
    std::memcpy(db::divorceDate(r, i - 1), db::divorceDate(r, i), 11);
    std::memset(db::divorceDate(r, i), 0, 11);
  }
}

// The records the database check changes: each one repaired within itself (after the person
// view may have packed its partners once or twice), the first letter of its name a capital,
// its sex left free.
std::vector<int> repairedByCheck(const std::string& before, const std::string& after) {
  std::vector<int> out;
  const int k = gqfuzz::wholeRecords(before);
  for (int n = 1; n <= k && n <= gqfuzz::wholeRecords(after); ++n) {
    const std::string now = gqfuzz::recordOf(after, n);
    db::PersonRecord r;
    std::memcpy(&r, gqfuzz::recordOf(before, n).data(), sizeof r);
    for (int packs = 0; packs < 3; ++packs) {
      db::PersonRecord repaired = r;
      upkeep::terminateTexts(repaired);
      upkeep::repairLinks(repaired, n, k + 1);
      // The sex check looks the first name up with its first letter a capital, in the record.
      char& initial = repaired.NAME[0];
      if (initial >= 'a' && initial <= 'z') initial = static_cast<char>(initial - 'a' + 'A');
      std::string bytes(reinterpret_cast<const char*>(&repaired), sizeof repaired);
      bytes[gqfuzz::field::GESCHLECHT] = now[gqfuzz::field::GESCHLECHT];
      if (gqfuzz::inOneOrder(bytes) == gqfuzz::inOneOrder(now)) {
        out.push_back(n);
        break;
      }
      packedByView(r);
    }
  }
  return out;
}

void expectAfterUpgrade(const std::string& before, int version) {
  static const char* const kBackups[] = {"gq_V1", "gq_V2", "gq_V3", "gq_V4",
                                         "gq_V5", "gq_V6", "gq_v7"};
  const std::string gq = Session::get("GQ");
  if (gq == before) return;  // declined or failed: nothing changed
  expect(Session::get(kBackups[version - 1]) == before,
         "the upgrade did not keep the old file whole under its backup name");
  expect(gq.size() >= 14 && (gq.size() - 14) % 582 == 0, "the upgraded file has a piece");
  expect(!Session::has("GQNEU"), "the upgrade left its work file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gqfuzz::Input in(data, size);
  const std::uint8_t choice = in.byte();
  Script free{"free", Kind::free, {}};
  const bool freeKeys = choice >= 0xC0;
  if (freeKeys) {
    int count = in.byte() % 48;
    for (int i = 0; i < count; ++i) {
      free.keys.push_back(kKeyAlphabet[in.byte() % (sizeof kKeyAlphabet / sizeof(int))]);
    }
  }
  const Script& script = freeKeys ? free : scripts()[choice % scripts().size()];
  const std::string before = in.rest();

  Session session;
  putSideFiles();
  Session::put("GQ", before);
  const int version = versionOf(before);
  if (version >= 1 && version <= 7) session.term.keys({kEnter, kEnter});  // "alten Stand", ja
  const bool emptyFirst = before.size() < 14 + 582 || before[14] == 0;
  if (emptyFirst) session.term.keys({kEsc, kEsc, kEsc, kEsc, kEnter});  // the start's entry
  for (int key : script.keys) session.term.key(key);
  session.term.keys({'E', kEnter, kEnter, kEnter});
  const gqfuzz::Outcome outcome = session.startProgram();
  const std::string after = Session::get("GQ");

  if (outcome == gqfuzz::Outcome::ended && session.exitCode == 3) {
    expect(after == before || (before.empty() && !Session::has("GQNEU")),
           "a file the start refused was changed");
    return 0;
  }
  if (version >= 1 && version <= 7) {
    expectAfterUpgrade(before, version);
    return 0;
  }
  if (version != 8) return 0;
  gqfuzz::expectWholeRecords(before, after);
  gqfuzz::expectLinksKept(before, after);
  if (script.kind == Kind::free) return 0;

  std::vector<int> mayChange;
  if (emptyFirst || script.kind == Kind::creating) {
    // The start asks person 1 field by field when its name is empty, and copies each marriage
    // into the partner; a new relative of person 1 is linked into its family.
    std::vector<int> family = gqfuzz::familyOf(before, 1);
    mayChange.insert(mayChange.end(), family.begin(), family.end());
  }
  if (Session::has("GQSAV")) {
    std::vector<int> repaired = repairedByCheck(before, after);
    mayChange.insert(mayChange.end(), repaired.begin(), repaired.end());
  }
  if (script.kind == Kind::unlinking) {
    mayChange.push_back(1);
    mayChange.push_back(2);
  }
  gqfuzz::expectOnlyChanged(before, after, mayChange, std::string("the session ") + script.name);
  return 0;
}
