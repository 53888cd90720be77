// reports_bench.cpp — the ancestor list of the deepest person and the descendant list of the
// founder, each written to a file through the output layer (opened without dialogs, replaced
// complete with fsync and rename), and, as the yardstick of the descendant list, writing the
// same file once without making it.
#include <algorithm>
#include <string>
#include <vector>

#include "bench_support.h"
#include "db/db.h"
#include "output/output.h"
#include "reports/reports.h"

namespace gqbench {

namespace {

const char* const kListFile = "bench_liste.txt";

// The person with the most generations of ancestors above him (parents are older, so their
// numbers may lie anywhere: the depth is found by walking up with a memo).
int deepestPerson() {
  const int n = db::database().nextFree;
  std::vector<db::PersonRecord> all(static_cast<std::size_t>(n));
  for (int first = 1; first < n;) {
    int got = db::readPersons(first, std::min(1024, n - first), &all[static_cast<std::size_t>(first)]);
    if (got <= 0) return 0;
    first += got;
  }
  std::vector<int> depth(static_cast<std::size_t>(n), 0);
  int best = 0, bestDepth = 0;
  for (int p = 1; p < n; ++p) {
    std::vector<int> todo{p};
    while (!todo.empty()) {
      int q = todo.back();
      const db::PersonRecord& r = all[static_cast<std::size_t>(q)];
      int parents[2] = {r.VATER, r.MUTTER};
      int d = 1;
      bool ready = true;
      for (int parent : parents) {
        if (parent < 1 || parent >= n) continue;
        if (depth[static_cast<std::size_t>(parent)] == 0) {
          todo.push_back(parent);
          ready = false;
        } else {
          d = std::max(d, depth[static_cast<std::size_t>(parent)] + 1);
        }
      }
      if (!ready) continue;
      depth[static_cast<std::size_t>(q)] = d;
      todo.pop_back();
    }
    if (depth[static_cast<std::size_t>(p)] > bestDepth) {
      bestDepth = depth[static_cast<std::size_t>(p)];
      best = p;
    }
  }
  return best;
}

void ancestorListOfTheDeepest(benchmark::State& state) {
  if (!databaseReady(state)) return;
  static const int person = deepestPerson();
  for (auto _ : state) {
    if (!openNarrowFile(kListFile)) {
      state.SkipWithError("the list file cannot be opened");
      break;
    }
    if (reports::writeAncestorList(person) != reports::AncestorStatus::listed) {
      state.SkipWithError("the deepest person has no ancestor list");
      break;
    }
    output::finishOutput();
  }
  state.counters["generations"] = reports::ancestorTable().generations;
  state.counters["entries"] = reports::ancestorTable().count;
}

void descendantListOfTheFounder(benchmark::State& state) {
  if (!databaseReady(state)) return;
  const int founder = context().summary.founder;
  for (auto _ : state) {
    if (!openNarrowFile(kListFile)) {
      state.SkipWithError("the list file cannot be opened");
      break;
    }
    reports::writeDescendantList(founder);
    output::finishOutput();
  }
  if (reports::descendantWalk().overflow) state.SkipWithError("the walk overflowed");
  countBytesOf(state, kListFile);
}

// The descendant list's file written once, as it stands, the same way (beside, fsync, rename).
void writeTheDescendantFileOnce(benchmark::State& state) {
  if (!databaseReady(state)) return;
  if (!openNarrowFile(kListFile)) {
    state.SkipWithError("the list file cannot be opened");
    return;
  }
  reports::writeDescendantList(context().summary.founder);
  output::finishOutput();
  std::int64_t size = writeCopyOf(state, kListFile);
  if (size >= 0) state.SetBytesProcessed(state.iterations() * size);
}

}  // namespace

void registerReportsBenchmarks() {
  add("ancestor_list_deepest", "ancestor list of the deepest person, to a file", Kind::single,
      &ancestorListOfTheDeepest);
  add("write_descendant_file", "write the descendant list's file once (fsync, rename)", Kind::single,
      &writeTheDescendantFileOnce);
  add("descendant_list_founder", "descendant list of the founder, to a file", Kind::report,
      &descendantListOfTheFounder, "write_descendant_file");
}

}  // namespace gqbench
