// kin_bench.cpp — the kinship reports on the generated database: the relationship between the
// founder's deepest descendant and the deepest person of another branch, the same for random
// pairs, the relatives overview of the person with the most relatives (all written through
// the output layer to an open descriptor, as the command line would), and a measurement of the
// chains: for random related pairs, the lines the report's chain (the first the depth-first
// search meets) gives against those of a shortest chain, both shortened and condensed alike.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "bench_support.h"
#include "db/db.h"
#include "kin/kin.h"
#include "output/output.h"

namespace gqbench {

namespace {

// The persons in memory, person n at index n.
std::vector<db::PersonRecord> allPersons() {
  const int n = db::database().nextFree;
  std::vector<db::PersonRecord> all(static_cast<std::size_t>(n));
  for (int first = 1; first < n;) {
    int got =
        db::readPersons(first, std::min(1024, n - first), &all[static_cast<std::size_t>(first)]);
    if (got <= 0) break;
    first += got;
  }
  return all;
}

struct Pair {
  int from = 0, to = 0;
};

// The generations below each person (1 for one without children), the deepest child first.
class Depths {
 public:
  explicit Depths(const std::vector<db::PersonRecord>& all) : all_(all), depth_(all.size(), 0) {}
  int of(int p) {
    if (depth_[static_cast<std::size_t>(p)] != 0) return depth_[static_cast<std::size_t>(p)];
    depth_[static_cast<std::size_t>(p)] = 1;  // a cycle in damaged links ends here
    int best = 0;
    for (std::int16_t c : all_[static_cast<std::size_t>(p)].KINDER) {
      if (c > 0 && c < static_cast<int>(all_.size())) best = std::max(best, of(c));
    }
    return depth_[static_cast<std::size_t>(p)] = best + 1;
  }
  // The deepest descendant of p, going down through the deepest child each time.
  int deepestBelow(int p) {
    for (;;) {
      int next = 0;
      for (std::int16_t c : all_[static_cast<std::size_t>(p)].KINDER) {
        if (c > 0 && c < static_cast<int>(all_.size()) && (next == 0 || of(c) > of(next))) next = c;
      }
      if (next == 0) return p;
      p = next;
    }
  }

