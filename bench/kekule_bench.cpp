// kekule_bench.cpp — the Kekulé number of the founder while the base is a childless person of
// the lowest generations that the descendant walk meets last: the longest walk the tree has.
#include "bench_support.h"
#include "db/db.h"
#include "reports/reports.h"

namespace gqbench {

namespace {

void kekuleOfFounder(benchmark::State& state) {
  if (!databaseReady(state)) return;
  const benchgen::Summary& s = context().summary;
  reports::setKekuleBase(s.kekuleBase);
  db::database().currentPerson = s.founder;
  db::readCurrent();
  std::int32_t number = 0;
  for (auto _ : state) {
    number = reports::kekuleNumberOf(s.founder);  // an outside call: nothing to keep alive
  }
  if (reports::kekuleOverflow()) {
    state.SkipWithError("the walk reported an overflow (search too deep)");
  } else if (number <= 0) {
    state.SkipWithError("the base was not found below the founder");
  }
  state.counters["kekule"] = static_cast<double>(number);
  reports::setKekuleBase(1);
}

}  // namespace

void registerKekuleBenchmarks() {
  add("kekule_founder", "reports::kekuleNumberOf(founder), base at a leaf", Kind::fullScan, &kekuleOfFounder);
}

}  // namespace gqbench
