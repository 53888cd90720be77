// stats_bench.cpp — the statistics of all persons (command 402) written to a file through the
// output layer, with its yardstick (the same file written once); the searches of the earliest-
// and the latest-born person (403, 404); the research-contacts lines of all persons (108) with
// their yardstick; and the missing-data forms of all persons (412).
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "bench_support.h"
#include "db/db.h"
#include "exchange/contacts_file.h"
#include "output/output.h"
#include "reports/reports.h"

namespace gqbench {

namespace {

const char* const kStatisticsFile = "bench_statistik.txt";
const char* const kContactsFile = "bench_kontakte.dat";
const char* const kFormsFile = "bench_fehlliste.txt";

bool writeStatisticsFile() {
  if (!openNarrowFile(kStatisticsFile)) return false;
  reports::writeStatistics();
  output::finishOutput();
  return true;
}

bool writeContacts() {
  if (!openNarrowFile(kContactsFile, false)) return false;
  exchange::writeContactLines("GK", "123");
  return output::closeOutputFile();
}

void statisticsOfAllPersons(benchmark::State& state) {
  if (!databaseReady(state)) return;
  for (auto _ : state) {
    if (!writeStatisticsFile()) {
      state.SkipWithError("the statistics file cannot be opened");
      break;
    }
  }
}

// The same report into a descriptor (the null device): the report without writing a file.
void statisticsWithoutAFile(benchmark::State& state) {
  int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (!ensureDatabaseOpen() || sink < 0) {
    state.SkipWithError("openDatabase or the null device failed");
    if (sink >= 0) ::close(sink);
    return;
  }
  for (auto _ : state) {
    output::OutputRequest request;
    request.fileName.clear();
    request.descriptor = sink;
    if (output::openOutputTo(request) != '0') {
      state.SkipWithError("the null device cannot be opened");
      break;
    }
    reports::writeStatistics();
    output::finishOutput();
  }
  ::close(sink);
}

// A file as it stands written once, the way the output layer writes (beside, fsync, rename).
void writeOnce(benchmark::State& state, const char* made, bool (*make)()) {
  if (!ensureDatabaseOpen() || !make()) {
    state.SkipWithError("the file cannot be made");
    return;
  }
  std::int64_t size = writeCopyOf(state, made);
  if (size >= 0) state.counters["bytes"] = static_cast<double>(size);
}

void writeTheStatisticsFileOnce(benchmark::State& state) {
  writeOnce(state, kStatisticsFile, &writeStatisticsFile);
}

void writeTheContactsFileOnce(benchmark::State& state) {
  writeOnce(state, kContactsFile, &writeContacts);
}

void earliestBorn(benchmark::State& state) {
  if (!databaseReady(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(reports::earliestBornPerson());
}

void latestBorn(benchmark::State& state) {
  if (!databaseReady(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(reports::latestBornPerson());
}

void contactsOfAllPersons(benchmark::State& state) {
  if (!databaseReady(state)) return;
  for (auto _ : state) {
    if (!writeContacts()) {
      state.SkipWithError("the contacts file cannot be written");
      break;
    }
  }
}

// Every person's form, each with its Kekulé number (the walk base of the generated tree).
void missingDataFormsOfAllPersons(benchmark::State& state) {
  if (!databaseReady(state)) return;
  reports::setKekuleBase(context().summary.kekuleBase);
  for (auto _ : state) {
    if (!openNarrowFile(kFormsFile)) {
      state.SkipWithError("the forms file cannot be opened");
      break;
    }
    for (int p = 1; p < db::database().nextFree; ++p) reports::writeMissingDataForm(p);
    if (!output::closeOutputFile()) {
      state.SkipWithError("the forms file cannot be written");
      break;
    }
  }
  countBytesOf(state, kFormsFile);
  reports::setKekuleBase(1);
}

}  // namespace

void registerStatsBenchmarks() {
  add("write_statistics_file", "write the statistics file once (fsync, rename)", Kind::single,
      &writeTheStatisticsFileOnce);
  add("statistics_all", "statistics (402) of all persons, to a file", Kind::report,
      &statisticsOfAllPersons, "write_statistics_file");
  add("statistics_all_null", "statistics (402) of all persons, no file (/dev/null)", Kind::fullScan,
      &statisticsWithoutAFile);
  add("earliest_born", "earliest-born person (403): all births", Kind::fullScan, &earliestBorn);
  add("latest_born", "latest-born person (404): all births", Kind::fullScan, &latestBorn);
  add("write_contacts_file", "write the contacts file once (fsync, rename)", Kind::single,
      &writeTheContactsFileOnce);
  add("contacts_all", "contacts file (108) of all persons", Kind::report, &contactsOfAllPersons,
      "write_contacts_file");
  add("missing_data_all", "missing-data forms (412) of all persons, to a file", Kind::single,
      &missingDataFormsOfAllPersons);
}

}  // namespace gqbench
