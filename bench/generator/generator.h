// generator.h — makes a realistic database file "GQ" for benchmarks and tests: a German family
// tree of many generations below one founder, with in-married spouses, remarriages, a few
// cousin marriages, dates, places, professions and addresses. The same seed gives the same file.
//   random.h          the generator's own pseudo-random numbers
//   word_lists.cpp    surnames, towns with postcodes, professions, streets, built-in first names
//   first_names.cpp   the first names taken from the first-name dictionary
//   family_tree.cpp   the generations, marriages and children; the records
//   database_file.cpp the file bytes: 14-byte header and 582-byte records
//   gqgen.cpp         the command-line tool
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/person_record.h"
#include "platform/clock.h"

namespace benchgen {

struct Options {
  int persons = db::kMaxPersons;  // 2 .. 32000
  std::uint64_t seed = 1;
  std::string namesPath = "NAMEN";  // the first-name dictionary; built-in names when missing
};

// Facts about a generated database that benchmarks and tests need.
struct Summary {
  int persons = 0;
  int founder = 0;          // the topmost ancestor of the family
  int sixteenChildren = 0;  // a person with parents, a partner and exactly 16 children
  int kekuleBase = 0;       // a childless descendant that the descendant walk from the founder meets last
  std::int64_t walkSteps = 0;  // persons that walk reads before it meets kekuleBase
  int generations = 0;      // the longest chain of parent and child, counted in persons
  int cousinMarriages = 0;  // couples who share grandparents or great-grandparents
  int remarriages = 0;      // second and third marriages
  bool namesFromFile = false;
};

struct Database {
  std::vector<db::PersonRecord> records;  // person n is records[n - 1]
  Summary summary;
};

// Builds the persons in memory. options.persons is clamped to 2 .. 32000.
Database generate(const Options& options);

// The complete file: the header (creation date, "0008", N = persons + 1) and the records.
std::string fileBytes(const Database& database, const platform::DateTime& created);

// Writes the file at path (any path; an existing file is replaced). False when it failed.
bool writeDatabase(const Database& database, const std::string& path,
                   const platform::DateTime& created);

}  // namespace benchgen
