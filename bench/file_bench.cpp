// file_bench.cpp — the floor (one sequential read of the whole database file), the same file
// read person by person and 64 persons at a time through the database module, and opening and
// closing the database.
#include <algorithm>
#include <vector>

#include "bench_support.h"
#include "db/db.h"
#include "platform/files.h"

namespace gqbench {

namespace {

void sequentialRead(benchmark::State& state) {
  std::vector<char> buffer(64 * 1024);
  for (auto _ : state) {
    platform::File file;
    if (!file.open("GQ", platform::OpenMode::Read)) {
      state.SkipWithError("GQ cannot be opened");
      break;
    }
    std::int64_t total = 0;
    unsigned sum = 0;
    for (long got; (got = file.read(buffer.data(), buffer.size())) > 0;) {
      total += got;
      sum += static_cast<unsigned char>(buffer[0]);
    }
    benchmark::DoNotOptimize(sum);
    if (total != context().fileSize) state.SkipWithError("short read");
  }
  state.SetBytesProcessed(state.iterations() * context().fileSize);
}

void readEveryPerson(benchmark::State& state) {
  if (!ensureDatabaseOpen()) {
    state.SkipWithError("openDatabase failed");
    return;
  }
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
  if (!ensureDatabaseOpen()) {
    state.SkipWithError("openDatabase failed");
    return;
  }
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
