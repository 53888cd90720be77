// gqgen.cpp — command-line tool: writes a generated database file and prints what a benchmark
// or a tester needs to know about it (the person with sixteen children, the walk base, …).
//   gqgen [-n persons] [-s seed] [-d NAMEN-file] [-o output]   (defaults 32000, 1, NAMEN, GQ)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "generator.h"
#include "platform/clock.h"

namespace {

int usage() {
  std::fprintf(stderr, "Aufruf: gqgen [-n Personen] [-s Startwert] [-d Namensdatei] [-o Ausgabedatei]\n");
  return 2;
}

bool number(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end != text && *end == 0;
}

}  // namespace

int main(int argc, char** argv) {
  benchgen::Options options;
  std::string output = "GQ";
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (i + 1 >= argc) return usage();
    const char* value = argv[++i];
    long long n = 0;
    if (flag == "-n" && number(value, n) && n >= 1 && n <= db::kMaxPersons) {
      options.persons = static_cast<int>(n);
    } else if (flag == "-s" && number(value, n)) {
      options.seed = static_cast<std::uint64_t>(n);
    } else if (flag == "-d") {
      options.namesPath = value;
    } else if (flag == "-o") {
      output = value;
    } else {
      return usage();
    }
  }
  benchgen::Database database = benchgen::generate(options);
  if (!benchgen::writeDatabase(database, output, platform::now())) {
    std::fprintf(stderr, "gqgen: %s kann nicht geschrieben werden\n", output.c_str());
    return 1;
  }
  const benchgen::Summary& s = database.summary;
  std::printf("file %s: %d persons, %zu bytes\n", output.c_str(), s.persons,
              static_cast<std::size_t>(db::kHeaderSize) + database.records.size() * db::kRecordSize);
  std::printf("first names: %s\n", s.namesFromFile ? options.namesPath.c_str() : "built-in list");
  std::printf("generations: %d\n", s.generations);
  std::printf("founder (topmost ancestor): %d\n", s.founder);
  std::printf("person with parents, partner and 16 children: %d\n", s.sixteenChildren);
  std::printf("walk base (met last from the founder): %d after %lld persons\n", s.kekuleBase,
              static_cast<long long>(s.walkSteps));
  std::printf("cousin marriages: %d, remarriages: %d\n", s.cousinMarriages, s.remarriages);
  return 0;
}
