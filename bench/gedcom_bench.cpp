// gedcom_bench.cpp — GEDCOM export and import of the whole 32000-person database, beside one
// sequential read of the same GEDCOM file. The GEDCOM file is made once from the benchmark
// base by the export itself; each import goes into a fresh empty database in a subfolder.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "db/db.h"
#include "exchange/gedcom/gedcom.h"
#include "platform/files.h"

namespace gqbench {

namespace {

constexpr const char* kGedcomFile = "bench.ged";

class QuietReporter : public gedcom::Reporter {
 public:
  bool skipFaults(const std::vector<gedcom::Fault>&) override { return true; }
};

// The GEDCOM file of the benchmark base, made once; its size in bytes (0 when it failed).
std::int64_t gedcomFile() {
  static std::int64_t size = -1;
  if (size >= 0) return size;
  size = 0;
  if (!ensureDatabaseOpen()) return size;
  QuietReporter reporter;
  if (gedcom::exportGedcom(kGedcomFile, reporter).status != gedcom::Status::ok) return size;
  std::error_code ec;
  size = static_cast<std::int64_t>(std::filesystem::file_size(kGedcomFile, ec));
  return ec ? 0 : size;
}

void gedcomRead(benchmark::State& state) {
  std::int64_t size = gedcomFile();
  if (size <= 0) {
    state.SkipWithError("the GEDCOM file could not be made");
    return;
  }
  readInBlocks(state, kGedcomFile, size);
}

void gedcomExport(benchmark::State& state) {
  if (!ensureDatabaseOpen() || gedcomFile() <= 0) {
    state.SkipWithError("the database or the GEDCOM file is missing");
    return;
  }
  QuietReporter reporter;
  for (auto _ : state) {
    gedcom::ExportResult r = gedcom::exportGedcom("export.ged", reporter);
    if (r.status != gedcom::Status::ok || r.persons != context().summary.persons) {
      state.SkipWithError("the export failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * gedcomFile());
}

// A new database "GQ" in the current folder: the header and the empty person 1.
bool newDatabase() {
  std::string bytes(14 + db::kRecordSize, '\0');
  std::memcpy(bytes.data(), "010126", 6);
  std::memcpy(bytes.data() + 7, "0008", 4);
  bytes[12] = 2;
  return platform::writeWholeFile("GQ", bytes);
}

void gedcomImport(benchmark::State& state) {
  std::int64_t size = gedcomFile();
  if (size <= 0) {
    state.SkipWithError("the GEDCOM file could not be made");
    return;
  }
  const std::string source = context().folder + "/" + kGedcomFile;
  const std::string sub = context().folder + "/import";
  std::error_code ec;
  std::filesystem::create_directories(sub, ec);
  QuietReporter reporter;
  for (auto _ : state) {
    state.PauseTiming();
    db::closeDatabase();
    bool ready = chdir(sub.c_str()) == 0 && newDatabase() && ensureDatabaseOpen();
    state.ResumeTiming();
    gedcom::ImportResult r;
    if (ready) r = gedcom::importGedcom(source, reporter);
    state.PauseTiming();
    db::closeDatabase();
    std::filesystem::remove_all(sub, ec);
    std::filesystem::create_directories(sub, ec);
    bool back = chdir(context().folder.c_str()) == 0 && ensureDatabaseOpen();
    state.ResumeTiming();
    if (!ready || !back || r.status != gedcom::Status::ok ||
        r.persons != context().summary.persons) {
      state.SkipWithError("the import failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * size);
}

}  // namespace

void registerGedcomBenchmarks() {
  add("gedcom_read", "read the GEDCOM file of all persons sequentially", Kind::single, &gedcomRead);
  add("gedcom_export", "GEDCOM export of all persons (written, flushed)", Kind::single,
      &gedcomExport, nullptr, 0.02, "gedcom_read");
  add("gedcom_import", "GEDCOM import of all persons into a new database", Kind::single,
      &gedcomImport, nullptr, 0.5, "gedcom_read");
}

}  // namespace gqbench
