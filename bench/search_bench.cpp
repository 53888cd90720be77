// search_bench.cpp — searches that find nobody, so that every person is examined: the pure
// matching over all records read in blocks (plain, wildcard, date, place and sound-alike patterns), and the
// whole command 208 with its dialogs answered by the scripted terminal.
#include <algorithm>
#include <string>
#include <vector>

#include "bench_support.h"
#include "db/db.h"
#include "search/search.h"
#include "shell/toolbox/toolbox.h"

namespace gqbench {

namespace {

// Typed texts that match no generated person.
constexpr const char* kPlain = "Zzyzx";                  // a plain name, similar sound declined
constexpr const char* kWildcard = "* QU?XZ*";            // any first names, a birth name pattern
constexpr const char* kDate = "/ ??.??.1492";            // born, died or married in 1492
constexpr const char* kPlace = "/ / ZZYZXHAUSEN";        // a place nobody knows
constexpr const char* kSound = "Quixquax";               // similar sound accepted

// Reads every person in blocks of 64 with db::readPersons, as the command does, and tests each;
// a hit spoils the benchmark.
void scanAll(benchmark::State& state, const char* input, bool sound) {
  if (!databaseReady(state)) return;
  search::SearchPatterns patterns = search::parseSearchInput(input, sound);
  constexpr int kBlock = 64;
  std::vector<db::PersonRecord> block(kBlock);
  int hits = 0;
  for (auto _ : state) {
    int last = db::database().nextFree;
    for (int n = 1; n < last;) {
      int got = db::readPersons(n, std::min(kBlock, last - n), block.data());
      if (got <= 0) break;
      for (int i = 0; i < got; ++i) hits += search::personMatches(patterns, block[i]) ? 1 : 0;
      n += got;
    }
  }
  if (hits != 0) state.SkipWithError("the pattern found somebody");
}

void matchPlain(benchmark::State& s) { scanAll(s, kPlain, false); }
void matchWildcard(benchmark::State& s) { scanAll(s, kWildcard, false); }
void matchDate(benchmark::State& s) { scanAll(s, kDate, false); }
void matchPlace(benchmark::State& s) { scanAll(s, kPlace, false); }
void matchSound(benchmark::State& s) { scanAll(s, kSound, true); }

// Command 208 as the user gives it: the text, Enter, the answer to the similar-sound question
// when it comes, and a key for the message that nothing was found.
void searchCommand(benchmark::State& state, const char* input, bool sound) {
  if (!databaseReady(state)) return;
  tb::HeadlessTerminal& term = *context().terminal;
  db::database().currentPerson = 1;
  db::readCurrent();
  for (auto _ : state) {
    term.type(input).key(tb::kKeyEnter);
    if (search::asksForSound(input)) {
      if (!sound) term.key(tb::kKeyDown);
      term.key(tb::kKeyEnter);
    }
    term.key(tb::kKeyEnter);
    try {
      search::searchPersons(true);
    } catch (const tb::ScriptExhausted&) {
      state.SkipWithError("the command asked for more input than scripted");
      break;
    }
    if (!term.scriptDone() || db::database().currentPerson != 1) {
      state.SkipWithError("the command did not end with nothing found");
      break;
    }
  }
}

void commandPlain(benchmark::State& s) { searchCommand(s, kPlain, false); }
void commandSound(benchmark::State& s) { searchCommand(s, kSound, true); }

}  // namespace

void registerSearchBenchmarks() {
  add("match_plain", "search pure: plain name, finds nobody", Kind::fullScan, &matchPlain);
  add("match_wildcard", "search pure: wildcard name, finds nobody", Kind::fullScan, &matchWildcard);
  add("match_date", "search pure: date pattern, finds nobody", Kind::fullScan, &matchDate);
  add("match_place", "search pure: place pattern, finds nobody", Kind::fullScan, &matchPlace);
  add("match_sound", "search pure: sound-alike, finds nobody", Kind::fullScan, &matchSound);
  add("command_plain", "search command 208 (headless): plain", Kind::fullScan, &commandPlain);
  add("command_sound", "search command 208 (headless): sound-alike", Kind::fullScan, &commandSound);
}

}  // namespace gqbench
