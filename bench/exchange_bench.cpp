// exchange_bench.cpp — the export of every person into an exchange file (the body of
// command 115 without its dialogs: the list engine's pass in blocks, the sort in memory, the
// lines written through the output layer), and the reference it is judged by: writing a file
// of the same size once through the same output layer.
#include <string>
#include <vector>

#include "bench_support.h"
#include "db/db.h"
#include "exchange/exchange.h"
#include "output/output.h"
#include "platform/files.h"

namespace gqbench {

namespace {

constexpr const char* kExportFile = "BENCH.IMP";

bool openExportFile(benchmark::State& state) {
  output::OutputRequest request;
  request.target = output::kFile;
  request.fileName = kExportFile;
  request.sendWidth = false;
  if (output::openOutputTo(request) == '0') return true;
  state.SkipWithError("the export file cannot be opened");
  return false;
}

void exportEveryPerson(benchmark::State& state) {
  if (!databaseReady(state)) return;
  std::size_t written = 0;
  for (auto _ : state) {
    if (!openExportFile(state)) break;
    output::PersonScan scan = exchange::scanForExport();
    scan.sort();
    if (exchange::writeExchangeFile(scan, exchange::ExportRange{}, nullptr) != output::ListEnd::complete) {
      state.SkipWithError("the export was not written whole");
    }
    written = scan.size();
    if (!output::closeOutputFile()) state.SkipWithError("the export file was not written");
  }
  if (written != static_cast<std::size_t>(context().summary.persons)) {
    state.SkipWithError("not every person was exported");
  }
  platform::removeFile(kExportFile);
}

// The same number of 595-character lines with CR LF, written once through the output layer.
void writeExportSizedFile(benchmark::State& state) {
  std::string line(595, 'x');
  line += '\n';
  const int lines = context().summary.persons;
  for (auto _ : state) {
    if (!openExportFile(state)) break;
    for (int i = 0; i < lines; ++i) output::writeText(line);
    if (!output::closeOutputFile()) state.SkipWithError("the file was not written");
  }
  platform::removeFile(kExportFile);
}

}  // namespace

void registerExchangeBenchmarks() {
  add("exchange_write_once", "write an export-sized file once (output layer)", Kind::single,
      writeExportSizedFile);
  add("exchange_export", "export of every person (command 115, no dialogs)", Kind::report,
      exportEveryPerson, "exchange_write_once");
}

}  // namespace gqbench
