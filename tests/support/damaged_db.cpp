// damaged_db.cpp — the sound family and the damaged databases, byte by byte.
#include "damaged_db.h"

#include <algorithm>
#include <cstdint>

#include "fixture_db.h"

namespace gqtest {

namespace {

// Every person of the damaged fixtures is born on the same day in the same place.
FixturePerson person(const std::string& name, char sex, int vater, int mutter,
                     std::vector<int> partners, std::vector<int> children) {
  FixturePerson p = fixture::person(name, sex, vater, mutter, std::move(partners),
                                    std::move(children), "01.02.1900");
  p.ortgeb = "Berlin";
  return p;
}

std::vector<FixturePerson> family() {
  return {person("Hans Meier", '1', 5, 6, {2}, {3, 4}), person("Eva Meier", 'W', 0, 0, {1}, {3, 4}),
          person("Karl Meier", '1', 1, 2, {}, {}),      person("Anna Meier", 'W', 1, 2, {}, {}),
          person("Otto Meier", '1', 0, 0, {6}, {1}),    person("Maria Meier", 'W', 0, 0, {5}, {1})};
}

// The bytes of persons with record n (1-based) replaced.
std::string withRecord(std::string file, int n, const std::string& record) {
  file.replace(14 + static_cast<std::size_t>(n - 1) * 582, 582, record);
  return file;
}

// Record bytes with every text field filled to its last byte.
std::string unterminated(std::string record) {
  char letter = 'A';
  for (const TextField& f : textFields()) {
    for (int i = 0; i < f.size; ++i) record[static_cast<std::size_t>(f.offset + i)] = letter;
    letter = letter == 'Z' ? 'A' : static_cast<char>(letter + 1);
  }
  return record;
}

}  // namespace

const std::vector<TextField>& textFields() {
  static const std::vector<TextField> fields = {
      {0, 35},   {35, 20},  {56, 11},  {67, 7},   {74, 25},  {99, 11},  {110, 7},
      {117, 25}, {142, 20}, {172, 11}, {183, 11}, {194, 11}, {205, 31}, {236, 31},
      {267, 31}, {330, 11}, {341, 20}, {361, 7},  {368, 25}, {393, 20}, {413, 20},
      {433, 10}, {443, 11}, {454, 25}, {479, 70}, {549, 11}, {560, 11}, {571, 11}};
  return fields;
}

std::string inLinkOrder(const std::string& record) {
  constexpr int kDates = 172, kDivorces = 549;
  constexpr int kPlaces[3] = {205, 236, 267};
  std::string r = record;
  auto slot = [&](int i) {
    return r.substr(static_cast<std::size_t>(off::PARTNR + 2 * i), 2) +
           r.substr(static_cast<std::size_t>(kDates + 11 * i), 11) +
           r.substr(static_cast<std::size_t>(kPlaces[i]), 31) +
           r.substr(static_cast<std::size_t>(kDivorces + 11 * i), 11);
  };
  std::vector<std::string> partners;
  for (int i = 0; i < 3; ++i) {
    if (r[off::PARTNR + 2 * i] != 0 || r[off::PARTNR + 2 * i + 1] != 0) partners.push_back(slot(i));
  }
  std::sort(partners.begin(), partners.end());
  partners.resize(3, std::string(55, '\0'));
  for (int i = 0; i < 3; ++i) {
    const std::string& p = partners[static_cast<std::size_t>(i)];
    r.replace(static_cast<std::size_t>(off::PARTNR + 2 * i), 2, p, 0, 2);
    r.replace(static_cast<std::size_t>(kDates + 11 * i), 11, p, 2, 11);
    r.replace(static_cast<std::size_t>(kPlaces[i]), 31, p, 13, 31);
    r.replace(static_cast<std::size_t>(kDivorces + 11 * i), 11, p, 44, 11);
  }
  std::vector<std::string> children;
  for (int i = 0; i < 16; ++i) {
    std::string c = r.substr(static_cast<std::size_t>(off::KINDER + 2 * i), 2);
    if (c != std::string(2, '\0')) children.push_back(c);
  }
  std::sort(children.begin(), children.end());
  children.resize(16, std::string(2, '\0'));
  for (int i = 0; i < 16; ++i) {
    r.replace(static_cast<std::size_t>(off::KINDER + 2 * i), 2,
              children[static_cast<std::size_t>(i)]);
  }
  return r;
}

std::string inLinkOrderFile(const std::string& file) {
  std::string out = file.substr(0, std::min<std::size_t>(14, file.size()));
  std::size_t at = 14;
  for (; at + 582 <= file.size(); at += 582) out += inLinkOrder(file.substr(at, 582));
  if (at < file.size()) out += file.substr(at);
  return out;
}

std::string soundFamily() { return databaseBytes(family()); }

std::vector<NamedDatabase> damagedDatabases() {
  std::vector<NamedDatabase> out;
  // Hans is Otto's father and Otto is Hans's, each listing the other as a child.
  out.push_back({"parent_cycle", databaseBytes({person("Hans Meier", '1', 2, 0, {}, {2}),
                                                person("Otto Meier", '1', 1, 0, {}, {1})})});
  // Three generations that close into a ring through the fathers.
  out.push_back({"ring_of_three", databaseBytes({person("Hans Meier", '1', 2, 0, {}, {3}),
                                                 person("Otto Meier", '1', 3, 0, {}, {1}),
                                                 person("Paul Meier", '1', 1, 0, {}, {2})})});
  // A person who is his own father, partner and child.
  out.push_back({"own_parent", databaseBytes({person("Hans Meier", '1', 1, 0, {1}, {1}),
                                              person("Eva Meier", 'W', 0, 0, {}, {})})});
  // Links to numbers the file does not have: above it, at N, negative.
  out.push_back(
      {"beyond_file", databaseBytes({person("Hans Meier", '1', 999, -3, {3, 2}, {32767, 2, -1}),
                                     person("Eva Meier", 'W', 1, 0, {1, 40}, {})})});
  // All sixteen child slots hold the same person.
  out.push_back(
      {"sixteen_same", databaseBytes({person("Hans Meier", '1', 0, 0, {}, std::vector<int>(16, 2)),
                                      person("Karl Meier", '1', 1, 0, {}, {})})});
  // Every text of Hans fills its field to the last byte; the family is sound otherwise.
  std::string file = soundFamily();
  out.push_back({"unterminated", withRecord(file, 1, unterminated(recordBytes(family()[0])))});
  return out;
}

}  // namespace gqtest
