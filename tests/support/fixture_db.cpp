// fixture_db.cpp — byte-by-byte database fixtures.
#include "fixture_db.h"

#include <cstring>
#include <fstream>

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

}  // namespace gqtest
