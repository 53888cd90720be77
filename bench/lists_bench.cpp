// lists_bench.cpp — the sorted list of every person by surname and date of birth and the
// surname list, each sorted and written to a file through the list engine (opened without
// dialogs, replaced complete with fsync and rename), and, as their yardsticks, writing each
// list's file once without making it.
#include <string>

#include "bench_support.h"
#include "db/db.h"
#include "output/lists.h"
#include "output/output.h"

namespace gqbench {

namespace {

const char* const kSortedFile = "bench_sortiert.txt";
const char* const kSurnameFile = "bench_nachnamen.txt";

// One whole list: the persons read once, sorted, written, the file closed.
bool writeSortedList(const char* name, int mode, const output::FieldSet& fields) {
  if (!openNarrowFile(name)) return false;
  output::ListJob job;
  job.mode = mode;
  job.fields = fields;
  output::PersonScan scan = output::scanForList(job);
  scan.sort();
  (void)output::writeList(job, scan);
  return output::closeOutputFile();
}

output::FieldSet surnameAndBirth() {
  output::FieldSet set;
  set.add(output::kSurnameFirstField);
  set.add(305);  // Geburtsdatum, year first
  return set;
}

output::FieldSet surnameOnly() {
  output::FieldSet set;
  set.add(output::kSurnameField);
  return set;
}

void listBenchmark(benchmark::State& state, const char* name, int mode,
                   const output::FieldSet& fields) {
  if (!databaseReady(state)) return;
  for (auto _ : state) {
    if (!writeSortedList(name, mode, fields)) {
      state.SkipWithError("the list file cannot be written");
      break;
    }
  }
  countBytesOf(state, name);
}

void sortedListOfEveryone(benchmark::State& state) {
  listBenchmark(state, kSortedFile, output::kSurnameFirstField, surnameAndBirth());
}

void surnameList(benchmark::State& state) {
  listBenchmark(state, kSurnameFile, output::kSurnameList, surnameOnly());
}

// A list's file written once, as it stands, the same way (beside, fsync, rename).
void writeOnce(benchmark::State& state, const char* name, int mode,
               const output::FieldSet& fields) {
  if (!ensureDatabaseOpen() || !writeSortedList(name, mode, fields)) {
    state.SkipWithError("the list file cannot be made");
    return;
  }
  std::int64_t size = writeCopyOf(state, name);
  if (size >= 0) state.SetBytesProcessed(state.iterations() * size);
}

void writeSortedFileOnce(benchmark::State& state) {
  writeOnce(state, kSortedFile, output::kSurnameFirstField, surnameAndBirth());
}

void writeSurnameFileOnce(benchmark::State& state) {
  writeOnce(state, kSurnameFile, output::kSurnameList, surnameOnly());
}

}  // namespace

void registerListsBenchmarks() {
  add("write_sorted_list_file", "write the sorted list's file once (fsync, rename)", Kind::single,
      &writeSortedFileOnce);
  add("sorted_list_everyone", "sorted list of everyone by surname, birth, to a file", Kind::report,
      &sortedListOfEveryone, "write_sorted_list_file");
  add("write_surname_list_file", "write the surname list's file once (fsync, rename)", Kind::single,
      &writeSurnameFileOnce);
  add("surname_list", "surname list of everyone, to a file", Kind::report, &surnameList,
      "write_surname_list_file");
}

}  // namespace gqbench
