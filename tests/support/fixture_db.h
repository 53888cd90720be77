// fixture_db.h — small database files built byte by byte for tests, with the field offsets
// written out here (independent of the program's record struct).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace gqtest {

struct FixturePerson {
  std::string name, heiname, gebdat, ortgeb, stedat, beruf, anrede;
  char sex = 0;
  int vater = 0, mutter = 0;
  std::vector<int> partners;  // up to 3
  std::vector<std::string> marriageDates, marriagePlaces;
  std::vector<int> children;  // up to 16
};

// A person of a fixture in one line: name, sex ('1' or 'W'), parents, partners, children and
// the date of birth. The test areas' support files bring it in with `using fixture::person`.
namespace fixture {
FixturePerson person(const std::string& name, char sex, int vater = 0, int mutter = 0,
                     std::vector<int> partners = {}, std::vector<int> children = {},
                     const std::string& born = "");
}

// Offsets of the fields in a 582-byte record.
namespace off {
constexpr int NAME = 0, HEINAME = 35, GESCHLECHT = 55, GEBDAT = 56, PLZGEB = 67, ORTGEB = 74,
              STEDAT = 99, BERUFK = 142, MUTTER = 162, VATER = 164, PARTNR = 166, GEHEIR = 172,
              HEIORT1 = 205, KINDER = 298, ANREDE = 330, TELEFON = 393, RELIG = 433;
}

std::string recordBytes(const FixturePerson& p);
// "GQ" contents: a header ("0008", word persons + 1) and the records.
std::string databaseBytes(const std::vector<FixturePerson>& persons);
// Reads a field of record n (1-based) from the bytes of a database file.
std::string textAt(const std::string& file, int n, int offset, int size);
int numberAt(const std::string& file, int n, int offset);
// Writes "GQ" into the current folder.
void writeDatabase(const std::vector<FixturePerson>& persons);

// Every way the links of a database file (its bytes) break the rules: a link outside
// 1 .. N - 1 or to the person itself, or a link without its way back. Empty when all hold.
std::vector<std::string> linkFaults(const std::string& file);

}  // namespace gqtest
