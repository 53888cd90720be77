// fixture_db.cpp — byte-by-byte database fixtures.
#include "fixture_db.h"

#include <cstring>
#include <fstream>
#include <utility>

#include "platform/cp437.h"

namespace gqtest {

namespace {
void putText(std::string& r, int offset, const std::string& utf8, int size) {
  std::string t = platform::utf8ToCp437(utf8);
  for (int i = 0; i < size - 1 && i < static_cast<int>(t.size()); ++i) r[offset + i] = t[i];
}
void putWord(std::string& r, int offset, int value) {
  r[offset] = static_cast<char>(value & 0xFF);
  r[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}
}  // namespace

FixturePerson fixture::person(const std::string& name, char sex, int vater, int mutter,
                              std::vector<int> partners, std::vector<int> children,
                              const std::string& born) {
  FixturePerson p;
  p.name = name;
  p.sex = sex;
  p.vater = vater;
  p.mutter = mutter;
  p.partners = std::move(partners);
  p.children = std::move(children);
  p.gebdat = born;
  return p;
}

std::string recordBytes(const FixturePerson& p) {
  std::string r(582, '\0');
  putText(r, off::NAME, p.name, 35);
  putText(r, off::HEINAME, p.heiname, 20);
  r[off::GESCHLECHT] = p.sex;
  putText(r, off::GEBDAT, p.gebdat, 11);
  putText(r, off::ORTGEB, p.ortgeb, 25);
  putText(r, off::STEDAT, p.stedat, 11);
  putText(r, off::BERUFK, p.beruf, 20);
  putText(r, off::ANREDE, p.anrede, 11);
  putWord(r, off::MUTTER, p.mutter);
  putWord(r, off::VATER, p.vater);
  for (std::size_t i = 0; i < p.partners.size() && i < 3; ++i) {
    putWord(r, off::PARTNR + 2 * static_cast<int>(i), p.partners[i]);
  }
  for (std::size_t i = 0; i < p.marriageDates.size() && i < 3; ++i) {
    putText(r, off::GEHEIR + 11 * static_cast<int>(i), p.marriageDates[i], 11);
  }
  for (std::size_t i = 0; i < p.marriagePlaces.size() && i < 3; ++i) {
    putText(r, off::HEIORT1 + 31 * static_cast<int>(i), p.marriagePlaces[i], 31);
  }
  for (std::size_t i = 0; i < p.children.size() && i < 16; ++i) {
    putWord(r, off::KINDER + 2 * static_cast<int>(i), p.children[i]);
  }
  return r;
}

std::string databaseBytes(const std::vector<FixturePerson>& persons) {
  std::string f = "221226";
  f.push_back('\0');
  f += "0008";
  f.push_back('\0');
  int n = static_cast<int>(persons.size()) + 1;
  f.push_back(static_cast<char>(n & 0xFF));
  f.push_back(static_cast<char>(n >> 8));
  for (const FixturePerson& p : persons) f += recordBytes(p);
  return f;
}

std::string textAt(const std::string& file, int n, int offset, int size) {
  std::size_t at = 14 + static_cast<std::size_t>(n - 1) * 582 + static_cast<std::size_t>(offset);
  if (at + static_cast<std::size_t>(size) > file.size()) return "<outside>";
  std::string raw = file.substr(at, static_cast<std::size_t>(size));
  return platform::cp437ToUtf8(raw.substr(0, strnlen(raw.c_str(), raw.size())));
}

int numberAt(const std::string& file, int n, int offset) {
  std::size_t at = 14 + static_cast<std::size_t>(n - 1) * 582 + static_cast<std::size_t>(offset);
  if (at + 2 > file.size()) return -9999;
  return static_cast<std::int16_t>(static_cast<unsigned char>(file[at]) |
                                   (static_cast<unsigned char>(file[at + 1]) << 8));
}

void writeDatabase(const std::vector<FixturePerson>& persons) {
  std::ofstream("GQ", std::ios::binary) << databaseBytes(persons);
}

std::vector<std::string> linkFaults(const std::string& file) {
  std::vector<std::string> faults;
  if (file.size() < 14) return {"no header"};
  const int n = static_cast<int>((file.size() - 14) / 582) + 1;
  auto link = [&](int person, int offset) { return numberAt(file, person, offset); };
  auto has = [&](int person, int offset, int slots, int wanted) {
    for (int i = 0; i < slots; ++i) {
      if (link(person, offset + 2 * i) == wanted) return true;
    }
    return false;
  };
  for (int p = 1; p < n; ++p) {
    auto check = [&](const char* what, int other, bool back) {
      if (other == 0) return;
      std::string where = "person " + std::to_string(p) + ": " + what + " " + std::to_string(other);
      if (other < 0 || other >= n || other == p) {
        faults.push_back(where + " is outside the file or the person itself");
      } else if (!back) {
        faults.push_back(where + " has no link back");
      }
    };
    int v = link(p, off::VATER), m = link(p, off::MUTTER);
    check("VATER", v, v > 0 && v < n && has(v, off::KINDER, 16, p));
    check("MUTTER", m, m > 0 && m < n && has(m, off::KINDER, 16, p));
    for (int i = 0; i < 3; ++i) {
      int q = link(p, off::PARTNR + 2 * i);
      check("PARTNR", q, q > 0 && q < n && has(q, off::PARTNR, 3, p));
    }
    for (int i = 0; i < 16; ++i) {
      int c = link(p, off::KINDER + 2 * i);
      check("KINDER", c, c > 0 && c < n && (link(c, off::VATER) == p || link(c, off::MUTTER) == p));
    }
  }
  return faults;
}

}  // namespace gqtest
