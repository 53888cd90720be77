// database_rules.cpp — the rules of a sound database file, checked on its bytes alone
// (offsets written out here, not taken from the program's record struct).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "damaged_db.h"
#include "fuzz_support.h"

namespace gqfuzz {

int wholeRecords(const std::string& file) {
  return file.size() < kHeader ? 0 : static_cast<int>((file.size() - kHeader) / kRecord);
}

std::string recordOf(const std::string& file, int n) {
  std::size_t at = kHeader + static_cast<std::size_t>(n - 1) * kRecord;
  if (n < 1 || at + kRecord > file.size()) return std::string(kRecord, '\0');
  return file.substr(at, kRecord);
}

int wordAt(const std::string& record, int offset) {
  auto lo = static_cast<unsigned char>(record[static_cast<std::size_t>(offset)]);
  auto hi = static_cast<unsigned char>(record[static_cast<std::size_t>(offset) + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

Links linksOf(const std::string& record) {
  Links l;
  l.vater = wordAt(record, field::VATER);
  l.mutter = wordAt(record, field::MUTTER);
  for (int i = 0; i < 3; ++i) l.partners[i] = wordAt(record, field::PARTNR + 2 * i);
  for (int i = 0; i < 16; ++i) l.children[i] = wordAt(record, field::KINDER + 2 * i);
  return l;
}

namespace {

template <std::size_t N>
bool lists(const int (&slots)[N], int n) {
  return std::find(std::begin(slots), std::end(slots), n) != std::end(slots);
}

std::string problem(int n, const char* what, int other) {
  return describeRecord(n) + ": " + what + " " + std::to_string(other);
}

}  // namespace

std::string describeRecord(int n) { return "record " + std::to_string(n); }

std::string linkProblem(const std::string& file) {
  const int k = wholeRecords(file);
  std::vector<Links> all(static_cast<std::size_t>(k) + 1);
  for (int n = 1; n <= k; ++n) all[static_cast<std::size_t>(n)] = linksOf(recordOf(file, n));
  auto bad = [&](int n, int other) { return other < 0 || other > k || other == n; };
  for (int n = 1; n <= k; ++n) {
    const Links& l = all[static_cast<std::size_t>(n)];
    int numbers[21] = {l.vater, l.mutter};
    std::copy(std::begin(l.partners), std::end(l.partners), numbers + 2);
    std::copy(std::begin(l.children), std::end(l.children), numbers + 5);
    for (int other : numbers) {
      if (other != 0 && bad(n, other)) return problem(n, "links to the impossible number", other);
    }
    if (l.vater != 0 && !lists(all[static_cast<std::size_t>(l.vater)].children, n)) {
      return problem(n, "has a father who does not list it as a child:", l.vater);
    }
    if (l.mutter != 0 && !lists(all[static_cast<std::size_t>(l.mutter)].children, n)) {
      return problem(n, "has a mother who does not list it as a child:", l.mutter);
    }
    for (int p : l.partners) {
      if (p != 0 && !lists(all[static_cast<std::size_t>(p)].partners, n)) {
        return problem(n, "has a partner who does not list it back:", p);
      }
    }
    for (int c : l.children) {
      const Links& child = all[static_cast<std::size_t>(c)];
      if (c != 0 && child.vater != n && child.mutter != n) {
        return problem(n, "lists a child whose father and mother are others:", c);
      }
    }
  }
  return {};
}

std::vector<int> familyOf(const std::string& file, int n) {
  std::vector<int> out{n};
  Links l = linksOf(recordOf(file, n));
  auto add = [&](int other) {
    if (other > 0 && std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
  };
  add(l.vater);
  add(l.mutter);
  for (int p : l.partners) add(p);
  for (int c : l.children) add(c);
  return out;
}

void expectWholeRecords(const std::string& before, const std::string& after) {
  if (after.size() == before.size()) return;
  bool whole = after.size() >= kHeader + kRecord && (after.size() - kHeader) % kRecord == 0;
  expect(whole, "GQ holds a piece of a record: " + std::to_string(after.size()) + " bytes");
  expect(wholeRecords(after) >= wholeRecords(before),
         "GQ lost records: " + std::to_string(before.size()) + " -> " +
             std::to_string(after.size()) + " bytes");
}

void expectLinksKept(const std::string& before, const std::string& after) {
  if (!linkProblem(before).empty()) return;
  std::string p = linkProblem(after);
  expect(p.empty(), "the links were sound before and are not now: " + p);
}

std::string inOneOrder(const std::string& record) { return gqtest::inLinkOrder(record); }

void expectOnlyChanged(const std::string& before, const std::string& after,
                       const std::vector<int>& mayChange, std::string_view what) {
  const int k = std::min(wholeRecords(before), wholeRecords(after));
  for (int n = 1; n <= k; ++n) {
    if (std::find(mayChange.begin(), mayChange.end(), n) != mayChange.end()) continue;
    if (inOneOrder(recordOf(before, n)) == inOneOrder(recordOf(after, n))) continue;
    if (const char* keep = std::getenv("GQ_FUZZ_KEEP")) {
      Session::put(keep, after);
      for (const std::string& name : Session::names())
        std::fprintf(stderr, "file %s\n", name.c_str());
    }
    fail(describeRecord(n) + " changed, which " + std::string(what) + " must not change");
  }
}

}  // namespace gqfuzz
