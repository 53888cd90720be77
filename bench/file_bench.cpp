// file_bench.cpp — the floor (one sequential read of the whole database file), the same file
// read person by person and 64 persons at a time through the database module, and opening and
// closing the database.
#include <algorithm>
#include <vector>

#include "bench_support.h"
#include "db/db.h"

namespace gqbench {

namespace {

void sequentialRead(benchmark::State& state) { readInBlocks(state, "GQ", context().fileSize); }

void readEveryPerson(benchmark::State& state) {
  if (!databaseReady(state)) return;
  db::PersonRecord record{};
  for (auto _ : state) {
    int last = db::database().nextFree;
    for (int n = 1; n < last; ++n) {
      db::readPerson(n, record);
      benchmark::DoNotOptimize(record.NAME[0]);
    }
  }
  state.SetBytesProcessed(state.iterations() * context().fileSize);
}

void readEveryPersonInBlocks(benchmark::State& state) {
  if (!databaseReady(state)) return;
  constexpr int kBlock = 64;
  std::vector<db::PersonRecord> block(kBlock);
  for (auto _ : state) {
    int last = db::database().nextFree;
    for (int n = 1; n < last;) {
      int got = db::readPersons(n, std::min(kBlock, last - n), block.data());
      if (got <= 0) {
        state.SkipWithError("readPersons read nothing");
        break;
      }
      benchmark::DoNotOptimize(block[0].NAME[0]);
      n += got;
    }
  }
  state.SetBytesProcessed(state.iterations() * context().fileSize);
}

void openAndClose(benchmark::State& state) {
  db::closeDatabase();
  for (auto _ : state) {
    bool open = false;
    try {
      open = db::openDatabase();
    } catch (const ProgramEnded&) {
    }
    if (!open || db::database().nextFree != context().summary.persons + 1) {
      state.SkipWithError("openDatabase did not open the 32000 persons");
      break;
    }
    db::closeDatabase();
  }
  ensureDatabaseOpen();
}

}  // namespace

void registerFileBenchmarks() {
  add("sequential_read", "read the whole file sequentially (64 KiB blocks)", Kind::floor, &sequentialRead);
  add("read_every_person", "db::readPerson for every person", Kind::fullScan, &readEveryPerson);
  add("read_every_person_blocks", "db::readPersons of every person, 64 at a time", Kind::fullScan,
      &readEveryPersonInBlocks);
  add("open_close", "db::openDatabase + closeDatabase", Kind::single, &openAndClose);
}

}  // namespace gqbench
