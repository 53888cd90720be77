// path_condense.cpp — a chain made readable: detours taken out (a person linked directly to a
// later person of the chain skips the steps between them), then pairs of steps merged into one
// term by the rule table (father and father → grandfather, uncle and child → cousin …).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "kin/kin.h"

namespace kin {

namespace {

constexpr int kPersonNumbers = 32768;

// ---- the kinds of rules: the result code for P (before the first step) and S (after the
// second step), 0 for no change ----
int fixedResult(const KinshipRule& rule, const Person&, int, const Person&) { return rule.resultA; }

int parentOrStep(const KinshipRule& rule, const Person& p, int s, const Person&) {
  return p.VATER == s || p.MUTTER == s ? rule.resultA : rule.resultB;
}

int bySex(const KinshipRule& rule, const Person&, int, const Person& s) {
  if (s.GESCHLECHT == '1') return rule.resultA;
  if (s.GESCHLECHT == 'W') return rule.resultB;
  return 0;
}

int childOrStep(const KinshipRule& rule, const Person& p, int s, const Person&) {
  return std::find(std::begin(p.KINDER), std::end(p.KINDER), s) != std::end(p.KINDER)
             ? rule.resultA
             : rule.resultB;
}

// Both parents in common (two empty links count as the same): the rule's brother or sister;
// one of them: half; neither: step.
int siblingKind(const KinshipRule& rule, const Person& p, int, const Person& s) {
  const bool man = s.GESCHLECHT == '1';
  if (!man && s.GESCHLECHT != 'W') return 0;
  int shared = (s.MUTTER == p.MUTTER ? 1 : 0) + (s.VATER == p.VATER ? 1 : 0);
  if (shared == 2) return man ? rule.resultA : rule.resultB;
  if (shared == 1) return man ? kHalbbruder : kHalbschwester;
  return man ? kStiefbruder : kStiefschwester;
}

using KindResult = int (*)(const KinshipRule&, const Person& p, int s, const Person& sRecord);
// Indexed by RuleKind.
constexpr KindResult kKindResults[] = {nullptr, fixedResult, parentOrStep,
                                       bySex,   childOrStep, siblingKind};

int resultOf(Persons& persons, const KinshipRule& rule, int p, int s) {
  return kKindResults[static_cast<int>(rule.kind)](rule, persons.record(p), s, persons.record(s));
}

// Entry j + 1 takes the place of entry j with the code of both steps; the rest moves up.
void merge(KinshipPath& path, int j, int code) {
  path.person[j] = path.person[j + 1];
  path.code[j] = static_cast<std::int16_t>(code);
  for (int k = j + 1; k < path.n; ++k) {
    path.person[k] = path.person[k + 1];
    path.code[k] = path.code[k + 1];
  }
  path.person[path.n] = 0;
  path.code[path.n] = 0;
  --path.n;
}

}  // namespace

// One pass from the start to the end: from each entry the chain jumps to the last later entry
// (two or more steps on) whose person it is linked to. Jumping there and going on from it
// leaves nothing that a pass begun again at the start would still find, so one pass is enough.
void shortenPath(Persons& persons, KinshipPath& path) {
  const int n = path.n;
  std::vector<std::int16_t> lastAt(kPersonNumbers, -1);
  for (int i = 0; i <= n; ++i) {
    int p = path.person[i];
    if (p > 0 && p < kPersonNumbers) {
      lastAt[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(i);
    }
  }
  KinshipPath out;
  out.person[0] = path.person[0];
  out.code[0] = path.code[0];
  int m = 0;
  for (int x = 0; x < n;) {
    const Person& r = persons.record(path.person[x]);
    int links[21] = {r.VATER, r.MUTTER, r.PARTNR[0], r.PARTNR[1], r.PARTNR[2]};
    std::copy(std::begin(r.KINDER), std::end(r.KINDER), links + 5);
    int jump = -1;
    for (int link : links) {
      if (link > 0 && link < kPersonNumbers) {
        jump = std::max(jump, static_cast<int>(lastAt[static_cast<std::size_t>(link)]));
      }
    }
    ++m;
    if (jump >= x + 2) {
      out.person[m] = path.person[jump];
      out.code[m] = static_cast<std::int16_t>(adjacentRelation(r, path.person[jump]));
      x = jump;
    } else {
      out.person[m] = path.person[x + 1];
      out.code[m] = path.code[x + 1];
      ++x;
    }
  }
  out.n = m;
  path = out;
}

void applyRules(Persons& persons, KinshipPath& path) {
  for (bool merged = true; merged;) {
    merged = false;
    for (const KinshipRule& rule : kinshipRules()) {
      for (int j = 1; j < path.n; ++j) {  // entry 0 is the start, reached by no step
        if (path.code[j] != rule.first || path.code[j + 1] != rule.second) continue;
        int code = resultOf(persons, rule, path.person[j - 1], path.person[j + 1]);
        if (code == 0) continue;
        merge(path, j, code);
        merged = true;
      }
    }
  }
}

}  // namespace kin