 private:
  const std::vector<db::PersonRecord>& all_;
  std::vector<int> depth_;
};

// The founder's deepest descendant, and the deepest descendant of the founder's child whose
// branch goes deepest after his.
Pair twoBranches() {
  std::vector<db::PersonRecord> all = allPersons();
  const int founder = context().summary.founder;
  Depths depths(all);
  std::vector<int> children;
  for (std::int16_t c : all[static_cast<std::size_t>(founder)].KINDER) {
    if (c > 0) children.push_back(c);
  }
  std::sort(children.begin(), children.end(),
            [&](int a, int b) { return depths.of(a) > depths.of(b); });
  if (children.size() < 2) return {};
  return {depths.deepestBelow(children[0]), depths.deepestBelow(children[1])};
}

int relativesCount(const kin::RelativeGroups& g) {
  int count = 0;
  for (const auto& list : g.lists) count += static_cast<int>(list.size());
  return count;
}

int mostRelatives() {
  kin::Persons persons;
  persons.loadAll();
  int best = 0, bestCount = -1;
  for (int p = 1; p < persons.nextFree(); ++p) {
    int count = relativesCount(kin::collectRelatives(persons, p));
    if (count > bestCount) {
      bestCount = count;
      best = p;
    }
  }
  return best;
}

bool openNullOutput() {
  static int fd = ::open("/dev/null", O_WRONLY);
  output::OutputRequest request;
  request.descriptor = fd;
  request.printWidth = output::kNarrow;
  return fd >= 0 && output::openOutputTo(request) == '0';
}

void relationshipAcrossBranches(benchmark::State& state) {
  if (!databaseReady(state)) return;
  static const Pair pair = twoBranches();
  kin::KinshipPath path;
  for (auto _ : state) {
    if (!openNullOutput()) {
      state.SkipWithError("the output cannot be opened");
      break;
    }
    if (kin::writeRelationship(pair.from, pair.to) != kin::RelationshipStatus::found) {
      state.SkipWithError("no chain between the two branches");
      break;
    }
    output::finishOutput();
  }
  if (kin::findRelationship(pair.from, pair.to, path) == kin::RelationshipStatus::found) {
    state.counters["lines"] = path.n;
  }
  state.counters["from"] = pair.from;
  state.counters["to"] = pair.to;
}

// Random related pairs (seed 2), and among them the one whose chain takes longest to find.
std::vector<Pair> randomPairs(int count) {
  kin::Persons persons;
  std::mt19937 random(2);
  std::uniform_int_distribution<int> anyone(1, persons.nextFree() - 1);
  std::vector<Pair> pairs;
  kin::KinshipPath path;
  for (int tried = 0; static_cast<int>(pairs.size()) < count && tried < 100 * count; ++tried) {
    Pair p{anyone(random), anyone(random)};
    if (p.from != p.to && kin::findPath(persons, p.from, p.to, path) == kin::SearchResult::found) {
      pairs.push_back(p);
    }
  }
  return pairs;
}

Pair slowestPair(const std::vector<Pair>& pairs) {
  Pair slowest;
  double longest = -1;
  kin::KinshipPath path;
  for (const Pair& p : pairs) {
    auto start = std::chrono::steady_clock::now();
    (void)kin::findRelationship(p.from, p.to, path);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (took > longest) {
      longest = took;
      slowest = p;
    }
  }
  return slowest;
}

void relationshipOfPairs(benchmark::State& state, bool slowest) {
  if (!databaseReady(state)) return;
  static const std::vector<Pair> pairs = randomPairs(100);
  static const Pair worst = slowestPair(pairs);
  std::size_t next = 0;
  for (auto _ : state) {
    const Pair& p = slowest ? worst : pairs[next++ % pairs.size()];
    if (!openNullOutput()) {
      state.SkipWithError("the output cannot be opened");
      break;
    }
    if (kin::writeRelationship(p.from, p.to) != kin::RelationshipStatus::found) {
      state.SkipWithError("a pair without a chain");
      break;
    }
    output::finishOutput();
  }
}

void relationshipRandomPairs(benchmark::State& state) { relationshipOfPairs(state, false); }
void relationshipSlowestPair(benchmark::State& state) { relationshipOfPairs(state, true); }

void relativesOfTheFullest(benchmark::State& state) {
  if (!databaseReady(state)) return;
  static const int person = mostRelatives();
  for (auto _ : state) {
    if (!openNullOutput()) {
      state.SkipWithError("the output cannot be opened");
      break;
    }
    kin::writeRelatives(person);
    output::finishOutput();
  }
  kin::Persons persons;
  state.counters["person"] = person;
  state.counters["relatives"] = relativesCount(kin::collectRelatives(persons, person));
}

// The yardstick of the measurement: a chain with the fewest steps over the same links,
// breadth first, each person reached from the first person of the queue linked to him along
// his first such link (so among equally short chains the one whose links come first).
kin::SearchResult shortestChain(kin::Persons& persons, int from, int to, kin::KinshipPath& path) {
  path = kin::KinshipPath{};
  struct Reached {
    std::int16_t from = 0;
    std::int16_t code = 0;
    bool seen = false;
  };
  std::vector<Reached> reached(static_cast<std::size_t>(persons.nextFree()) + 1);
  std::vector<int> queue{from};
  reached[static_cast<std::size_t>(from)].seen = true;
  bool found = false;
  for (std::size_t head = 0; head < queue.size() && !found; ++head) {
    const int p = queue[head];
    const kin::Links& links = persons.links(p);
    for (int i = 0; i < kin::kLinkPositions && !found; ++i) {
      const int link = links.person[static_cast<std::size_t>(i)];
      if (!persons.stored(link) || reached[static_cast<std::size_t>(link)].seen) continue;
      const int code = i == 0   ? kin::kVater
                       : i == 1 ? kin::kMutter
                       : i < 5  ? kin::kPartner
                                : kin::kKind;
      reached[static_cast<std::size_t>(link)] = {static_cast<std::int16_t>(p),
                                                 static_cast<std::int16_t>(code), true};
      queue.push_back(link);
      found = link == to;
    }
  }
  if (!found) return kin::SearchResult::none;
  int steps = 0;
  for (int p = to; p != from; p = reached[static_cast<std::size_t>(p)].from) ++steps;
  if (steps >= kin::kMaxPathEntries) return kin::SearchResult::tooLong;
  path.n = steps;
  for (int p = to, entry = steps; p != from;
       p = reached[static_cast<std::size_t>(p)].from, --entry) {
    path.person[entry] = static_cast<std::int16_t>(p);
    path.code[entry] = reached[static_cast<std::size_t>(p)].code;
  }
  path.person[0] = static_cast<std::int16_t>(from);
  return kin::SearchResult::found;
}

// The lines a chain gives once shortened and condensed.
int condensedLines(kin::Persons& persons, kin::KinshipPath& path) {
  kin::shortenPath(persons, path);
  kin::applyRules(persons, path);
  return path.n;
}

// Random pairs (seed 1) with a chain between them: the first chain of the depth-first search
// against the shortest one.
void chainLengths(benchmark::State& state) {
  if (!databaseReady(state)) return;
  constexpr int kPairs = 300;
  kin::Persons persons;
  persons.loadAll();
  std::mt19937 random(1);
  std::uniform_int_distribution<int> anyone(1, persons.nextFree() - 1);
  std::vector<int> rawFirst, first, shortest, rawShortest;
  int tooLong = 0, longer = 0, tried = 0;
  kin::KinshipPath path;
  for (auto _ : state) {
    while (static_cast<int>(shortest.size()) < kPairs && tried < 100 * kPairs) {
      ++tried;
      int a = anyone(random), b = anyone(random);
      if (a == b || shortestChain(persons, a, b, path) != kin::SearchResult::found) continue;
      rawShortest.push_back(path.n);
      int s = condensedLines(persons, path);
      shortest.push_back(s);
      if (kin::findPath(persons, a, b, path) != kin::SearchResult::found) {
        ++tooLong;
        continue;
      }
      rawFirst.push_back(path.n);
      int f = condensedLines(persons, path);
      first.push_back(f);
      if (f > s) ++longer;
    }
  }
  auto mean = [](const std::vector<int>& v) {
    double sum = 0;
    for (int x : v) sum += x;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
  };
  auto median = [](std::vector<int> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  auto maxOf = [](const std::vector<int>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
  };
  std::printf(
      "\nchains of %zu random related pairs (%d where the depth-first search passed 1024 "
      "entries):\n"
      "  first chain found:  %.1f entries found (max %d), %.1f lines written (median %d, max %d)\n"
      "  shortest chain:     %.1f steps (max %d), %.1f lines written (median %d, max %d)\n"
      "  the first chain writes more lines than the shortest for %d of %zu pairs\n\n",
      shortest.size(), tooLong, mean(rawFirst), maxOf(rawFirst), mean(first), median(first),
      maxOf(first), mean(rawShortest), maxOf(rawShortest), mean(shortest), median(shortest),
      maxOf(shortest), longer, first.size());
  state.counters["pairs"] = static_cast<double>(shortest.size());
  state.counters["first_lines"] = mean(first);
  state.counters["shortest_lines"] = mean(shortest);
  state.counters["too_long"] = tooLong;
}

}  // namespace

void registerKinBenchmarks() {
  add("kin_relationship_branches", "relationship, deepest descendant to another branch",
      Kind::fullScan, &relationshipAcrossBranches);
  add("kin_relationship_random", "relationship, 100 random related pairs (per pair)",
      Kind::fullScan, &relationshipRandomPairs);
  // The worst case: a search that enters nearly every person, as one without any chain does.
  add("kin_relationship_slowest", "relationship, the slowest of those pairs (no goal)",
      Kind::single, &relationshipSlowestPair);
  add("kin_relatives_fullest", "relatives overview of the person with most relatives",
      Kind::fullScan, &relativesOfTheFullest);
  benchmark::RegisterBenchmark("kin_chain_lengths", &chainLengths)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace gqbench
