// first_names.cpp — builds the first-name pool. The program keeps only the first 500 lines of
// the dictionary and the first 11 characters of each name, and the first line whose name
// equals the first word of NAME decides the sex; the pool follows the same rules so that every
// generated person gets the sex the program would give.
#include "first_names.h"

#include <algorithm>
#include <map>

#include "platform/files.h"
#include "word_lists.h"

namespace benchgen {

namespace {

constexpr std::size_t kTableSize = 500;  // lines the program loads
constexpr std::size_t kNameLength = 11;  // characters it keeps of a name

struct Line {
  char code;
  std::string name;
};

std::vector<Line> parseLines(const std::string& bytes) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) break;  // the last piece without LF is the 0x1A
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 3) continue;
    lines.push_back({line[0], line.substr(2)});
  }
  return lines;
}

bool plainName(const std::string& name) {
  if (name.empty() || name.find(' ') != std::string::npos) return false;
  return !(name[0] >= 'a' && name[0] <= 'z');
}

void addUnique(std::vector<std::string>& to, const std::string& name) {
  if (std::find(to.begin(), to.end(), name) == to.end()) to.push_back(name);
}

FirstNamePool builtInPool() {
  FirstNamePool pool;
  for (const char* n : builtInMaleNames()) {
    pool.male.push_back(n);
    pool.maleFurther.push_back(n);
  }
  for (const char* n : builtInFemaleNames()) {
    pool.female.push_back(n);
    pool.femaleFurther.push_back(n);
  }
  return pool;
}

}  // namespace

FirstNamePool firstNamePoolFromText(const std::string& bytes) {
  std::vector<Line> lines = parseLines(bytes);
  FirstNamePool pool;
  std::map<std::string, char> decides;  // the code of the first table line with that name
  for (std::size_t i = 0; i < lines.size() && i < kTableSize; ++i) {
    decides.emplace(lines[i].name.substr(0, kNameLength), lines[i].code);
  }
  for (const Line& line : lines) {
    if (!plainName(line.name)) continue;
    bool male = line.code == '1' || line.code == 'N';
    bool female = line.code == 'W' || line.code == 'N';
    if (male) addUnique(pool.maleFurther, line.name);
    if (female) addUnique(pool.femaleFurther, line.name);
    if (line.name.size() > kNameLength) continue;
    auto found = decides.find(line.name);
    if (found == decides.end()) continue;
    if (found->second == '1' || found->second == 'N') addUnique(pool.male, line.name);
    if (found->second == 'W' || found->second == 'N') addUnique(pool.female, line.name);
  }
  pool.fromFile = true;
  if (pool.male.empty() || pool.female.empty()) return builtInPool();
  return pool;
}

FirstNamePool loadFirstNamePool(const std::string& path) {
  std::string bytes;
  if (!platform::readWholeFile(path, bytes)) return builtInPool();
  return firstNamePoolFromText(bytes);
}

}  // namespace benchgen
